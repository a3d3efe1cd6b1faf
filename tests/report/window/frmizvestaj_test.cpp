#include "report/window/frmizvestaj.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/fakedialogs.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/printers.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QProcess>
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

struct SortCase
{
    const char *name;
    const char *table;
    int column;
    Qt::SortOrder order;
    QString first; // the first row's cell in that column
};

namespace {

const QDate Dec1(2026, 12, 1);
const QDate Dec3(2026, 12, 3);
const QDate Dec5(2026, 12, 5);

QString runTool(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    const QString info = runTool(PDFINFO, {path});
    const qsizetype at = info.indexOf(u"Pages:"_qs);
    return at < 0 ? 0 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

QString pdfText(const QString &path)
{
    return runTool(PDFTOTEXT, {u"-layout"_qs, path, u"-"_qs});
}

// A table's cells as the window shows them, row by row.
std::vector<QStringList> cells(const QTableWidget &table)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column)
            texts.append(table.item(row, column)->text());
        rows.push_back(texts);
    }
    return rows;
}

QList<qreal> bars(const QChart &chart)
{
    const auto *series = qobject_cast<QBarSeries *>(chart.series().value(0));
    QList<qreal> values;
    if (series && !series->barSets().isEmpty())
        for (int i = 0; i < series->barSets()[0]->count(); ++i)
            values.append(series->barSets()[0]->at(i));
    return values;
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
        m_dialogs.pathToSave = m_out.path(name);
        QTest::mouseClick(m_window->button(button), Qt::LeftButton);
        return m_dialogs.pathToSave;
    }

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
    EXPECT_EQ(cells(*window.table(u"Najcesci automobili"_qs)).front(),
              (QStringList{u"BG001AA"_qs, u"Golf"_qs, u"A"_qs, u"4"_qs, u"05.12.2026."_qs}));
    EXPECT_EQ(cells(*window.table(u"Nepoznat datum"_qs)),
              (std::vector<QStringList>{{u"blistana.txt"_qs, u"BG002BB"_qs, u"31.11.2026."_qs}}));
    EXPECT_EQ(bars(*window.chart()), (QList<qreal>{2, 1, 2, 0, 1}));
    EXPECT_EQ(window.chart()->title(), u"Pranja po danu"_qs);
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
    EXPECT_EQ(bars(*window.chart()).size(), GetParam().bars);
}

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
    std::vector<Zapis> records;
    for (int car = 1; car <= 25; ++car) {
        const QByteArray plate = "BG" + QByteArray::number(100 + car) + "AA";
        records.push_back(card(plate.constData(), "A", "Golf"));
        const QByteArray day = QByteArray::number(car) + ".1.2026.";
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

INSTANTIATE_TEST_SUITE_P(
    Columns, ReportSorting,
    testing::Values(SortCase{"fewest_washes_first", "Najcesci automobili", 3, Qt::AscendingOrder, u"6"_qs},
                    SortCase{"most_washes_first", "Najcesci automobili", 3, Qt::DescendingOrder, u"25"_qs},
                    SortCase{"earliest_last_wash", "Najcesci automobili", 4, Qt::AscendingOrder, u"06.01.2026."_qs},
                    SortCase{"plate", "Najcesci automobili", 0, Qt::AscendingOrder, u"BG106AA"_qs},
                    SortCase{"busiest_day", "Po danu", 1, Qt::DescendingOrder, u"25"_qs},
                    SortCase{"latest_day", "Po danu", 0, Qt::DescendingOrder, u"31.01.2026."_qs}),
    [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(ReportWindow, TakesThePeriodFromItsControls)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    auto *period = window.findChild<QComboBox *>();
    const QList<QDateEdit *> dates = window.findChildren<QDateEdit *>();
    ASSERT_TRUE(period);
    ASSERT_EQ(dates.size(), 2);

    period->setCurrentIndex(period->findText(u"Ovaj mesec"_qs));
    emit period->activated(period->currentIndex());
    EXPECT_EQ(dates[0]->date(), Dec1);
    EXPECT_EQ(dates[1]->date(), QDate(2026, 12, 31));
    EXPECT_EQ(window.summary().washes, 6u);

    dates[1]->setDate(Dec1); // as the operator picks a day
    EXPECT_EQ(period->currentText(), u"Od - do"_qs);
    EXPECT_EQ(window.summary().to, Dec1);
    EXPECT_EQ(window.summary().washes, 2u);
}

TEST_F(ReportWindow, SaysWhenTheFileIsMissingAndShowsNoCounts)
{
    frmIzvestaj &window = open({m_files.path(u"blistana.txt"_qs)});
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"Fajl %1 ne postoji."_qs.arg(m_files.path(u"blistana.txt"_qs))))
        << qPrintable(m_dialogs.problems[0]);
    EXPECT_EQ(window.table(u"Po danu"_qs)->rowCount(), 0);
    EXPECT_FALSE(window.button(u"Sacuvaj PDF"_qs)->isEnabled());
    EXPECT_FALSE(window.button(u"Sacuvaj CSV"_qs)->isEnabled());
}

