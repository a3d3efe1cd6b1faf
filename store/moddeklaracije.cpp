#include "store/moddeklaracije.h"

#include "store/codepage.h"
#include "store/linecache.h"
#include "store/recordreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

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
    {
    }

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
        draft.plate = m_plates.idOf(keys.plate, lines[0], [&] { return intern(Field::Tablica, lines[0]); });
        return draft;
    }

    // A record cut short: the lines it lacks stay empty.
    Zapisi::Draft ofShort(const RecordReader::Record &record)
    {
        Zapisi::Draft draft;
        if (record.count > 0)
            draft.plate = intern(Field::Tablica, record.lines[0]);
        draft.combo = combine(record);
        return draft;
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
    LineCache m_plates;
    LineCache m_combos;
    LineCache m_dates;
};

// Appends every record of the file to the store, as far as it can be read.
LoadResult readRecords(Zapisi &store, QIODevice &device, qsizetype blockSize)
{
    RecordReader reader(device, blockSize);
    Drafts drafts(store, CodePage::dataFile());
    RecordReader::Batch batch;
    std::array<Zapisi::Draft, RecordReader::Batch::Capacity> made;
    LoadResult result;
    // The end of the file is tested only before a record, never inside one.
    while (!reader.atEnd()) {
        const RecordReader::Status status = reader.read(&batch);
        const auto count = std::size_t(batch.count);
        drafts.make(std::span(batch.records).first(count), made.data());
        store.append(std::span(made).first(count));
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

} // namespace

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device, qsizetype blockSize)
{
    const LoadResult result = readRecords(store, device, blockSize);
    if (result.outcome == LoadResult::Outcome::Complete)
        OsveziTablice(store, plates);
    return result;
}

namespace {

// Collects encoded lines and hands them to the device in large blocks.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device)
        : m_device(device)
        , m_buffer(BlockSize)
    {
    }

    bool writeLine(QStringView text, const CodePage &codePage)
    {
        // A text encodes to at most one byte per code unit, plus CR LF.
        const std::size_t need = std::size_t(text.size()) + 2;
        if (m_used + need > m_buffer.size()) {
            if (!flush())
                return false;
            if (need > m_buffer.size())
                m_buffer.resize(need);
        }
        char *end = codePage.encode(text, m_buffer.data() + m_used);
        *end++ = '\r';
        *end++ = '\n';
        m_used = std::size_t(end - m_buffer.data());
        return true;
    }

    bool flush()
    {
        const bool ok = m_used == 0 || m_device.write(m_buffer.data(), qint64(m_used)) == qint64(m_used);
        m_used = 0;
        return ok;
    }

private:
    static constexpr std::size_t BlockSize = std::size_t(1) << 20;
    QIODevice &m_device;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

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
    const CodePage &codePage = CodePage::dataFile();
    BlockWriter writer(device);
    const Zapisi::Slot last = store.upperBound();
    for (Zapisi::Slot slot = 1; slot <= last; ++slot) {
        if (store.plateAt(slot) == TextPool::Empty)
            continue;
        for (int field = 0; field < FieldCount; ++field) {
            if (!writer.writeLine(store.view(slot, Field(field)), codePage))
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
