/*
 * Feeds a view from the plate list without copying it: the model holds only a row count and looks
 * texts up on request. Both references must outlive it.
 */
#include "ui/main/platelistmodel.h"

PlateListModel::PlateListModel(const Zapisi &store, const PlateList &plates)
    : m_store(store)
    , m_plates(plates)
{
}

void PlateListModel::addNewRows()
{
    const int rows = int(m_plates.rowCount());
    if (rows == m_rows)
        return;
    // The last row is inclusive: growing from 3 rows to 5 announces rows 3 to 4.
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

int PlateListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant PlateListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
        return {};
    return m_store.plateText(m_plates.row(index.row())).toString();
}
