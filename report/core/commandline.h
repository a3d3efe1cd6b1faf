#pragma once

#include <QStringList>

// blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD --csv OUT [--cenovnik PRICES] [FILE...]
// writes the period's washes of the data files (the register's own when none
// is given) to OUT as CSV, without a window, and says on standard error how
// many washes there were and how many had a date it could not read; given a
// price list, each wash's price too, and the period's revenue and how many
// washes had no price. Exit codes as blistana-check's.

// Whether the arguments ask for the command line rather than the window:
// any option but --cenovnik does. The window takes data files and
// --cenovnik alone.
bool wantsCommandLine(const QStringList &arguments);

// What the window is given: its data files (the register's own when none)
// and its price list (the one in the configuration folder unless
// --cenovnik names another).
struct WindowArguments
{
    QStringList files;
    QString priceList;
};
WindowArguments windowArguments(const QStringList &arguments);

// Runs it; `arguments` include the program's name. Returns the exit code.
int runCommandLine(const QStringList &arguments);
