/*
 * Restores a dated copy over a data file in a temporary folder, then compares bytes and folder
 * listings. The fixture lays out a data file and one copy of other content, and the tests change
 * one of these, or add a running register, a journal or a mark, before they call restore(). A
 * restore that goes through first keeps the current file among the copies. A refused one must
 * leave the data file as it was, and its checks must come before anything is kept.
 */
#include "store/copies/copyrestore.h"

#include "store/copies/datedcopies.h"
#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/registerfiles.h"
#include "store/safekeeping/rewritemark.h"
#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The two contents differ, so the bytes alone tell which file ended up where.
const QByteArray Copied = dataFileBytes({card("BG1"), wash("BG1")});
const QByteArray Current = dataFileBytes({card("NS2")});
const QDate Today(2027, 1, 3);

class CopyRestore : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(dataFile(), Current);
        // This makes the recovery folder as well, since the copies lie below it.
        ASSERT_TRUE(QDir().mkpath(places().here));
        writeFile(copy(), Copied);
    }
    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }
    QString recovery() const { return m_dir.filePath(u"recovery"_qs); }
    CopyPlaces places() const { return copyPlaces(dataFile(), {}, recovery(), u"kasa"_qs); }
    QString copy() const { return places().here + u"/blistana-2026-12-30.txt"_qs; }
    // The day is fixed, so the name of the kept file is known beforehand and differs from the
    // copy's own.
    Restored restore() const { return restoreCopy(copy(), dataFile(), places(), Today, recovery()); }

    // Deleted with its contents when the fixture goes, after the RegisterFiles of a test body has
    // been destroyed.
    QTemporaryDir m_dir;
};

TEST_F(CopyRestore, KeepsTheCurrentFileAmongTheCopiesFirst)
{
    const Restored restored = restore();
    ASSERT_EQ(restored.outcome, Restored::Outcome::Restored) << restored.reason.toStdString();
    EXPECT_EQ(readWholeFile(dataFile()), Copied);
    EXPECT_EQ(restored.keptAs, places().here + u"/blistana-2027-01-03-pre-vracanja.txt"_qs);
    EXPECT_EQ(readWholeFile(restored.keptAs), Current);
    EXPECT_EQ(readWholeFile(copy()), Copied) << "the copy stays";
    // The restore may leave no file of its own beside the data file.
    EXPECT_EQ(filesIn(m_dir.path()), (QStringList{u"blistana.txt"_qs, u"recovery"_qs}));

    // A second restore on the same day keeps what the first put in place too.
    writeFile(copy(), Current + Copied);
    // The data file now holds Copied, and that is what must be kept. The plain name is taken by
    // the first restore, so this one gets -2 and the earlier file is not overwritten.
    const Restored again = restore();
    ASSERT_EQ(again.outcome, Restored::Outcome::Restored);
    EXPECT_EQ(again.keptAs, places().here + u"/blistana-2027-01-03-pre-vracanja-2.txt"_qs);
    EXPECT_EQ(readWholeFile(again.keptAs), Copied);
    EXPECT_EQ(readWholeFile(restored.keptAs), Current);
}

TEST_F(CopyRestore, IntoAPlaceWithNoDataFileYetKeepsNothing)
{
    ASSERT_TRUE(QFile::remove(dataFile()));
    const Restored restored = restore();
    ASSERT_EQ(restored.outcome, Restored::Outcome::Restored);
    // An empty path tells the caller that there was nothing to keep.
    EXPECT_EQ(restored.keptAs, QString());
    EXPECT_EQ(readWholeFile(dataFile()), Copied);
}

TEST_F(CopyRestore, IsRefusedWhileARegisterRunsOnTheFile)
{
    // Has to stay in scope until the restore has been tried, as it stands for the running
    // register.
    RegisterFiles running(dataFile(), recovery());
    ASSERT_EQ(running.open().outcome, RegisterFiles::Opened::Outcome::Ready);

    EXPECT_EQ(restore().outcome, Restored::Outcome::RegisterRunning);
    EXPECT_EQ(readWholeFile(dataFile()), Current);
    EXPECT_EQ(filesIn(places().here), QStringList{u"blistana-2026-12-30.txt"_qs});
}

TEST_F(CopyRestore, IsRefusedWhileARegisterRunsWithNoDataFileYet)
{
    ASSERT_TRUE(QFile::remove(dataFile()));
    RegisterFiles running(dataFile(), recovery());
    ASSERT_EQ(running.open().outcome, RegisterFiles::Opened::Outcome::Ready);

    // The refusal cannot rest on the data file, which does not exist here; a restore would
    // otherwise put one under the running register.
    EXPECT_EQ(restore().outcome, Restored::Outcome::RegisterRunning);
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}

TEST_F(CopyRestore, IsRefusedWhereARunLeftRecordsNotYetSaved)
{
    // The text is no real record: the restore is refused all the same.
    writeFile(journalPlaces(dataFile(), recovery()).beside.journal, "journal");
    EXPECT_EQ(restore().outcome, Restored::Outcome::RunNotSaved);
    EXPECT_EQ(readWholeFile(dataFile()), Current);
}

// Another account's rewrite cut short, whose pending file this one cannot
// see: that account's next start would put it over the copy restored.
TEST_F(CopyRestore, IsRefusedWhileARewriteCutShortMarksTheFile)
{
    // An empty result does not prove that the mark was stored, so it is read back below and the
    // test is skipped where none stuck.
    ASSERT_EQ(markRewrite(dataFile(), m_dir.filePath(u"other/blistana.txt.new"_qs)), u"");
    if (rewriteMarkOf(dataFile()).isEmpty())
        GTEST_SKIP() << "this file system keeps no marks on files";
    EXPECT_EQ(restore().outcome, Restored::Outcome::RunNotSaved);
    EXPECT_EQ(readWholeFile(dataFile()), Current);
    EXPECT_EQ(filesIn(places().here), QStringList{u"blistana-2026-12-30.txt"_qs}) << "nothing kept, nothing restored";
}

TEST_F(CopyRestore, OfACopyThatDoesNotReadWholeIsRefused)
{
    writeFile(copy(), Copied.first(30)); // inside its second record
    const Restored restored = restore();
    EXPECT_EQ(restored.outcome, Restored::Outcome::CopyNotWhole);
    // Only that a reason is given matters, not its wording.
    EXPECT_NE(restored.reason, QString());
    EXPECT_EQ(readWholeFile(dataFile()), Current);
    EXPECT_EQ(filesIn(places().here), QStringList{u"blistana-2026-12-30.txt"_qs});
}

} // namespace
