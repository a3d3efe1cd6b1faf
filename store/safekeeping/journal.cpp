#include "store/safekeeping/journal.h"

#include "store/disk/durable.h"
#include "store/safekeeping/checksum.h"
#include "store/safekeeping/fileidentity.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>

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

namespace {

// Not constexpr: with assertions on, the view's check of its pointer cannot
// be evaluated at compile time under the sanitizers.
const QByteArrayView Magic(JournalMagic, sizeof JournalMagic - 1);
// "@LLLLLLLL CCCCCCCC" and CR LF; or with the entry's id between them,
// " RRRRRRRR SSSSSSSS".
constexpr qsizetype HeaderText = 18;
constexpr qsizetype HeaderSize = HeaderText + 2;
constexpr qsizetype IdText = 18;
constexpr qsizetype HeaderWithIdSize = HeaderSize + IdText;

// A hex digit's value, as the header writes it (lowercase); -1 for any other byte.
constexpr std::array<qint8, 256> HexValues = [] {
    std::array<qint8, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[std::size_t(c)] = qint8(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[std::size_t(c)] = qint8(c - 'a' + 10);
    return values;
}();

bool isHexDigit(char c)
{
    return HexValues[quint8(c)] >= 0;
}

// How many of the bytes at `at` agree with a header's text, as far as they go.
qsizetype headerTextMatch(QByteArrayView bytes, qsizetype at)
{
    const qsizetype end = std::min(bytes.size(), at + HeaderText);
    qsizetype i = at;
    for (; i < end; ++i) {
        const qsizetype offset = i - at;
        const bool fits = offset == 0 ? bytes[i] == '@' : offset == 9 ? bytes[i] == ' ' : isHexDigit(bytes[i]);
        if (!fits)
            break;
    }
    return i - at;
}

// The value of the eight hex digits at `digits`; -1 when a byte is not one.
// Without a branch a digit: every entry's header goes through here.
qint64 hexValue(const char *digits)
{
    quint32 value = 0;
    int notDigit = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = HexValues[quint8(digits[i])];
        notDigit |= digit;
        value = value << 4 | quint32(digit & 0xF);
    }
    return notDigit < 0 ? -1 : qint64(value);
}

// The whole header at `at`: its size, and the entry's id when it has one;
// a size of 0 when there is none.
struct Header
{
    qsizetype size = 0;
    std::optional<quint64> id;
};

Header headerAt(QByteArrayView bytes, qsizetype at)
{
    const qsizetype left = bytes.size() - at;
    const char *const header = bytes.data() + at;
    if (left < HeaderSize || header[0] != '@' || header[9] != ' ' || hexValue(header + 1) < 0 || hexValue(header + 10) < 0)
        return {};
    if (header[HeaderText] == '\r' && header[HeaderText + 1] == '\n')
        return {HeaderSize, std::nullopt};
    if (left < HeaderWithIdSize || header[HeaderText] != ' ' || header[HeaderText + 9] != ' '
        || header[HeaderWithIdSize - 2] != '\r' || header[HeaderWithIdSize - 1] != '\n')
        return {};
    const qint64 run = hexValue(header + HeaderText + 1);
    const qint64 sequence = hexValue(header + HeaderText + 10);
    if (run < 0 || sequence < 0)
        return {};
    return {HeaderWithIdSize, quint64(run) << 32 | quint64(sequence)};
}

// A record read from the journal, and the id of its entry when it has one.
struct Entry
{
    QByteArrayView record;
    std::optional<quint64> id;
};

// The entry at `at`: its record's bytes, when it is whole and its checksum
// holds; `beyondEnd` when its header is whole but its record runs past the end.
std::optional<Entry> entryAt(QByteArrayView bytes, qsizetype at, bool *beyondEnd = nullptr)
{
    const Header header = headerAt(bytes, at);
    if (header.size == 0)
        return std::nullopt;
    const qint64 length = hexValue(bytes.data() + at + 1);
    const qint64 checksum = hexValue(bytes.data() + at + 10);
    const qsizetype start = at + header.size;
    if (length > bytes.size() - start) {
        if (beyondEnd)
            *beyondEnd = true;
        return std::nullopt;
    }
    const QByteArrayView record = bytes.sliced(start, length);
    // The cheap test first: a record ends with the CR LF of its sixth line.
    const bool endsLine = length >= 2 && record[length - 2] == '\r' && record[length - 1] == '\n';
    if (!endsLine || crc32(record) != quint32(checksum))
        return std::nullopt;
    return Entry{record, header.id};
}

// The bytes of a record's six lines from `at`, CR LF ended; none when the
// bytes end before them.
std::optional<QByteArrayView> sixLinesAt(QByteArrayView bytes, qsizetype at)
{
    qsizetype end = at;
    for (int line = 0; line < 6; ++line) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", end);
        if (lineEnd < 0)
            return std::nullopt;
        end = lineEnd + 2;
    }
    return bytes.sliced(at, end - at);
}

