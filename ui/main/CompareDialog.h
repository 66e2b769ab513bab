#pragma once

#include "core/presets/PresetComparison.h"

#include <QDialog>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace ktv {

class ComparisonModel;

// A plain window with the settings where the panel and a preset file differ: a
// sortable table, the count below it, and a button that copies the table as text
// in the order shown.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    CompareDialog(const QString& path, std::vector<SettingDifference> differences, QWidget* parent = nullptr);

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
};

} // namespace ktv
