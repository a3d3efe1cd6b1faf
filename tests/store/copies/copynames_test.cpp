/*
 * Pins down how copies of a data file are named and which folders they go in. One table turns
 * computer names into folder names, another tells dated copies from other files, and the plain
 * tests build names and places from a path and a day. Building and recognising are tested apart
 * but must agree on one pattern. No test here makes a file or folder, so the paths need not exist.
 */
#include "store/copies/copynames.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

struct ComputerCase
{
    const char *computer;
    const char *folder;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// without it a failing case would be shown as raw bytes.
void PrintTo(const ComputerCase &c, std::ostream *os)
{
    *os << c.computer;
}

class ComputerFolder : public testing::TestWithParam<ComputerCase>
{
};

TEST_P(ComputerFolder, IsANameEverySystemTakes)
{
    EXPECT_EQ(computerFolderName(QString::fromUtf8(GetParam().computer)), QString::fromUtf8(GetParam().folder));
}

// '%' is escaped too, so that two computers cannot end up in one folder: kasa/1 gives kasa%2F1,
// while a computer really called kasa%2F1 gives kasa%252F1. A Windows device name has its first
// letter escaped, c being 0x63, also when a suffix follows as in LPT1.kasa; COM10 is no device
// name and stays.
INSTANTIATE_TEST_SUITE_P(Names, ComputerFolder,
                         testing::Values(ComputerCase{"kasa-1", "kasa-1"},
                                         ComputerCase{"PERIONICA.lokal", "PERIONICA.lokal"},
                                         ComputerCase{"Čačak pult", "Čačak pult"},
                                         ComputerCase{"kasa/1", "kasa%2F1"},
                                         ComputerCase{"a\\b:c*d?e\"f<g>h|i", "a%5Cb%3Ac%2Ad%3Fe%22f%3Cg%3Eh%7Ci"},
                                         ComputerCase{"50%", "50%25"},
                                         ComputerCase{"kasa%2F1", "kasa%252F1"},
                                         ComputerCase{"pult.", "pult%2E"},
                                         ComputerCase{"pult ", "pult%20"},
                                         ComputerCase{".kasa", "%2Ekasa"},
                                         ComputerCase{"..", "%2E%2E"},
                                         ComputerCase{"con", "%63on"},
                                         ComputerCase{"LPT1.kasa", "%4CPT1.kasa"},
                                         ComputerCase{"COM10", "COM10"},
                                         ComputerCase{"tab\there", "tab%09here"},
                                         ComputerCase{"", "racunar"}));

struct NameCase
{
    const char *file;
    bool isCopy;
    // Left null in the refused cases, where the test does not look at it.
    QDate day = {};
    bool beforeRestore = false;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.file;
}

class CopyName_ : public testing::TestWithParam<NameCase>
{
};

TEST_P(CopyName_, IsToldByItsNameAlone)
{
    const std::optional<CopyName> named = copyNamed(u"/home/kasa/blistana.txt"_qs, QString::fromUtf8(GetParam().file));
    ASSERT_EQ(named.has_value(), GetParam().isCopy);
    if (named) {
        EXPECT_EQ(named->day, GetParam().day);
        EXPECT_EQ(named->beforeRestore, GetParam().beforeRestore);
    }
}

// The date needs its padding zeros and must exist in the calendar, so 2027-1-3 and 2027-02-30 are
// refused. Upper and lower case count, and a number after -pre-vracanja may not be 0.
INSTANTIATE_TEST_SUITE_P(
    Names, CopyName_,
    testing::Values(NameCase{"blistana-2027-01-03.txt", true, QDate(2027, 1, 3)},
                    NameCase{"blistana-2027-01-03-pre-vracanja.txt", true, QDate(2027, 1, 3), true},
                    NameCase{"blistana-2027-01-03-pre-vracanja-2.txt", true, QDate(2027, 1, 3), true},
                    NameCase{"blistana-2027-01-03-pre-vracanja-0.txt", false},
                    NameCase{"blistana-2027-02-30.txt", false}, NameCase{"blistana-2027-1-3.txt", false},
                    NameCase{"blistana-2027-01-03.txt.tmp", false}, NameCase{"blistana-kopija.tmp", false},
                    NameCase{"Blistana-2027-01-03.TXT", false}, NameCase{"blistana.txt", false},
                    NameCase{"stara-blistana-2027-01-03.txt", false}, NameCase{"blistana-2027-01-03 (1).txt", false},
                    NameCase{"poslednje-kopije.ini", false}));

TEST(CopyNames, FollowTheDataFilesName)
{
    EXPECT_EQ(datedCopyName(u"c:/blistana.txt"_qs, QDate(2027, 1, 3)), u"blistana-2027-01-03.txt"_qs);
    // Only the last suffix moves behind the date, so pranje.2 stays whole.
    EXPECT_EQ(datedCopyName(u"/srv/pranje.2.txt"_qs, QDate(2027, 12, 31)), u"pranje.2-2027-12-31.txt"_qs);
    EXPECT_EQ(keptBeforeRestoreName(u"/home/kasa/blistana.txt"_qs, QDate(2027, 1, 3), 1),
              u"blistana-2027-01-03-pre-vracanja.txt"_qs);
    EXPECT_EQ(keptBeforeRestoreName(u"/home/kasa/blistana.txt"_qs, QDate(2027, 1, 3), 3),
              u"blistana-2027-01-03-pre-vracanja-3.txt"_qs);
}

TEST(CopyPlaces, KeepDataFilesOfOneNameApartAndComputersInTheSecondFolderApart)
{
    const CopyPlaces first = copyPlaces(u"/a/blistana.txt"_qs, u"/media/stick"_qs, u"/r"_qs, u"kasa/1"_qs);
    const CopyPlaces second = copyPlaces(u"/b/blistana.txt"_qs, {}, u"/r"_qs, u"kasa/1"_qs);
    EXPECT_TRUE(first.here.startsWith(u"/r/kopije/"_qs)) << first.here.toStdString();
    EXPECT_TRUE(first.here.endsWith(u"-blistana.txt"_qs)) << first.here.toStdString();
    // The same file name in /a and /b: the folder for copies has to depend on the data file's
    // whole path.
    EXPECT_NE(first.here, second.here);
    EXPECT_EQ(first.second, u"/media/stick/kasa%2F1"_qs);
    // With no second folder the path is empty, not a lone computer folder.
    EXPECT_EQ(second.second, QString());
}

} // namespace