// An entry at `at` whose header is whole but whose length is wrong: the six
// lines after the header, when its checksum holds them.
std::optional<Entry> recordDespiteItsLength(QByteArrayView bytes, qsizetype at)
{
    const Header header = headerAt(bytes, at);
    if (header.size == 0)
        return std::nullopt;
    const auto record = sixLinesAt(bytes, at + header.size);
    if (!record || crc32(*record) != quint32(hexValue(bytes.data() + at + 10)))
        return std::nullopt;
    return Entry{*record, header.id};
}

// Whether every byte of `tail` fits a header, up to its CR LF: one without an
// id or one with it.
bool startsLikeAHeader(QByteArrayView tail)
{
    const auto fits = [&](qsizetype size) {
        for (qsizetype i = 0; i < std::min(tail.size(), size); ++i) {
            const char c = tail[i];
            const bool fit = i == 0                                     ? c == '@'
                             : i == size - 2                            ? c == '\r'
                             : i == size - 1                            ? c == '\n'
                             : i == 9 || (size > HeaderSize && (i == 18 || i == 27)) ? c == ' '
                                                                         : isHexDigit(c);
            if (!fit)
                return false;
        }
        return true;
    };
    return fits(HeaderSize) || fits(HeaderWithIdSize);
}

// A last entry cut short by a crash: the start of a header, or a whole header
// followed by less than a whole record. A crash cuts a record short; it does
// not make a whole record's length wrong.
bool isTornEntry(QByteArrayView tail)
{
    const Header header = headerAt(tail, 0);
    if (header.size == 0)
        return tail.size() < HeaderWithIdSize && startsLikeAHeader(tail);
    bool beyondEnd = false;
    return !entryAt(tail, 0, &beyondEnd) && beyondEnd && !sixLinesAt(tail, header.size);
}

// What could not be read in a stretch of damage: every header in it, at least one.
int damagedEntriesIn(QByteArrayView stretch)
{
    int headers = 0;
    for (qsizetype at = stretch.indexOf('@'); at >= 0; at = stretch.indexOf('@', at + 1))
        headers += headerTextMatch(stretch, at) == HeaderText;
    return std::max(headers, 1);
}

bool holdsAnyHeader(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf('@'); at >= 0; at = bytes.indexOf('@', at + 1)) {
        if (headerTextMatch(bytes, at) == HeaderText)
            return true;
    }
    return false;
}

bool holdsAnyEntry(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf('@'); at >= 0; at = bytes.indexOf('@', at + 1)) {
        if (headerTextMatch(bytes, at) == HeaderText && (entryAt(bytes, at) || recordDespiteItsLength(bytes, at)))
            return true;
    }
    return false;
}

// A date as the register writes it in the system's short format: digits and
// the separators between them ("15.12.2026.", "18. 12. 2026.", "12/15/2026").
bool looksLikeDate(QByteArrayView line)
{
    if (line.isEmpty() || line.size() > 24)
        return false;
    bool digit = false;
    for (const char c : line) {
        digit = digit || (c >= '0' && c <= '9');
        if (!(c >= '0' && c <= '9') && c != '.' && c != '/' && c != '-' && c != ' ')
            return false;
    }
    return digit;
}

