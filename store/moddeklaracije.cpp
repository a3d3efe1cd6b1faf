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

RecordLoad::RecordLoad(Zapisi &store)
    : m_store(store)
    , m_idMaker(std::make_unique<RecordIdMaker>(store, CodePage::dataFile()))
{
}

RecordLoad::~RecordLoad() = default;

LoadResult RecordLoad::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {LoadResult::Outcome::NoFile, {}, 0};
    if (!file.open(QIODevice::ReadOnly))
        return {LoadResult::Outcome::NotOpened, file.errorString(), 0};
    return read(file);
}

LoadResult RecordLoad::read(QIODevice &device, qsizetype blockSize)
{
    RecordReader reader(device, blockSize);
    RecordReader::Batch batch;
    std::array<Zapisi::RecordIds, RecordReader::Batch::Capacity> ids;
    LoadResult result;
    RecordReader::Status status = RecordReader::Status::Whole;
    // The end of the file is tested only before a record, never inside one.
    while (status == RecordReader::Status::Whole && !reader.atEnd()) {
        status = reader.read(&batch);
        const auto records = std::span(batch.records).first(std::size_t(batch.count));
        m_idMaker->make(records, ids.data());
        m_store.append(std::span(ids).first(records.size()));
        result.records += Zapisi::Slot(records.size());
    }
    // The plates the load added without a search join the index before any lookup.
    m_store.indexAddedPlates();

    if (status == RecordReader::Status::EndOfFile) {
        result.outcome = LoadResult::Outcome::EndedInsideRecord;
    } else if (reader.failed()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = device.errorString();
    }
    return result;
}

namespace {

LoadResult rebuiltIfComplete(const Zapisi &store, PlateList &plates, const LoadResult &result)
{
    if (result.outcome == LoadResult::Outcome::Complete)
        OsveziTablice(store, plates);
    return result;
}

} // namespace

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path)
{
    return rebuiltIfComplete(store, plates, RecordLoad(store).read(path));
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device, qsizetype blockSize)
{
    return rebuiltIfComplete(store, plates, RecordLoad(store).read(device, blockSize));
}

QByteArray recordLines(const Zapis &record)
{
    qsizetype room = 0;
    for (const Field field : Fields)
        room += CodePage::lineRoom(fieldOf(record, field));
    QByteArray bytes(room, Qt::Uninitialized);
    char *end = bytes.data();
    for (const Field field : Fields)
        end = CodePage::dataFile().encodeLine(fieldOf(record, field), end);
    bytes.truncate(end - bytes.data());
    return bytes;
}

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

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

QString freeBackupName(const QString &base)
{
    QString backup = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
        backup = base + QStringLiteral(".bak") + QString::number(n);
    return backup;
}

SaveResult keepPreviousFile(const QString &path, const QString &backupBase, BackupBy by)
{
    const QString backup = freeBackupName(backupBase);
    // The link goes to the file itself: a link to a symbolic link would
    // show whatever the save then writes there.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const std::filesystem::path source = fsPath(canonical.isEmpty() ? path : canonical);
    std::error_code error;
    if (by == BackupBy::LinkOrCopy)
        std::filesystem::create_hard_link(source, fsPath(backup), error);
    if (by == BackupBy::Copy || error) {
        error.clear();
        std::filesystem::copy_file(source, fsPath(backup), error);
    }
    if (error)
        return {SaveResult::Stage::Backup, QString::fromStdString(error.message()), backup};
    return {SaveResult::Stage::Done, {}, backup};
}

SaveResult SnimiPodatke(const Zapisi &store, const QString &path, PreviousFile previous)
{
    const bool existed = QFileInfo::exists(path);
    SaveResult result;
    if (previous == PreviousFile::KeepAsBackup && (existed || QFileInfo(path).isSymLink()))
        result = keepPreviousFile(path, path, BackupBy::LinkOrCopy);
    if (result.ok()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            result.failedAt = SaveResult::Stage::Open;
        } else if (!SnimiPodatke(store, file)) {
            result.failedAt = SaveResult::Stage::Write;
        } else if (!file.commit()) {
            result.failedAt = SaveResult::Stage::Commit;
        }
        if (!result.ok())
            result.reason = file.errorString();
        if (result.failedAt == SaveResult::Stage::Write)
            file.cancelWriting();
    }
    result.previousFileWhole = existed && !result.ok();
    return result;
}
