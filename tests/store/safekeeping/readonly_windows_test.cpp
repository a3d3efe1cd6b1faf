// A data file marked read-only, as Explorer's Properties or `attrib +r` mark
// it: the save does not replace it and says why, and the next start, once
// the file may be written, has the run. (On POSIX systems the same is tested
// with an account that may not write the file.)

#include "store/safekeeping/registerfiles.h"

#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"
#include "tests/support/storerecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

void markReadOnly(const QString &path, bool readOnly)
{
    const auto *name = reinterpret_cast<const wchar_t *>(path.utf16());
    ASSERT_TRUE(SetFileAttributesW(name, readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

} // namespace

TEST(ReadOnlyDataFile, IsNotReplacedAndTheNextStartThatMayWriteItHasTheRun)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    const QString recovery = dir.filePath(u"recovery"_qs);
    const QByteArray old = dataFileBytes({card("BG1")});
    writeFile(dataFile, old);
    ASSERT_NO_FATAL_FAILURE(markReadOnly(dataFile, true));
    {
        RegisterFiles files(dataFile, recovery);
        ASSERT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
        Zapisi store;
        PlateList plates;
        files.load(store, plates);
        store.append(wash("BG1"));
        ASSERT_EQ(files.append(wash("BG1")), u"");
        const SaveResult refused = files.save(store);
        EXPECT_FALSE(refused.ok());
        EXPECT_FALSE(refused.reason.isEmpty()) << "the save says why";
        EXPECT_EQ(readWholeFile(dataFile), old);
    }

    ASSERT_NO_FATAL_FAILURE(markReadOnly(dataFile, false));
    RegisterFiles next(dataFile, recovery);
    ASSERT_EQ(next.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    next.load(store, plates);
    EXPECT_EQ(recordsOf(store), (std::vector<Zapis>{card("BG1"), wash("BG1")}));
    ASSERT_TRUE(next.save(store).ok());
    EXPECT_EQ(readWholeFile(dataFile), dataFileBytes({card("BG1"), wash("BG1")}));
}

// Two registers on a file that neither may write meet on its lock: Windows'
// shared locks do not exclude each other, so it is not one.
TEST(ReadOnlyDataFile, LockOfOneRegisterKeepsAnotherOff)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    writeFile(dataFile, dataFileBytes({card("BG1")}));
    ASSERT_NO_FATAL_FAILURE(markReadOnly(dataFile, true));
    const HANDLE writing = CreateFileW(reinterpret_cast<const wchar_t *>(dataFile.utf16()), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writing != INVALID_HANDLE_VALUE) {
        CloseHandle(writing);
        markReadOnly(dataFile, false);
        GTEST_SKIP() << "the read-only file opens for writing here";
    }
    FileLock first(LockByte::Run);
    ASSERT_EQ(first.take(dataFile, false), FileLock::Outcome::Held);
    FileLock second(LockByte::Run);
    EXPECT_EQ(second.take(dataFile, false), FileLock::Outcome::InUse);
    ASSERT_NO_FATAL_FAILURE(markReadOnly(dataFile, false));
}
