/*
 * Writes the data file's content into one or two folders under a dated name, checks each copy,
 * thins out the old ones and records how it went. The content is a function, not a buffer: each
 * place runs it once to write and, if that went well, again to compare. With a second folder set,
 * two threads may run it at the same time, so it must give the same bytes at every call and keep
 * no state between calls. The record is written once, after both places are done, and the
 * functions that report the last good copies read it back.
 */
#include "store/copies/datedcopies.h"

#include "store/copies/copyimage.h"
#include "store/copies/initext.h"
#include "store/disk/durable.h"
#include "store/moddeklaracije.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <future>
#include <map>

namespace {

constexpr int KeptDays = 14;
constexpr int KeptMonths = 12;
constexpr int OverdueAfterDays = 2;

const QString RecordName = QStringLiteral("poslednje-kopije.ini");
const QString HereSection = QStringLiteral("ovde");
const QString SecondSection = QStringLiteral("drugi_folder");

// Every copy of a data file in a folder is written under one temporary name,
// so that one a power cut left is taken up by the next copy rather than piling up.
QString temporaryIn(const QString &folder, const QString &dataFile)
{
    return folder + u'/' + QFileInfo(dataFile).completeBaseName() + QStringLiteral("-kopija.tmp");
}

// Gives an empty text once the content is written and flushed, else the device's reason. The file
// closes on return, so the caller can rename it at once, on Windows too.
QString writeLasting(const QString &path, const CopyContent &content)
{
    QFile file(path);
    // Unbuffered, as the content comes in large blocks of its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return file.errorString();
    if (!content(file) || !syncFile(file))
        return file.errorString();
    return {};
}

// Compares what is written to it with the next bytes of a file, so that a
// copy is checked against its content as it is made again, block by block,
// without a second whole copy in memory.
class ComparingDevice : public QIODevice
{
public:
    explicit ComparingDevice(QFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool differs() const { return m_differs; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Goes through the data in steps of at most 1 MiB, the size of m_block: 2.5 MiB handed over at
    // once is compared as 1, 1 and 0.5 MiB. Nothing is stored; only the position in m_file moves
    // on.
    qint64 writeData(const char *data, qint64 size) override
    {
        for (qint64 at = 0; at < size;) {
            const qint64 wanted = std::min<qint64>(size - at, m_block.size());
            // A short read means that the file ended or failed before the content did, and counts
            // as a difference too.
            if (m_file.read(m_block.data(), wanted) != wanted
                || std::memcmp(m_block.constData(), data + at, std::size_t(wanted)) != 0) {
                m_differs = true;
                // Reported as a failed write, so that a content that heeds its device stops at the
                // first difference.
                return -1;
            }
            at += wanted;
        }
        return size;
    }

private:
    QFile &m_file;
    QByteArray m_block{qsizetype(1) << 20, Qt::Uninitialized};
    bool m_differs = false;
};

QString readsBackAs(const QString &path, const CopyContent &content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    ComparingDevice comparing(file);
    char beyond;
    // The content alone would not notice a file that goes on after it: with 100 bytes of content
    // and a file of 101, the comparison passes and this read returns 1. Only 0, the plain end of
    // the file, is accepted; a read error gives -1.
    if (!content(comparing) || file.read(&beyond, 1) != 0)
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : QStringLiteral("procitana kopija se razlikuje od snimljenih podataka");
    return {};
}

QByteArray recordText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record of the copies' outcome; it is a help to the owner, so a record
// that cannot be written costs nothing more.
void record(const CopyPlaces &places, const CopiesKept &kept, QDate today)
{
    const QString path = places.here + u'/' + RecordName;
    QByteArray text = recordText(path);
    // Set after a success too, as an empty text, which clears the reason of an earlier failure.
    // The day below changes only on success, so the last good day outlasts any number of failed
    // tries.
    text = withIniValue(text, HereSection, QStringLiteral("greska"), kept.hereFailure);
    if (kept.hereFailure.isEmpty())
        text = withIniValue(text, HereSection, QStringLiteral("datum"), copyDayText(today));
    if (!places.second.isEmpty()) {
        const QString folder = QDir::toNativeSeparators(places.secondFolder);
        // The recorded day belongs to the folder it was recorded for. When another folder is set,
        // the day is emptied first, or a failed first copy there would seem to have a good one
        // before it.
        if (iniValue(text, SecondSection, QStringLiteral("putanja")) != folder) {
            text = withIniValue(text, SecondSection, QStringLiteral("putanja"), folder);
            text = withIniValue(text, SecondSection, QStringLiteral("datum"), {});
        }
        text = withIniValue(text, SecondSection, QStringLiteral("greska"), kept.secondFailure);
        if (kept.secondFailure.isEmpty())
            text = withIniValue(text, SecondSection, QStringLiteral("datum"), copyDayText(today));
    }
    // Written aside and renamed, so an interrupted write leaves the previous record in place.
    const QString temporary = path + QStringLiteral(".tmp");
    if (makeFolders(places.here) && writeLasting(temporary, contentOf(QByteArrayView(text))).isEmpty())
        renameReplacing(temporary, path);
}

// One place: today's copy, then the copies no longer kept.
QString keepIn(const QString &folder, bool mayMakeFolder, const CopyContent &content, const QString &dataFile,
               QDate today)
{
    // A second folder that is not there (a stick pulled, a share offline)
    // is not made on the disk below it; only this computer's subfolder is.
    const QString above = QFileInfo(folder).absolutePath();
    if (!mayMakeFolder && !QFileInfo(above).isDir())
        return QStringLiteral("%1 nije dostupan").arg(QDir::toNativeSeparators(above));
    if (!makeFolders(folder))
        return QStringLiteral("%1 ne moze da se napravi").arg(QDir::toNativeSeparators(folder));
    if (const QString failed = writeVerifiedCopy(dataFile, folder, datedCopyName(dataFile, today), content); !failed.isEmpty())
        return failed;
    removeExpiredCopies(folder, dataFile, today);
    return {};
}

} // namespace

QString writeVerifiedCopy(const QString &dataFile, const QString &folder, const QString &name,
                          const CopyContent &content)
{
    // In the same folder as the copy, so the rename does not have to cross file systems.
    const QString temporary = temporaryIn(folder, dataFile);
    const QString path = folder + u'/' + name;
    if (const QString failed = writeLasting(temporary, content); !failed.isEmpty()) {
        QFile::remove(temporary);
        return failed;
    }
    if (const QString failed = renameReplacing(temporary, path); !failed.isEmpty()) {
        QFile::remove(temporary);
        return failed;
    }
    // Read under its final name, after the rename, so the check covers the file that a restore
    // would open.
    return readsBackAs(path, content);
}

// The bytes are not copied, but are read until this returns.
QString writeVerifiedCopy(const QString &dataFile, const QString &folder, const QString &name, QByteArrayView bytes)
{
    return writeVerifiedCopy(dataFile, folder, name, contentOf(bytes));
}

std::vector<QDate> expiredCopies(std::vector<QDate> days, QDate today)
{
    // Sorted so that try_emplace below, which keeps the first day it gets for a month, keeps the
    // earliest.
    std::sort(days.begin(), days.end());
    // Today is one of the 14 days: on 20 March the first kept day is 7 March.
    const QDate firstKeptDay = today.addDays(1 - KeptDays);
    const QDate thisMonth(today.year(), today.month(), 1);
    // This month is one of the 12: in March 2024 the first kept month is April 2023.
    const QDate firstKeptMonth = thisMonth.addMonths(1 - KeptMonths);
    std::map<QDate, QDate> earliestOfMonth;
    for (const QDate day : days)
        earliestOfMonth.try_emplace(QDate(day.year(), day.month(), 1), day);
    std::vector<QDate> expired;
    for (const QDate day : days) {
        const QDate month(day.year(), day.month(), 1);
        // On 20 March 2024, of copies from 2 and 10 February and 1, 6 and 15 March, those of 10
        // February and 6 March expire: 15 March is recent, and the other two are the earliest of
        // their months. A day after today passes the first test.
        const bool kept = day >= firstKeptDay || (month >= firstKeptMonth && earliestOfMonth.at(month) == day);
        if (!kept)
            expired.push_back(day);
    }
    return expired;
}

void removeExpiredCopies(const QString &folder, const QString &dataFile, QDate today)
{
    std::vector<QDate> days;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        // Copies kept before a restore are left out, so they are neither removed nor taken for the
        // earliest of a month.
        if (const std::optional<CopyName> copy = copyNamed(dataFile, name); copy && !copy->beforeRestore)
            days.push_back(copy->day);
    }
    bool removed = false;
    for (const QDate day : expiredCopies(days, today))
        removed |= QFile::remove(folder + u'/' + datedCopyName(dataFile, day));
    // One flush for all the removals, and none when nothing was removed. The file name serves only
    // to point at the folder.
    if (removed)
        syncFolderOf(folder + u'/' + datedCopyName(dataFile, today));
}

LastGoodCopies lastGoodCopies(const CopyPlaces &places)
{
    const QByteArray text = recordText(places.here + u'/' + RecordName);
    LastGoodCopies last;
    last.here = copyDayFrom(iniValue(text, HereSection, QStringLiteral("datum")));
    last.hereFailure = iniValue(text, HereSection, QStringLiteral("greska"));
    // Compared in native form, as the record holds it. For another folder the day stays invalid,
    // which secondCopyOverdue takes as overdue.
    if (!places.second.isEmpty()
        && iniValue(text, SecondSection, QStringLiteral("putanja")) == QDir::toNativeSeparators(places.secondFolder)) {
        last.second = copyDayFrom(iniValue(text, SecondSection, QStringLiteral("datum")));
        last.secondFailure = iniValue(text, SecondSection, QStringLiteral("greska"));
    }
    return last;
}

bool secondCopyOverdue(const LastGoodCopies &last, QDate today)
{
    // Validity is tested first, as daysTo gives 0 for an invalid date and would pass it as fresh.
    // A copy of 10 March is not overdue on the 12th, but is on the 13th.
    return !last.second.isValid() || last.second.daysTo(today) > OverdueAfterDays;
}

// The function holds a view, so the bytes must outlive it and every copy of it.
CopyContent contentOf(QByteArrayView bytes)
{
    return [bytes](QIODevice &device) { return writeAll(device, bytes); };
}


CopiesKept keepDatedCopies(const CopyContent &content, const QString &dataFile, const CopyPlaces &places, QDate today)
{
    CopiesKept kept;
    // A slow stick or share costs only its own copy's time, beside this one.
    std::future<QString> second;
    // The launch policy asks for a thread of its own; the default one could put the work off until
    // get(). The arguments are copied for the thread, but whatever the content refers to is shared
    // with it.
    if (!places.second.isEmpty())
        second = std::async(std::launch::async, keepIn, places.second, false, content, dataFile, today);
    kept.hereFailure = keepIn(places.here, true, content, dataFile, today);
    // Valid only when a second copy was started. get() waits for it, so the record below has both
    // outcomes.
    if (second.valid())
        kept.secondFailure = second.get();
    record(places, kept, today);
    return kept;
}

CopiesKept keepDatedCopies(const Zapisi &store, const QString &dataFile, const CopyPlaces &places, QDate today)
{
    CopyImage image;
    // The image is filled on its own thread while the copies already read from it. That thread
    // holds the store by reference, so the store must not change before the wait at the end.
    std::future<void> made = std::async(std::launch::async, makeImage, std::cref(store), std::ref(image));
    const CopiesKept kept = keepDatedCopies(
        [&image](QIODevice &device) {
            // Each few megabytes go to the disk as they are handed over, as the save's do.
            constexpr qint64 WritebackSize = qint64(8) << 20;
            // Null when the device is the one that compares, so the second pass asks for no
            // writing to disk.
            auto *const file = qobject_cast<QFileDevice *>(&device);
            qint64 writtenBack = 0;
            // The position is local to the call, so each pass over the image starts from its first
            // byte.
            for (qint64 at = 0;;) {
                const QByteArrayView part = image.from(at);
                if (part.isEmpty())
                    return true;
                if (!writeAll(device, part))
                    return false;
                at += part.size();
                if (file && at - writtenBack >= WritebackSize) {
                    startWriteback(*file, writtenBack, at - writtenBack);
                    writtenBack = at;
                }
            }
        },
        dataFile, places, today);
    made.wait();
    return kept;
}
