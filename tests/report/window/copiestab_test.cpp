/*
 * Runs the copies tab against real files in a temporary folder, with FakeDialogs answering in the
 * operator's place. A test lays out the data file, the dated copies and the setting of the second
 * folder first, then calls open(), clicks buttons by their text and reads back the table, the
 * labels and the files on disk. keep() takes its places from the same setup as the tab, so the
 * copies lie where the tab looks for them.
 */
#include "report/window/copiestab.h"

#include "store/copies/copysettings.h"
#include "store/copies/datedcopies.h"
#include "store/safekeeping/registerfiles.h"
#include "tests/report/support/counterfiles.h"
#include "tests/report/support/fakedialogs.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDate Today(2027, 1, 3);
// Older has one record, the card, and Newer has two, the card and a wash, so the record count in
// the table tells which of them a copy holds.
const QByteArray Older = dataFileBytes({Golf});
const QByteArray Newer = dataFileBytes({Golf, wash(Golf, "Marko", "Pranje", "2.1.2027.")});

class CopiesTabTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid() && QDir().mkpath(stick())); }

    QString dataFile() const { return m_dir.filePath(u"blistana.txt"_qs); }
    QString stick() const { return m_dir.filePath(u"stick"_qs); }
    QString config() const { return m_dir.filePath(u"config/blistana.conf"_qs); }
    // The clock is fixed at Today, so the age of a copy and the day in a file name do not depend
    // on when the tests run.
    CopiesTab::Setup setup() const
    {
        return {dataFile(), config(), m_dir.filePath(u"recovery"_qs), u"kasa 1"_qs, [] { return Today; }};
    }
    // Takes stick() as the second folder even where the configuration names none, so keep() can
    // put copies there that the tab is not told about.
    CopyPlaces places() const { return copyPlaces(dataFile(), stick(), setup().recovery, setup().computer); }
    // A failed ASSERT returns from keep() alone, not from the test that called it.
    void keep(QDate day, const QByteArray &bytes)
    {
        ASSERT_EQ(keepDatedCopies(contentOf(bytes), dataFile(), places(), day).secondFailure, QString());
    }
    CopiesTab &open()
    {
        m_tab = std::make_unique<CopiesTab>(setup(), m_dialogs);
        m_tab->show();
        return *m_tab;
    }
    // Reads the text of every column, so each cell of the row must hold an item.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < m_tab->copies()->columnCount(); ++c)
            cells << m_tab->copies()->item(r, c)->text();
        return cells;
    }
    // Gives the first row with this place and day, or -1; the tests assert on the result before
    // they select or read that row.
    int rowOf(const QString &place, const QString &day) const
    {
        for (int r = 0; r < m_tab->copies()->rowCount(); ++r) {
            if (row(r).value(0) == place && row(r).value(1) == day)
                return r;
        }
        return -1;
    }
    // Compares the whole text of the button. click() does nothing on a disabled button, so such a
    // button shows up only in the checks that follow.
    void click(const char *text)
    {
        for (QPushButton *button : m_tab->findChildren<QPushButton *>()) {
            if (button->text() == QString::fromUtf8(text))
                return button->click();
        }
        FAIL() << "no button " << text;
    }

    // Members are destroyed in reverse order: the tab goes first, while the dialogs it was handed
    // and the folder still exist.
    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<CopiesTab> m_tab;
};

TEST_F(CopiesTabTest, ListsEveryCopyInBothPlacesCheckedByReading)
{
    ASSERT_EQ(setSecondCopyFolder(stick(), config()), QString());
    keep(Today.addDays(-1), Older);
    keep(Today, Newer);
    writeFile(places().here + u"/blistana-2027-01-01.txt"_qs, Newer.first(20));
    open();

    EXPECT_EQ(m_tab->secondFolder()->text(),
              QDir::toNativeSeparators(stick()) + u"    (folder ovog racunara u njemu: kasa 1)"_qs);
    EXPECT_TRUE(m_tab->warning()->isHidden()) << m_tab->warning()->text().toStdString();
    EXPECT_TRUE(m_tab->lastGood()->text().contains(u"03.01.2027."_qs)) << m_tab->lastGood()->text().toStdString();
    // Two days kept in two places make four copies, and the file cut to 20 bytes is the fifth.
    // Rows go by place and then newest first: 3, 2 and 1 January here, then 3 and 2 January in the
    // second folder.
    ASSERT_EQ(m_tab->copies()->rowCount(), 5);
    EXPECT_EQ(row(0), (QStringList{u"Ovde"_qs, u"03.01.2027."_qs, u"kopija"_qs,
                                   QString::number(Newer.size()) + u" B"_qs, u"2"_qs, u"2.1.2027."_qs, u"cela"_qs}));
    // A card alone is one record without a wash, hence the empty last date.
    EXPECT_EQ(row(1).mid(4), (QStringList{u"1"_qs, QString(), u"cela"_qs}));
    EXPECT_TRUE(row(2).value(6).startsWith(u"ostecena: "_qs)) << row(2).join(u'|').toStdString();
    EXPECT_EQ(row(3).value(0), u"Drugi folder"_qs);
    EXPECT_EQ(row(4).mid(0, 2), (QStringList{u"Drugi folder"_qs, u"02.01.2027."_qs}));
}

