/*
 * Drives the report window from data files to what the operator gets: tables, chart, summary
 * lines, notes, CSV and PDF. The fixture writes the files, opens the window with 3 December 2026
 * as today and lets FakeDialogs answer its questions. A test then picks a period, by a call or
 * through the controls, and compares the result with counts made by hand. PDFs are read back with
 * outside tools, and the tests that look for text in them skip under Wine. Saved files normally go
 * to a folder apart from the data files, so that folder can be checked for changes.
 */
#include "report/window/frmizvestaj.h"

#include "report/core/serbian/serbian.h"
#include "report/window/barchart.h"
#include "report/window/reportpdf.h"
#include "report/window/reportqttexts.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/report/support/fakedialogs.h"
#include "tests/report/support/tables.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/hosttool.h"
#include "tests/support/links.h"
#include "tests/support/printers.h"
#include "tests/support/wine.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct PresetCase
{
    const char *name;
    Period::Kind kind;
    QDate from;
    QDate to;
    std::uint64_t washes;
    qsizetype bars;
};

// The number of labels has two bounds because it depends on the font; the first label is exact, as
// naming starts at the first bar.
struct LabelCase
{
    const char *name;
    QSize size;
    Period::Kind period;
    QString first;
    int fewest;
    int most;
};

struct SortCase
{
    const char *name;
    const char *table;
    int column;
    Qt::SortOrder order;
    QString first; // the first row's cell in that column
};

struct RefusedSaveCase
{
    const char *name;
    const char *button;
    QString output; // in the data files' folder, which holds blistana.txt, read
    QString what;   // {file}: the file read
};

namespace {


// Takes the number between "Pages:" and the end of its line, 6 being the length of that word with
// its colon. Without such a line the result is 0, which fails the tests that ask for at least one
// page.
int pdfPages(const QString &path)
{
    const QString info = QString::fromUtf8(hostToolOutput(QStringLiteral(PDFINFO), {hostPath(path)}));
    const qsizetype at = info.indexOf(u"Pages:"_qs);
    return at < 0 ? 0 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// "-layout" keeps the words placed as on the page, and "-" sends the text to standard output
// instead of a file. Columns are therefore parted by runs of spaces, which a search for a whole
// sentence must collapse first.
QString pdfText(const QString &path)
{
    return QString::fromUtf8(hostToolOutput(QStringLiteral(PDFTOTEXT), {u"-layout"_qs, hostPath(path), u"-"_qs}));
}

class ReportWindow : public testing::Test
{
protected:
    // The window on the files, today being 3 December 2026, shown and loaded.
    frmIzvestaj &open(const QStringList &paths)
    {
        m_window = std::make_unique<frmIzvestaj>(frmIzvestaj::Options{paths, &m_dialogs, [] { return Dec3; }});
        m_window->show();
        m_window->load();
        return *m_window;
    }

    // Clicks "Sacuvaj PDF" or "Sacuvaj CSV", answering with a file of
    // another folder; returns its path.
    QString save(const QString &button, const QString &name)
    {
        // The answer has to be in place before the click, because the window asks for the path
        // while it handles the click. The path comes back even when nothing was written to it.
        m_dialogs.pathToSave = m_out.path(name);
        QTest::mouseClick(m_window->button(button), Qt::LeftButton);
        return m_dialogs.pathToSave;
    }

    // The window is declared last and so destroyed first, while the dialogs it points to still
    // exist. m_files holds what the report reads and m_out what it saves, which keeps the output
    // out of the folder snapshots.
    CounterFiles m_files;
    CounterFiles m_out;
    FakeDialogs m_dialogs;
    std::unique_ptr<frmIzvestaj> m_window;
};

TEST_F(ReportWindow, ShowsTodayAtFirst)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    EXPECT_EQ(window.summary().from, Dec3);
    EXPECT_EQ(window.summary().to, Dec3);
    // The 3rd is written as 12/3/2026 in one record and as 3.12.26. in the other, so a count of 2
    // needs both spellings read as the same day.
    EXPECT_EQ(window.summary().washes, 2u);
    EXPECT_TRUE(m_dialogs.problems.isEmpty());
}

TEST_F(ReportWindow, ShowsThePeriodsCountsInItsTablesAndChart)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec1, Dec5);

    EXPECT_EQ(window.summaryText().value(1), u"Pranja: 6    Automobila: 3    Nove kartice: 2    Kartica u fajlovima: 3"_qs);
    EXPECT_EQ(cells(*window.table(u"Po radniku"_qs)),
              (std::vector<QStringList>{{u"Marko"_qs, u"4"_qs}, {u"Jovan"_qs, u"2"_qs}}));
    EXPECT_EQ(cells(*window.table(u"Radnik i usluga"_qs)),
              (std::vector<QStringList>{{u"Marko"_qs, u"Pranje"_qs, u"3"_qs},
                                        {u"Jovan"_qs, u"Pranje"_qs, u"2"_qs},
                                        {u"Marko"_qs, u"Usisavanje"_qs, u"1"_qs}}));
    // 1 December 2026 is a Tuesday.
    EXPECT_EQ(cells(*window.table(u"Po danu u nedelji"_qs)),
              (std::vector<QStringList>{{u"Pon"_qs, u"0"_qs}, {u"Uto"_qs, u"2"_qs}, {u"Sre"_qs, u"1"_qs}, {u"Cet"_qs, u"2"_qs},
                                        {u"Pet"_qs, u"0"_qs}, {u"Sub"_qs, u"1"_qs}, {u"Ned"_qs, u"0"_qs}}));
    // Only the first row is compared: the other two cars have one wash each, so the count does not
    // settle their order.
    EXPECT_EQ(cells(*window.table(u"Najcesci automobili"_qs)).front(),
              (QStringList{u"BG001AA"_qs, u"Golf"_qs, u"A"_qs, u"4"_qs, u"05.12.2026."_qs}));
    // November has 30 days, so 31.11.2026. gives no date. Such a wash is left out of the counts
    // and listed here with its file, its plate and the date as written.
    EXPECT_EQ(cells(*window.table(u"Nepoznat datum"_qs)),
              (std::vector<QStringList>{{QDir::toNativeSeparators(m_files.path(u"blistana.txt"_qs)), u"BG002BB"_qs, u"31.11.2026."_qs}}));
    // The chart has one value for each day of the period: the 4th, without a wash, stands as 0,
    // and the 5th keeps its place after it.
    EXPECT_EQ(window.chart()->bars().washes, (QList<qreal>{2, 1, 2, 0, 1}));
    EXPECT_EQ(window.chart()->bars().title, u"Pranja po danu"_qs);
}

