/*
 * Finds a data file's copies in a folder by their names alone, and tries out a single copy by
 * loading it into a store of its own, which is dropped afterwards.
 */
#include "store/copies/copylist.h"

#include "store/moddeklaracije.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

std::vector<CopyFile> copiesIn(const QString &folder, const QString &dataFile)
{
    std::vector<CopyFile> copies;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        if (const std::optional<CopyName> name = copyNamed(dataFile, file.fileName()))
            copies.push_back({file.filePath(), *name, file.size()});
    }
    // Within one day the paths decide, as text: '.' sorts above '-', so "blistana-2027-01-03.txt"
    // comes before "blistana-2027-01-03-pre-vracanja.txt".
    std::sort(copies.begin(), copies.end(), [](const CopyFile &a, const CopyFile &b) {
        return a.name.day != b.name.day ? a.name.day > b.name.day : a.path > b.path;
    });
    return copies;
}

CopyCheck checkCopy(const QString &path)
{
    Zapisi store;
    const LoadResult loaded = RecordLoad(store).read(path);
    CopyCheck check;
    check.records = store.lastSlot();
    switch (loaded.outcome) {
    case LoadResult::Outcome::Complete:
        check.whole = true;
        break;
    case LoadResult::Outcome::EndedInsideRecord:
        check.problem = QStringLiteral("poslednji zapis nije ceo");
        break;
    case LoadResult::Outcome::NoFile:
        check.problem = QStringLiteral("nema datoteke");
        break;
    default:
        check.problem = loaded.reason;
        break;
    }
    // Walks back over records without a date to the last one that has one; slot 0 ends the search,
    // so an empty store leaves lastWash empty.
    for (Zapisi::Slot slot = store.lastSlot(); slot > 0 && check.lastWash.isEmpty(); --slot)
        check.lastWash = store.text(store.idsAt(slot).date).toString();
    return check;
}
