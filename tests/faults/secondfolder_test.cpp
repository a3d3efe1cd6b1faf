// The second folder of the dated copies when it fails in the middle of the
// copy at "Izlaz": full, or gone (a stick pulled out, a share offline, as
// the power-cut file system leaves it: every call fails from a step on).
// The save costs nothing, the operator is asked nothing, the copy here is
// whole, and the failure is recorded.

#include "store/copies/datedcopies.h"
#include "tests/faults/mounts.h"
#include "tests/faults/powercutfs.h"
#include "tests/faults/records.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Both the data file before each run and yesterday's copy in the second folder hold these bytes,
// so one comparison shows that the older copy was left alone.
const QByteArray Old = cards(300);

class SecondFolder : public MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!mounts::available())
            GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
        ASSERT_TRUE(m_stickDir.isValid());
        secondCopyFolder = stick();
        ASSERT_TRUE(QDir().mkpath(stick()));
    }
    void TearDown() override
    {
        if (m_mounted)
            mounts::unmount(stick());
    }

    QString stick() const { return m_stickDir.filePath(u"stick"_qs); }
    CopyPlaces places() const { return copyPlaces(dataFile(), stick(), m_copies.path(), u"kasa"_qs); }
    QString yesterdays() const { return datedCopyName(dataFile(), QDate::currentDate().addDays(-1)); }
    QString todays() const { return datedCopyName(dataFile(), QDate::currentDate()); }

    // A new card, then "Izlaz", on a register started afresh.
    void runAndQuit()
    {
        // The step-by-step test comes through here once for each cut, so the window goes first,
        // and the messages and the count of ends start from nothing before the files are replaced.
        window.reset();
        messages.shown.clear();
        ends = 0;
        // Today's copy from an earlier run has to go, or the check of the copy here would pass
        // without a new one being made.
        ASSERT_TRUE(QDir(m_copies.path()).removeRecursively() && QDir().mkpath(m_copies.path()));
        writeDataFile(Old);
        start();
        lookUp(u"KG1"_qs);
        frmNew *dialog = openNewCardDialog();
        ASSERT_TRUE(dialog);
        ::click(*dialog, "cmdOK");
        click("cmdQuit");
    }

    // What must hold whatever the second folder did.
    void expectSaveAndCopyHereWhole()
    {
        EXPECT_TRUE(messages.shown.empty()) << "the operator is asked nothing";
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(readDataFile(), Old + NewCard);
        EXPECT_EQ(readWholeFile(places().here + u'/' + todays()), Old + NewCard);
        const LastGoodCopies last = lastGoodCopies(places());
        EXPECT_EQ(last.here, QDate::currentDate());
        // Either outcome is accepted, but the two must agree: a copy dated today with no failure
        // recorded, or no such copy and a reason for it. A cut can come late enough for the copy
        // to be done.
        EXPECT_EQ(last.second == QDate::currentDate(), last.secondFailure.isEmpty()) << last.secondFailure.toStdString();
    }

    QTemporaryDir m_stickDir;
    bool m_mounted = false;
};

TEST_F(SecondFolder, FullCostsTheSaveNothingAndTouchesNoOlderCopy)
{
    // Room for one copy and a half: with 1000 bytes of old data the limit is 1500, yesterday's
    // copy takes 1000, and today's, longer than 1000, cannot fit in the 500 left.
    ASSERT_TRUE(mounts::mountTmpfs(stick(), Old.size() * 3 / 2));
    // Set before the next assertion can leave the test, so that TearDown unmounts the folder then
    // too.
    m_mounted = true;
    ASSERT_TRUE(QDir().mkpath(places().second));
    writeFile(places().second + u'/' + yesterdays(), Old);

    runAndQuit();
    expectSaveAndCopyHereWhole();
    EXPECT_NE(lastGoodCopies(places()).secondFailure, QString());
    EXPECT_TRUE(secondCopyOverdue(lastGoodCopies(places()), QDate::currentDate()));
    EXPECT_EQ(filesIn(places().second), QStringList{yesterdays()}) << "nothing half-written is left";
    EXPECT_EQ(readWholeFile(places().second + u'/' + yesterdays()), Old);
}

TEST_F(SecondFolder, GoneInTheMiddleAtAnyStepCostsTheSaveNothing)
{
    const QString seed = m_stickDir.filePath(u"seed"_qs);
    // The same path below the seed as the copies have below the stick: the stick's own prefix is
    // cut off and the rest is put after the seed.
    const QString seededCopies = seed + places().second.mid(stick().size());
    ASSERT_TRUE(QDir().mkpath(seededCopies));
    writeFile(seededCopies + u'/' + yesterdays(), Old);
    const QString stepsFile = m_stickDir.filePath(u"steps"_qs);
    auto runOnStick = [&](int cutAfter) {
        const QString lasted = m_stickDir.filePath(u"lasted-"_qs + QString::number(cutAfter));
        PowerCutFileSystem fileSystem;
        const std::string skip =
            fileSystem.mount({seed, stick(), lasted, u"ordered"_qs, QString::number(cutAfter), stepsFile});
        if (!skip.empty())
            return skip;
        runAndQuit();
        EXPECT_EQ(fileSystem.unmount(), std::string());
        EXPECT_EQ(readWholeFile(lasted + places().second.mid(stick().size()) + u'/' + yesterdays()), Old);
        return std::string();
    };

    // A first run without a cut shows whether the file system can be mounted at all, and leaves
    // the number of steps to go through.
    if (const std::string skip = runOnStick(0); !skip.empty())
        GTEST_SKIP() << skip;
    expectSaveAndCopyHereWhole();
    ASSERT_EQ(lastGoodCopies(places()).second, QDate::currentDate()) << "not cut, the copy there is made";
    const int steps = readWholeFile(stepsFile).toInt();
    ASSERT_GT(steps, 0);
    for (int cutAfter = 1; cutAfter <= steps; ++cutAfter) {
        SCOPED_TRACE(testing::Message() << "gone after step " << cutAfter << " of " << steps);
        ASSERT_EQ(runOnStick(cutAfter), std::string());
        expectSaveAndCopyHereWhole();
        // A failed assertion inside runAndQuit leaves just that function, so the loop asks here,
        // and stops at the first step that went wrong.
        if (HasFailure())
            break;
    }
    std::printf("%d steps of the copy there, each cut\n", steps);
}

} // namespace