class ReportPresets : public ReportWindow, public testing::WithParamInterface<PresetCase>
{
};

TEST_P(ReportPresets, SetTheDatesAndCountAgain)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.choosePeriod(GetParam().kind);
    EXPECT_EQ(window.summary().from, GetParam().from);
    EXPECT_EQ(window.summary().to, GetParam().to);
    EXPECT_EQ(window.summary().washes, GetParam().washes);
    EXPECT_EQ(window.chart()->bars().washes.size(), GetParam().bars);
}

// Today is Thursday, 3 December 2026. The week starts on Monday, 30 November, and takes in that
// day's wash, which makes 7; the month leaves it out and has 6. The year counts the same 7 but is
// drawn by months, hence 12 bars.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportPresets,
    testing::Values(PresetCase{"week", Period::Kind::ThisWeek, QDate(2026, 11, 30), QDate(2026, 12, 6), 7, 7},
                    PresetCase{"month", Period::Kind::ThisMonth, Dec1, QDate(2026, 12, 31), 6, 31},
                    PresetCase{"last_month", Period::Kind::LastMonth, QDate(2026, 11, 1), QDate(2026, 11, 30), 1, 30},
                    PresetCase{"year_by_month", Period::Kind::ThisYear, QDate(2026, 1, 1), QDate(2026, 12, 31), 7, 12}),
    [](const testing::TestParamInfo<PresetCase> &info) { return std::string(info.param.name); });

class ReportSorting : public ReportWindow, public testing::WithParamInterface<SortCase>
{
};

// Twenty-five cars washed from once to 25 times, the n-th car last on the n-th.
TEST_P(ReportSorting, SortsByTheValueNotItsText)
{
    // Car 1 is BG101AA with one wash on 1 January, and car 25 is BG125AA with 25 washes on 25
    // January. Plate, count and last date rise together, so an expected cell points to one car
    // whichever column is sorted.
    std::vector<Zapis> records;
    for (int car = 1; car <= 25; ++car) {
        const QByteArray plate = "BG" + QByteArray::number(100 + car) + "AA";
        records.push_back(card(plate.constData(), "A", "Golf"));
        const QByteArray day = QByteArray::number(car) + ".1.2026.";
        // wash() takes just the plate, group and model from the record it is given, so the last
        // record will do, whether it is the card or the previous wash of the same car.
        for (int w = 0; w < car; ++w)
            records.push_back(wash(records.back(), "Marko", "Pranje", day.constData()));
    }
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, records)});
    window.choosePeriod(Period::Kind::ThisYear);
    window.chooseRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
    QTableWidget &table = *window.table(QString::fromLatin1(GetParam().table));
    table.sortByColumn(GetParam().column, GetParam().order);
    EXPECT_EQ(table.item(0, GetParam().column)->text(), GetParam().first);
}

