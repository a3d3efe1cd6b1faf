#include "store/moddeklaracije.h"

#include "store/datafile/blockwriter.h"
#include "store/datafile/codepage.h"
#include "store/datafile/recordencoder.h"
#include "store/datafile/recordidmaker.h"
#include "store/datafile/recordpart.h"
#include "store/datafile/recordreader.h"
#include "store/disk/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <array>
#include <filesystem>
#include <limits>
#include <span>
#include <system_error>
#include <thread>

QString dataFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\blistana.txt");
#else
    return QDir::homePath() + QStringLiteral("/blistana.txt");
#endif
}

qint64 RecordLoad::splitFromDefault()
{
    // Below some 8 MB, the second thread's start and the merge of the parts
    // cost more than they save.
    return QThread::idealThreadCount() > 1 ? qint64(8) << 20 : std::numeric_limits<qint64>::max();
}

RecordLoad::RecordLoad(Zapisi &store, qint64 splitFrom)
    : m_store(store)
    , m_splitFrom(splitFrom)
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
    // A second reader over the same bytes only for a file large enough to split.
    QFile again(path);
    if (file.size() < m_splitFrom || !again.open(QIODevice::ReadOnly))
        return read(file);
    return read(file, again);
}

LoadResult RecordLoad::read(QIODevice &device, qsizetype blockSize)
{
    RecordReader reader(device, blockSize);
    const LoadResult result = readRecords(reader, device);
    // The plates the load added without a search join the index before any lookup.
    m_store.indexAddedPlates();
    return result;
}

LoadResult RecordLoad::read(QIODevice &device, QIODevice &again, qsizetype blockSize)
{
    if (!splits(device, again))
        return read(device, blockSize);

    // The second part on a thread of its own, the first one here; the
    // first record to start in the second half begins the second part.
    const qint64 half = device.size() / 2;
    RecordPart second(CodePage::dataFile());
    bool secondRead = false;
    std::thread reading([&] { secondRead = second.read(again, half, blockSize); });
    RecordReader reader(device, blockSize);
    reader.stopAt(half);
    LoadResult result = readRecords(reader, device);
    reading.join();

    if (result.outcome == LoadResult::Outcome::Complete && !secondRead) {
        // Read on here, and the load stops where a load in one go would.
        reader.stopAt(-1);
        const LoadResult rest = readRecords(reader, device);
        result = {rest.outcome, rest.reason, result.records + rest.records};
    } else if (result.outcome == LoadResult::Outcome::Complete) {
        // The second part's lines went past this load's caches: they go
        // before it is appended, and a file read after it has its texts
        // looked up in the store.
        m_idMaker.reset();
        second.appendTo(m_store);
        m_idMaker = std::make_unique<RecordIdMaker>(m_store, CodePage::dataFile());
        result.records += second.size();
        if (second.endsInsideRecord())
            result.outcome = LoadResult::Outcome::EndedInsideRecord;
    }
    m_store.indexAddedPlates();
    return result;
}

LoadResult RecordLoad::readRecords(RecordReader &reader, const QIODevice &device)
{
    LoadResult result;
    const RecordReader::Status status = readIds(reader, *m_idMaker, [&](std::span<const Zapisi::RecordIds> ids) {
        m_store.append(ids);
        result.records += Zapisi::Slot(ids.size());
    });
    if (status == RecordReader::Status::EndOfFile) {
        result.outcome = LoadResult::Outcome::EndedInsideRecord;
    } else if (reader.failed()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = device.errorString();
    }
    return result;
}

// Only into an empty store: the second part's ids are its own, and the
// store's must follow from the file alone.
bool RecordLoad::splits(const QIODevice &device, const QIODevice &again) const
{
    return m_store.lastSlot() == 0 && !device.isSequential() && !again.isSequential() && device.pos() == 0
           && again.pos() == 0 && device.size() >= m_splitFrom;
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
    const Zapisi::Slot last = store.lastSlot();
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

QString backupName(const QString &base, int n)
{
    return base + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString());
}

QString freeBackupName(const QString &base)
{
    QString backup = backupName(base, 1);
    for (int n = 2; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
        backup = backupName(base, n);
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
        return {SaveResult::Stage::Backup, systemErrorText(error), backup};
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
