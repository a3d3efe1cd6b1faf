#include "report/core/counts/summary.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct PeriodCase
{
    const char *name;
    QDate from;
    QDate to;
    std::uint64_t washes;
    std::uint64_t newCards;
    std::size_t days; // with washes
};

namespace {


using Named = std::vector<std::pair<QString, std::uint64_t>>;

// Turns rows into pairs, which can be compared as one list, and keeps their order, so a wrong
// order fails as well as a wrong count.
Named named(const std::vector<Summary::Named> &rows)
{
    Named pairs;
    for (const Summary::Named &row : rows)
        pairs.emplace_back(row.name, row.washes);
    return pairs;
}

TEST(Summary, CountsTheFixtureAsCountedByHand)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const Summary summary = summarize(index, Dec1, Dec5);

    EXPECT_EQ(summary.washes, 6u);
    // A card is new in the period that holds its car's first wash. Three cars were washed here,
    // but the Clio had already come on 30 November, so only the Golf and the Astra count.
    EXPECT_EQ(summary.newCards, 2u);
    EXPECT_EQ(summary.cars, 3u);
    EXPECT_EQ(named(summary.perWorker), (Named{{u"Marko"_qs, 4}, {u"Jovan"_qs, 2}}));
    EXPECT_EQ(named(summary.perService), (Named{{u"Pranje"_qs, 5}, {u"Usisavanje"_qs, 1}}));

    std::vector<std::tuple<QString, QString, std::uint64_t>> both;
    for (const Summary::WorkerService &row : summary.perWorkerService)
        both.emplace_back(row.worker, row.service, row.washes);
    // The busiest pair comes first, and the three rows add up to the 6 washes.
    EXPECT_EQ(both, (std::vector<std::tuple<QString, QString, std::uint64_t>>{
                        {u"Marko"_qs, u"Pranje"_qs, 3}, {u"Jovan"_qs, u"Pranje"_qs, 2}, {u"Marko"_qs, u"Usisavanje"_qs, 1}}));

    std::vector<std::pair<QDate, std::uint64_t>> days;
    for (const Summary::Day &row : summary.perDay)
        days.emplace_back(row.day, row.washes);
    EXPECT_EQ(days, (std::vector<std::pair<QDate, std::uint64_t>>{
                        {Dec1, 2}, {QDate(2026, 12, 2), 1}, {QDate(2026, 12, 3), 2}, {Dec5, 1}})); // days with washes alone

    std::vector<std::tuple<QString, QString, QString, std::uint64_t, QDate>> cars;
    for (const Summary::Car &row : summary.topCars)
        cars.emplace_back(row.plate, row.model, row.group, row.washes, row.lastWash);
    EXPECT_EQ(cars, (std::vector<std::tuple<QString, QString, QString, std::uint64_t, QDate>>{
                        {u"BG001AA"_qs, u"Golf"_qs, u"A"_qs, 4, Dec5},
                        {u"BG002BB"_qs, u"Astra"_qs, u"B"_qs, 1, Dec1},
                        {u"BG003CC"_qs, u"Clio"_qs, u"C"_qs, 1, QDate(2026, 12, 3)}}));

    // November has 30 days, so this date gives no day. The wash is in none of the counts above,
    // but the index still lists it and can show its date as typed.
    ASSERT_EQ(index.unreadable().size(), 1u);
    EXPECT_EQ(index.store(index.unreadable()[0]).view(index.unreadable()[0].slot, Field::Datum), u"31.11.2026.");
    EXPECT_EQ(index.cardRecords(), 3u);
}

class PeriodBoundaries : public testing::TestWithParam<PeriodCase>
{
};

TEST_P(PeriodBoundaries, IncludeBothEndsAndNothingBeyond)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const Summary summary = summarize(index, GetParam().from, GetParam().to);
    EXPECT_EQ(summary.washes, GetParam().washes);
    EXPECT_EQ(summary.newCards, GetParam().newCards);
    EXPECT_EQ(summary.perDay.size(), GetParam().days);
}

