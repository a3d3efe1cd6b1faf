/*
 * Follows washes from written data files through indexOf and summarize to what the report shows of
 * a period: the chart's bars, the tables and the summary lines. The bars are tested by a table of
 * periods over the same daily washes, mostly at the lengths where the chart changes from days to
 * months and from months to years. The other tests each write a few records of their own and look
 * at one table or line. CounterFiles is declared before the index in each test, so it outlives it.
 */
#include "report/core/output/reportview.h"

#include "tests/report/support/counterfiles.h"
#include "tests/support/printers.h"

#include <QDir>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct BarsCase
{
    const char *name;
    // Both ends belong to the period: a period from 1 January to 1 January has one bar.
    QDate from;
    QDate to;
    QString title;
    QStringList labels; // the first and the last
    QList<qreal> washes; // the first and the last
    // Checked before the first and last bars are, so a wrong number of bars in between also fails.
    qsizetype bars;
};

namespace {

// A wash on each of the first days of 2026 from 1 January to 5 March:
// 31 in January, 28 in February, 5 in March.
std::vector<Zapis> dailyWashes()
{
    std::vector<Zapis> records{Golf};
    // The bytes of toLatin1 are a temporary that lives until the push_back is done, so wash may
    // read the pointer during the call. The format has no leading zeros: the first date is
    // "1.1.2026.".
    for (QDate day(2026, 1, 1); day <= QDate(2026, 3, 5); day = day.addDays(1))
        records.push_back(wash(Golf, "Marko", "Pranje", day.toString(u"d.M.yyyy."_qs).toLatin1().constData()));
    return records;
}

class ChartBarsOf : public testing::TestWithParam<BarsCase>
{
};

TEST_P(ChartBarsOf, GiveABarADayOrAMonth)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, dailyWashes())});
    const ChartBars bars = chartBars(summarize(index, GetParam().from, GetParam().to));
    EXPECT_EQ(bars.title, GetParam().title);
    // Both sizes are asserted, not just expected, because first() and last() below may not be
    // called on an empty list.
    ASSERT_EQ(bars.labels.size(), GetParam().bars);
    ASSERT_EQ(bars.washes.size(), GetParam().bars);
    if (bars.labels.isEmpty())
        return;
    EXPECT_EQ((QStringList{bars.labels.first(), bars.labels.last()}), GetParam().labels);
    EXPECT_EQ((QList<qreal>{bars.washes.first(), bars.washes.last()}), GetParam().washes);
}

// From 1 January to 3 March is 31 + 28 + 3 = 62 days, which must be MaxDayBars; one day more gives
// three months, the last with the 4 washes of March that lie in the period. The six years from
// 2020 to 2025 are 72 months, which must be MaxMonthBars. Days and months without washes keep
// their bars, but years do not: the whole calendar gives the single bar of 2026 with 31 + 28 + 5 =
// 64 washes.
INSTANTIATE_TEST_SUITE_P(
    Periods, ChartBarsOf,
    testing::Values(
        BarsCase{"one_day", QDate(2026, 1, 1), QDate(2026, 1, 1), u"Pranja po danu"_qs, {u"1.1."_qs, u"1.1."_qs}, {1, 1}, 1},
        BarsCase{"most_days_by_day", QDate(2026, 1, 1), QDate(2026, 3, 3), u"Pranja po danu"_qs,
                 {u"1.1."_qs, u"3.3."_qs}, {1, 1}, MaxDayBars},
        BarsCase{"one_day_more_by_month", QDate(2026, 1, 1), QDate(2026, 3, 4), u"Pranja po mesecu"_qs,
                 {u"1.2026."_qs, u"3.2026."_qs}, {31, 4}, 3},
        BarsCase{"months_without_washes", QDate(2025, 12, 15), QDate(2026, 4, 30), u"Pranja po mesecu"_qs,
                 {u"12.2025."_qs, u"4.2026."_qs}, {0, 0}, 5},
        BarsCase{"most_months_by_month", QDate(2020, 1, 1), QDate(2025, 12, 31), u"Pranja po mesecu"_qs,
                 {u"1.2020."_qs, u"12.2025."_qs}, {0, 0}, MaxMonthBars},
        BarsCase{"years_of_washes_alone", QDate(1, 1, 1), QDate(9999, 12, 31), u"Pranja po godini"_qs,
                 {u"2026."_qs, u"2026."_qs}, {64, 64}, 1},
        BarsCase{"no_bars_without_washes", QDate(1, 1, 1), QDate(2025, 12, 31), u"Pranja po godini"_qs,
                 {}, {}, 0}),
    [](const testing::TestParamInfo<BarsCase> &info) { return std::string(info.param.name); });

