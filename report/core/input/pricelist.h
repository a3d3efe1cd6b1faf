#pragma once

#include "report/core/counts/money.h"

#include <QDate>
#include <QString>

#include <vector>

// The report's own price list ("Cenovnik"), never a file of the register's:
// a price a row, each from a day on, so that a change of price leaves the
// washes before it priced as they were; and the workers' shares of the
// revenue of their washes.
struct PriceList
{
    struct Price
    {
        QString service; // as the counter types it
        Para price;
        QDate from;      // invalid: always
    };
    struct Share
    {
        QString worker;
        qint64 percent; // in hundredths of a percent
    };
    std::vector<Price> prices;
    std::optional<qint64> everyonesShare; // in hundredths of a percent
    std::vector<Share> workerShares;      // a worker's own, over everyone's
};

// "Od" as the owner writes it: YYYY-MM-DD or d.M.yyyy.; empty is always
// (an invalid date). Either the day or why it is not one.
struct FromText
{
    std::optional<QDate> from;
    QString problem;
};
FromText readFrom(QStringView text);

// Two prices of one service from the same day, or two shares of one worker;
// empty when there are none. Services and workers match as foldedName() has them.
QString conflictIn(const PriceList &list);

// The file: ';' between fields, the header Usluga;Cena;Od and a row a
// price; then, after an empty line, the header Radnik;Procenat and a row a
// share, the one with an empty Radnik being everyone's. Read as UTF-8, with
// or without a byte order mark, and as Windows-1250 when it is not UTF-8:
// that is what a spreadsheet on a Serbian Windows saves as CSV.
enum class TextEncoding { Utf8, Windows1250 };
QString encodingName(TextEncoding encoding); // "UTF-8", "Windows-1250"
struct PriceListRead
{
    PriceList list;
    QString problem; // empty when read; a list with a bad row is not used at all
    TextEncoding encoding = TextEncoding::Utf8;
};
PriceListRead readPriceList(const QString &path);
// Whether the file begins as a price list does, with its header: one that a
// save may write over, though a row of it be bad.
bool startsAsPriceList(const QString &path);
// Written whole or not at all; returns why not, empty when written.
QString writePriceList(const QString &path, const PriceList &list);

// cenovnik.csv in the report's configuration folder; on Windows in
// blistana-izvestaj under %APPDATA%.
QString defaultPriceListPath();
