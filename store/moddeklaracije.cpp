#include "store/moddeklaracije.h"

#include "store/datafile/blockwriter.h"
#include "store/datafile/codepage.h"
#include "store/datafile/recordencoder.h"
#include "store/datafile/recordidmaker.h"
#include "store/datafile/recordreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <filesystem>
#include <span>
#include <system_error>

QString dataFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\blistana.txt");
#else
    return QDir::homePath() + QStringLiteral("/blistana.txt");
#endif
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {LoadResult::Outcome::NoFile, {}, 0};
    if (!file.open(QIODevice::ReadOnly))
        return {LoadResult::Outcome::NotOpened, file.errorString(), 0};
    return UcitajPodatke(store, plates, file);
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device, qsizetype blockSize)
{
    RecordReader reader(device, blockSize);
    RecordIdMaker idMaker(store, CodePage::dataFile());
    RecordReader::Batch batch;
    std::array<Zapisi::RecordIds, RecordReader::Batch::Capacity> ids;
    LoadResult result;
    RecordReader::Status status = RecordReader::Status::Whole;
    // The end of the file is tested only before a record, never inside one.
    while (status == RecordReader::Status::Whole && !reader.atEnd()) {
        status = reader.read(&batch);
        const auto records = std::span(batch.records).first(std::size_t(batch.count));
        idMaker.make(records, ids.data());
        store.append(std::span(ids).first(records.size()));
        result.records += Zapisi::Slot(records.size());
    }
    // The plates the load added without a search join the index before any lookup.
    store.indexAddedPlates();

    if (status == RecordReader::Status::EndOfFile) {
        result.outcome = LoadResult::Outcome::EndedInsideRecord;
    } else if (reader.failed()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = device.errorString();
    } else {
        OsveziTablice(store, plates);
    }
    return result;
}

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Keeps the file at `path` under the first free backup name. A hard link
// costs nothing and needs no read access; where links are not possible the
// file is copied.
SaveResult keepPreviousFile(const QString &path)
{
    QString backup = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
        backup = path + QStringLiteral(".bak") + QString::number(n);
    std::error_code error;
    std::filesystem::create_hard_link(fsPath(path), fsPath(backup), error);
    if (error) {
        error.clear();
        std::filesystem::copy_file(fsPath(path), fsPath(backup), error);
    }
    if (error)
        return {SaveResult::Stage::Backup, QString::fromStdString(error.message()), backup};
    return {SaveResult::Stage::Done, {}, backup};
}

} // namespace

bool SnimiPodatke(const Zapisi &store, QIODevice &device)
{
    const RecordEncoder encoded(store, CodePage::dataFile());
    BlockWriter writer(device);
    const Zapisi::Slot last = store.upperBound();
    for (Zapisi::Slot slot = 1; slot <= last; ++slot) {
        const Zapisi::RecordIds &ids = store.idsAt(slot);
        // A record without a plate is not written.
        if (ids.plate == TextPool::Empty)
            continue;
        for (const QByteArrayView lines : encoded.linesOf(ids)) {
            if (!writer.write(lines))
                return false;
        }
    }
    return writer.flush();
}

SaveResult SnimiPodatke(const Zapisi &store, const QString &path, bool keepPrevious)
{
    SaveResult result;
    if (keepPrevious && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        result = keepPreviousFile(path);
        if (!result.ok())
            return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.failedAt = SaveResult::Stage::Open;
        result.reason = file.errorString();
        return result;
    }
    if (!SnimiPodatke(store, file)) {
        result.failedAt = SaveResult::Stage::Write;
        result.reason = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.failedAt = SaveResult::Stage::Commit;
        result.reason = file.errorString();
    }
    return result;
}
