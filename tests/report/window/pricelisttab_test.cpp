/*
 * Runs the report window and its price list tab through gtest cases: how prices and shares become
 * revenue in tables, chart, PDF, CSV and pay sheet, and what editing, saving and closing do to the
 * price list file. The fixture writes its input through m_files, builds the window, loads it and
 * picks 1 to 5 December, so open() or openWith() must run before tab() or m_window is used. Edits
 * go in through table items and button clicks; results are read back from widgets, from the
 * messages kept in m_dialogs, or from disk. Two parameterised suites build on the same fixture.
 */
#include "report/window/barchart.h"
#include "report/window/frmizvestaj.h"
#include "report/window/pricelisttab.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/report/support/fakedialogs.h"
#include "tests/report/support/tables.h"
#include "tests/support/hosttool.h"
#include "tests/support/printers.h"
#include "tests/support/wine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

struct OverwriteCase
{
    // Becomes the end of the gtest test name, so it may hold only letters, digits and underscores
    // and must be unique in the suite.
    const char *name;
    QString priceList; // in the data files' folder, which holds blistana.txt, read
    QByteArray bytes;  // written there first unless empty
    // False means the save is refused with a message, the file keeps its bytes and the edits stay
    // unsaved.
    bool saved;
};

struct CloseCase
{
    const char *name;
    ReportDialogs::Unsaved answer;
    bool closed;
    // Whether cenovnik.csv differs afterwards; only the Save answer may change it.
    bool written;
};