// The car table holds the twenty most washed cars, so the smallest count in it is 6, that of
// BG106AA, and sorting reorders those rows without bringing in others. Sorted as text, 10 would
// come before 6, 9 would top the descending order and the weekdays would start at Cet. The busiest
// weekday is Sunday: the 4th, 11th, 18th and 25th give 4 + 11 + 18 + 25 = 58.
INSTANTIATE_TEST_SUITE_P(
    Columns, ReportSorting,
    testing::Values(SortCase{"fewest_washes_first", "Najcesci automobili", 3, Qt::AscendingOrder, u"6"_qs},
                    SortCase{"most_washes_first", "Najcesci automobili", 3, Qt::DescendingOrder, u"25"_qs},
                    SortCase{"earliest_last_wash", "Najcesci automobili", 4, Qt::AscendingOrder, u"06.01.2026."_qs},
                    SortCase{"plate", "Najcesci automobili", 0, Qt::AscendingOrder, u"BG106AA"_qs},
                    SortCase{"busiest_day", "Po danu", 1, Qt::DescendingOrder, u"25"_qs},
                    SortCase{"latest_day", "Po danu", 0, Qt::DescendingOrder, u"25.01.2026."_qs},
                    SortCase{"weekdays_in_the_weeks_order", "Po danu u nedelji", 0, Qt::AscendingOrder, u"Pon"_qs},
                    SortCase{"weekdays_backwards", "Po danu u nedelji", 0, Qt::DescendingOrder, u"Ned"_qs},
                    SortCase{"busiest_weekday", "Po danu u nedelji", 1, Qt::DescendingOrder, u"58"_qs}),
    [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(ReportWindow, TakesThePeriodFromItsControls)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    auto *period = window.findChild<QComboBox *>();
    // The first field found is the start of the period and the second its end; the tests below
    // rely on that order too.
    const QList<QDateEdit *> dates = window.findChildren<QDateEdit *>();
    ASSERT_TRUE(period);
    ASSERT_EQ(dates.size(), 2);

    period->setCurrentIndex(period->findText(u"Ovaj mesec"_qs));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it in the operator's place.
    emit period->activated(period->currentIndex());
    EXPECT_EQ(dates[0]->date(), Dec1);
    EXPECT_EQ(dates[1]->date(), QDate(2026, 12, 31));
    EXPECT_EQ(window.summary().washes, 6u);

    dates[1]->setDate(Dec1); // as the operator picks a day
    // A date changed by hand turns the preset into a free range. The start stays on the 1st, so
    // only that day's 2 washes are left.
    EXPECT_EQ(period->currentText(), u"Od - do"_qs);
    EXPECT_EQ(window.summary().to, Dec1);
    EXPECT_EQ(window.summary().washes, 2u);
}

TEST_F(ReportWindow, TakesThePeriodsOfItsWidestDates)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    const QList<QDateEdit *> dates = window.findChildren<QDateEdit *>();
    ASSERT_EQ(dates.size(), 2);
    dates[1]->setDate(QDate(9999, 12, 31));
    dates[0]->setDate(QDate(100, 1, 1));
    EXPECT_EQ(window.summary().from, QDate(100, 1, 1));
    EXPECT_EQ(window.summary().to, QDate(9999, 12, 31));
    EXPECT_EQ(window.summary().washes, 7u);
    // The period spans some 3.6 million days, so the counts by day hold only the days that have
    // washes: 30 November and 1, 2, 3 and 5 December. The table has a row for each of these and
    // none for the rest.
    EXPECT_EQ(window.summary().perDay.size(), 5u);
    EXPECT_EQ(window.table(u"Po danu"_qs)->rowCount(), 5);
    // A period of 9900 years is drawn by years, where five days are drawn by days and one year by
    // months.
    EXPECT_EQ(window.chart()->bars().title, u"Pranja po godini"_qs);
}

// A script's period from before the year 100, which no date field takes.
TEST_F(ReportWindow, KeepsAPeriodFromBeforeTheYear100)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, std::vector<Zapis>{Golf, wash(Golf, "Marko", "Pranje", "1.1.0050."),
                                                                                     wash(Golf, "Marko", "Pranje", "1.12.2026.")})});
    window.chooseRange(QDate(1, 1, 1), Dec5);
    // The summary must give the start as it was asked for, not as a date field could hold it.
    // Counting from there takes in both washes, the one of the year 50 and the one of 2026.
    EXPECT_EQ(window.summary().from, QDate(1, 1, 1));
    EXPECT_EQ(window.summary().washes, 2u);
    EXPECT_EQ(window.summaryText().value(0), u"Period: 01.01.0001. - 05.12.2026."_qs);
}

TEST_F(ReportWindow, ComparesThePeriodWithTheOneBeforeAndTheYearBefore)
{
    std::vector<Zapis> records = EarlyDecember;
    // The one wash of December 2025, so the comparison with the year before has something to
    // count.
    records.push_back(wash(Golf, "Marko", "Pranje", "2.12.2025."));
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, records)});
    window.chooseRange(Dec1, Dec5);
    // The period before is as long as the chosen one and ends on the day before it: five days, 26
    // to 30 November, with one wash. Going from 1 wash to 6 is a rise of 5, or 500 %.
    const QStringList lines{u"Prethodni period (26.11.2026. - 30.11.2026.): 1 pranje (+500,0 %)"_qs,
                            u"Isti period pre godinu dana (01.12.2025. - 05.12.2025.): 1 pranje (+500,0 %)"_qs};
    for (const QString &line : lines)
        EXPECT_TRUE(window.summaryText().contains(line)) << qPrintable(window.summaryText().join(u'\n'));
    // The skip stands after the checks of the window, so those still run under Wine and only the
    // reading of the PDF is left out.
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    // simplified() turns the padding and line breaks of the page layout into single spaces;
    // without it a line of the summary could not be found as one text.
    const QString pdf = pdfText(save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs)).simplified();
    for (const QString &line : lines)
        EXPECT_TRUE(pdf.contains(line)) << qPrintable(pdf);
}

