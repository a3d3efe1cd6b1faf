#pragma once

#include "store/platelist.h"

#include <QAbstractListModel>

// Shows the rows of the plate index list in the list box List1. Rows are only
// ever added at the end, so it reports just the new ones.
class PlateListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    PlateListModel(const Zapisi &store, const PlateList &plates);

    // Takes in the rows that the list has gained since the last call.
    void addNewRows();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Zapisi &m_store;
    const PlateList &m_plates;
    int m_rows = 0;
};