namespace {


// Pranje 1.000,00, from the 3rd 1.200,50; Usisavanje only from the 3rd;
// everyone's share 40 %, Jovan's 50 %.
const QByteArray Prices = "Usluga;Cena;Od\r\n"
                          "Pranje;1000;\r\n"
                          "PRANJE;1.200,50;2026-12-03\r\n"
                          "Usisavanje;500;2026-12-03\r\n"
                          "\r\n"
                          "Radnik;Procenat\r\n"
                          ";40\r\n"
                          "Jovan;50\r\n";

// Matches the visible text exactly and returns the first hit, or null when no button under
// `parent` carries it, so a changed label has to be changed in the tests too.
QPushButton *button(QWidget &parent, const QString &text)
{
    for (QPushButton *button : parent.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class PricedReport : public testing::Test
{
protected:
    // The window on the early December fixture, 1 to 5 December, with the
    // price list at `priceList` (none written when empty).
    frmIzvestaj &open(const QByteArray &priceList)
    {
        if (!priceList.isEmpty())
            m_files.write(u"cenovnik.csv"_qs, priceList);
        // The window keeps working with m_dialogs through this pointer, so its messages and
        // questions end up where the tests can read and answer them.
        frmIzvestaj::Options options{{m_files.write(u"blistana.txt"_qs, EarlyDecember)}, &m_dialogs, [] { return Dec1; }};
        // Set even when no list was written: the path then names a file that does not exist yet,
        // which a later save can create.
        options.priceList = m_files.path(u"cenovnik.csv"_qs);
        // A second open() in one test replaces the window, so references, items and tabs taken
        // from the earlier one are dangling from here on.
        m_window = std::make_unique<frmIzvestaj>(options);
        m_window->show();
        m_window->load();
        m_window->chooseRange(Dec1, Dec5);
        return *m_window;
    }

    // Dereferences m_window, which is null until open() or openWith() has run.
    PriceListTab &tab() { return *m_window->priceListTab(); }

    // The window on the fixture, 1 to 5 December, with the price list at `path`.
    frmIzvestaj &openWith(const QString &path)
    {
        // Writes blistana.txt after the test has written its own files, so a case whose price list
        // is blistana.txt itself finds the fixture's data there.
        frmIzvestaj::Options options{{m_files.write(u"blistana.txt"_qs, EarlyDecember)}, &m_dialogs, [] { return Dec1; }};
        options.priceList = path;
        m_window = std::make_unique<frmIzvestaj>(options);
        m_window->show();
        m_window->load();
        m_window->chooseRange(Dec1, Dec5);
        return *m_window;
    }

    QByteArray bytesOf(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    CounterFiles m_files;
    FakeDialogs m_dialogs;
    // Declared last so that it is destroyed first, while the dialogs it points to and the files
    // still exist.
    std::unique_ptr<frmIzvestaj> m_window;
};

TEST_F(PricedReport, ShowsRevenueAndSharesBesideTheCounts)
{
    frmIzvestaj &window = open(Prices);
    EXPECT_TRUE(m_dialogs.problems.isEmpty()) << qPrintable(m_dialogs.problems.join(u'\n'));
    // Two washes before the 3rd at 1.000,00 and three from then on at 1.200,50 make 2.000,00 +
    // 3.601,50 = 5.601,50. The Usisavanje of the 2nd comes a day before its price begins, so it is
    // counted as unpriced and adds nothing.
    EXPECT_EQ(window.summaryText().last(),
              u"Prihod: 5.601,50 din    Bez cene: 1 pranje (nisu u prihodu, vidi tabelu \"Bez cene\")"_qs);
    // Marko: 1.000,00 + 2 x 1.200,50 = 3.401,00, and 40 % of that is 1.360,40; his fourth wash is
    // the unpriced one, counted but worth nothing. Jovan: 1.000,00 + 1.200,50 = 2.200,50, and his
    // own 50 % replaces everyone's 40 %, giving 1.100,25.
    EXPECT_EQ(cells(*window.table(u"Po radniku"_qs)),
              (std::vector<QStringList>{{u"Marko"_qs, u"4"_qs, u"3.401,00 din"_qs, u"40 %"_qs, u"1.360,40 din"_qs, u"1"_qs},
                                        {u"Jovan"_qs, u"2"_qs, u"2.200,50 din"_qs, u"50 %"_qs, u"1.100,25 din"_qs, u"0"_qs}}));
    EXPECT_EQ(cells(*window.table(u"Po usluzi"_qs)),
              (std::vector<QStringList>{{u"Pranje"_qs, u"5"_qs, u"5.601,50 din"_qs, u"0"_qs},
                                        {u"Usisavanje"_qs, u"1"_qs, u"0,00 din"_qs, u"1"_qs}}));
    EXPECT_EQ(cells(*window.table(u"Radnik i usluga"_qs)).back(),
              (QStringList{u"Marko"_qs, u"Usisavanje"_qs, u"1"_qs, u"0,00 din"_qs, u"1"_qs}));
    // Rows run by day from the 1st, so index 2 is the 3rd, the first day of the new price: 2 x
    // 1.200,50 = 2.401,00.
    EXPECT_EQ(cells(*window.table(u"Po danu"_qs))[2], (QStringList{u"03.12.2026."_qs, u"2"_qs, u"2.401,00 din"_qs}));
    // All seven weekdays are listed, also those without washes. Wednesday, the 2nd, shows a wash
    // with no revenue because its only wash is the unpriced one.
    EXPECT_EQ(cells(*window.table(u"Po danu u nedelji"_qs)),
              (std::vector<QStringList>{{u"Pon"_qs, u"0"_qs, u"0,00 din"_qs},
                                        {u"Uto"_qs, u"2"_qs, u"2.000,00 din"_qs},
                                        {u"Sre"_qs, u"1"_qs, u"0,00 din"_qs},
                                        {u"Cet"_qs, u"2"_qs, u"2.401,00 din"_qs},
                                        {u"Pet"_qs, u"0"_qs, u"0,00 din"_qs},
                                        {u"Sub"_qs, u"1"_qs, u"1.200,50 din"_qs},
                                        {u"Ned"_qs, u"0"_qs, u"0,00 din"_qs}}));
    // Only the cells after the first three are compared: the file's revenue and its part of the
    // total, which is the whole for a single file.
    EXPECT_EQ(cells(*window.table(u"Po fajlu"_qs))[0].mid(3), (QStringList{u"5.601,50 din"_qs, u"100,0 %"_qs}));
    EXPECT_EQ(cells(*window.table(u"Bez cene"_qs)), (std::vector<QStringList>{{u"Usisavanje"_qs, u"1"_qs}}));

    window.showRevenueChart(true);
    // With the revenue chart on, `washes` carries money instead of counts, in whole dinars and not
    // in hundredths as revenue().total does. There is one bar per day of the range, so index 4 is
    // the 5th.
    const QList<qreal> revenue = window.chart()->bars().washes;
    ASSERT_EQ(revenue.size(), 5);
    EXPECT_EQ(revenue[2], 2401.0);
    EXPECT_EQ(revenue[4], 1200.5);
    EXPECT_TRUE(window.chart()->bars().title.startsWith(u"Prihod po danu"_qs));
}

TEST_F(PricedReport, PutsTheRevenueInThePdf)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    open(Prices);
    CounterFiles out;
    m_dialogs.pathToSave = out.path(u"izvestaj.pdf"_qs);
    QTest::mouseClick(m_window->button(u"Sacuvaj PDF"_qs), Qt::LeftButton);
    // Stops here when saving failed, since the text tool below would have no file to read.
    ASSERT_TRUE(m_dialogs.problems.isEmpty()) << qPrintable(m_dialogs.problems.join(u'\n'));
    // The -layout option pads columns with spaces; simplified() folds each run into one, so a
    // table row can be matched as plain words with single spaces.
    const QString text =
        QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(m_dialogs.pathToSave), u"-"_qs}))
            .simplified();
    EXPECT_TRUE(text.contains(u"Prihod: 5.601,50 din"_qs)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Zarada radnika"_qs)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Marko 4 3.401,00 din 40 % 1.360,40 din"_qs)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Bez cene Usluga Pranja Usisavanje 1"_qs)) << qPrintable(text);
}