TEST_F(ReportWindow, SaysWhenTheFileIsMissingAndShowsNoCounts)
{
    frmIzvestaj &window = open({m_files.path(u"blistana.txt"_qs)});
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"Fajl %1 ne postoji."_qs.arg(QDir::toNativeSeparators(m_files.path(u"blistana.txt"_qs)))))
        << qPrintable(m_dialogs.problems[0]);
    // A missing file must not look like a period without washes, so the table has no rows at all
    // and both save buttons are off.
    EXPECT_EQ(window.table(u"Po danu"_qs)->rowCount(), 0);
    EXPECT_FALSE(window.button(u"Sacuvaj PDF"_qs)->isEnabled());
    EXPECT_FALSE(window.button(u"Sacuvaj CSV"_qs)->isEnabled());
}

// The texts of the window's labels, one after another.
QString labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(u'\n');
}

// A dialog is gone once answered: the window and its PDF keep saying which
// counter's washes are missing from the totals, or lack a last record.
TEST_F(ReportWindow, KeepsNamingTheFilesLeftOutOrReadInPart)
{
    const QString missing = m_files.path(u"nema/blistana.txt"_qs);
    // The file ends in a record that breaks off after two lines, so it is read in part.
    const QString torn = m_files.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\nA\r\n");
    frmIzvestaj &window = open({m_files.write(u"kasa1.txt"_qs, EarlyDecember), missing, torn});
    window.chooseRange(Dec1, Dec5);
    // The missing file and the torn one are told in a single message, hence one problem for two
    // notes.
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    const QStringList notes{u"Nije u izvestaju: Fajl %1 ne postoji."_qs.arg(QDir::toNativeSeparators(missing)),
                            u"Procitan delimicno: fajl %1, poslednji zapis je nepotpun."_qs.arg(QDir::toNativeSeparators(torn))};
    EXPECT_EQ(window.fileNotes(), notes);

    // Adding a good file must leave both notes as they were and in the same order, without telling
    // the operator about them again.
    m_dialogs.filesToAdd = {m_files.write(u"kasa3.txt"_qs, SecondCounter)};
    QTest::mouseClick(window.button(u"Dodaj fajl"_qs), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.problems.size(), 1); // told once
    EXPECT_EQ(window.fileNotes(), notes);
    for (const QString &note : notes)
        EXPECT_TRUE(labelTexts(window).contains(note)) << qPrintable(labelTexts(window));

    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    const QString pdf = pdfText(save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs));
    for (const QString &note : notes)
        EXPECT_TRUE(pdf.simplified().contains(note)) << qPrintable(pdf);
}

TEST_F(ReportWindow, AddsACounterAndShowsEachFilesShare)
{
    frmIzvestaj &window = open({m_files.write(u"kasa1.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec1, Dec5);
    m_dialogs.filesToAdd = {m_files.write(u"kasa2.txt"_qs, SecondCounter)};
    QTest::mouseClick(window.button(u"Dodaj fajl"_qs), Qt::LeftButton);

    // The chosen range stays in force when a file is added. Both washes of the second counter, on
    // the 2nd and the 4th, fall in it, so the total is 6 + 2 = 8 and the shares are 6/8 and 2/8.
    EXPECT_EQ(window.summary().washes, 8u);
    EXPECT_EQ(cells(*window.table(u"Po fajlu"_qs)),
              (std::vector<QStringList>{{QDir::toNativeSeparators(m_files.path(u"kasa1.txt"_qs)), u"6"_qs, u"75,0 %"_qs},
                                        {QDir::toNativeSeparators(m_files.path(u"kasa2.txt"_qs)), u"2"_qs, u"25,0 %"_qs}}));
}

TEST_F(ReportWindow, SavesThePeriodsWashesAsCsv)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec5, Dec5);
    const QString saved = save(u"Sacuvaj CSV"_qs, u"izvestaj.csv"_qs);

    QFile csv(saved);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The literal is split after the byte order mark because D and a are hexadecimal digits:
    // written together, they would be read as part of the last escape. The row also shows the date
    // rewritten from 5.12.2026. to year, month and day, with the other columns as in the data
    // file.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                                        "2026-12-05;BG001AA;A;Golf;Marko;Pranje\r\n"));
    EXPECT_TRUE(m_dialogs.problems.isEmpty());
}

TEST_F(ReportWindow, AsksBeforeReplacingAFileAndKeepsItWhenTold)
{
    open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    const QString path = m_out.write(u"izvestaj.csv"_qs, QByteArray("staro"));
    m_dialogs.replaceAnswer = false;
    save(u"Sacuvaj CSV"_qs, u"izvestaj.csv"_qs);
    // The window itself has to ask about the existing file, as the fake save dialog merely returns
    // a path. The question carries the path that was chosen.
    EXPECT_EQ(m_dialogs.askedToReplace, QStringList{path});
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "staro");
    // Windows replaces no file that is open (it says the CSV was not saved, as when a spreadsheet holds it).
    kept.close();

    m_dialogs.replaceAnswer = true;
    save(u"Sacuvaj CSV"_qs, u"izvestaj.csv"_qs);
    EXPECT_TRUE(m_dialogs.problems.isEmpty()) << qPrintable(m_dialogs.problems.join(u'\n'));
    QFile replaced(path);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.readAll().startsWith("\xEF\xBB\xBF" "Datum;"));
}

