#pragma once

#include <QString>

// The files that go with a data file, all in one place.
struct CompanionFiles
{
    QString journal;   // the records made since the last save
    QString committed; // the journal once a save has taken it in: the pending file is complete
    QString pending;   // the data file's complete new content, before it is put in place
    QString lock;      // held by the register that runs on the data file
    QString backup;    // the first name tried for a kept copy of the previous data file
    bool inPlace;      // the data file is rewritten in place rather than replaced by a rename
};

// Beside the data file; or, where the data file's folder refuses new files,
// in a recovery folder of the user's, under names made from the data file's path.
struct JournalPlaces
{
    CompanionFiles beside;
    CompanionFiles recovery;
};
JournalPlaces journalPlaces(const QString &dataFile, const QString &recoveryFolder);

// The user's recovery folder, shared by every program that reads a register's files.
QString recoveryFolder();

// The file that `path` names, symbolic links followed, as an absolute path.
QString resolvedPath(const QString &path);

// The place that holds files of a register on the data file, beside first;
// none when neither does.
const CompanionFiles *placeInUse(const JournalPlaces &places);
