#include "report/core/counts/summary.h"
#include "report/core/output/washcsv.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QDate Nov1(2026, 11, 1);
const QDate Dec31(2026, 12, 31);

// A wash whose record leaves group and model empty, as some counters write it.
Zapis bareWashByMarko(const Zapis &car, const char *date)
{
    return {car.Tablica, {}, {}, u"Marko"_qs, u"Pranje"_qs, QString::fromLatin1(date)};
}

// The Golf first washed at the first counter in November, then at the
// second in December, where the Yaris is new.
const std::vector<Zapis> NovemberCounter{Golf, wash(Golf, "Marko", "Pranje", "3.11.2026.")};
const std::vector<Zapis> DecemberCounter{Yaris, bareWashByMarko(Golf, "2.12.2026."), bareWashByMarko(Golf, "9.12.2026."),
                                         wash(Yaris, "Petar", "Pranje", "4.12.2026.")};

class EarliestWashInAnotherFile : public testing::TestWithParam<bool>
{
};

TEST_P(EarliestWashInAnotherFile, MakesNoNewCard)
{
    CounterFiles files;
    QStringList paths{files.write(u"kasa1.txt"_qs, NovemberCounter), files.write(u"kasa2.txt"_qs, DecemberCounter)};
    // The order of the files must not matter: the November wash is the Golf's first even when its
    // file is read last.
    if (GetParam())
        std::swap(paths[0], paths[1]);
    const WashIndex index = indexOf(paths);
    // The Golf's washes on 2 and 9 December follow the one on 3 November, so they make no new
    // card.
    EXPECT_EQ(summarize(index, Dec1, Dec31).newCards, 1u); // the Yaris alone
    EXPECT_EQ(summarize(index, Nov1, Dec31).newCards, 2u);
    EXPECT_EQ(summarize(index, Nov1, QDate(2026, 11, 30)).newCards, 1u);
}

INSTANTIATE_TEST_SUITE_P(FileOrder, EarliestWashInAnotherFile, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "later_file_first" : "earlier_file_first");
                         });

TEST(CarCards, GiveGroupAndModelToWashesThatLeaveThemEmpty)
{
    const Zapis passat = card("BG004DD", "D", "Passat");
    const std::vector<Zapis> records{
        passat,
        bareWashByMarko(passat, "1.12.2026."),
        bareWashByMarko(passat, "2.12.2026."),
        {u"BG005EE"_qs, {}, {}, u"Marko"_qs, u"Pranje"_qs, u"2.12.2026."_qs}, // no card anywhere
        {passat.Tablica, u"E"_qs, {}, u"Marko"_qs, u"Pranje"_qs, u"3.12.2026."_qs},
    };
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, records)});

    std::vector<std::tuple<QString, QString, QString>> cars;
    for (const Summary::Car &car : summarize(index, Dec1, QDate(2026, 12, 2)).topCars)
        cars.emplace_back(car.plate, car.group, car.model);
    EXPECT_EQ(cars, (std::vector<std::tuple<QString, QString, QString>>{
                        {u"BG004DD"_qs, u"D"_qs, u"Passat"_qs}, {u"BG005EE"_qs, QString(), QString()}}));
    // A group of its own is the wash's; the model it leaves empty is the card's.
    const Summary::Car last = summarize(index, QDate(2026, 12, 3), QDate(2026, 12, 3)).topCars.at(0);
    EXPECT_EQ(last.group, u"E"_qs);
    EXPECT_EQ(last.model, u"Passat"_qs);

    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeWashesCsv(csv, index, Dec1, Dec1));
    EXPECT_TRUE(csv.data().endsWith("2026-12-01;BG004DD;D;Passat;Marko;Pranje\r\n")) << csv.data().constData();
}

TEST(CarCards, OfAnotherFileServeACarWithoutOneInItsOwn)
{
    CounterFiles files;
    const WashIndex index =
        indexOf({files.write(u"kasa1.txt"_qs, NovemberCounter), files.write(u"kasa2.txt"_qs, DecemberCounter)});
    const Summary summary = summarize(index, Dec1, Dec31);
    ASSERT_FALSE(summary.topCars.empty());
    // The second file has no card for the Golf, so its group and model can only come from the
    // first. With 2 washes in December against the Yaris's 1, the Golf leads the list.
    EXPECT_EQ(summary.topCars[0].plate, Golf.Tablica);
    EXPECT_EQ(summary.topCars[0].group, Golf.Grupa);
    EXPECT_EQ(summary.topCars[0].model, Golf.Model);
}

} // namespace