TEST(ReportTables, ListTheFirstUnreadableDatesAndCountThemAll)
{
    // "juce" is no date, and there are five more such washes than the table may list.
    std::vector<Zapis> records{Golf};
    for (std::size_t i = 0; i < MaxUnreadableRows + 5; ++i)
        records.push_back(wash(Golf, "Marko", "Pranje", "juce"));
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, records)});
    // The period is a single day with no wash on it: unreadable dates are reported whatever the
    // period, as they cannot be placed in or out of it.
    const Summary summary = summarize(index, QDate(2026, 1, 1), QDate(2026, 1, 1));

    const std::vector<ReportTable> tables = reportTables(summary, index);
    // The unreadable dates are expected in the last table, and their count in the last summary
    // line.
    EXPECT_EQ(std::size_t(tables.back().rows.size()), MaxUnreadableRows);
    // Its path, as the system writes it: the counters' files are all named blistana.txt.
    EXPECT_EQ(tables.back().rows.front(),
              (QVariantList{QDir::toNativeSeparators(files.path(u"blistana.txt"_qs)), u"BG001AA"_qs, u"juce"_qs}));
    // The count is of all the washes, not of the rows listed: 1.005 is 1000 + 5 with the Serbian
    // dot for thousands, so this text depends on MaxUnreadableRows being 1000.
    EXPECT_TRUE(summaryLines(summary, index).last().startsWith(u"Nepoznat datum: 1.005 pranja"_qs))
        << qPrintable(summaryLines(summary, index).last());
}

// Two weeks: each day of the week sums its days of both.
TEST(ReportTables, CountTheWashesOfEachDayOfTheWeek)
{
    // 30 November and 7 December 2026 are Mondays and 13 December is a Sunday, so the first and
    // last rows of the week are both reached.
    std::vector<Zapis> records{Golf};
    for (const char *day : {"30.11.2026.", "7.12.2026.", "7.12.2026.", "13.12.2026."})
        records.push_back(wash(Golf, "Marko", "Pranje", day));
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, records)});
    for (const ReportTable &table : reportTables(summarize(index, QDate(2026, 11, 30), QDate(2026, 12, 13)), index)) {
        // Found by its title, so the test does not depend on the order of the tables.
        if (table.title != u"Po danu u nedelji")
            continue;
        ASSERT_EQ(table.rows.size(), 7);
        EXPECT_EQ(cellText(table.rows[0][0]), u"Pon");
        EXPECT_EQ(table.rows[0][1].toULongLong(), 3u); // 30 November and 7 December twice
        EXPECT_EQ(cellText(table.rows[6][0]), u"Ned");
        EXPECT_EQ(table.rows[6][1].toULongLong(), 1u);
        // Leaving here is the one way to pass; a loop that met no such title would otherwise end
        // with nothing checked.
        return;
    }
    ADD_FAILURE() << "no table of the days of the week";
}

TEST(SummaryLines, SayNothingOfUnreadableDatesWhenThereAreNone)
{
    CounterFiles files;
    // The one wash has a readable date inside the period, so there is nothing to report as
    // unknown.
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, std::vector<Zapis>{Golf, wash(Golf, "Marko", "Pranje", "1.1.2026.")})});
    for (const QString &line : summaryLines(summarize(index, QDate(2026, 1, 1), QDate(2026, 1, 1)), index))
        EXPECT_FALSE(line.contains(u"Nepoznat datum"_qs)) << qPrintable(line);
}

} // namespace
