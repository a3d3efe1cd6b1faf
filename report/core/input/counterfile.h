#pragma once

#include "store/moddeklaracije.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One counter's data file, as the register reads it.
struct CounterFile
{
    QString path;
    Zapisi store;
    LoadResult loaded;
};

// Every data file of the report is read here, with the register's own load,
// strictly read-only: nothing of the register's is written, locked, renamed
// or deleted.
// A file from `splitFrom` bytes on is read in two parts at once.
std::unique_ptr<CounterFile> loadCounterFile(const QString &path, qint64 splitFrom = RecordLoad::splitFromDefault());
// The same for each path, in their order; two files are read at a time,
// each in one part.
std::vector<std::unique_ptr<CounterFile>> loadCounterFiles(const QStringList &paths);

// Why the file cannot be reported on, in the operator's words; empty when it
// was read. A file read only in part is not reported on: its counts would be
// taken for the whole.
QString loadProblem(const CounterFile &file);