TEST_F(PricedReport, PutsEachWashsPriceInTheCsv)
{
    open(Prices);
    CounterFiles out;
    m_dialogs.pathToSave = out.path(u"izvestaj.csv"_qs);
    QTest::mouseClick(m_window->button(u"Sacuvaj CSV"_qs), Qt::LeftButton);
    QFile csv(m_dialogs.pathToSave);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The byte order mark is a literal of its own because a hex escape takes in all hex digits
    // that follow, and the D of Datum is one.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga;Cena\r\n")) << bytes.constData();
    // The wash without a price leaves the last field empty rather than 0, and the priced one is
    // written 1200,50, without the thousands point that the window shows.
    EXPECT_TRUE(bytes.contains("2026-12-02;BG001AA;A;Golf;Marko;Usisavanje;\r\n2026-12-03;BG001AA;A;Golf;Jovan;Pranje;1200,50\r\n"))
        << bytes.constData();
}

TEST_F(PricedReport, RefusesABadCellWithTheReasonAndKeepsWhatItHad)
{
    open(Prices);
    QTableWidgetItem *price = tab().prices()->item(0, 1);
    ASSERT_EQ(price->text(), u"1.000,00");
    // setText on an item makes the table report a change just as typing would, so the tab has
    // already judged the cell, and put the old text back, when the call returns.
    price->setText(u"12a"_qs);
    EXPECT_EQ(price->text(), u"1.000,00");
    EXPECT_EQ(tab().status()->text(), u"Red 1: Cena: nije broj oblika 1200, 1200,50 ili 1.200,50: 12a"_qs);
    price->setText(u"-5"_qs);
    EXPECT_EQ(tab().status()->text(), u"Red 1: Cena: ne moze biti negativno: -5"_qs);
    // An accepted value is rewritten in the tab's own form, 1300,5 becoming 1.300,50, and clears
    // the message of the refusal before it.
    price->setText(u"1300,5"_qs);
    EXPECT_EQ(price->text(), u"1.300,50");
    EXPECT_TRUE(tab().status()->text().isEmpty());

    QTableWidgetItem *from = tab().prices()->item(1, 2);
    // February has no 31st, so the cell returns to its former date. A day without a leading zero
    // is accepted below, and the cell then shows it in ISO form.
    from->setText(u"31.02.2026."_qs);
    EXPECT_EQ(from->text(), u"2026-12-03");
    EXPECT_TRUE(tab().status()->text().startsWith(u"Red 2: Od: nije datum"_qs));
    from->setText(u"4.12.2026."_qs);
    EXPECT_EQ(from->text(), u"2026-12-04");
}