// Whether the earlier format's records are in their places: a card's last
// three lines are empty, a wash's sixth line is a date. A stray line shifts
// every record after it, which then fails this.
bool recordsInPlace(QByteArrayView records)
{
    std::array<QByteArrayView, FieldCount> lines;
    int line = 0;
    for (qsizetype at = 0; at < records.size();) {
        qsizetype end = records.indexOf('\r', at);
        if (end < 0)
            end = records.size();
        lines[std::size_t(line)] = records.sliced(at, end - at);
        at = end + 1 + (end + 1 < records.size() && records[end + 1] == '\n');
        if (++line < FieldCount)
            continue;
        line = 0;
        const QByteArrayView worker = lines[3], service = lines[4], date = lines[5];
        if (date.isEmpty() ? !worker.isEmpty() || !service.isEmpty() : !looksLikeDate(date))
            return false;
    }
    return true;
}

// The bytes before the first whole entry of a journal whose magic does not
// hold: a first line as long as the magic, and nothing else, lost no record.
bool onlyTheMagicDamaged(QByteArrayView start)
{
    return start.size() == Magic.size() && start.endsWith("\r\n") && start.indexOf('\n') == start.size() - 1;
}

} // namespace

namespace {

QByteArray hex8(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(8, '0');
}

QByteArray entryWith(const Zapis &record, const QByteArray &id)
{
    const QByteArray lines = recordLines(record);
    return '@' + hex8(quint32(lines.size())) + ' ' + hex8(crc32(lines)) + id + "\r\n" + lines;
}

} // namespace

QByteArray journalEntry(const Zapis &record)
{
    return entryWith(record, {});
}

QByteArray journalEntry(const Zapis &record, EntryId id)
{
    return entryWith(record, ' ' + hex8(id.run) + ' ' + hex8(id.sequence));
}

EntryId::EntryId()
    : run(QRandomGenerator::system()->generate())
{
}

CheckedJournal checkJournalBytes(QByteArray journal)
{
    CheckedJournal checked;
    checked.read.outcome = JournalRead::Outcome::Read;
    // The records are gathered at the start of the journal's own bytes, each
    // moved down over the headers before it, which copies nothing else.
    char *const records = journal.data();
    const QByteArrayView bytes(records, journal.size());
    // Nothing but the start of the first line: a journal begun by a crash.
    if (Magic.startsWith(bytes))
        return checked;
    const bool framed = bytes.startsWith(Magic);
    // A header text alone may be a plate of the earlier format, whose records
    // then hold it; an entry whose checksum holds is not.
    const qsizetype previousRecords = framed ? 0 : wholeEntriesLength(bytes);
    const bool inPlace = recordsInPlace(bytes.first(previousRecords));
    if (!framed && (!holdsAnyHeader(bytes) || (previousRecords > 0 && inPlace && !holdsAnyEntry(bytes)))) {
        // Records out of place would turn into cards that never were: the
        // journal is kept aside as it was, and none is loaded.
        if (!inPlace) {
            checked.read.shiftedRecords = true;
            return checked;
        }
        journal.truncate(previousRecords);
        checked.records = std::move(journal);
        checked.read.previousFormat = true;
        return checked;
    }
    // Damage is passed over to the next entry whose header and checksum hold.
    // An entry whose length alone is wrong is damage too, but its record is
    // read all the same when the checksum holds its six lines.
    qsizetype gathered = 0; // never beyond the entries read, which are behind
    int unread = 0;
    int recovered = 0;
    std::unordered_set<quint64> ids; // of the entries read, so that a repeat is read once
    qsizetype at = framed ? Magic.size() : 0;
    qsizetype wholeEnd = at;
    while (at < bytes.size()) {
        std::optional<Entry> entry = entryAt(bytes, at);
        const bool lengthWrong = !entry && (entry = recordDespiteItsLength(bytes, at));
        if (entry) {
            const QByteArrayView record = entry->record;
            if (at > wholeEnd && wholeEnd == 0 && onlyTheMagicDamaged(bytes.first(at)))
                checked.read.firstLineDamaged = true;
            else if (at > wholeEnd)
                unread += damagedEntriesIn(bytes.sliced(wholeEnd, at - wholeEnd));
            recovered += lengthWrong;
            // An entry whose id was read before is the same record again.
            if (entry->id && !ids.insert(*entry->id).second) {
                ++checked.read.repeatedEntries;
            } else {
                std::memmove(records + gathered, record.data(), record.size());
                gathered += record.size();
            }
            at = record.data() + record.size() - bytes.data();
            wholeEnd = at;
        } else {
            at = bytes.indexOf('@', at + 1);
            if (at < 0)
                at = bytes.size();
        }
    }
    // What follows the last whole entry is damage too, unless a crash cut it.
    const QByteArrayView tail = bytes.sliced(wholeEnd);
    const bool torn = (framed || wholeEnd > 0) && isTornEntry(tail);
    if (!tail.isEmpty() && !torn)
        unread += damagedEntriesIn(tail);
    journal.truncate(gathered);
    checked.records = std::move(journal);
    checked.read.wholeLength = wholeEnd;
    checked.read.unreadEntries = unread;
    checked.read.recoveredEntries = recovered;
    return checked;
}