TEST_F(ReportWindow, SaysWhenTheCsvCannotBeSaved)
{
    open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    // The folder nema does not exist, so the file cannot be created, and the failure must reach
    // the operator as one message.
    save(u"Sacuvaj CSV"_qs, u"nema/izvestaj.csv"_qs);
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"CSV nije sacuvan"_qs));
}

TEST_F(ReportWindow, SavesAPdfWithThePeriodTheTablesAndTheChart)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec1, Dec5);
    const QString saved = save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);

    EXPECT_TRUE(m_dialogs.problems.isEmpty());
    EXPECT_GE(pdfPages(saved), 1);
    const QString text = pdfText(saved);
    // The date that could not be read is among the words too, as the printed report lists the
    // washes it left out of its counts.
    for (const QString &words : {u"Period: 01.12.2026. - 05.12.2026."_qs, u"Pranja po danu"_qs, u"Po radniku"_qs,
                                 u"Radnik i usluga"_qs, u"Najcesci automobili"_qs, u"BG001AA"_qs, u"Usisavanje"_qs,
                                 u"31.11.2026."_qs})
        EXPECT_TRUE(text.contains(words)) << qPrintable(words);
}

TEST_F(ReportWindow, ContinuesLongTablesOnMorePages)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    std::vector<Zapis> records{Golf};
    // The temporary byte array lives until the end of the whole statement, so the pointer stays
    // good while wash() copies the name into a QString.
    for (int worker = 1; worker <= 300; ++worker)
        records.push_back(wash(Golf, QByteArray("Radnik" + QByteArray::number(worker)).constData(), "Pranje", "1.12.2026."));
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, records)});
    window.chooseRange(Dec1, Dec1);
    const QString saved = save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);

    // Two tables of 300 rows, some 60 rows to a page.
    EXPECT_GE(pdfPages(saved), 10);
    const QString text = pdfText(saved);
    // A name is expected twice, once in the table by worker and once in the table by worker and
    // service. The word boundaries keep Radnik1 from being found in Radnik10 or Radnik100 as well.
    for (int worker = 1; worker <= 300; ++worker)
        EXPECT_EQ(text.count(QRegularExpression(u"\\bRadnik%1\\b"_qs.arg(worker))), 2) << worker;
    // A table continued on a page starts it with its header again.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // pdftotext ends each page with a form feed, so the split gives one text a page and an empty
    // part after the last one, which is skipped.
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(u"Pranja"_qs)) << "page " << page + 1;
}

TEST_F(ReportWindow, ChangesNothingInTheDataFilesFolder)
{
    const QString path = m_files.write(u"blistana.txt"_qs, EarlyDecember);
    // A file with a torn last record is read along with the whole one, so the test also covers
    // that nothing is mended on disk.
    m_files.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\n");
    // Taken before the window opens, so a file made or changed while reading would show in the
    // comparison.
    const auto before = snapshot(m_files.folder());
    frmIzvestaj &window = open({path, m_files.path(u"kraj.txt"_qs)});
    window.choosePeriod(Period::Kind::ThisYear);
    save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);
    // The window is destroyed before the comparison, so whatever it does on closing is covered as
    // well.
    m_window.reset();
    EXPECT_EQ(snapshot(m_files.folder()), before);
}

// A wash on every day of December 2026.
std::vector<Zapis> everyDayOfDecember()
{
    std::vector<Zapis> records{Golf};
    for (int day = 1; day <= 31; ++day)
        records.push_back(wash(Golf, "Marko", "Pranje", QByteArray(QByteArray::number(day) + ".12.2026.").constData()));
    return records;
}

// Gives the labels for the chart's present size, so after a resize the pending events must be
// processed before it is called.
QStringList chartLabels(const BarChart &chart)
{
    QStringList labels;
    for (const BarChartLayout::Label &label : chart.chartLayout().labels)
        labels.append(label.text);
    return labels;
}

