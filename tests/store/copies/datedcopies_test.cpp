/*
 * Follows dated copies on a temporary folder as they are written in two places, read back, thinned
 * out by age, listed and checked. keep() plays one save on a chosen day; the tests then look at
 * the folders and at what lastGoodCopies() still knows afterwards. Each place reports its own
 * failure, and one failing must not stop the other. The age rule is tested on bare lists of dates
 * through expiredCopies(), and again on real files over a year of daily saves.
 */
#include "store/copies/datedcopies.h"

#include "store/copies/copylist.h"
#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

const QByteArray Content = dataFileBytes({card("BG1"), wash("BG1")});

class DatedCopies : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The second folder has to exist before a save, because a missing one counts as a failure
        // and is not created.
        ASSERT_TRUE(QDir().mkpath(secondFolder()));
    }
    // No test here writes this file: the content comes from keep(), and the path serves to name
    // and place the copies.
    QString dataFile() const { return m_dir.filePath(u"kasa/blistana.txt"_qs); }
    QString secondFolder() const { return m_dir.filePath(u"stick"_qs); }
    CopyPlaces places() const
    {
        return copyPlaces(dataFile(), secondFolder(), m_dir.filePath(u"recovery"_qs), u"kasa:1"_qs);
    }
    CopiesKept keep(QDate today, const QByteArray &bytes = Content)
    {
        return keepDatedCopies(contentOf(bytes), dataFile(), places(), today);
    }
    // Collects the days of ordinary copies. Other files and those kept before a restore are left
    // out, and a set makes the order of the listing irrelevant.
    static std::set<QDate> daysIn(const QString &folder)
    {
        std::set<QDate> days;
        for (const QString &name : filesIn(folder)) {
            if (const std::optional<CopyName> copy = copyNamed(u"blistana.txt"_qs, name); copy && !copy->beforeRestore)
                days.insert(copy->day);
        }
        return days;
    }

    QTemporaryDir m_dir;
};

TEST_F(DatedCopies, AreWrittenInBothPlacesUnderTodaysName)
{
    const CopiesKept kept = keep(QDate(2027, 1, 3));
    // An empty text means success; a failure carries its reason.
    EXPECT_EQ(kept.hereFailure, QString());
    EXPECT_EQ(kept.secondFailure, QString());
    EXPECT_EQ(readWholeFile(places().here + u"/blistana-2027-01-03.txt"_qs), Content);
    // The computer's name needs escaping, as ':' is no part of a name on Windows.
    EXPECT_EQ(filesIn(secondFolder()), QStringList{u"kasa%3A1"_qs});
    EXPECT_EQ(filesIn(places().second), QStringList{u"blistana-2027-01-03.txt"_qs});
    EXPECT_EQ(readWholeFile(places().second + u"/blistana-2027-01-03.txt"_qs), Content);

    // The day's last save replaces its copy.
    const QByteArray later = Content + dataFileBytes({wash("BG1")});
    ASSERT_EQ(keep(QDate(2027, 1, 3), later).hereFailure, QString());
    EXPECT_EQ(readWholeFile(places().here + u"/blistana-2027-01-03.txt"_qs), later);
    EXPECT_EQ(filesIn(places().second), QStringList{u"blistana-2027-01-03.txt"_qs});

    const LastGoodCopies last = lastGoodCopies(places());
    EXPECT_EQ(last.here, QDate(2027, 1, 3));
    EXPECT_EQ(last.second, QDate(2027, 1, 3));
}

TEST_F(DatedCopies, ASecondFolderThatIsGoneCostsOnlyItsOwnCopyAndIsNotMade)
{
    // One good save first, so that there is an earlier day to remember once the folder is gone.
    ASSERT_EQ(keep(QDate(2027, 1, 3)).secondFailure, QString());
    ASSERT_TRUE(QDir(secondFolder()).removeRecursively());

    const CopiesKept kept = keep(QDate(2027, 1, 4));
    EXPECT_EQ(kept.hereFailure, QString());
    EXPECT_NE(kept.secondFailure, QString());
    EXPECT_FALSE(QFileInfo::exists(secondFolder())) << "a stick pulled out is not made on the disk below it";
    EXPECT_EQ(daysIn(places().here), (std::set{QDate(2027, 1, 3), QDate(2027, 1, 4)}));
    const LastGoodCopies last = lastGoodCopies(places());
    EXPECT_EQ(last.here, QDate(2027, 1, 4));
    // The last good day outlives the second folder, so it cannot be read from the copies there.
    EXPECT_EQ(last.second, QDate(2027, 1, 3));
    EXPECT_EQ(last.secondFailure, kept.secondFailure);
}

TEST_F(DatedCopies, AnotherSecondFolderHasNoGoodCopyYet)
{
    ASSERT_EQ(keep(QDate(2027, 1, 3)).secondFailure, QString());
    const CopyPlaces other = copyPlaces(dataFile(), m_dir.filePath(u"share"_qs), m_dir.filePath(u"recovery"_qs), u"kasa:1"_qs);
    // The remembered day belongs to one second folder. Choosing another must not pass off the old
    // folder's copy as its own, while the copies here keep their day.
    EXPECT_FALSE(lastGoodCopies(other).second.isValid());
    EXPECT_EQ(lastGoodCopies(other).here, QDate(2027, 1, 3));
}

