// What other accounts and readers find of a data file a register saves: every
// name it has, its own recovery files, and never a half-written file taken
// for the whole.

#include "store/safekeeping/companionfiles.h"
#include "store/safekeeping/filelock.h"
#include "store/safekeeping/loadlatest.h"
#include "store/safekeeping/registerfiles.h"

#include "tests/faults/records.h"
#include "tests/store/safekeeping/runandsave.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using ::PrintTo;

const Zapis Old{u"BG1"_qs, u"A"_qs, u"Golf"_qs, {}, {}, {}};
const Zapis New{u"NS2"_qs, u"B"_qs, u"Polo"_qs, {}, {}, {}};

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

TEST(SavedLinks, EveryNameOfTheDataFileSeesTheSavedContent)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    const QString otherName = dir.filePath(u"kasa.txt"_qs);
    writeFile(dataFile, dataFileBytes({Old}));
    std::filesystem::create_hard_link(nativePath(dataFile), nativePath(otherName));

    ASSERT_TRUE(runAndSave(dataFile, dir.filePath(u"recovery"_qs), New).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes({Old, New}));
    EXPECT_EQ(readWholeFile(otherName), dataFileBytes({Old, New}));
    EXPECT_TRUE(std::filesystem::equivalent(nativePath(dataFile), nativePath(otherName)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"blistana.txt"_qs, u"kasa.txt"_qs}));
}

// Recovery folders hold the files of every data file a user's registers run on.
TEST(RecoveryFiles, OfTwoDataFilesOfOneNameAreNeverShared)
{
    QTemporaryDir dir;
    const QString recovery = dir.filePath(u"recovery"_qs);
    ASSERT_TRUE(QDir().mkpath(recovery));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"kasa1"_qs) && QDir(dir.path()).mkpath(u"kasa2"_qs));
    const QString first = dir.filePath(u"kasa1/blistana.txt"_qs);
    const QString second = dir.filePath(u"kasa2/blistana.txt"_qs);
    writeFile(journalPlaces(first, recovery).recovery.journal, dataFileBytes({New}));

    for (const auto &[dataFile, expected] : {std::pair{second, 0}, std::pair{first, 1}}) {
        RegisterFiles files(dataFile, recovery);
        ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
        Zapisi store;
        PlateList plates;
        files.load(store, plates);
        EXPECT_EQ(store.lastSlot(), Zapisi::Slot(expected)) << dataFile.toStdString();
    }
}

// Where another account rewrites the data file in place, its recovery files
// are in a folder the reader never sees; the rewrite's lock is on the data file.
TEST(LoadLatest, TellsARewriteUnderWayInsteadOfReadingIt)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, dataFileBytes({Old}));
    {
        FileLock rewriting(LockByte::Rewrite);
        ASSERT_EQ(rewriting.take(dataFile, false), FileLock::Outcome::Held);
        Zapisi store;
        PlateList plates;
        EXPECT_EQ(loadLatest(store, plates, dataFile).outcome, LoadResult::Outcome::BeingWritten);
    }
    Zapisi store;
    PlateList plates;
    EXPECT_EQ(loadLatest(store, plates, dataFile).outcome, LoadResult::Outcome::Complete);
    EXPECT_EQ(store.lastSlot(), 1u);
}

// A reader of another account, who cannot see the register's recovery
// folder, in the middle of its rewrite in place: told so, and never taking
// the part written for the whole.
TEST(LoadLatest, NeverTakesAFileRewrittenInPlaceForWholeWhileTheRewriteRuns)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    Zapisi store;
    fillStore(store, 1000000, 'a');
    {
        QFile file(dataFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(SnimiPodatke(store, file));
    }
    // An earlier run's journal there keeps this register's files in its recovery folder.
    const QString recovery = dir.filePath(u"recovery"_qs);
    ASSERT_TRUE(QDir().mkpath(recovery));
    writeFile(journalPlaces(dataFile, recovery).recovery.journal, {});
    RegisterFiles files(dataFile, recovery);
    ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi loaded;
    PlateList plates;
    files.load(loaded, plates);
    loaded.append(New);

    std::atomic<bool> saved = false;
    std::thread saving([&] {
        EXPECT_TRUE(files.save(loaded).ok());
        saved = true;
    });
    std::atomic<int> sawRewriteLock = 0;
    std::thread watching([&] {
        while (!saved)
            sawRewriteLock += lockedByAnother(dataFile, LockByte::Rewrite);
    });
    int toldWritten = 0;
    while (!saved) {
        Zapisi read;
        PlateList readPlates;
        const LoadResult result = loadLatest(read, readPlates, dataFile);
        if (result.outcome == LoadResult::Outcome::BeingWritten)
            ++toldWritten;
        else
            EXPECT_TRUE(read.lastSlot() == 1000000 || read.lastSlot() == 1000001) << read.lastSlot();
    }
    saving.join();
    watching.join();
    EXPECT_GT(toldWritten, 0) << "no read came during the rewrite";
    EXPECT_GT(sawRewriteLock.load(), 0) << "the rewrite showed no lock";
}