TEST_F(PricedReport, OffersTheUnpricedServicesAndSavesTheListWholeOrNotAtAll)
{
    frmIzvestaj &window = open({});
    EXPECT_EQ(window.summaryText().last(), u"Prihod: cenovnik nema cena (kartica \"Cenovnik\")"_qs);
    // Adds a row for each service of the period that has no price; with no list at all that is
    // both of them, their prices left blank for the owner.
    QTest::mouseClick(button(tab(), u"Dodaj usluge bez cene"_qs), Qt::LeftButton);
    EXPECT_EQ(cells(*tab().prices()),
              (std::vector<QStringList>{{u"Pranje"_qs, QString(), QString()}, {u"Usisavanje"_qs, QString(), QString()}}));

    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);
    // The blank price of the first row stops the save before a file exists. That this is the only
    // message also shows that a missing price list is no problem on opening.
    EXPECT_EQ(m_dialogs.problems, QStringList{u"Cenovnik nije sacuvan: Cene, red 1: Cena: prazno"_qs});
    EXPECT_FALSE(QFile::exists(m_files.path(u"cenovnik.csv"_qs)));

    tab().prices()->item(0, 1)->setText(u"1000"_qs);
    tab().prices()->item(1, 1)->setText(u"500"_qs);
    tab().everyonesShare()->setText(u"40"_qs);
    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);
    // Still the one message from the refused save, so the second save raised none.
    EXPECT_EQ(m_dialogs.problems.size(), 1);

    const PriceListRead read = readPriceList(m_files.path(u"cenovnik.csv"_qs));
    ASSERT_EQ(read.problem, QString());
    ASSERT_EQ(read.list.prices.size(), 2u);
    EXPECT_EQ(read.list.prices[1].service, u"Usisavanje");
    // Prices are held in hundredths of a dinar and shares in hundredths of a percent: 500 is 50000
    // and 40 % is 4000.
    EXPECT_EQ(read.list.prices[1].price, 50000);
    EXPECT_EQ(read.list.everyonesShare, 4000);
    // Five Pranje at 1.000,00 and one Usisavanje at 500,00 make 5.500,00, held as 550000. Nothing
    // is reloaded by the test: saving alone reprices the report.
    EXPECT_EQ(window.revenue().total, 550000); // the report priced at once
    EXPECT_EQ(window.summaryText().last(), u"Prihod: 5.500,00 din"_qs);
}

