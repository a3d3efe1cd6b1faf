#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

// A table's cells as the window shows them, row by row; an empty cell holds
// no item.
inline std::vector<QStringList> cells(const QTableWidget &table)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column)
            texts.append(table.item(row, column) ? table.item(row, column)->text() : QString());
        rows.push_back(texts);
    }
    return rows;
}