TEST_F(DatedCopies, ACopyThatDoesNotReadBackAsWrittenFails)
{
    ASSERT_TRUE(QDir().mkpath(places().here));
    // Counts the calls over both contents below. Each writeVerifiedCopy() asks for the content
    // twice, once to write and once to compare, so the first takes calls 1 and 2 and the second
    // calls 3 and 4. Another number of calls would upset the conditions below.
    int made = 0;
    // Content that comes out otherwise the second time, as bytes a disk changed would read.
    const CopyContent changing = [&made](QIODevice &device) {
        // Three bytes both times: only the letter differs, so comparing lengths would not notice
        // it.
        return device.write(++made == 1 ? "A\r\n" : "B\r\n") == 3;
    };
    EXPECT_NE(writeVerifiedCopy(dataFile(), places().here, u"blistana-2027-01-03.txt"_qs, changing), QString());
    const CopyContent shorter = [&made](QIODevice &device) {
        // Four bytes are written and three come back for the comparison, so the length differs as
        // well.
        return device.write(++made == 3 ? "AB\r\n" : "A\r\n") > 0;
    };
    EXPECT_NE(writeVerifiedCopy(dataFile(), places().here, u"blistana-2027-01-03.txt"_qs, shorter), QString());
    // Two failures under this name must not stand in the way of a good copy.
    EXPECT_EQ(writeVerifiedCopy(dataFile(), places().here, u"blistana-2027-01-03.txt"_qs, Content), QString());
}

TEST_F(DatedCopies, NothingIsRemovedWhereTodaysCopyFailed)
{
    // Sixty daily saves leave 16 copies: 16 February to 1 March, and the first of January and of
    // February.
    for (QDate day(2026, 1, 1); day <= QDate(2026, 3, 1); day = day.addDays(1))
        ASSERT_EQ(keep(day).secondFailure, QString());
    const std::set<QDate> before = daysIn(places().second);
    // Its temporary file cannot be made: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(places().second + u"/blistana-kopija.tmp"_qs));

    const CopiesKept kept = keep(QDate(2026, 6, 1));
    EXPECT_NE(kept.secondFailure, QString());
    // By June most of these are due to go, but old copies may be removed only once today's is
    // there.
    EXPECT_EQ(daysIn(places().second), before);
    EXPECT_EQ(kept.hereFailure, QString());
    // Here the save worked and the same rule leaves four: the first of January, February and
    // March, and today's.
    EXPECT_LT(daysIn(places().here).size(), before.size());
}

// A register saved once a day for a year, on its owner's files beside.
TEST_F(DatedCopies, OverAYearKeepTwoWeeksAndTheFirstOfEachOfTwelveMonths)
{
    // Names close to a copy's that are still not one, such as month 13 or a further suffix.
    // Thinning out must leave these files alone.
    const QStringList others{u"blistana-stara.txt"_qs, u"blistana-2027-13-01.txt"_qs, u"beleske.txt"_qs,
                             u"blistana-2026-01-01.txt.bak"_qs};
    ASSERT_TRUE(QDir().mkpath(places().here) && QDir().mkpath(places().second));
    for (const QString &other : others) {
        writeFile(places().here + u'/' + other, "mine");
        writeFile(places().second + u'/' + other, "mine");
    }
    const QDate first(2026, 12, 21);
    const QDate last(2027, 12, 20);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        ASSERT_EQ(keep(day).hereFailure, QString()) << day.toString(Qt::ISODate).toStdString();
        // Every day of the last two weeks, at every day of the year.
        const std::set<QDate> here = daysIn(places().here);
        // The start is held at the first save: on 25 December the window would otherwise reach
        // back to the 12th, where no copy was made.
        for (QDate back = std::max(first, day.addDays(-13)); back <= day; back = back.addDays(1))
            ASSERT_TRUE(here.count(back)) << back.toString(Qt::ISODate).toStdString() << " gone at "
                                          << day.toString(Qt::ISODate).toStdString();
    }
    // Twelve firsts of the month and the 14 days from 7 to 20 December make 26. December 2026 has
    // dropped out, being the thirteenth month back.
    std::set<QDate> expected;
    for (int month = 1; month <= 12; ++month)
        expected.insert(QDate(2027, month, 1));
    for (QDate day(2027, 12, 7); day <= last; day = day.addDays(1))
        expected.insert(day);
    EXPECT_EQ(daysIn(places().here), expected);
    EXPECT_EQ(daysIn(places().second), expected);
    for (const QString &other : others) {
        EXPECT_EQ(readWholeFile(places().here + u'/' + other), "mine");
        EXPECT_EQ(readWholeFile(places().second + u'/' + other), "mine");
    }
}