TEST_F(PricedReport, AListWithTwoPricesFromOneDayIsNotSaved)
{
    open(Prices);
    const QByteArray before = [this] {
        QFile file(m_files.path(u"cenovnik.csv"_qs));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    tab().prices()->item(1, 2)->setText(QString()); // PRANJE now from always too
    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);
    // Service names are compared without regard to case, so Pranje and PRANJE are one service that
    // now has two prices without a date.
    EXPECT_EQ(m_dialogs.problems, QStringList{u"Cenovnik nije sacuvan: usluga \"PRANJE\" ima dve cene bez datuma"_qs});
    QFile file(m_files.path(u"cenovnik.csv"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(PricedReport, AnUnreadablePriceListIsToldAndPricesNothing)
{
    frmIzvestaj &window = open("Usluga;Cena;Od\r\nPranje;12a;\r\n");
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    // Rows of the file are counted with its heading as row 1, so the first price is row 2;
    // messages about the tab's own table count from its first row of prices.
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"Cenovnik %1, red 2: Cena: nije broj"_qs.arg(QDir::toNativeSeparators(m_files.path(u"cenovnik.csv"_qs)))))
        << qPrintable(m_dialogs.problems[0]);
    EXPECT_EQ(window.revenue().total, 0);
    // One bad row drops the whole list, and the tables fall back to their form without money: "Po
    // radniku" has two columns here against six with prices.
    EXPECT_EQ(tab().prices()->rowCount(), 0);
    EXPECT_EQ(window.table(u"Po radniku"_qs)->columnCount(), 2);
}

class PriceListOverwrite : public PricedReport, public testing::WithParamInterface<OverwriteCase>
{
};

// --cenovnik naming the data file, or any file that is not a price list:
// a save would have made it a price list of a few bytes.
TEST_P(PriceListOverwrite, SavesOnlyOverAPriceListOrANewFile)
{
    const QString path = m_files.path(GetParam().priceList);
    if (!GetParam().bytes.isEmpty())
        m_files.write(GetParam().priceList, GetParam().bytes);
    openWith(path);
    // Read after the window has opened, because openWith() writes blistana.txt, which is the price
    // list path in one of the cases.
    const QByteArray before = bytesOf(path);
    // Opening may already have complained about the list, as with the bad row; clearing leaves
    // only what the save says.
    m_dialogs.problems.clear();
    QTest::mouseClick(button(tab(), u"Dodaj red"_qs), Qt::LeftButton);
    // The new row is the last one, whatever rows the list brought with it.
    tab().prices()->item(tab().prices()->rowCount() - 1, 0)->setText(u"Pranje"_qs);
    tab().prices()->item(tab().prices()->rowCount() - 1, 1)->setText(u"1000"_qs);
    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);

    EXPECT_EQ(m_dialogs.problems.isEmpty(), GetParam().saved) << qPrintable(m_dialogs.problems.join(u'\n'));
    if (GetParam().saved) {
        EXPECT_EQ(readPriceList(path).problem, QString());
        // Five Pranje at 1.000,00; Usisavanje has no price here and adds nothing.
        EXPECT_EQ(m_window->revenue().total, 500000);
    } else {
        EXPECT_TRUE(m_dialogs.problems.value(0).contains(u"nije "_qs)) << qPrintable(m_dialogs.problems.value(0));
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_TRUE(tab().hasUnsavedChanges());
    }
}

// The lock and backup names are refused although the test writes no such files, while novi.csv,
// equally new, is accepted. A list with a bad row may be replaced, as its heading still marks it
// as a price list. The "empty" file holds one space because empty bytes would mean that it is not
// written at all.
INSTANTIATE_TEST_SUITE_P(
    Files, PriceListOverwrite,
    testing::Values(OverwriteCase{"the_data_file_read", u"blistana.txt"_qs, {}, false},
                    OverwriteCase{"another_data_file", u"kasa2.txt"_qs, dataFileBytes(SecondCounter), false},
                    OverwriteCase{"a_text_of_another_kind", u"beleske.csv"_qs, "Beleske o kasi\r\n", false},
                    OverwriteCase{"an_empty_file", u"prazan.csv"_qs, " ", false},
                    OverwriteCase{"the_lock_to_come", u"blistana.txt.lock"_qs, {}, false},
                    OverwriteCase{"a_backup_to_come", u"blistana.txt.bak3"_qs, {}, false},
                    OverwriteCase{"a_price_list_with_a_bad_row", u"los.csv"_qs, "Usluga;Cena;Od\r\nPranje;12a;\r\n", true},
                    OverwriteCase{"a_new_file", u"novi.csv"_qs, {}, true}),
    [](const testing::TestParamInfo<OverwriteCase> &info) { return std::string(info.param.name); });

