#pragma once

#include "core/presets/PresetComparison.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace ktv {

class ComparisonModel;

// A plain window with the settings where the panel and a preset file (or the processor)
// differ: a sortable table, a summary below it (the count, unless told otherwise), and a
// button that copies the table as text in the order shown.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // The comparison with the preset file at `path`.
    CompareDialog(const QString& path, std::vector<SettingDifference> differences, QWidget* parent = nullptr);
    // Any comparison: `otherColumn` heads the other side's values.
    CompareDialog(const QString& title, const QString& otherColumn,
                  std::vector<SettingDifference> differences, QWidget* parent = nullptr);

    void setDifferences(std::vector<SettingDifference> differences, const QString& summary);
    // A button of the window's own, beside the copy button.
    QPushButton* addButton(const QString& text);

    ComparisonModel& model() { return *m_model; }
    QTableView* view() const { return m_view; }
    QString countText() const;
    // The table as shown (sorted as the user sorted it), as text.
    QString shownText() const;

public slots:
    void copyToClipboard();

private:
    ComparisonModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QLabel* m_count;
    QDialogButtonBox* m_buttons;
};

} // namespace ktv
