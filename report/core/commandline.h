#pragma once

#include "report/core/counts/paysheet.h"
#include "report/core/index/washindex.h"

#include <QStringList>

#include <functional>
#include <memory>

// blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv OUT] [--pdf OUT]
// [--obracun OUT] [--cenovnik PRICES] [FILE...] writes the period's washes of
// the data files (the register's own when none is given) to OUT as CSV, the
// report as the window shows it to a PDF and the pay sheet to another,
// without a window, and says on standard error
// how many washes there were and how many had a date it could not read;
// given a price list, each wash's price too, and the period's revenue and how
// many washes had no price. Exit codes as blistana-check's.

// Whether the arguments ask for the command line rather than the window:
// any option but --cenovnik does. The window takes data files and
// --cenovnik alone.
bool wantsCommandLine(const QStringList &arguments);
// Whether they ask for a PDF (the report's or the pay sheet), which needs the
// window's drawing.
bool wantsPdf(const QStringList &arguments);

// What the window is given: its data files (the register's own when none)
// and its price list (the one in the configuration folder unless
// --cenovnik names another).
struct WindowArguments
{
    QStringList files;
    QString priceList;
};
WindowArguments windowArguments(const QStringList &arguments);

// Writes the report of a period to a PDF, as the window's "Sacuvaj PDF"
// does, priced by the price list when one is named; an empty text once it is
// written whole, else why not.
using PdfWriter = std::function<QString(const QString &path, std::unique_ptr<WashIndex> index, QDate from, QDate to,
                                        const QString &priceList)>;

// Writes the pay sheet to a PDF, as the window's "Sacuvaj obracun" does; an
// empty text once it is written whole, else why not.
using PaySheetWriter = std::function<QString(const QString &path, const PaySheet &sheet)>;

// Runs it; `arguments` include the program's name; the writers are needed
// only when they ask for a PDF. Returns the exit code.
int runCommandLine(const QStringList &arguments, const PdfWriter &writePdf = {}, const PaySheetWriter &writePaySheet = {});