// As Excel on a Serbian Windows saves it: Šaban's share of 50 %, and a
// service with č, š and ć that the period does not have.
TEST_F(PricedReport, ReadsAWindows1250ListSaysSoAndNamesWhatMatchesNothing)
{
    // The literals are split after \xE6 and \x8A because the letters that follow, e and a, are hex
    // digits and would be read as part of the escape.
    m_files.write(u"cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1000;\r\n\xC8i\x9A\xE6" "enje;800;\r\n\r\n"
                                                 "Radnik;Procenat\r\n;35\r\nMarko;50\r\n\x8A" "aban;50\r\n"));
    frmIzvestaj &window = openWith(m_files.path(u"cenovnik.csv"_qs));
    EXPECT_TRUE(m_dialogs.problems.isEmpty()) << qPrintable(m_dialogs.problems.join(u'\n'));
    EXPECT_TRUE(tab().fileLabel()->text().contains(u"procitan kao Windows-1250"_qs)) << qPrintable(tab().fileLabel()->text());
    // The nameless 35 % row is everyone's share and has a field of its own, so this table starts
    // with Marko and Šaban is at index 1.
    EXPECT_EQ(cells(*tab().shares())[1], (QStringList{u"Šaban"_qs, u"50"_qs}));
    EXPECT_EQ(window.revenue().perWorker[0].percent, 5000); // Marko's own
    // Pranje and Marko occur in the period and are left out; a worker is marked as such, a service
    // stands by its name alone.
    EXPECT_EQ(tab().unmatchedLabel()->text(),
              u"Iz cenovnika, a nema ih u periodu (proverite kako su napisani): Čišćenje, radnik Šaban"_qs);

    // Saving rewrites the file in UTF-8 whatever it was read as, and the label follows.
    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);
    EXPECT_TRUE(tab().fileLabel()->text().contains(u"procitan kao UTF-8"_qs)) << qPrintable(tab().fileLabel()->text());
    EXPECT_EQ(readPriceList(m_files.path(u"cenovnik.csv"_qs)).encoding, TextEncoding::Utf8);
}

TEST_F(PricedReport, WarnsOfNoNameWhenEveryOneMatches)
{
    open(Prices);
    // PRANJE in the list matches the period's Pranje despite the case, so it is not reported
    // either.
    EXPECT_TRUE(tab().unmatchedLabel()->text().isEmpty()) << qPrintable(tab().unmatchedLabel()->text());
}

class ClosingWithEdits : public PricedReport, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(ClosingWithEdits, AsksAndDoesAsTheOwnerSays)
{
    open(Prices);
    const QByteArray before = bytesOf(m_files.path(u"cenovnik.csv"_qs));
    tab().prices()->item(0, 1)->setText(u"1100"_qs);
    m_dialogs.unsavedAnswer = GetParam().answer;
    // QWidget::close() returns false when the window turns the close down, which is how the cancel
    // answer shows.
    EXPECT_EQ(m_window->close(), GetParam().closed);
    EXPECT_EQ(m_dialogs.askedAboutUnsaved, 1);
    EXPECT_EQ(bytesOf(m_files.path(u"cenovnik.csv"_qs)) != before, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingWithEdits,
    testing::Values(CloseCase{"save", ReportDialogs::Unsaved::Save, true, true},
                    CloseCase{"discard", ReportDialogs::Unsaved::Discard, true, false},
                    CloseCase{"cancel", ReportDialogs::Unsaved::Cancel, false, false}),
    [](const testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

TEST_F(PricedReport, ClosesWithoutAQuestionWhenNothingChangedOrAllIsSaved)
{
    open(Prices);
    tab().prices()->item(0, 1)->setText(u"1.000,00"_qs); // the same price again
    EXPECT_FALSE(tab().hasUnsavedChanges());
    tab().everyonesShare()->setText(u"45"_qs);
    // QLineEdit emits textEdited only for a user's typing, not for setText, so the signal is sent
    // by hand for the tab to notice the edit.
    emit tab().everyonesShare()->textEdited(u"45"_qs);
    EXPECT_TRUE(tab().hasUnsavedChanges());
    QTest::mouseClick(button(tab(), u"Sacuvaj cenovnik"_qs), Qt::LeftButton);
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(m_dialogs.askedAboutUnsaved, 0);
}

// "Sacuvaj obracun": a page a worker, Jovan's first; none without prices.
TEST_F(PricedReport, SavesThePaySheetAWorkerAPage)
{
    open(Prices);
    CounterFiles out;
    m_dialogs.pathToSave = out.path(u"obracun.pdf"_qs);
    QTest::mouseClick(m_window->button(u"Sacuvaj obracun"_qs), Qt::LeftButton);
    ASSERT_TRUE(m_dialogs.problems.isEmpty()) << qPrintable(m_dialogs.problems.join(u'\n'));
    ASSERT_TRUE(QFile::exists(m_dialogs.pathToSave));
    // Comes after the checks on the file, so under Wine the saving is still tested and only the
    // reading of the text is left out.
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one, which would otherwise count as a third page.
    const QStringList pages =
        QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(m_dialogs.pathToSave), u"-"_qs}))
            .split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Obracun: Jovan"_qs));
    EXPECT_TRUE(pages[0].simplified().contains(u"Zarada: 1.100,25 din"_qs)) << qPrintable(pages[0]);
    EXPECT_TRUE(pages[1].contains(u"Obracun: Marko"_qs));
    // Marko's only wash on the 2nd is the unpriced Usisavanje; the day still gets its line, with
    // no money on it.
    EXPECT_TRUE(pages[1].simplified().contains(u"02.12.2026. 1 1 0,00 din 0,00 din"_qs)) << qPrintable(pages[1]);
}