TEST_F(ReportWindow, AddsACounterAndShowsEachFilesShare)
{
    frmIzvestaj &window = open({m_files.write(u"kasa1.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec1, Dec5);
    m_dialogs.filesToAdd = {m_files.write(u"kasa2.txt"_qs, SecondCounter)};
    QTest::mouseClick(window.button(u"Dodaj fajl"_qs), Qt::LeftButton);

    EXPECT_EQ(window.summary().washes, 8u);
    EXPECT_EQ(cells(*window.table(u"Po fajlu"_qs)),
              (std::vector<QStringList>{{m_files.path(u"kasa1.txt"_qs), u"6"_qs, u"75.0 %"_qs},
                                        {m_files.path(u"kasa2.txt"_qs), u"2"_qs, u"25.0 %"_qs}}));
}

TEST_F(ReportWindow, SavesThePeriodsWashesAsCsv)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec5, Dec5);
    const QString saved = save(u"Sacuvaj CSV"_qs, u"izvestaj.csv"_qs);

    QFile csv(saved);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                                        "2026-12-05;BG001AA;A;Golf;Marko;Pranje\r\n"));
    EXPECT_TRUE(m_dialogs.problems.isEmpty());
}

TEST_F(ReportWindow, SaysWhenTheCsvCannotBeSaved)
{
    open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    save(u"Sacuvaj CSV"_qs, u"nema/izvestaj.csv"_qs);
    ASSERT_EQ(m_dialogs.problems.size(), 1);
    EXPECT_TRUE(m_dialogs.problems[0].startsWith(u"CSV nije sacuvan"_qs));
}

TEST_F(ReportWindow, SavesAPdfWithThePeriodTheTablesAndTheChart)
{
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, EarlyDecember)});
    window.chooseRange(Dec1, Dec5);
    const QString saved = save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);

    EXPECT_TRUE(m_dialogs.problems.isEmpty());
    EXPECT_GE(pdfPages(saved), 1);
    const QString text = pdfText(saved);
    for (const QString &words : {u"Period: 01.12.2026. - 05.12.2026."_qs, u"Pranja po danu"_qs, u"Po radniku"_qs,
                                 u"Radnik i usluga"_qs, u"Najcesci automobili"_qs, u"BG001AA"_qs, u"Usisavanje"_qs,
                                 u"31.11.2026."_qs})
        EXPECT_TRUE(text.contains(words)) << qPrintable(words);
}

TEST_F(ReportWindow, ContinuesLongTablesOnMorePages)
{
    std::vector<Zapis> records{Golf};
    for (int worker = 1; worker <= 300; ++worker)
        records.push_back(wash(Golf, QByteArray("Radnik" + QByteArray::number(worker)).constData(), "Pranje", "1.12.2026."));
    frmIzvestaj &window = open({m_files.write(u"blistana.txt"_qs, records)});
    window.chooseRange(Dec1, Dec1);
    const QString saved = save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);

    // Two tables of 300 rows, some 60 rows to a page.
    EXPECT_GE(pdfPages(saved), 10);
    const QString text = pdfText(saved);
    for (int worker = 1; worker <= 300; ++worker)
        EXPECT_EQ(text.count(QRegularExpression(u"\\bRadnik%1\\b"_qs.arg(worker))), 2) << worker;
    // A table continued on a page starts it with its header again.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(u"Pranja"_qs)) << "page " << page + 1;
}

TEST_F(ReportWindow, ChangesNothingInTheDataFilesFolder)
{
    const QString path = m_files.write(u"blistana.txt"_qs, EarlyDecember);
    m_files.write(u"kraj.txt"_qs, dataFileBytes(SecondCounter) + "BG1\r\n");
    const auto before = snapshot(m_files.folder());
    frmIzvestaj &window = open({path, m_files.path(u"kraj.txt"_qs)});
    window.choosePeriod(Period::Kind::ThisYear);
    save(u"Sacuvaj PDF"_qs, u"izvestaj.pdf"_qs);
    m_window.reset();
    EXPECT_EQ(snapshot(m_files.folder()), before);
}

} // namespace