TEST_F(ReportWindow, PrintsTheDayLabelsOfAMonthThinnedToThePage)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, everyDayOfDecember())});
    window.choosePeriod(Period::Kind::ThisMonth);
    const QString text = pdfText(save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs));

    // Day labels alone, not the dates of the tables.
    QStringList labels;
    // A day label is one or two digits followed by .12. and no further digit. That leaves out
    // 01.12.2026., where a year follows, and the look behind keeps a match from starting inside a
    // longer number or date.
    for (const QRegularExpressionMatch &match : QRegularExpression(u"(?<![\\d.])(\\d{1,2})\\.12\\.(?!\\d)"_qs).globalMatch(text))
        labels.append(match.captured(0));
    // Five is what a label on every seventh day gives: 1, 8, 15, 22 and 29 December.
    ASSERT_GE(labels.size(), 5) << qPrintable(text);
    EXPECT_EQ(labels.first(), u"1.12."_qs);
    // Evenly spaced from the first: every day, or every second, fifth or seventh.
    const int step = labels[1].section(u'.', 0, 0).toInt() - 1;
    // The step comes from the second label: 6.12. makes it 5, and the next ones must then be
    // 11.12., 16.12. and so on.
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], u"%1.12."_qs.arg(1 + i * step));
    // What stands before the first table is the summary and the chart. An ellipsis there, upright
    // or level, would mean that a label was cut short.
    const QString chart = text.section(u"Po radniku"_qs, 0, 0);
    EXPECT_FALSE(chart.contains(u'\u22EE') || chart.contains(u'\u2026')) << qPrintable(chart);
}

// A script's PDF has no window on screen: the chart is laid out and labelled
// for the page all the same.
TEST_F(ReportWindow, PrintsTheDayLabelsWithoutAWindowOnScreen)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    // Built here and not by open(), which would show the window.
    frmIzvestaj window({{m_files.write(u"blistana.txt"_qs, everyDayOfDecember())}, &m_dialogs, [] { return Dec3; }});
    window.load();
    window.choosePeriod(Period::Kind::ThisMonth);
    auto *chart = window.findChild<BarChart *>();
    ASSERT_TRUE(chart);
    const QString path = m_out.path(u"skripta.pdf"_qs);
    // No tables are passed, and the dates in the summary carry a year, so the day labels found
    // below can only come from the chart.
    ASSERT_TRUE(writeReportPdf(path, window.summaryText(), *chart, {}));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(u"1.12."_qs)) << qPrintable(text);
    EXPECT_GE(text.count(QRegularExpression(u"(?<![\\d.])\\d{1,2}\\.12\\.(?!\\d)"_qs)), 5) << qPrintable(text);
}

class ChartLabelsAt : public ReportWindow, public testing::WithParamInterface<LabelCase>
{
};

TEST_P(ChartLabelsAt, NameAsManyBarsAsFitAndNoneCutShort)
{
    if (underWine())
        GTEST_SKIP() << WineOffscreenHasNoFonts;
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, everyDayOfDecember())});
    window.resize(GetParam().size);
    window.choosePeriod(GetParam().period);
    // A resize reaches the chart through the event loop, so without this the labels could be read
    // for the old size.
    QCoreApplication::processEvents();
    const QStringList labels = chartLabels(*window.chart());
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first(), GetParam().first);
    EXPECT_GE(labels.size(), GetParam().fewest) << qPrintable(labels.join(u' '));
    EXPECT_LE(labels.size(), GetParam().most) << qPrintable(labels.join(u' '));
}

// At 800 pixels the 31 days get between 5 labels, one in seven, and 16, one in two. At 1600 each
// day must have its own. The twelve months may all fit at 800, but a wide font may leave as few as
// four.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ChartLabelsAt,
    testing::Values(LabelCase{"month_at_800", {800, 600}, Period::Kind::ThisMonth, u"1.12."_qs, 5, 16},
                    LabelCase{"month_at_1600", {1600, 1200}, Period::Kind::ThisMonth, u"1.12."_qs, 31, 31},
                    LabelCase{"year_at_800", {800, 600}, Period::Kind::ThisYear, u"1.2026."_qs, 4, 12}),
    [](const testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

TEST_F(ReportWindow, NamesTheBarsAgainWhenResized)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, everyDayOfDecember())});
    window.choosePeriod(Period::Kind::ThisMonth);
    // The wide size has room for a label on each day; the narrow one below allows at most every
    // second day, which is 16 labels. The chart has to thin them out again with no new period
    // chosen.
    window.resize(2800, 1200);
    QCoreApplication::processEvents();
    EXPECT_EQ(chartLabels(*window.chart()).size(), 31);
    window.resize(800, 600);
    QCoreApplication::processEvents();
    const QStringList narrow = chartLabels(*window.chart());
    EXPECT_LE(narrow.size(), 16) << qPrintable(narrow.join(u' '));
    EXPECT_EQ(narrow.value(0), u"1.12."_qs);
}

TEST_F(ReportWindow, CutsALongTextShortAndShowsItWholeOnHover)
{
    const QString model(100000, u'M');
    // A model name of 100000 letters is far wider than any window, so the column has to stop
    // growing at some width.
    Zapis car = Golf;
    car.Model = model;
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, std::vector<Zapis>{car, wash(car, "Marko", "Pranje", "3.12.2026.")})});
    window.resize(800, 600);
    QCoreApplication::processEvents();
    QTableWidget &cars = *window.table(u"Najcesci automobili"_qs);
    ASSERT_EQ(cars.rowCount(), 1);
    // The cell is cut on screen only; the tooltip must still carry the full name.
    EXPECT_EQ(cars.item(0, 1)->toolTip(), model);
    // The count and the last wash stay in view.
    const int washes = 3;
    // The right edge of the last column is its position plus its width. It may pass the visible
    // part by at most 200 pixels, and the model column may take no more than 400.
    EXPECT_LE(cars.columnViewportPosition(washes + 1) + cars.columnWidth(washes + 1), cars.viewport()->width() + 200);
    EXPECT_LE(cars.columnWidth(1), 400);
}