// The fixture has 1 wash on 30 November, then 2, 1, 2, 0 and 1 on 1 to 5 December. So the two
// middle days give 1 + 2 = 3, and all days 1 + 6 = 7 on 5 days with washes. New cards add up the
// same way, 1 + 2 = 3. Swapped ends give an empty period and are not put in order. Even all_time
// stays at 7, because a wash with an unreadable date belongs to no period.
INSTANTIATE_TEST_SUITE_P(
    Days, PeriodBoundaries,
    testing::Values(PeriodCase{"first_day_alone", Dec1, Dec1, 2, 2, 1},
                    PeriodCase{"day_before_alone", QDate(2026, 11, 30), QDate(2026, 11, 30), 1, 1, 1},
                    PeriodCase{"two_middle_days", QDate(2026, 12, 2), QDate(2026, 12, 3), 3, 0, 2},
                    PeriodCase{"a_day_without_washes", QDate(2026, 12, 4), QDate(2026, 12, 4), 0, 0, 0},
                    PeriodCase{"last_day_alone", Dec5, Dec5, 1, 0, 1},
                    PeriodCase{"all_days", QDate(2026, 11, 30), Dec5, 7, 3, 5},
                    PeriodCase{"after_the_last", QDate(2026, 12, 6), QDate(2026, 12, 31), 0, 0, 0},
                    PeriodCase{"ends_swapped", Dec5, Dec1, 0, 0, 0},
                    PeriodCase{"all_time", QDate(1, 1, 1), QDate(9999, 12, 31), 7, 3, 5}),
    [](const testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

TEST(Summary, AddsUpCountersAndGivesEachFileItsShare)
{
    CounterFiles files;
    const QString first = files.write(u"kasa1.txt"_qs, EarlyDecember);
    const QString second = files.write(u"kasa2.txt"_qs, SecondCounter);
    const WashIndex index = indexOf({first, second});
    const Summary summary = summarize(index, Dec1, Dec5);

    EXPECT_EQ(summary.washes, 8u);
    EXPECT_EQ(summary.newCards, 3u); // the Golf's first wash stays the first counter's
    EXPECT_EQ(summary.cars, 4u);     // the Golf washed at both counters is one car
    // Rows by file stand in the order in which the paths were given to the index.
    ASSERT_EQ(summary.perFile.size(), 2u);
    EXPECT_EQ(summary.perFile[0].path, first);
    EXPECT_EQ(summary.perFile[0].washes, 6u);
    EXPECT_EQ(summary.perFile[1].path, second);
    EXPECT_EQ(summary.perFile[1].washes, 2u);
    // Jovan and Petar tie at 2 washes, so their names decide the order.
    EXPECT_EQ(named(summary.perWorker), (Named{{u"Marko"_qs, 4}, {u"Jovan"_qs, 2}, {u"Petar"_qs, 2}}));
    ASSERT_FALSE(summary.topCars.empty());
    EXPECT_EQ(summary.topCars[0].plate, u"BG001AA");
    // 4 washes at the first counter and 1 at the second.
    EXPECT_EQ(summary.topCars[0].washes, 5u);
    // Index 3 is the 4th only because the 1st, 2nd and 3rd have washes too; a day without any
    // would have no row.
    EXPECT_EQ(summary.perDay[3].washes, 1u); // the Yaris on the 4th
}

TEST(Summary, ListsOnlyTheBusiestCars)
{
    std::vector<Zapis> records;
    // Car number n gets n + 1 washes, so no two cars tie. The counts run from 1 to TopCars + 5;
    // the five cars with 1 to 5 washes drop out, and the last one listed has 6.
    for (int car = 0; car < int(Summary::TopCars) + 5; ++car) {
        const QByteArray plate = "BG" + QByteArray::number(100 + car) + "AA";
        records.push_back(card(plate.constData(), "A", "Golf"));
        // The last record is the card on the first turn and the wash just added on later ones, so
        // this relies on wash carrying the car's plate over from either.
        for (int w = 0; w <= car; ++w)
            records.push_back(wash(records.back(), "Marko", "Pranje", "1.12.2026."));
    }
    CounterFiles files;
    const Summary summary = summarize(indexOf({files.write(u"blistana.txt"_qs, records)}), Dec1, Dec1);
    ASSERT_EQ(summary.topCars.size(), Summary::TopCars);
    EXPECT_EQ(summary.topCars.front().washes, Summary::TopCars + 5);
    EXPECT_EQ(summary.topCars.back().washes, 6u);
}

} // namespace
