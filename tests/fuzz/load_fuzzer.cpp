// Loads arbitrary bytes as a data file and checks what must hold for any of
// them: no crash, the same store whatever the read block size and whether
// the file is read in one go or in two parts at once, and a save that loads
// back to the same records (less those with an empty plate). A file of
// complete records with non-empty plates and CR LF line ends comes back byte
// for byte.
//
// The bytes from the journal's first line on (all of them when it is not
// there) are then read as a journal beside that data file, and checked: its
// records follow the data file's as they are when read alone, and a whole
// entry added at the end of any journal is read.

#include "store/moddeklaracije.h"
#include "store/safekeeping/journal.h"

#include <QBuffer>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Loaded
{
    LoadResult result;
    std::vector<Zapis> records;
    std::vector<std::array<std::uint32_t, 3>> ids; // plate, combination and date of each slot
};

Loaded snapshotOf(const Zapisi &store, const LoadResult &result)
{
    Loaded loaded{result, {}, {}};
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
        loaded.records.push_back(store.at(slot));
        const Zapisi::RecordIds &ids = store.idsAt(slot);
        loaded.ids.push_back({ids.plate, ids.combo, ids.date});
    }
    return loaded;
}

Loaded load(const QByteArray &bytes, qsizetype blockSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Zapisi store;
    PlateList plates;
    const LoadResult result = UcitajPodatke(store, plates, buffer, blockSize);
    return snapshotOf(store, result);
}

// Split however small the file.
Loaded loadInTwo(const QByteArray &bytes, qsizetype blockSize)
{
    QBuffer buffer;
    QBuffer again;
    buffer.setData(bytes);
    again.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    again.open(QIODevice::ReadOnly);
    Zapisi store;
    const LoadResult result = RecordLoad(store, 0).read(buffer, again, blockSize);
    return snapshotOf(store, result);
}

QByteArray save(const std::vector<Zapis> &records)
{
    Zapisi store;
    for (const Zapis &r : records)
        store.append(r);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!SnimiPodatke(store, buffer))
        std::abort();
    return buffer.data();
}

bool hasOnlyCrLfLineEnds(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
    }
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

struct JournalLoaded
{
    JournalRead read;
    std::vector<Zapis> records; // the journal's alone
};

JournalLoaded loadJournal(const QByteArray &dataFile, QByteArrayView journal)
{
    QBuffer buffer;
    buffer.setData(dataFile);
    buffer.open(QIODevice::ReadOnly);
    Zapisi store;
    JournalLoaded loaded;
    Zapisi::Slot dataRecords = 0;
    {
        RecordLoad load(store);
        dataRecords = load.read(buffer).records;
        loaded.read = readJournalBytes(load, journal.toByteArray());
    }
    check(store.lastSlot() == dataRecords + loaded.read.records);
    for (Zapisi::Slot slot = dataRecords + 1; slot <= store.lastSlot(); ++slot)
        loaded.records.push_back(store.at(slot));
    return loaded;
}

void checkJournal(const QByteArray &input)
{
    const qsizetype magic = input.indexOf(QByteArrayView(JournalMagic).first(sizeof JournalMagic - 3));
    const QByteArray dataFile = magic < 0 ? input : input.first(magic);
    const QByteArrayView journal = magic < 0 ? QByteArrayView(input) : QByteArrayView(input).sliced(magic);

    const JournalLoaded beside = loadJournal(dataFile, journal);
    const JournalLoaded alone = loadJournal({}, journal);
    check(beside.records == alone.records);
    check(beside.read.unreadEntries == alone.read.unreadEntries && beside.read.wholeLength == alone.read.wholeLength);
    check(beside.read.unreadEntries >= 0 && beside.read.wholeLength <= journal.size());

    // Whatever the damage before it, a whole entry at the end is read.
    const Zapis added{QStringLiteral("NS1"), QStringLiteral("A"), QStringLiteral("Golf"), {}, {}, {}};
    const JournalLoaded more = loadJournal({}, journal.toByteArray() + journalEntry(added));
    check(!more.records.empty() && more.records.back() == added);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray whole(reinterpret_cast<const char *>(data), qsizetype(size));
    checkJournal(whole);

    const qsizetype magic = whole.indexOf(QByteArrayView(JournalMagic).first(sizeof JournalMagic - 3));
    const QByteArray input = magic < 0 ? whole : whole.first(magic);
    const Loaded loaded = load(input, qsizetype(1) << 20);
    const Loaded inSmallBlocks = load(input, 1 + qsizetype(size % 13));
    check(inSmallBlocks.result.outcome == loaded.result.outcome);
    check(inSmallBlocks.records == loaded.records);
    const Loaded inTwo = loadInTwo(input, 1 + qsizetype(size % 13));
    check(inTwo.result.outcome == loaded.result.outcome && inTwo.result.records == loaded.result.records);
    check(inTwo.ids == loaded.ids);
    check(inTwo.records == loaded.records);

    std::vector<Zapis> kept;
    for (const Zapis &r : loaded.records) {
        if (!r.Tablica.isEmpty())
            kept.push_back(r);
    }
    const QByteArray saved = save(loaded.records);
    const Loaded reloaded = load(saved, qsizetype(1) << 20);
    check(reloaded.result.outcome == LoadResult::Outcome::Complete);
    check(reloaded.records == kept);

    if (loaded.result.outcome == LoadResult::Outcome::Complete && kept.size() == loaded.records.size()
        && hasOnlyCrLfLineEnds(input))
        check(saved == input);
    return 0;
}
