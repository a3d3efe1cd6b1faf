#include "store/safekeeping/journal.h"

#include "store/disk/durable.h"
#include "store/safekeeping/filelock.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

CompanionFiles companionsOf(const QString &base, bool inPlace)
{
    const QString journal = base + QStringLiteral(".journal");
    return {journal,
            journal + QStringLiteral(".saved"),
            base + QStringLiteral(".new"),
            base + QStringLiteral(".lock"),
            base,
            inPlace};
}

} // namespace

JournalPlaces journalPlaces(const QString &dataFile, const QString &recoveryFolder)
{
    // A short hash of the whole path keeps apart data files of one name in different folders.
    const QByteArray hash = QCryptographicHash::hash(dataFile.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    const QString recoveryBase =
        recoveryFolder + u'/' + QString::fromLatin1(hash) + u'-' + QFileInfo(dataFile).fileName();
    return {companionsOf(dataFile, false), companionsOf(recoveryBase, true)};
}

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/blistana");
}

QString resolvedPath(const QString &path)
{
    QString resolved = QFileInfo(path).absoluteFilePath();
    // A link may lead to a file that is not there yet, which the first save makes.
    for (int hops = 0; hops < 40 && QFileInfo(resolved).isSymLink(); ++hops)
        resolved = QFileInfo(resolved).symLinkTarget();
    return QDir::cleanPath(resolved);
}

const CompanionFiles *placeInUse(const JournalPlaces &places)
{
    for (const CompanionFiles *place : {&places.beside, &places.recovery}) {
        for (const QString &file : {place->journal, place->committed, place->pending, place->lock}) {
            if (QFileInfo::exists(file))
                return place;
        }
    }
    return nullptr;
}

qsizetype wholeEntriesLength(QByteArrayView bytes)
{
    // Lines end as the data file's load ends them: at a CR, with an LF
    // right after it belonging to the line end. A CR that is the last byte
    // may still lack its LF, so it ends no line yet. Counting all line ends
    // at once, then walking back to the last sixth one, is what keeps a long
    // journal quick to read.
    const qsizetype end = bytes.size() - 1;
    if (end <= 0)
        return 0;
    const char *const data = bytes.data();
    qsizetype lineEnds = std::count(data, data + end, '\r'); // in [0, at)
    qsizetype at = end;
    for (qsizetype sixth = lineEnds - lineEnds % FieldCount; sixth > 0; sixth -= FieldCount) {
        while (lineEnds >= sixth) {
            --at;
            lineEnds -= data[at] == '\r';
        }
        if (data[at + 1] == '\n')
            return at + 2;
    }
    return 0;
}

JournalRead readJournal(RecordLoad &load, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {JournalRead::Outcome::NotRead, file.errorString(), 0, 0};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {JournalRead::Outcome::NotRead, file.errorString(), 0, 0};
    bytes.truncate(wholeEntriesLength(bytes));
    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return {JournalRead::Outcome::Read, {}, bytes.size(), load.read(whole).records};
}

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

LoadResult loadLatest(Zapisi &store, PlateList &plates, const QString &dataFile)
{
    const QString data = resolvedPath(dataFile);
    const JournalPlaces places = journalPlaces(data, recoveryFolder());
    const SaveSigns before = saveSigns(data, places);
    if (before.rewriting)
        return {LoadResult::Outcome::BeingWritten, {}, 0};
    const CompanionFiles *place = placeInUse(places);
    LoadResult result;
    {
        RecordLoad load(store);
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

Journal::Journal(QString path, qint64 wholeLength)
    : m_path(std::move(path))
    , m_length(wholeLength)
{
}

QString Journal::openForAppend()
{
    const bool isNew = !QFileInfo::exists(m_path);
    m_file.setFileName(m_path);
    // Unbuffered, so that a failed write leaves nothing behind to be written later.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return m_file.errorString();
    // A torn entry left by a power cut must not run into the next one.
    if (!m_file.resize(m_length) || !m_file.seek(m_length)) {
        const QString reason = m_file.errorString();
        m_file.close();
        return reason;
    }
    if (isNew)
        syncFolderOf(m_path);
    return {};
}

QString Journal::append(const Zapis &record)
{
    QString failed;
    if (m_broken)
        failed = QStringLiteral("dnevnik nije popravljen posle ranije greske");
    else if (!m_file.isOpen())
        failed = openForAppend();
    if (failed.isEmpty()) {
        const QByteArray bytes = recordLines(record);
        if (writeAll(m_file, bytes) && syncFile(m_file)) {
            m_length += bytes.size();
            return {};
        }
        failed = m_file.errorString();
        // Whatever part of the record went in is cut off again.
        m_broken = !m_file.resize(m_length) || !m_file.seek(m_length);
        if (m_broken)
            m_file.close();
    }
    ++m_missed;
    return failed;
}

void Journal::startAfresh()
{
    m_file.close();
    m_length = 0;
    m_broken = false;
}
