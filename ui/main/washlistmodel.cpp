/*
 * Presents wash records as a table, holding only their slots and the column captions and reading
 * each text from the store when a view asks. Sorting moves no slot: the order only decides from
 * which end data() counts, and setOrder() must use the same mirroring.
 */
#include "ui/main/washlistmodel.h"

WashListModel::WashListModel(const Zapisi &store)
    : m_store(store)
{
}

void WashListModel::addColumn(const QString &caption)
{
    // The column number is also the index into WashListColumns that data() uses, so captions must
    // be added in that table's order and not outnumber it.
    const int column = int(m_columns.size());
    Q_ASSERT(column < int(WashListColumns.size()));
    beginInsertColumns({}, column, column);
    m_columns.append(caption);
    endInsertColumns();
}

void WashListModel::setWashes(std::vector<Zapisi::Slot> washes)
{
    beginResetModel();
    m_slots = std::move(washes);
    endResetModel();
}

void WashListModel::setOrder(Qt::SortOrder order)
{
    if (order == m_order)
        return;
    // Selection and current row are persistent indexes; they are remapped so that they stay on the
    // same record. Of 5 rows, row 1 becomes row 3.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_order = order;
    // The other direction shows row r where row n - 1 - r was.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex &index : from)
        to.append(this->index(rowCount() - 1 - index.row(), index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int WashListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

int WashListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant WashListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::size_t row = std::size_t(index.row());
    // A valid index has a row below the slot count, so the unsigned subtraction cannot wrap.
    const Zapisi::Slot slot = m_order == Qt::AscendingOrder ? m_slots[row] : m_slots[m_slots.size() - 1 - row];
    return m_store.view(slot, WashListColumns[std::size_t(index.column())].field).toString();
}

QVariant WashListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size())
        return {};
    return m_columns.at(section);
}
