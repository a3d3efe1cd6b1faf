/*
 * Checks generated sample data in memory: writeSampleData fills a buffer, UcitajPodatke reads the
 * bytes back into a store and a plate list, and the tests look at either the raw bytes or the
 * loaded records. The structural test runs for sizes from 0 to 100000 records; the others use one
 * fixed size each.
 */
#include "tools/generate/sampledata.h"

#include "store/moddeklaracije.h"

#include <QBuffer>
#include <QDate>
#include <QRegularExpression>

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

QByteArray generated(std::uint32_t records, std::uint32_t seed)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(writeSampleData(buffer, records, seed));
    return buffer.data();
}

// The store and the plate list stay together, because a row of the list becomes text only through
// plateText() of its store.
struct Loaded
{
    LoadResult result;
    Zapisi store;
    PlateList plates;
};

std::unique_ptr<Loaded> load(const QByteArray &bytes)
{
    auto loaded = std::make_unique<Loaded>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    loaded->result = UcitajPodatke(loaded->store, loaded->plates, buffer);
    return loaded;
}

} // namespace

struct SizeCase
{
    const char *name;
    std::uint32_t records;
};

class SampleData : public testing::TestWithParam<SizeCase>
{
};

TEST_P(SampleData, GivesEachCarOneCardThenItsWashesInTimeOrder)
{
    const std::uint32_t records = GetParam().records;
    const QByteArray bytes = generated(records, 1);
    // Six lines to a record, so 10 records give 60 of each. Equal counts of the pair and of its
    // two characters leave no room for a lone CR or LF.
    EXPECT_EQ(bytes.count("\r\n"), 6 * qsizetype(records));
    EXPECT_EQ(bytes.count('\r'), 6 * qsizetype(records));
    EXPECT_EQ(bytes.count('\n'), 6 * qsizetype(records));

    const auto loaded = load(bytes);
    ASSERT_EQ(loaded->result.outcome, LoadResult::Outcome::Complete);
    const Zapisi &store = loaded->store;
    ASSERT_EQ(store.lastSlot(), records);

    std::map<QString, int> cards;
    for (Zapisi::Slot slot = 1; slot <= records; ++slot) {
        if (store.view(slot, Field::Datum).isEmpty())
            ++cards[store.view(slot, Field::Tablica).toString()];
    }
    const QRegularExpression platePattern(u"^[A-ZČĆĐŠŽ]{2}[1-9][0-9]{2,3}[A-ZČĆĐŠŽ]{2}$"_qs);
    for (qsizetype row = 0; row < loaded->plates.rowCount(); ++row) {
        const QString plate = store.plateText(loaded->plates.row(row)).toString();
        EXPECT_TRUE(platePattern.match(plate).hasMatch()) << qPrintable(plate);
        // A plate without a card reads as 0 from the map, so a missing card fails here just as a
        // second one does.
        EXPECT_EQ(cards[plate], 1) << qPrintable(plate);
        const Zapis card = store.at(store.find(plate)->firstSlot);
        EXPECT_TRUE(card.Datum.isEmpty()) << qPrintable(plate);
        EXPECT_EQ(card.Grupa.size(), 1) << qPrintable(card.Grupa); // as the new card dialog takes it
        // A null date sorts before every valid one, so the first wash passes the comparison below.
        // Washes on the same day pass too.
        QDate previous;
        for (const Zapisi::Slot slot : store.washSlots(plate)) {
            const Zapis wash = store.at(slot);
            EXPECT_EQ(wash.Grupa, card.Grupa);
            EXPECT_EQ(wash.Model, card.Model);
            EXPECT_FALSE(wash.Radnik.isEmpty());
            EXPECT_FALSE(wash.Usluga.isEmpty());
            const QDate date = QDate::fromString(wash.Datum, u"d.M.yyyy."_qs);
            ASSERT_TRUE(date.isValid()) << qPrintable(wash.Datum);
            EXPECT_LE(previous, date) << qPrintable(plate);
            previous = date;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SampleData,
                         testing::Values(SizeCase{"none", 0}, SizeCase{"one", 1}, SizeCase{"a_few", 10},
                                         SizeCase{"thousand", 1000}, SizeCase{"hundred_thousand", 100000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SampleData, LargeFilesHaveAFewCarsWithThousandsOfWashes)
{
    const auto loaded = load(generated(100000, 1));
    std::vector<std::uint32_t> washes;
    for (qsizetype row = 0; row < loaded->plates.rowCount(); ++row)
        washes.push_back(loaded->store.find(loaded->store.plateText(loaded->plates.row(row)))->washes);
    // Sorting through reverse iterators puts the largest count first. The checks then say that the
    // busiest car has a tenth of the 100000 records, at least three cars reach 1000 washes and at
    // most ten do.
    std::sort(washes.rbegin(), washes.rend());
    EXPECT_EQ(washes.at(0), 10000u);
    EXPECT_GE(washes.at(2), 1000u);
    EXPECT_LT(washes.at(10), 1000u);
}

TEST(SampleData, SameSeedGivesTheSameBytes)
{
    EXPECT_EQ(generated(5000, 7), generated(5000, 7));
    EXPECT_NE(generated(5000, 7), generated(5000, 8));
}

TEST(SampleData, HasTheSerbianLettersOfTheCodePage)
{
    const QByteArray bytes = generated(1000, 1);
    // š, đ, č, ć and ž in Windows-1250
    for (const char letter : {'\x9a', '\xf0', '\xe8', '\xe6', '\x9e'})
        EXPECT_TRUE(bytes.contains(letter)) << int(std::uint8_t(letter));
}
