#pragma once

#include "store/copies/copynames.h"
#include "store/zapisi.h"

#include <QDate>
#include <QString>

#include <vector>

// A data file's copies in one folder, and what reading one shows.
struct CopyFile
{
    QString path;
    CopyName name;
    qint64 size = 0;
};
// Newest first; a folder that is not there has none.
std::vector<CopyFile> copiesIn(const QString &folder, const QString &dataFile);

struct CopyCheck
{
    bool whole = false; // read to its end
    QString problem;    // why not
    Zapisi::Slot records = 0;
    QString lastWash; // the date of its last wash, as the file writes it; empty when it has none
};
// Reads the copy as the register reads a data file.
CopyCheck checkCopy(const QString &path);
