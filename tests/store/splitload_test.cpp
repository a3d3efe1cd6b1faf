// A file read in two parts at once gives the very store that a read in one
// go gives: the same ids in the same slots, the same texts under them, the
// same answers of the plate index and the same outcome, wherever the middle
// of the file falls and however it ends or fails.

#include "store/moddeklaracije.h"

#include <QBuffer>

#include "tests/support/encoding.h"
#include "tests/support/failingdevice.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 NeverSplit = std::numeric_limits<qint64>::max();
constexpr qint64 AlwaysSplit = 0;

// Everything a load leaves in the store, by id and by slot, as text.
QString snapshot(const Zapisi &store, const LoadResult &result)
{
    QString out = QStringLiteral("outcome %1, %2 records, %3\n")
                      .arg(int(result.outcome))
                      .arg(result.records)
                      .arg(result.reason);
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
        const Zapisi::RecordIds &ids = store.idsAt(slot);
        out += QStringLiteral("slot %1: %2 %3 %4\n").arg(slot).arg(ids.plate).arg(ids.combo).arg(ids.date);
    }
    for (Zapisi::PlateId id = 0; id < store.plateCount(); ++id) {
        const QStringView plate = store.plateText(id);
        const auto found = store.find(plate);
        out += u"plate "_qs + plate.toString() + u": "_qs;
        out += found ? QStringLiteral("%1 %2,").arg(found->firstSlot).arg(found->washes) : u"none,"_qs;
        for (const Zapisi::Slot wash : store.washSlots(plate))
            out += u' ' + QString::number(wash);
        out += u'\n';
    }
    for (TextPool::Id id = 0; id < store.textCount(); ++id)
        out += u"text "_qs + store.text(id).toString() + u'\n';
    for (ComboPool::Id id = 0; id < store.comboCount(); ++id) {
        for (const TextPool::Id text : store.combo(id))
            out += QStringLiteral("%1 ").arg(text);
        out += u'\n';
    }
    return out;
}

QString loadedOnce(QIODevice &device, qsizetype blockSize)
{
    Zapisi store;
    const LoadResult result = RecordLoad(store, NeverSplit).read(device, blockSize);
    return snapshot(store, result);
}

QString loadedInTwo(QIODevice &device, QIODevice &again, qsizetype blockSize)
{
    Zapisi store;
    const LoadResult result = RecordLoad(store, AlwaysSplit).read(device, again, blockSize);
    return snapshot(store, result);
}

QString loadedOnce(const QByteArray &bytes, qsizetype blockSize)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return loadedOnce(device, blockSize);
}

QString loadedInTwo(const QByteArray &bytes, qsizetype blockSize)
{
    QBuffer device;
    QBuffer again;
    device.setData(bytes);
    again.setData(bytes);
    device.open(QIODevice::ReadOnly);
    again.open(QIODevice::ReadOnly);
    return loadedInTwo(device, again, blockSize);
}

// Records whose plates, combinations and dates come back across the whole
// file, some first met in its second half, with letters of the code page.
QByteArray sampleFile()
{
    const QString plates[] = {u"BG101"_qs, u"NS22ŠĐ"_qs, u"KG3"_qs, u"ČA44"_qs, u"NI5"_qs, u"SU66Ž"_qs};
    const QString models[] = {u"Golf"_qs, u"Škoda Octavia"_qs, u"Punto"_qs};
    const QString workers[] = {u"Pera"_qs, u"Đorđe"_qs};
    std::vector<Zapis> records;
    for (int i = 0; i < 40; ++i) {
        const int newer = i < 20 ? 0 : 3; // the later records bring new plates and dates
        const QString plate = plates[(i * 7) % 3 + newer];
        if (i % 5 == 0)
            records.push_back({plate, u"A"_qs, models[i % 3], {}, {}, {}});
        else
            records.push_back({plate, u"A"_qs, models[i % 3], workers[i % 2], u"Komplet"_qs,
                               QStringLiteral("%1.12.2026.").arg(1 + i / 6 + newer)});
    }
    return dataFileBytes(records);
}

// Every third line end a CR alone, and an LF inside a few texts.
QByteArray withLoneCrsAndLfs(QByteArray bytes)
{
    int line = 0;
    for (qsizetype at = bytes.indexOf("\r\n"); at >= 0; at = bytes.indexOf("\r\n", at + 1)) {
        if (++line % 3 == 0)
            bytes.remove(at + 1, 1);
        else if (line % 7 == 0)
            bytes.insert(at, '\n');
    }
    return bytes;
}

struct FileCase
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const FileCase &file, std::ostream *out)
{
    *out << file.name;
}

const FileCase FileCases[] = {
    {"crlf", sampleFile()},
    {"lone_crs_and_lfs", withLoneCrsAndLfs(sampleFile())},
    // A text that starts with an LF, right after a record's CR LF.
    {"lf_after_crlf", QByteArray::fromBase64("QUEKRw1NDUENCkdBDQpHDQpNDQoKTQ1BDQpHQQ0KRw0KTQ0KUg0KClINCg==")},
};

} // namespace