TEST_F(ReportWindow, HasItsCalendarInSerbianLatinUnderACyrillicSystem)
{
    // A default-made QLocale is the current default. It is put back at the end, since setDefault()
    // acts on the whole process and would reach the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia));
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    // The calendars are made when first popped up, the system's locale still Cyrillic.
    for (QDateEdit *date : window.findChildren<QDateEdit *>()) {
        EXPECT_EQ(date->locale(), serbianLocale());
        // The calendar is a widget of its own, so having the right locale on the field does not
        // settle it; both are compared.
        EXPECT_EQ(date->calendarWidget()->locale(), serbianLocale());
        EXPECT_EQ(date->calendarWidget()->locale().monthName(12), u"decembar"_qs);
        EXPECT_EQ(date->calendarWidget()->firstDayOfWeek(), Qt::Monday);
    }
    QLocale::setDefault(before);
}

// The calendar is made at its first popup, under the system's locale.
TEST_F(ReportWindow, StartsTheCalendarsWeekOnMondayUnderAnyLocale)
{
    const QLocale before;
    // In the United States the week starts on Sunday and December has its English name, so Monday
    // and decembar can only come from the window's own settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    for (QDateEdit *date : window.findChildren<QDateEdit *>()) {
        QTest::keyClick(date, Qt::Key_F4); // pops the calendar up
        ASSERT_TRUE(date->calendarWidget());
        EXPECT_EQ(date->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(date->calendarWidget()->locale().monthName(12), u"decembar"_qs);
        // Hides the popup that holds the calendar, so the next field can open its own.
        date->calendarWidget()->window()->hide();
    }
    QLocale::setDefault(before);
}

// The field makes its calendar at the first key, and still takes the keys.
TEST_F(ReportWindow, TakesTheKeysOfTheDateField)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    // value(0) gives null when no field is found, which the next line catches.
    QDateEdit *from = window.findChildren<QDateEdit *>().value(0);
    ASSERT_TRUE(from);
    QTest::keyClick(from, Qt::Key_Home); // the day
    // The field starts on the 3rd, today, and two steps down on the day bring it to the 1st. Both
    // presses must count, also the one during which the calendar is made.
    QTest::keyClick(from, Qt::Key_Down);
    QTest::keyClick(from, Qt::Key_Down);
    EXPECT_EQ(from->date(), Dec1);
    EXPECT_EQ(window.summary().from, Dec1);
    EXPECT_EQ(window.summary().washes, 5u); // the 1st to the 3rd
}

TEST(ReportQtTexts, NameTheDateFieldsMenuInSerbian)
{
    useSerbianReportQtTexts();
    // The context and the English text have to match Qt's own source texts to the letter,
    // ampersand included, as the translation is looked up by them.
    EXPECT_EQ(QCoreApplication::translate("QAbstractSpinBox", "&Select All"), u"&Izaberi sve"_qs);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), u"&Kopiraj"_qs);
}

