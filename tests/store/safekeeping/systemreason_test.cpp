// The system's reason for a failed file operation, as the register shows it:
// in the system's own letters, which on a Serbian Windows are not ASCII.

#include "store/disk/durable.h"
#include "store/moddeklaracije.h"
#include "store/safekeeping/filelock.h"

#include "tests/support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ReasonCase
{
    const char *name;
    // Gets a path whose folder does not exist, runs one operation that has to fail on it, and
    // returns the reason given.
    std::function<QString(const QString &missing)> failedOperation;
};

// GoogleTest looks for a printer in the namespace of the printed type, here the unnamed one, so
// this overload has to stand beside the struct.
void PrintTo(const ReasonCase &reason, std::ostream *out)
{
    *out << reason.name;
}

class SystemReason : public testing::TestWithParam<ReasonCase>
{
};

} // namespace

TEST_P(SystemReason, ComesWholeWhereAFileIsMissing)
{
    QTemporaryDir dir;
    const QString reason = GetParam().failedOperation(dir.filePath(u"nema/blistana.txt"_qs));
    EXPECT_FALSE(reason.trimmed().isEmpty());
    // A replacement character here would mean that the message's bytes were decoded in the wrong
    // encoding.
    EXPECT_FALSE(reason.contains(QChar::ReplacementCharacter)) << reason.toStdString();
    EXPECT_EQ(reason, reason.trimmed()) << "a line end left in";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemReason,
    testing::Values(ReasonCase{"lock",
                               [](const QString &missing) {
                                   FileLock lock(LockByte::Run);
                                   // EXPECT and not ASSERT: the bare return inside ASSERT does not
                                   // compile in a lambda that returns a value.
                                   EXPECT_EQ(lock.take(missing, false), FileLock::Outcome::NotThere);
                                   return lock.reason();
                               }},
                    ReasonCase{"rename", [](const QString &missing) { return renameReplacing(missing, missing + u".new"_qs); }},
                    ReasonCase{"backup",
                               [](const QString &missing) {
                                   return keepPreviousFile(missing, missing, BackupBy::LinkOrCopy).reason;
                               }}),
    [](const auto &info) { return std::string(info.param.name); });
