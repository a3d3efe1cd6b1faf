#pragma once

#include <QDate>
#include <QString>

// blistana-check --kopije: a data file's dated copies in both places, each
// read as the register reads a data file, and the last good copy of each
// place. Returns the exit code: Findings when a copy does not read whole, or
// the second folder's last good copy is older than 2 days or missing.
int reportCopies(const QString &dataFile, QDate today);
