#pragma once

#include "core/presets/PresetComparison.h"

#include <QAbstractTableModel>
#include <vector>

namespace ktv {

// The differences between the panel and a preset file (or the processor) as a table:
// group, mode, setting, the panel's value, the other's value. Sorting by a column sorts the banks
// and modes in the panel's order and the values by their raw numbers (SortRole).
class ComparisonModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { GroupColumn, ModeColumn, SettingColumn, PanelColumn, FileColumn, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    // `otherColumn` heads the other side's values (the file's, the processor's).
    ComparisonModel(std::vector<SettingDifference> differences, const QString& otherColumn,
                    QObject* parent = nullptr);
    void setDifferences(std::vector<SettingDifference> differences);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Any table model (this one, or a sorted view of it) as text: the header line,
    // then one line per row, cells separated by tabs, so it pastes into a spreadsheet.
    static QString asText(const QAbstractItemModel& model);

private:
    std::vector<SettingDifference> m_differences;
    QString m_otherColumn;
};

} // namespace ktv
