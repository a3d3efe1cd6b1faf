#pragma once

#include "store/zapisi.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The rows of the wash history list: one per wash record, showing its date,
// worker and service. Rows keep the order in which the washes were recorded;
// descending shows the same rows newest first. Dates are never compared as
// texts, so "10.1.2026." never lands before "9.1.2026.".
class WashListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit WashListModel(const Zapisi &store);

    void addColumn(const QString &caption);
    void setWashes(std::vector<Zapisi::Slot> washes);
    Qt::SortOrder order() const { return m_order; }
    void setOrder(Qt::SortOrder order);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Zapisi &m_store;
    QStringList m_columns;
    std::vector<Zapisi::Slot> m_slots; // in store order
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
