#pragma once

#include "store/copies/copynames.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;
class Zapisi;

// Today's copy of the data file, kept at every save once the data file is
// committed: here, and in the second folder when one is set. Each is written
// as the data file is (a temporary file, flushed, renamed, its folder
// flushed), then read back and compared; only then are the copies that are no
// longer kept removed from that place. Nothing here asks or tells anyone: a
// place that fails is recorded, and the save goes on.

// A copy's content, written to a device: false when the device failed.
using CopyContent = std::function<bool(QIODevice &)>;
CopyContent contentOf(QByteArrayView bytes);

// Writes the content as folder/name, a copy of the data file made to last, then
// reads it back and compares it with the content made again. An empty text
// when the copy is there whole, else the reason.
QString writeVerifiedCopy(const QString &dataFile, const QString &folder, const QString &name,
                          const CopyContent &content);
QString writeVerifiedCopy(const QString &dataFile, const QString &folder, const QString &name, QByteArrayView bytes);

// Kept: every copy of the 14 days up to today, and the earliest copy of each
// of the 12 calendar months up to this one; a copy dated after today too,
// as a clock set wrong must not cost copies. The rest, of `days`, are returned.
std::vector<QDate> expiredCopies(std::vector<QDate> days, QDate today);
// Removes the dated copies in `folder` that are no longer kept. Files whose
// names are not a dated copy's are never touched.
void removeExpiredCopies(const QString &folder, const QString &dataFile, QDate today);

// What the last save's copies left, as recorded in the copies' own folder:
// the day of the last good copy in each place, and why the last try failed.
struct LastGoodCopies
{
    QDate here;
    QDate second; // of the second folder now set; none when another was set then
    QString hereFailure;
    QString secondFailure;
};
LastGoodCopies lastGoodCopies(const CopyPlaces &places);

// The second folder's last good copy is due: older than 2 days, or none.
bool secondCopyOverdue(const LastGoodCopies &last, QDate today);

struct CopiesKept
{
    QString hereFailure;
    QString secondFailure;
};
// Today's copies of the data file in both places; the second folder's copy
// is made at the same time as the one here, each from the content itself.
CopiesKept keepDatedCopies(const CopyContent &content, const QString &dataFile, const CopyPlaces &places, QDate today);
// The same from the store as the save has just written it: its bytes are
// made again from the records in memory, not read back from the disk.
CopiesKept keepDatedCopies(const Zapisi &store, const QString &dataFile, const CopyPlaces &places, QDate today);
