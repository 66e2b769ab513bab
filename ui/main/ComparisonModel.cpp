/*
 * Presents a vector of SettingDifference rows to Qt views as a flat five-column table. rowCount
 * and columnCount give sizes only at the root. data returns display text, or under SortRole the
 * keys a sort proxy compares. headerData names the columns, with the last heading given by the
 * owner. setDifferences swaps the whole vector inside a model reset, and asText reads any model
 * only through its public interface.
 */
#include "ComparisonModel.h"

#include "core/texts/Texts.h"

namespace ktv {

ComparisonModel::ComparisonModel(std::vector<SettingDifference> differences, const QString& otherColumn,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_differences(std::move(differences)), m_otherColumn(otherColumn) {}

void ComparisonModel::setDifferences(std::vector<SettingDifference> differences) {
    // The reset brackets the swap so attached views and proxies drop every index into the old
    // vector first, instead of keeping rows that no longer exist.
    beginResetModel();
    m_differences = std::move(differences);
    endResetModel();
}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_differences.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
    // Rejects an index whose row lies past the vector's end, since indexing beyond it would be
    // undefined.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SettingDifference& d = m_differences[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case GroupColumn:
            return d.name.group;
        case ModeColumn:
            return d.name.mode;
        case SettingColumn:
            return d.name.setting;
        case PanelColumn:
            return d.panelValue;
        case FileColumn:
            return d.fileValue;
        }
    } else if (role == SortRole) {
        switch (index.column()) {
        case GroupColumn:
        case ModeColumn:
            // Group and mode sort by row number, so ascending order restores the order the vector
            // arrived in rather than an alphabetical one.
            return index.row(); // the rows come in the order of the preset keys
        case SettingColumn:
            return d.name.setting;
        case PanelColumn:
            // Both value columns sort on their raw fields rather than on the display strings.
            return d.panelRaw;
        case FileColumn:
            return d.fileRaw;
        }
    }
    return {};
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    // The other side's column takes the heading given at construction; every other column takes
    // CompareColumns at the same index.
    return section == FileColumn ? m_otherColumn : CompareColumns[section].translated();
}

QString ComparisonModel::asText(const QAbstractItemModel& model) {
    QString text;
    const int columns = model.columnCount();
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << model.headerData(c, Qt::Horizontal).toString();
    // Each line ends in a newline; a model with no rows still yields the header line.
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < model.rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < columns; ++c)
            cells << model.data(model.index(r, c)).toString();
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace ktv
