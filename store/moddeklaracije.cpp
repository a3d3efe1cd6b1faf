#include "store/moddeklaracije.h"

#include "store/codepage.h"
#include "store/durable.h"
#include "store/linecache.h"
#include "store/recordreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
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

namespace {

// Makes the ids of records from their lines. Lines repeat, so they are
// recognised by their bytes and decoded only when new: the plate, the date,
// and Grupa to Usluga as one run of bytes, as those four mostly come in the
// same few combinations.
class Drafts
{
public:
    Drafts(Zapisi &store, const CodePage &codePage)
        : m_store(store)
        , m_codePage(codePage)
        , m_unseenPlateIsNew(store.plateCount() == 1 && codePage.isInjective())
    {
    }
    // The plates added without a search are indexed once the load is done.
    ~Drafts() { m_store.indexPlates(); }
    Drafts(const Drafts &) = delete;
    Drafts &operator=(const Drafts &) = delete;

    void make(std::span<const RecordReader::Record> records, Zapisi::Draft *drafts)
    {
        // The caches of plates and combinations are too big to stay near the
        // processor: each record asks for its entries a few records ahead,
        // so that the wait overlaps the work on the records between.
        constexpr std::size_t Ahead = 8;
        std::array<Keys, RecordReader::Batch::Capacity> keys;
        for (std::size_t i = 0; i < std::min(Ahead, records.size()); ++i)
            keys[i] = prepare(records[i]);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + Ahead < records.size())
                keys[i + Ahead] = prepare(records[i + Ahead]);
            drafts[i] = records[i].count < FieldCount ? ofShort(records[i]) : of(records[i], keys[i]);
        }
    }

private:
    struct Keys
    {
        LineCache::Key plate;
        LineCache::Key combo;
    };

    Keys prepare(const RecordReader::Record &record) const
    {
        if (record.count < FieldCount)
            return {};
        const Keys keys{LineCache::keyOf(record.lines[0]), LineCache::keyOf(middle(record))};
        m_plates.prefetch(keys.plate);
        m_combos.prefetch(keys.combo);
        return keys;
    }

    // Grupa to Usluga, with the line ends between them.
    static QByteArrayView middle(const RecordReader::Record &record)
    {
        return QByteArrayView(record.lines[1].data(), record.lines[4].data() + record.lines[4].size());
    }

    Zapisi::Draft of(const RecordReader::Record &record, const Keys &keys)
    {
        const auto &lines = record.lines;
        Zapisi::Draft draft;
        draft.combo = m_combos.idOf(keys.combo, middle(record), [&] { return combine(record); });
        draft.date = m_dates.idOf(lines[5], [&] { return intern(Field::Datum, lines[5]); });
        draft.plate = m_plates.idOf(keys.plate, lines[0], [&] { return newPlate(lines[0]); });
        return draft;
    }

    // A record cut short: the lines it lacks stay empty.
    Zapisi::Draft ofShort(const RecordReader::Record &record)
    {
        Zapisi::Draft draft;
        if (record.count > 0) {
            const QByteArrayView line = record.lines[0];
            draft.plate = m_plates.idOf(LineCache::keyOf(line), line, [&] { return newPlate(line); });
        }
        draft.combo = combine(record);
        return draft;
    }

    // A plate line the cache has not seen. Into a store without plates, with
    // a code page that keeps distinct bytes distinct, it is a plate the store
    // has not seen either, and is added without a search.
    Zapisi::PlateId newPlate(QByteArrayView line)
    {
        if (!m_unseenPlateIsNew)
            return intern(Field::Tablica, line);
        return line.isEmpty() ? TextPool::Empty : m_store.addPlate(line, m_codePage);
    }

    ComboPool::Id combine(const RecordReader::Record &record)
    {
        ComboPool::Combo texts{};
        for (int field = 1; field < std::min(record.count, 5); ++field)
            texts[std::size_t(field) - 1] = intern(Field(field), record.lines[std::size_t(field)]);
        return m_store.combine(texts);
    }

    TextPool::Id intern(Field field, QByteArrayView line) { return m_store.intern(field, line, m_codePage); }

    Zapisi &m_store;
    const CodePage &m_codePage;
    const bool m_unseenPlateIsNew;
    LineCache m_plates;
    LineCache m_combos;
    LineCache m_dates;
};

} // namespace

struct RecordLoad::Recognised
{
    explicit Recognised(Zapisi &store)
        : drafts(store, CodePage::dataFile())
    {
    }
    Drafts drafts;
};

RecordLoad::RecordLoad(Zapisi &store)
    : m_store(store)
    , m_recognised(std::make_unique<Recognised>(store))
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
    std::array<Zapisi::Draft, RecordReader::Batch::Capacity> made;
    LoadResult result;
    // The end of the file is tested only before a record, never inside one.
    while (!reader.atEnd()) {
        const RecordReader::Status status = reader.read(&batch);
        const auto count = std::size_t(batch.count);
        m_recognised->drafts.make(std::span(batch.records).first(count), made.data());
        m_store.append(std::span(made).first(count));
        result.records += Zapisi::Slot(count);
        if (status == RecordReader::Status::EndOfFile) {
            result.outcome = LoadResult::Outcome::EndedInsideRecord;
            return result;
        }
        if (status == RecordReader::Status::Failed)
            break;
    }
    if (reader.failed()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = device.errorString();
    }
    return result;
}

