#include "store/journal.h"

#include "store/durable.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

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
    // right after it belonging to the line end.
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    qsizetype whole = 0;
    int lines = 0;
    for (const char *at = begin; at < end;) {
        const auto *cr = static_cast<const char *>(std::memchr(at, '\r', std::size_t(end - at)));
        if (!cr || cr + 1 == end)
            break; // a line without its end, or a CR whose LF never came
        at = cr[1] == '\n' ? cr + 2 : cr + 1;
        if (++lines % FieldCount == 0 && cr[1] == '\n')
            whole = at - begin;
    }
    return whole;
}

JournalRead readJournal(Zapisi &store, PlateList &plates, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {JournalRead::Outcome::NotRead, file.errorString(), 0, 0};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {JournalRead::Outcome::NotRead, file.errorString(), 0, 0};
    QBuffer whole;
    whole.setData(bytes.left(wholeEntriesLength(bytes)));
    whole.open(QIODevice::ReadOnly);
    const LoadResult loaded = UcitajPodatke(store, plates, whole);
    return {JournalRead::Outcome::Read, {}, whole.size(), loaded.records};
}

LoadResult loadLatest(Zapisi &store, PlateList &plates, const QString &dataFile)
{
    const QString data = resolvedPath(dataFile);
    const JournalPlaces places = journalPlaces(data, recoveryFolder());
    const CompanionFiles *place = placeInUse(places);
    if (!place)
        return UcitajPodatke(store, plates, data);
    // Once the journal is committed, its records are in the data file, or
    // in the pending file until that is put in place.
    if (QFileInfo::exists(place->committed)) {
        const bool installed = !QFileInfo::exists(place->pending);
        return UcitajPodatke(store, plates, installed ? data : place->pending);
    }
    LoadResult result = UcitajPodatke(store, plates, data);
    const JournalRead journal = readJournal(store, plates, place->journal);
    result.records += journal.records;
    if (journal.outcome == JournalRead::Outcome::NotRead && !result.leftRecordsUnread()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = place->journal + QStringLiteral(": ") + journal.reason;
    }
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