TEST(ReportFileDialog, IsQtsOwnAndSpeaksSerbianLatin)
{
    useSerbianReportQtTexts();
    const auto dialog = reportFileDialog(nullptr, u"Dodaj fajl"_qs, QDir::tempPath(), u"Svi fajlovi (*)"_qs);
    // A native dialog would take its texts from the system, and the labels checked below would not
    // be its own.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->locale(), serbianLocale());
    EXPECT_EQ(dialog->labelText(QFileDialog::LookIn), u"Trazi u:"_qs);
    EXPECT_EQ(dialog->labelText(QFileDialog::FileName), u"&Ime fajla:"_qs);
    EXPECT_EQ(dialog->labelText(QFileDialog::FileType), u"Vrsta fajlova:"_qs);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), u"&Otvori"_qs);
    EXPECT_EQ(dialog->labelText(QFileDialog::Reject), u"Otkazi"_qs);
    // The column headers belong to the file model inside the dialog, so they are read from there
    // and not from a widget.
    const auto *files = dialog->findChild<QFileSystemModel *>();
    ASSERT_TRUE(files);
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers.append(files->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, (QStringList{u"Ime"_qs, u"Velicina"_qs, u"Vrsta"_qs, u"Izmenjen"_qs}));
    // The type is made from the suffix; the test creates no file kasa1.txt.
    EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(u"kasa1.txt"_qs)), u"Fajl TXT"_qs);
}
TEST_F(ReportWindow, SaysAFileAddedAgainIsAlreadyThereAndCountsItOnce)
{
    const QString path = m_files.write(u"blistana.txt"_qs, EarlyDecember);
    // The folder has to exist for the path a/../blistana.txt to lead back to the file.
    ASSERT_TRUE(QDir(m_files.folder()).mkdir(u"a"_qs));
    // A link that cannot be made is accepted under Wine only; elsewhere the test fails instead of
    // skipping.
    if (!symbolicLink(path, m_files.path(u"link.txt"_qs))) {
        ASSERT_TRUE(underWine());
        GTEST_SKIP() << WineMakesNoSymbolicLinks;
    }
    frmIzvestaj &window = open({path});
    window.chooseRange(Dec1, Dec5);
    m_dialogs.filesToAdd = {m_files.path(u"a/../blistana.txt"_qs), m_files.path(u"link.txt"_qs)};
    QTest::mouseClick(window.button(u"Dodaj fajl"_qs), Qt::LeftButton);

    ASSERT_EQ(m_dialogs.problems.size(), 1);
    // Both files are refused in one message, each by the name it was given, while %2 is the name
    // already loaded and stands in both lines. The arg() with three texts fills them in one pass,
    // so a percent sign inside a path is not taken for a marker.
    EXPECT_EQ(m_dialogs.problems[0], u"Fajl %1 je vec u izvestaju, kao %2.\nFajl %3 je vec u izvestaju, kao %2."_qs.arg(
                                         m_files.path(u"a/../blistana.txt"_qs), path, m_files.path(u"link.txt"_qs)));
    EXPECT_EQ(window.summary().washes, 6u);
    EXPECT_EQ(window.table(u"Po fajlu"_qs)->rowCount(), 1);
}

class RefusedSave : public ReportWindow, public testing::WithParamInterface<RefusedSaveCase>
{
};

TEST_P(RefusedSave, SaysWhyAndWritesNothing)
{
    const QString path = m_files.write(u"blistana.txt"_qs, EarlyDecember);
    frmIzvestaj::Options options{{path}, &m_dialogs, [] { return Dec3; }};
    // The price list is part of the options, so it must be set before the window is made; this is
    // why the test does not use open().
    options.priceList = m_files.write(u"cenovnik.csv"_qs, QByteArray("Usluga;Cena;Od\r\nPranje;1000;\r\n"));
    m_window = std::make_unique<frmIzvestaj>(options);
    m_window->show();
    m_window->load();
    frmIzvestaj &window = *m_window;
    window.chooseRange(Dec1, Dec5);
    // Taken after both files are written and the window is loaded, so the comparison below is
    // about the save alone.
    const auto before = snapshot(m_files.folder());
    m_dialogs.pathToSave = m_files.path(GetParam().output);
    QTest::mouseClick(window.button(QString::fromLatin1(GetParam().button)), Qt::LeftButton);

    ASSERT_EQ(m_dialogs.problems.size(), 1);
    // The reason names the data file where the row has {file}, so the operator learns which file
    // the refused name belongs to.
    EXPECT_TRUE(m_dialogs.problems[0].contains(u" nije upisan: to je "_qs + QString(GetParam().what).replace(u"{file}"_qs, QDir::toNativeSeparators(path))))
        << qPrintable(m_dialogs.problems[0]);
    EXPECT_EQ(snapshot(m_files.folder()), before);
    EXPECT_TRUE(m_dialogs.askedToReplace.isEmpty()); // refused before any question
}

// The leading ./ spells the same file in another way, so comparing names as text would not be
// enough. The journal, lock and backup names are refused although the test creates no such files,
// and a dot stands for the data folder itself.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedSave,
    testing::Values(RefusedSaveCase{"csv_over_the_file_read", "Sacuvaj CSV", u"./blistana.txt"_qs, u"fajl koji izvestaj cita"_qs},
                    RefusedSaveCase{"pdf_over_the_file_read", "Sacuvaj PDF", u"blistana.txt"_qs, u"fajl koji izvestaj cita"_qs},
                    RefusedSaveCase{"csv_over_its_journal", "Sacuvaj CSV", u"blistana.txt.journal"_qs, u"dnevnik fajla {file}"_qs},
                    RefusedSaveCase{"pdf_over_its_lock", "Sacuvaj PDF", u"blistana.txt.lock"_qs, u"zakljucavanje fajla {file}"_qs},
                    RefusedSaveCase{"pdf_over_its_backup", "Sacuvaj PDF", u"blistana.txt.bak"_qs,
                                    u"rezervna kopija fajla {file}"_qs},
                    RefusedSaveCase{"csv_over_the_price_list", "Sacuvaj CSV", u"cenovnik.csv"_qs, u"cenovnik izvestaja"_qs},
                    RefusedSaveCase{"pdf_over_the_price_list", "Sacuvaj PDF", u"./cenovnik.csv"_qs, u"cenovnik izvestaja"_qs},
                    RefusedSaveCase{"csv_into_a_folder", "Sacuvaj CSV", u"."_qs, u"fascikla"_qs}),
    [](const testing::TestParamInfo<RefusedSaveCase> &info) { return std::string(info.param.name); });

} // namespace
