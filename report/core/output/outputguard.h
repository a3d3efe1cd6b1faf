#pragma once

#include <QString>
#include <QStringList>

// The report writes its CSV and PDF never over a file it reads, nor over any
// file of a register's: for each data file it reads, and for the register's
// own data file, the data file, its journal (also once a save has taken it
// in), its lock, its pending save, its backups and a journal kept aside, and
// anything in the recovery folder; nor over the price list in use
// (`priceList`, none when empty) or the default one. Files are compared as
// samefile.h does. Nor over a folder or a file that is not a plain file (a
// pipe, a device).
// Why `output` must not be written, in the operator's words; empty when it may be.
QString outputProblem(const QString &output, const QStringList &inputs, const QString &priceList);

// The price list is saved over a file that begins as a price list, or as a
// new one; never over a file the report reads, nor any of a register's, a
// folder or a device. Why not at `path`; empty when it may be.
QString priceListSaveProblem(const QString &path, const QStringList &inputs);
