#pragma once

#include "report/core/counts/paysheet.h"
#include "report/core/index/washindex.h"

#include <QDate>
#include <QString>

#include <memory>

// The command line's PDF: the report window, never shown, over the washes
// read already, writes what its "Sacuvaj PDF" writes. Needs a QApplication,
// on the offscreen platform when there is no display.
// Priced by `priceList` when one is named.
QString writeCommandLinePdf(const QString &path, std::unique_ptr<WashIndex> index, QDate from, QDate to,
                            const QString &priceList);
// The command line's pay sheet, as "Sacuvaj obracun" writes it.
QString writeCommandLinePaySheet(const QString &path, const PaySheet &sheet);