CheckedJournal checkJournalFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{JournalRead::Outcome::NotRead, file.errorString(), 0, 0}, {}};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{JournalRead::Outcome::NotRead, file.errorString(), 0, 0}, {}};
    return checkJournalBytes(std::move(bytes));
}

std::future<CheckedJournal> checkJournalAhead(const QString &path)
{
    const auto where = QThread::idealThreadCount() > 1 ? std::launch::async : std::launch::deferred;
    return std::async(where, checkJournalFile, path);
}

JournalRead loadCheckedJournal(RecordLoad &load, CheckedJournal journal)
{
    JournalRead read = std::move(journal.read);
    if (read.outcome != JournalRead::Outcome::Read)
        return read;
    QBuffer buffer(&journal.records);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    read.records = load.read(buffer).records;
    // Only a journal that held records is one of the earlier format.
    read.previousFormat = read.previousFormat && read.records > 0;
    return read;
}

JournalRead readJournalBytes(RecordLoad &load, QByteArray bytes)
{
    return loadCheckedJournal(load, checkJournalBytes(std::move(bytes)));
}

JournalRead readJournal(RecordLoad &load, const QString &path)
{
    return loadCheckedJournal(load, checkJournalFile(path));
}

QString rewriteJournal(const QString &path, const Zapisi &store, Zapisi::Slot first, const QString &dataFile)
{
    QByteArray bytes(Magic.data(), Magic.size());
    EntryId id;
    for (Zapisi::Slot slot = first; slot <= store.lastSlot(); ++slot) {
        ++id.sequence;
        bytes += journalEntry(store.at(slot), id);
    }
    // Written beside and renamed over it, so that a crash leaves one journal
    // or the other; over another account's journal too, which this account
    // may not write but may replace where the folder lets it.
    QString written;
    {
        QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
        if (!file.open() || !writeAll(file, bytes) || !syncFile(file))
            return file.errorString();
        shareAccessOf(file.fileName(), QFileInfo::exists(dataFile) ? dataFile : path);
        file.setAutoRemove(false);
        written = file.fileName();
    } // a temporary file's close() keeps its handle, and Windows renames no open file
    if (const QString failed = renameReplacing(written, path); !failed.isEmpty()) {
        QFile::remove(written);
        return failed;
    }
    syncFolderOf(path);
    return {};
}

Journal::Journal(QString path, qint64 wholeLength, QString dataFile)
    : m_path(std::move(path))
    , m_length(wholeLength)
    , m_dataFile(std::move(dataFile))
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
    if (isNew) {
        if (!m_dataFile.isEmpty())
            shareAccessOf(m_path, m_dataFile);
        syncFolderOf(m_path);
    }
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
        // A journal begun afresh starts with its first line.
        ++m_id.sequence;
        const QByteArray entry = journalEntry(record, m_id);
        const QByteArray bytes = m_length == 0 ? QByteArray(JournalMagic) + entry : entry;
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