namespace {

// The load's end indexes the plates it added, which the rebuild reads: the
// load is over before this is called.
LoadResult rebuiltIfComplete(const Zapisi &store, PlateList &plates, const LoadResult &result)
{
    if (result.outcome == LoadResult::Outcome::Complete)
        OsveziTablice(store, plates);
    return result;
}

} // namespace

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path)
{
    const LoadResult result = RecordLoad(store).read(path);
    return rebuiltIfComplete(store, plates, result);
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device, qsizetype blockSize)
{
    const LoadResult result = RecordLoad(store).read(device, blockSize);
    return rebuiltIfComplete(store, plates, result);
}

namespace {

// A text encodes to at most one byte per code unit, and CR LF follows it.
std::size_t lineRoom(QStringView text)
{
    return std::size_t(text.size()) + 2;
}

char *encodeLine(QStringView text, const CodePage &codePage, char *out)
{
    out = codePage.encode(text, out);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// Collects bytes and hands them to the device in large blocks.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device)
        : m_device(device)
        , m_buffer(std::make_unique_for_overwrite<char[]>(BlockSize))
    {
    }

    bool write(QByteArrayView bytes)
    {
        const auto size = std::size_t(bytes.size());
        if (m_used + size > BlockSize) {
            if (!flush())
                return false;
            if (size > BlockSize)
                return writeAll(m_device, bytes);
        }
        std::memcpy(m_buffer.get() + m_used, bytes.data(), size);
        m_used += size;
        return true;
    }

    bool flush()
    {
        const auto size = qint64(m_used);
        m_used = 0;
        return writeAll(m_device, QByteArrayView(m_buffer.get(), size));
    }

private:
    static constexpr std::size_t BlockSize = std::size_t(1) << 18;
    QIODevice &m_device;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};

// The lines of every text, or set of texts, of a pool, encoded in the code
// page with their CR LF, one after the other. Texts repeat, so the save
// encodes each once and copies the lines of most records.
class EncodedLines
{
public:
    // `textsOf(id)` gives the texts of the lines of `id`.
    template<class TextsOf>
    EncodedLines(std::uint32_t count, TextsOf textsOf, const CodePage &codePage)
    {
        m_begin.reserve(std::size_t(count) + 1);
        for (std::uint32_t id = 0; id < count; ++id) {
            m_begin.push_back(m_bytes.size());
            for (const QStringView text : textsOf(id))
                add(text, codePage);
        }
        m_begin.push_back(m_bytes.size());
    }

    QByteArrayView operator[](std::uint32_t id) const
    {
        return QByteArrayView(m_bytes.data() + m_begin[id], qsizetype(m_begin[id + 1] - m_begin[id]));
    }

private:
    void add(QStringView text, const CodePage &codePage)
    {
        const std::size_t begin = m_bytes.size();
        m_bytes.resize(begin + lineRoom(text));
        char *end = encodeLine(text, codePage, m_bytes.data() + begin);
        m_bytes.resize(std::size_t(end - m_bytes.data()));
    }

    BulkVector<std::size_t> m_begin; // the lines of `id` are m_bytes[m_begin[id], m_begin[id + 1])
    BulkVector<char> m_bytes;
};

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

SaveResult keepPreviousFile(const QString &path, const QString &backupBase, bool mayLink)
{
    const QString backup = freeBackupName(backupBase);
    // The link goes to the file itself: a link to a symbolic link would
    // show whatever the save then writes there.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const std::filesystem::path source = fsPath(canonical.isEmpty() ? path : canonical);
    std::error_code error;
    if (mayLink)
        std::filesystem::create_hard_link(source, fsPath(backup), error);
    if (!mayLink || error) {
        error.clear();
        std::filesystem::copy_file(source, fsPath(backup), error);
    }
    if (error)
        return {SaveResult::Stage::Backup, QString::fromStdString(error.message()), backup};
    return {SaveResult::Stage::Done, {}, backup};
}

QByteArray recordLines(const Zapis &record)
{
    const std::array<QStringView, FieldCount> fields{record.Tablica, record.Grupa, record.Model,
                                                     record.Radnik,  record.Usluga, record.Datum};
    std::size_t room = 0;
    for (const QStringView text : fields)
        room += lineRoom(text);
    QByteArray bytes(qsizetype(room), Qt::Uninitialized);
    char *end = bytes.data();
    for (const QStringView text : fields)
        end = encodeLine(text, CodePage::dataFile(), end);
    bytes.truncate(end - bytes.data());
    return bytes;
}

bool SnimiPodatke(const Zapisi &store, QIODevice &device)
{
    const CodePage &codePage = CodePage::dataFile();
    const EncodedLines plates(
        store.plateCount(), [&](Zapisi::PlateId id) { return std::array{store.plateText(id)}; }, codePage);
    const EncodedLines combos(
        store.comboCount(),
        [&](ComboPool::Id id) {
            const ComboPool::Combo &texts = store.combo(id);
            return std::array{store.text(texts[0]), store.text(texts[1]), store.text(texts[2]), store.text(texts[3])};
        },
        codePage);
    const EncodedLines texts(
        store.textCount(), [&](TextPool::Id id) { return std::array{store.text(id)}; }, codePage);
    BlockWriter writer(device);
    const Zapisi::Slot last = store.upperBound();
    for (Zapisi::Slot slot = 1; slot <= last; ++slot) {
        const Zapisi::Draft &ids = store.idsAt(slot);
        if (ids.plate == TextPool::Empty)
            continue;
        if (!writer.write(plates[ids.plate]) || !writer.write(combos[ids.combo]) || !writer.write(texts[ids.date]))
            return false;
    }
    return writer.flush();
}

SaveResult SnimiPodatke(const Zapisi &store, const QString &path, bool keepPrevious)
{
    const bool existed = QFileInfo::exists(path);
    SaveResult result;
    if (keepPrevious && (existed || QFileInfo(path).isSymLink()))
        result = keepPreviousFile(path, path, true);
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
