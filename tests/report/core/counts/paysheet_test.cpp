#include "report/core/counts/paysheet.h"
#include "report/core/output/paysheetview.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Pranje 1.000,00, from the 3rd 1.200,50; Usisavanje only from the 3rd, so
// Marko's of the 2nd has none; everyone's share 40 %, Jovan's 50 %.
const PriceList PaySheetPrices{{{u"Pranje"_qs, 100000, {}}, {u"Pranje"_qs, 120050, Dec3}, {u"Usisavanje"_qs, 50000, Dec3}},
                       4000,
                       {{u"Jovan"_qs, 5000}}};

using DayRow = std::tuple<QDate, std::uint64_t, std::uint64_t, Para, Para>;

std::vector<DayRow> daysOf(const PaySheet::Worker &worker)
{
    std::vector<DayRow> rows;
    for (const PaySheet::Day &day : worker.days)
        rows.emplace_back(day.day, day.washes, day.unpricedWashes, day.revenue, day.earnings);
    return rows;
}

// Counted by hand from the fixture's 1 to 5 December. Marko's days earn
// 400,00, 0, 480,20 and 480,20: each the share of his revenue so far less
// the share before, so that they add up to the 1.360,40 of his whole.
TEST(PaySheet, OfTheFixtureAsCountedByHand)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const PaySheet sheet = paySheetOf(index, Dec1, Dec5, PriceBook(PaySheetPrices));

    EXPECT_EQ(sheet.from, Dec1);
    EXPECT_EQ(sheet.to, Dec5);
    ASSERT_EQ(sheet.workers.size(), 2u);
    const PaySheet::Worker &jovan = sheet.workers[0]; // in name order
    EXPECT_EQ(jovan.name, u"Jovan");
    EXPECT_EQ(jovan.percent, 5000);
    EXPECT_EQ(daysOf(jovan), (std::vector<DayRow>{{Dec1, 1, 0, 100000, 50000}, {Dec3, 1, 0, 120050, 60025}}));
    EXPECT_EQ(std::tie(jovan.washes, jovan.unpricedWashes, jovan.revenue, jovan.earnings),
              std::make_tuple(std::uint64_t(2), std::uint64_t(0), Para(220050), Para(110025)));

    const PaySheet::Worker &marko = sheet.workers[1];
    EXPECT_EQ(marko.name, u"Marko");
    EXPECT_EQ(marko.percent, 4000);
    EXPECT_EQ(daysOf(marko), (std::vector<DayRow>{{Dec1, 1, 0, 100000, 40000},
                                                  {QDate(2026, 12, 2), 1, 1, 0, 0},
                                                  {Dec3, 1, 0, 120050, 48020},
                                                  {Dec5, 1, 0, 120050, 48020}}));
    EXPECT_EQ(std::tie(marko.washes, marko.unpricedWashes, marko.revenue, marko.earnings),
              std::make_tuple(std::uint64_t(4), std::uint64_t(1), Para(340100), Para(136040)));
}

// Spellings of one worker, of several counters, are one worker named as
// most of their washes spell it; names sort in Serbian order.
TEST(PaySheet, FoldsSpellingsAndSortsNamesInSerbianOrder)
{
    const auto byWorker = [](const Zapis &car, const QString &worker, const char *date) {
        Zapis record = wash(car, "", "Pranje", date);
        record.Radnik = worker;
        return record;
    };
    std::vector<Zapis> first{Golf};
    for (const QString &worker : {u"čeda"_qs, u"Čeda "_qs, u"Čeda "_qs, u"Cane"_qs, u"Zoran"_qs})
        first.push_back(byWorker(Golf, worker, "1.12.2026."));
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"kasa1.txt"_qs, first), files.write(u"kasa2.txt"_qs, std::vector<Zapis>{
                                                                                 Yaris, byWorker(Yaris, u"ČEDA"_qs, "2.12.2026.")})});
    const PaySheet sheet = paySheetOf(index, Dec1, Dec5, PriceBook(PaySheetPrices));
    QStringList names;
    for (const PaySheet::Worker &worker : sheet.workers)
        names.append(worker.name);
    EXPECT_EQ(names, (QStringList{u"Cane"_qs, u"Čeda "_qs, u"Zoran"_qs}));
    EXPECT_EQ(sheet.workers[1].washes, 4u);
    EXPECT_EQ(sheet.workers[1].days.size(), 2u);
}

TEST(PaySheet, PageShowsTheDaysFlagsTheUnpricedAndEndsWithTheTotals)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    const PaySheet sheet = paySheetOf(index, Dec1, Dec5, PriceBook(PaySheetPrices));
    const PaySheet::Worker &marko = sheet.workers[1];
    EXPECT_EQ(paySheetHeading(marko), u"Obracun: Marko");
    EXPECT_EQ(paySheetLines(sheet, marko),
              (QStringList{u"Period: 01.12.2026. - 05.12.2026."_qs,
                           u"Pranja: 4    Prihod: 3.401,00 din    Procenat: 40 %    Zarada: 1.360,40 din"_qs,
                           u"Bez cene: 1 pranje, nisu u prihodu ni u zaradi; cene se dodaju u kartici \"Cenovnik\"."_qs}));
    EXPECT_EQ(paySheetLines(sheet, sheet.workers[0]).size(), 2); // Jovan's washes all priced

    const ReportTable table = paySheetTable(marko);
    EXPECT_EQ(table.headers, (QStringList{u"Dan"_qs, u"Pranja"_qs, u"Bez cene"_qs, u"Prihod"_qs, u"Zarada"_qs}));
    std::vector<QStringList> rows;
    for (const QVariantList &row : table.rows) {
        QStringList texts;
        for (const QVariant &cell : row)
            texts.append(cellText(cell));
        rows.push_back(texts);
    }
    EXPECT_EQ(rows, (std::vector<QStringList>{
                        {u"01.12.2026."_qs, u"1"_qs, QString(), u"1.000,00 din"_qs, u"400,00 din"_qs},
                        {u"02.12.2026."_qs, u"1"_qs, u"1"_qs, u"0,00 din"_qs, u"0,00 din"_qs},
                        {u"03.12.2026."_qs, u"1"_qs, QString(), u"1.200,50 din"_qs, u"480,20 din"_qs},
                        {u"05.12.2026."_qs, u"1"_qs, QString(), u"1.200,50 din"_qs, u"480,20 din"_qs},
                        {u"Ukupno"_qs, u"4"_qs, u"1"_qs, u"3.401,00 din"_qs, u"1.360,40 din"_qs}}));
}

TEST(PaySheet, OfAPeriodWithoutWashesHasNoWorkers)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    EXPECT_TRUE(paySheetOf(index, QDate(2027, 1, 1), QDate(2027, 1, 31), PriceBook(PaySheetPrices)).workers.empty());
}

} // namespace