class SplitLoad : public testing::TestWithParam<std::tuple<FileCase, qsizetype>>
{
};

// Each length from empty to whole moves the middle over every line end of
// the file and cuts it inside every record and line, its last line without
// its end included.
TEST_P(SplitLoad, GivesTheStoreOfALoadInOneGoWhereverTheFileEnds)
{
    const auto &[file, blockSize] = GetParam();
    for (qsizetype size = 0; size <= file.bytes.size(); ++size) {
        const QByteArray cut = file.bytes.first(size);
        ASSERT_EQ(loadedInTwo(cut, blockSize), loadedOnce(cut, blockSize)) << "cut after " << size << " bytes";
    }
}

// Reads that fail from each byte on, in either part.
TEST_P(SplitLoad, GivesTheStoreOfALoadInOneGoWhereverAReadFails)
{
    const auto &[file, blockSize] = GetParam();
    for (qint64 good = 0; good <= file.bytes.size(); ++good) {
        FailingDevice once(file.bytes, good);
        FailingDevice device(file.bytes, good);
        FailingDevice again(file.bytes, good);
        ASSERT_EQ(loadedInTwo(device, again, blockSize), loadedOnce(once, blockSize))
            << "reads fail from byte " << good;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitLoad,
                         testing::Combine(testing::ValuesIn(FileCases), testing::Values(1, 5, 7, 1 << 16)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_block"
                                    + std::to_string(std::get<1>(info.param));
                         });

// The journal is read after the data file by the same load: after a split
// file, it finds the plates and texts of both parts as they are.
TEST(SplitLoad, AFileReadAfterItFindsTheTextsOfBothParts)
{
    const QByteArray dataFile = sampleFile();
    const QByteArray journal = dataFileBytes({{u"SU66Ž"_qs, u"A"_qs, u"Punto"_qs, u"Pera"_qs, u"Komplet"_qs, u"9.12.2026."_qs},
                                              {u"BG101"_qs, u"A"_qs, u"Golf"_qs, u"Đorđe"_qs, u"Komplet"_qs, u"1.12.2026."_qs},
                                              {u"ZR9"_qs, u"B"_qs, u"Golf"_qs, {}, {}, {}}});
    const auto loaded = [&](qint64 splitFrom) {
        QBuffer device;
        QBuffer again;
        QBuffer journalDevice;
        device.setData(dataFile);
        again.setData(dataFile);
        journalDevice.setData(journal);
        device.open(QIODevice::ReadOnly);
        again.open(QIODevice::ReadOnly);
        journalDevice.open(QIODevice::ReadOnly);
        Zapisi store;
        RecordLoad load(store, splitFrom);
        const LoadResult first = load.read(device, again);
        return snapshot(store, first) + snapshot(store, load.read(journalDevice));
    };
    EXPECT_EQ(loaded(AlwaysSplit), loaded(NeverSplit));
}

// A second part with more texts than sixteen bits count keeps its records'
// ids whole: from the text that does not fit on, and for those before it.
// Every third record brings three new texts and the others repeat old
// ones, so a batch's last record often does not have its largest ids; each
// of the three shifts puts other records at the batches' ends.
TEST(SplitLoad, GivesTheStoreOfALoadInOneGoWithMoreTextsThanSixteenBitsCount)
{
    for (int shift = 0; shift < 3; ++shift) {
        std::vector<Zapis> records;
        for (int i = 0; i < 150000; ++i) {
            if ((i + shift) % 3 == 0)
                records.push_back({QStringLiteral("P%1").arg(i % 97), u"A"_qs, QStringLiteral("m%1").arg(i),
                                   QStringLiteral("r%1").arg(i), {}, QString::number(i)});
            else
                records.push_back({QStringLiteral("P%1").arg(i % 97), u"A"_qs, u"M"_qs, u"R"_qs, {}, u"0"_qs});
        }
        const QByteArray bytes = dataFileBytes(records);
        EXPECT_EQ(loadedInTwo(bytes, 1 << 16), loadedOnce(bytes, 1 << 16)) << "shift " << shift;
    }
}

// A second part long enough to give its room back while it is appended,
// at the middle of a chunk and at its end, keeps every record that it has
// not appended yet.
TEST(SplitLoad, GivesTheStoreOfALoadInOneGoWhileThePartGivesItsRoomBack)
{
    std::vector<Zapis> records;
    for (int i = 0; i < 600000; ++i) {
        const QString plate = QStringLiteral("P%1").arg(i % 1009);
        if (i % 4 == 0)
            records.push_back({plate, u"A"_qs, u"Golf"_qs, {}, {}, {}});
        else
            records.push_back({plate, u"A"_qs, u"Golf"_qs, u"Pera"_qs, u"Komplet"_qs, QString::number(i % 365)});
    }
    const QByteArray bytes = dataFileBytes(records);
    EXPECT_EQ(loadedInTwo(bytes, 1 << 16), loadedOnce(bytes, 1 << 16));
}
