#include "CompareDialog.h"

#include "ComparisonModel.h"
#include "core/texts/Texts.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ktv {

CompareDialog::CompareDialog(const QString& path, std::vector<SettingDifference> differences, QWidget* parent)
    : CompareDialog(CompareTitle.translated().arg(QDir::toNativeSeparators(path)),
                    CompareColumns[4].translated(), std::move(differences), parent) {}

CompareDialog::CompareDialog(const QString& title, const QString& otherColumn,
                             std::vector<SettingDifference> differences, QWidget* parent)
    : QDialog(parent), m_model(new ComparisonModel(std::move(differences), otherColumn, this)),
      m_sorted(new QSortFilterProxyModel(this)), m_view(new QTableView), m_count(new QLabel),
      m_buttons(new QDialogButtonBox) {
    setWindowTitle(title);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(ComparisonModel::SortRole);
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(ComparisonModel::GroupColumn, Qt::AscendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the table for the buttons below it; the arrow keys move in it.
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->resizeColumnsToContents();
    m_count->setText(countText());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(m_count);
    layout->addWidget(m_buttons);
    // The buttons once the box is in the window, where addButton puts them in the Tab order.
    m_buttons->setStandardButtons(QDialogButtonBox::Close);
    QPushButton* copy = addButton(CompareCopy.translated());
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QPushButton::clicked, this, &CompareDialog::copyToClipboard);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 420);
}

void CompareDialog::setDifferences(std::vector<SettingDifference> differences, const QString& summary) {
    m_model->setDifferences(std::move(differences));
    m_view->resizeColumnsToContents();
    m_count->setText(summary);
}

QPushButton* CompareDialog::addButton(const QString& text) {
    QPushButton* button = m_buttons->addButton(text, QDialogButtonBox::ActionRole);
    // Tab goes from the table through the buttons as they stand. The button box orders them
    // itself, through a focus proxy that Qt 6.4's Tab order mishandles: Tab skipped a
    // button, or went round two of them for ever.
    m_buttons->setFocusProxy(nullptr);
    QWidget* previous = m_view;
    for (int i = 0; i < m_buttons->layout()->count(); ++i) {
        if (QWidget* next = m_buttons->layout()->itemAt(i)->widget()) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
    return button;
}

QString CompareDialog::countText() const {
    return CompareCount.translated().arg(m_model->rowCount());
}

QString CompareDialog::shownText() const {
    return ComparisonModel::asText(*m_sorted);
}

void CompareDialog::copyToClipboard() {
    QGuiApplication::clipboard()->setText(shownText());
}

} // namespace ktv