struct RetentionCase
{
    const char *name;
    std::vector<QDate> copies;
    QDate today;
    // Compared as a vector, so the order counts: oldest first, as in the copies given.
    std::vector<QDate> expired;
};

void PrintTo(const RetentionCase &c, std::ostream *os)
{
    *os << c.name;
}

class Retention : public testing::TestWithParam<RetentionCase>
{
};

TEST_P(Retention, RemovesOnlyWhatIsNoLongerKept)
{
    EXPECT_EQ(expiredCopies(GetParam().copies, GetParam().today), GetParam().expired);
}

// With today 20 May the two weeks begin on 7 May, so the 5th and 6th go while the 1st stays as the
// earliest of its month. The twelve months then begin with June 2026, so 31 May 2026 goes although
// it is alone in its month. A copy dated in the future is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Retention,
    testing::Values(
        RetentionCase{"none", {}, QDate(2027, 5, 20), {}},
        RetentionCase{"fourteen days, today's included",
                      {QDate(2027, 5, 1), QDate(2027, 5, 5), QDate(2027, 5, 6), QDate(2027, 5, 7), QDate(2027, 5, 20)},
                      QDate(2027, 5, 20),
                      {QDate(2027, 5, 5), QDate(2027, 5, 6)}},
        RetentionCase{"a month's earliest copy is not its first day",
                      {QDate(2027, 3, 9), QDate(2027, 3, 12), QDate(2027, 3, 30)},
                      QDate(2027, 5, 20),
                      {QDate(2027, 3, 12), QDate(2027, 3, 30)}},
        RetentionCase{"twelve months, this one included",
                      {QDate(2026, 5, 31), QDate(2026, 6, 1), QDate(2026, 6, 2)},
                      QDate(2027, 5, 20),
                      {QDate(2026, 5, 31), QDate(2026, 6, 2)}},
        RetentionCase{"over the new year",
                      {QDate(2026, 12, 17), QDate(2026, 12, 18), QDate(2026, 12, 19), QDate(2027, 1, 1)},
                      QDate(2027, 1, 1),
                      {QDate(2026, 12, 18)}},
        RetentionCase{"a copy dated after today", {QDate(2027, 4, 2), QDate(2030, 1, 1)}, QDate(2027, 5, 20), {}}),
    [](const testing::TestParamInfo<RetentionCase> &info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in these names, and they must
        // still differ after the replacement. The cast matters because isalnum() is undefined for
        // a negative char.
        for (char &c : name)
            c = std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

struct OverdueCase
{
    QDate lastGood;
    bool overdue;
};

class SecondFolderOverdue : public testing::TestWithParam<OverdueCase>
{
};

TEST_P(SecondFolderOverdue, AfterTwoDaysOrWithNoneAtAll)
{
    LastGoodCopies last;
    last.second = GetParam().lastGood;
    EXPECT_EQ(secondCopyOverdue(last, QDate(2027, 3, 1)), GetParam().overdue);
}

// From 27 February to 1 March 2027 is two days and still in time; from the 26th it is three and
// overdue. The null date stands for no good copy at all.
INSTANTIATE_TEST_SUITE_P(Days, SecondFolderOverdue,
                         testing::Values(OverdueCase{QDate(2027, 3, 1), false}, OverdueCase{QDate(2027, 2, 27), false},
                                         OverdueCase{QDate(2027, 2, 26), true}, OverdueCase{QDate(), true}));

TEST_F(DatedCopies, AreListedNewestFirstAndCheckedByReading)
{
    ASSERT_EQ(keep(QDate(2027, 1, 3)).hereFailure, QString());
    ASSERT_EQ(keep(QDate(2027, 1, 4), Content + dataFileBytes({card("NS2")})).hereFailure, QString());
    // Written past keep(), which would have stored it whole. It comes after the saves, which make
    // the folder.
    writeFile(places().here + u"/blistana-2027-01-02.txt"_qs, Content.first(30)); // inside its second record
    writeFile(places().here + u"/beleske.txt"_qs, "mine");

    const std::vector<CopyFile> copies = copiesIn(places().here, dataFile());
    // Stops the test on a wrong count, as the lines below index the list. The damaged copy is
    // listed too, because listing goes by name and only checkCopy() judges the content.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].name.day, QDate(2027, 1, 4));
    EXPECT_EQ(copies[2].name.day, QDate(2027, 1, 2));
    EXPECT_EQ(copies[1].size, Content.size());

    const CopyCheck newest = checkCopy(copies[0].path);
    EXPECT_TRUE(newest.whole);
    // The card and wash of Content, and the card added on the second day.
    EXPECT_EQ(newest.records, 3u);
    EXPECT_EQ(newest.lastWash, u"15.12.2026."_qs) << "the last wash, not the card after it";
    const CopyCheck cut = checkCopy(copies[2].path);
    EXPECT_FALSE(cut.whole);
    EXPECT_NE(cut.problem, QString());
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(copiesIn(m_dir.filePath(u"nowhere"_qs), dataFile()).empty());
}

} // namespace
