#include "store/safekeeping/loadlatest.h"

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/journal.h"
#include "store/safekeeping/rewritemark.h"

#include <QDateTime>
#include <QFileInfo>

#include <tuple>
#include <vector>

namespace {

// What a reader can see of a save under way, whichever account makes it: a
// rewrite in place holds its lock on the data file, and any other step
// changes a file's size or times, or makes or removes a file.
struct SaveSigns
{
    bool rewriting = false;
    std::vector<std::tuple<bool, qint64, QDateTime, QDateTime>> files;

    bool operator==(const SaveSigns &) const = default;
};

SaveSigns saveSigns(const QString &dataFile, const JournalPlaces &places)
{
    SaveSigns signs;
    signs.rewriting = lockedByAnother(dataFile, LockByte::Rewrite);
    QStringList files{dataFile};
    for (const CompanionFiles *place : {&places.beside, &places.recovery})
        files << place->journal << place->committed << place->pending;
    for (const QString &path : std::as_const(files)) {
        const QFileInfo file(path);
        signs.files.emplace_back(file.exists(), file.size(), file.lastModified(),
                                 file.fileTime(QFileDevice::FileMetadataChangeTime));
    }
    return signs;
}

} // namespace

LoadResult loadLatest(Zapisi &store, PlateList &plates, const QString &dataFile, qint64 splitFrom)
{
    const QString data = resolvedPath(dataFile);
    const JournalPlaces places = journalPlaces(data, recoveryFolder());
    const SaveSigns before = saveSigns(data, places);
    if (before.rewriting)
        return {LoadResult::Outcome::BeingWritten, {}, 0};
    const CompanionFiles *place = placeInUse(places);
    // A rewrite cut short: the data file is half old, half new. Only this
    // account's own pending file can stand in for it.
    if (const QString mark = rewriteMarkOf(data); !mark.isEmpty() && (!place || mark != place->pending))
        return {LoadResult::Outcome::RewriteUnfinished, mark, 0};
    LoadResult result;
    {
        RecordLoad load(store, splitFrom);
        // Once the journal is committed, its records are in the data file,
        // or in the pending file until that is put in place; with neither
        // there, the committed journal still holds the run.
        const bool committed = place && QFileInfo::exists(place->committed);
        const bool pending = committed && QFileInfo::exists(place->pending);
        if (pending || (committed && QFileInfo::exists(data))) {
            result = load.read(pending ? place->pending : data);
        } else {
            result = load.read(data);
            if (place) {
                const JournalRead journal = readJournal(load, committed ? place->committed : place->journal);
                result.records += journal.records;
                if (journal.outcome == JournalRead::Outcome::NotRead && !result.leftRecordsUnread()) {
                    result.outcome = LoadResult::Outcome::ReadFailed;
                    result.reason = place->journal + QStringLiteral(": ") + journal.reason;
                }
                // A register that has not saved yet holds its journal alone.
                if (journal.outcome == JournalRead::Outcome::Read && result.outcome == LoadResult::Outcome::NoFile)
                    result.outcome = LoadResult::Outcome::Complete;
            }
        }
    }
    if (saveSigns(data, places) != before)
        return {LoadResult::Outcome::BeingWritten, {}, result.records};
    OsveziTablice(store, plates);
    return result;
}