TEST_F(PricedReport, SavesNoPaySheetWithoutPrices)
{
    // The window without prices has to come first: cenovnik.csv stays in m_files once written, so
    // after open(Prices) an open({}) would find it again.
    open({});
    EXPECT_FALSE(m_window->button(u"Sacuvaj obracun"_qs)->isEnabled());
    open(Prices);
    EXPECT_TRUE(m_window->button(u"Sacuvaj obracun"_qs)->isEnabled());
}

// Two counters, each writing blistana.txt in a folder of its own.
TEST_F(PricedReport, ShowsRevenuePerCounterAndWorkerOfSeveralFiles)
{
    open(Prices);
    auto *tabs = m_window->findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    const int counterTab = tabs->indexOf(m_window->table(u"Po kasi i radniku"_qs));
    EXPECT_FALSE(tabs->isTabVisible(counterTab)); // of one file, "Po radniku" says it all

    // The files share one name, so the counters are told apart by their folders, and kasa1 and
    // kasa2 appear in the table's first column.
    ASSERT_TRUE(QDir(m_files.folder()).mkpath(u"kasa1"_qs));
    ASSERT_TRUE(QDir(m_files.folder()).mkpath(u"kasa2"_qs));
    frmIzvestaj::Options options{{m_files.write(u"kasa1/blistana.txt"_qs, EarlyDecember), m_files.write(u"kasa2/blistana.txt"_qs, SecondCounter)},
                                 &m_dialogs,
                                 [] { return Dec1; }};
    // Uses the list that open(Prices) wrote at the start of the test.
    options.priceList = m_files.path(u"cenovnik.csv"_qs);
    m_window = std::make_unique<frmIzvestaj>(options);
    m_window->show();
    m_window->load();
    m_window->chooseRange(Dec1, Dec5);
    // The earlier tab widget went with the window it belonged to, so it has to be looked up anew.
    tabs = m_window->findChild<QTabWidget *>();
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(m_window->table(u"Po kasi i radniku"_qs))));
    // Rows are grouped by counter. Petar's two washes fall on either side of the price change:
    // 1.000,00 + 1.200,50 = 2.200,50.
    EXPECT_EQ(cells(*m_window->table(u"Po kasi i radniku"_qs)),
              (std::vector<QStringList>{{u"kasa1"_qs, u"Marko"_qs, u"4"_qs, u"3.401,00 din"_qs, u"1"_qs},
                                        {u"kasa1"_qs, u"Jovan"_qs, u"2"_qs, u"2.200,50 din"_qs, u"0"_qs},
                                        {u"kasa2"_qs, u"Petar"_qs, u"2"_qs, u"2.200,50 din"_qs, u"0"_qs}}));
}

} // namespace
