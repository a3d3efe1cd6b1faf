#include "report/core/input/counterfile.h"

#include "report/core/index/twoatatime.h"
#include "store/safekeeping/loadlatest.h"

#include <QDir>
#include <QThread>

#include <limits>

std::unique_ptr<CounterFile> loadCounterFile(const QString &path, qint64 splitFrom)
{
    // A save under way is over within moments, so it is waited out a while.
    for (int tries = 1;; ++tries) {
        auto file = std::make_unique<CounterFile>();
        file->path = path;
        PlateList plates; // the register's plate list; the report has its own index
        // With the records of a run in progress, so that today's washes show.
        file->loaded = loadLatest(file->store, plates, path, splitFrom);
        if (file->loaded.outcome != LoadResult::Outcome::BeingWritten || tries == 10) {
            // The report reads the store and never looks a plate up in it.
            file->store.dropPlateIndex();
            return file;
        }
        QThread::msleep(200);
    }
}

std::vector<std::unique_ptr<CounterFile>> loadCounterFiles(const QStringList &paths)
{
    // Two files at a time keep both processors busy, each file read whole
    // on one: splitting them as well would only add the parts' merging and
    // more threads than processors. A single file is split as the register
    // splits it.
    const auto count = std::size_t(paths.size());
    const qint64 splitFrom = goesTwoAtATime(count) ? std::numeric_limits<qint64>::max() : RecordLoad::splitFromDefault();
    std::vector<std::unique_ptr<CounterFile>> files(count);
    forEachTwoAtATime(count, [&](std::size_t at) { files[at] = loadCounterFile(paths[qsizetype(at)], splitFrom); });
    return files;
}

QString loadProblem(const CounterFile &file)
{
    const QString path = QDir::toNativeSeparators(file.path);
    switch (file.loaded.outcome) {
    case LoadResult::Outcome::Complete:
    case LoadResult::Outcome::EndedInsideRecord: // the register loads it the same way
        return {};
    case LoadResult::Outcome::NoFile:
        return QStringLiteral("Fajl %1 ne postoji.").arg(path);
    case LoadResult::Outcome::NotOpened:
        return QStringLiteral("Fajl %1 ne moze da se otvori: %2").arg(path, file.loaded.reason);
    case LoadResult::Outcome::ReadFailed:
        return QStringLiteral("Fajl %1 nije procitan do kraja (greska posle %2 zapisa): %3")
            .arg(path)
            .arg(file.loaded.records)
            .arg(file.loaded.reason);
    case LoadResult::Outcome::BeingWritten:
        return QStringLiteral("Fajl %1 se upravo upisuje: registar kase ga snima. Pokrenite izvestaj ponovo za koji trenutak.").arg(path);
    case LoadResult::Outcome::RewriteUnfinished:
        return QStringLiteral("Fajl %1 nije do kraja snimljen: registar kase je prekinut dok ga je prepisivao. "
                              "Nova datoteka je sacuvana kao %2; registar pokrenut pod korisnikom ciji je taj folder "
                              "zavrsice snimanje.")
            .arg(path, QDir::toNativeSeparators(file.loaded.reason));
    }
    return {};
}