struct WarningCase
{
    const char *name;
    bool secondFolderSet;
    int lastCopyDaysAgo; // -1: none made
    const char *warning; // its start; empty when there is none
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// WarningCase.
void PrintTo(const WarningCase &c, std::ostream *os)
{
    *os << c.name;
}

class CopiesTabWarning : public CopiesTabTest, public testing::WithParamInterface<WarningCase>
{
};

TEST_P(CopiesTabWarning, WhenTheSecondFoldersLastGoodCopyIsOlderThanTwoDaysOrNone)
{
    if (GetParam().secondFolderSet) {
        ASSERT_EQ(setSecondCopyFolder(stick(), config()), QString());
    }
    if (GetParam().lastCopyDaysAgo >= 0)
        keep(Today.addDays(-GetParam().lastCopyDaysAgo), Older);
    open();
    const QString warning = QString::fromUtf8(GetParam().warning);
    // isVisible() needs the tab itself on screen, which open() sees to. Where no warning is
    // expected the next line compares two empty texts, so visibility alone decides.
    EXPECT_EQ(m_tab->warning()->isVisible(), !warning.isEmpty());
    EXPECT_EQ(m_tab->warning()->text().left(warning.size()), warning);
}

// Two days before Today is 1 January and still passes; three days before is 31 December and warns.
// In the last row a copy made today does lie in stick(), yet the tab warns, because the
// configuration names no second folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopiesTabWarning,
    testing::Values(WarningCase{"two days old", true, 2, ""},
                    WarningCase{"three days old", true, 3, "Upozorenje: poslednja dobra kopija u drugom folderu je starija od 2 dana."},
                    WarningCase{"none yet", true, -1, "Upozorenje: u drugom folderu jos nema nijedne dobre kopije."},
                    WarningCase{"no second folder", false, 0, "Upozorenje: drugi folder nije izabran"}),
    [](const testing::TestParamInfo<WarningCase> &info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "two days old"
        // becomes two_days_old. The cast keeps isalnum() from getting a negative value.
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(uchar(c)) ? c : '_';
        return name;
    });

TEST_F(CopiesTabTest, TheSecondFolderChosenThereGoesToTheRegistersConfiguration)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(u"config"_qs)));
    // These lines must still open the configuration after the tab has added its own setting.
    writeFile(config(), "[opste]\nime=kasa\n");
    open();
    EXPECT_EQ(m_tab->secondFolder()->text(), u"nije izabran"_qs);
    m_dialogs.folderToUse = stick();
    click("Izaberi drugi folder");
    EXPECT_EQ(secondCopyFolder(config()), stick());
    EXPECT_TRUE(readWholeFile(config()).startsWith("[opste]\nime=kasa\n"));
    EXPECT_TRUE(m_tab->secondFolder()->text().startsWith(QDir::toNativeSeparators(stick())))
        << m_tab->secondFolder()->text().toStdString();
    EXPECT_EQ(m_dialogs.told.size(), 1);
    EXPECT_EQ(m_dialogs.problems, QStringList{});
}

TEST_F(CopiesTabTest, RestoreAsksFirstThenKeepsTheCurrentFileAndSaysSo)
{
    keep(Today.addDays(-1), Older);
    writeFile(dataFile(), Newer);
    open();
    const int older = rowOf(u"Ovde"_qs, u"02.01.2027."_qs);
    ASSERT_GE(older, 0);
    m_tab->copies()->selectRow(older);

    // The fake answers no until told otherwise, so this click must change nothing.
    click("Vrati kopiju");
    EXPECT_EQ(m_dialogs.asked.size(), 1);
    EXPECT_EQ(readWholeFile(dataFile()), Newer) << "answered \"Ne\"";

    m_dialogs.yes = true;
    click("Vrati kopiju");
    EXPECT_EQ(readWholeFile(dataFile()), Older);
    ASSERT_EQ(m_dialogs.told.size(), 1);
    EXPECT_TRUE(m_dialogs.told[0].contains(u"blistana-2027-01-03-pre-vracanja.txt"_qs)) << m_dialogs.told[0].toStdString();
    EXPECT_EQ(m_dialogs.problems, QStringList{});
    // No copy was kept for 3 January, so a row of that day can only be the file set aside by the
    // restore, with the two records of Newer.
    const int kept = rowOf(u"Ovde"_qs, u"03.01.2027."_qs);
    ASSERT_GE(kept, 0) << "the file as it was is listed among the copies";
    EXPECT_EQ(row(kept).value(2), u"pre vracanja"_qs);
    EXPECT_EQ(row(kept).value(4), u"2"_qs);
}

TEST_F(CopiesTabTest, RestoreIsRefusedWhileARegisterRuns)
{
    keep(Today.addDays(-1), Older);
    writeFile(dataFile(), Newer);
    // Stays open to the end of the test, so a register holds the data file when the button is
    // clicked.
    RegisterFiles running(dataFile(), setup().recovery);
    ASSERT_EQ(running.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    open();
    m_tab->copies()->selectRow(0);
    m_dialogs.yes = true;

    click("Vrati kopiju");
    EXPECT_EQ(readWholeFile(dataFile()), Newer);
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"Kopija nije vracena: registar radi na fajlu"_qs))
        << m_dialogs.problems[0].toStdString();
    EXPECT_EQ(m_dialogs.told, QStringList{});
    // The one row is the copy in the first place: no second folder is configured, and the refused
    // restore has set nothing aside.
    EXPECT_EQ(m_tab->copies()->rowCount(), 1);
}

} // namespace
