#pragma once

#include "store/safekeeping/registerfiles.h"

#include <QString>

// What the main window tells the operator about its data file and journal.

// The register cannot start on the data file.
QString notStartedText(const QString &dataFile, const RegisterFiles::Opened &opened);
// A journal that could not be read, or was damaged, could not be kept aside
// and begun again.
QString journalInTheWayText(const QString &journal, const QString &reason);
// What the load at start could not read; empty when it read everything.
QString loadProblemsText(const QString &dataFile, const QString &journal, const RegisterFiles::Loaded &loaded);
// A record made, but not kept on disk.
QString notKeptText(const QString &reason);
// A save that failed; `recordsKept` when the run's records come back at the
// next start all the same.
QString saveFailedText(const QString &dataFile, const SaveResult &result, bool recordsKept);
