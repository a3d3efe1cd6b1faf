#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Where a data file's dated copies go, and what they are called: the data
// file's base name and the day, "blistana-2027-01-03.txt"; the file as it was
// before a copy was put in its place, "blistana-2027-01-03-pre-vracanja.txt".
struct CopyPlaces
{
    QString here;   // kopije/ in the recovery folder, one folder a data file, named as its recovery files are
    QString second; // the second folder's subfolder for this computer; empty when no second folder is set
    QString secondFolder; // the second folder itself, as set
};
CopyPlaces copyPlaces(const QString &dataFile, const QString &secondFolder, const QString &recovery,
                      const QString &computer);
// The same for this computer and the user's recovery folder.
CopyPlaces copyPlaces(const QString &dataFile, const QString &secondFolder);

// The computer's name as a folder's name on any system: characters that
// Windows refuses in a name, '%' and a name Windows keeps for a device are
// written as %XX, each byte of their UTF-8.
QString computerFolderName(const QString &computer);

// A copy's day as its name and the copies' record write it: 2027-01-03.
QString copyDayText(QDate day);
QDate copyDayFrom(const QString &text);

QString datedCopyName(const QString &dataFile, QDate day);
// The n-th name for the data file kept before a restore on `day`: "-pre-vracanja", then "-pre-vracanja-2", ...
QString keptBeforeRestoreName(const QString &dataFile, QDate day, int n);

struct CopyName
{
    QDate day;
    bool beforeRestore = false;
};
// What a file's name says, when it is one of the data file's copies.
std::optional<CopyName> copyNamed(const QString &dataFile, const QString &fileName);
