#include "report/core/input/reportfiles.h"

#include "report/core/output/reportview.h"
#include "report/core/output/washcsv.h"
#include "store/safekeeping/companionfiles.h"

#include "tests/report/support/counterfiles.h"
#include "tests/support/printers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds it.
struct FilesCase
{
    const char *name;
    QStringList files; // in the folder of CounterFilesRead
};

namespace {

const QLocale Serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
const QDate First(1, 1, 1);
const QDate Last(9999, 12, 31);

// A wash of the first counter's Golf that leaves group and model to its card.
Zapis bareWashByAna(const Zapis &car, const char *date)
{
    return {car.Tablica, {}, {}, u"Ana"_qs, u"Pranje"_qs, QString::fromLatin1(date)};
}

// The report of files read one after the other, each with the register's
// load alone, as the report read them before it read two at a time.
struct SerialRead
{
    QStringList problems;
    std::unique_ptr<WashIndex> index;
};
SerialRead readOneByOne(const QStringList &paths)
{
    SerialRead read;
    std::vector<std::unique_ptr<CounterFile>> files;
    for (const QString &path : distinctFiles(paths).files) {
        std::unique_ptr<CounterFile> file = loadCounterFile(path);
        if (const QString problem = loadProblem(*file); !problem.isEmpty())
            read.problems.append(problem);
        else
            files.push_back(std::move(file));
    }
    read.index = std::make_unique<WashIndex>(std::move(files), DatumReader(Serbian));
    return read;
}

QByteArray csvOf(const WashIndex &index)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeWashesCsv(buffer, index, First, Last));
    return buffer.data();
}

// Everything the window and the PDF show of a period.
QStringList shown(const WashIndex &index, QDate from, QDate to)
{
    const Summary summary = summarize(index, from, to);
    QStringList lines = summaryLines(summary, index);
    for (const ReportTable &table : reportTables(summary, index)) {
        lines.append(table.title);
        for (const QVariantList &row : table.rows) {
            QStringList cells;
            for (const QVariant &cell : row)
                cells.append(cellText(cell));
            lines.append(cells.join(u'|'));
        }
    }
    return lines;
}

// Four counters sharing cars, one of them with a run in progress in its
// journal, beside a file that is not there and a folder in a file's place.
class CounterFilesRead : public testing::TestWithParam<FilesCase>
{
protected:
    CounterFilesRead()
    {
        m_files.write(u"kasa1.txt"_qs, EarlyDecember);
        m_files.write(u"kasa2.txt"_qs, SecondCounter);
        m_files.write(u"kasa3.txt"_qs, std::vector<Zapis>{bareWashByAna(Golf, "6.12.2026."), bareWashByAna(Yaris, "7.12.2026."),
                                                           wash(Clio, "Ana", "Pranje", "xx.12.2026.")});
        const QString withJournal = m_files.write(u"kasa4.txt"_qs, std::vector<Zapis>{Yaris, bareWashByAna(Yaris, "1.12.2026.")});
        m_files.write(QFileInfo(journalPlaces(withJournal, recoveryFolder()).beside.journal).fileName(),
                      dataFileBytes({bareWashByAna(Golf, "8.12.2026."), wash(Astra, "Ana", "Pranje", "30.11.2026.")}));
        QDir(m_files.folder()).mkdir(u"fascikla.txt"_qs);
    }

    QStringList paths() const
    {
        QStringList paths;
        for (const QString &name : GetParam().files)
            paths.append(m_files.path(name));
        return paths;
    }

private:
    CounterFiles m_files;
};

TEST_P(CounterFilesRead, GiveTheReportOfTheFilesReadOneByOne)
{
    const SerialRead serial = readOneByOne(paths());
    const ReportFiles read = readReportFiles(paths(), DatumReader(Serbian));

    EXPECT_EQ(read.problems, serial.problems);
    ASSERT_EQ(read.index->files().size(), serial.index->files().size());
    for (std::size_t f = 0; f < read.index->files().size(); ++f)
        EXPECT_EQ(read.index->files()[f]->path, serial.index->files()[f]->path);
    EXPECT_EQ(csvOf(*read.index), csvOf(*serial.index));
    for (const auto &[from, to] : {std::pair{QDate(2026, 12, 1), QDate(2026, 12, 5)}, std::pair{First, Last}})
        EXPECT_EQ(shown(*read.index, from, to), shown(*serial.index, from, to));
    EXPECT_GT(read.index->between(First, Last).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CounterFilesRead,
    testing::Values(FilesCase{"one", {u"kasa1.txt"_qs}},
                    FilesCase{"two", {u"kasa1.txt"_qs, u"kasa2.txt"_qs}},
                    FilesCase{"four_one_with_a_journal", {u"kasa1.txt"_qs, u"kasa2.txt"_qs, u"kasa3.txt"_qs, u"kasa4.txt"_qs}},
                    FilesCase{"the_journals_first", {u"kasa4.txt"_qs, u"kasa3.txt"_qs, u"kasa2.txt"_qs, u"kasa1.txt"_qs}},
                    FilesCase{"one_missing_and_one_a_folder",
                              {u"kasa1.txt"_qs, u"nema.txt"_qs, u"kasa4.txt"_qs, u"fascikla.txt"_qs, u"kasa2.txt"_qs}},
                    FilesCase{"one_named_twice", {u"kasa2.txt"_qs, u"kasa1.txt"_qs, u"./kasa2.txt"_qs}}),
    [](const testing::TestParamInfo<FilesCase> &info) { return std::string(info.param.name); });

// The cars of a file with a journal are matched with the other files' by
// plate: the Golf's washes in kasa3 and in kasa4's journal take its card's
// group and model from kasa1, and the Golf is no new card in December.
TEST(CounterFilesReadTogether, MatchCarsAcrossFilesAndJournals)
{
    CounterFiles files;
    const QString first = files.write(u"kasa1.txt"_qs, std::vector<Zapis>{Golf, wash(Golf, "Ana", "Pranje", "30.11.2026.")});
    const QString second = files.write(u"kasa2.txt"_qs, std::vector<Zapis>{Yaris, bareWashByAna(Yaris, "1.12.2026.")});
    files.write(QFileInfo(journalPlaces(second, recoveryFolder()).beside.journal).fileName(),
                dataFileBytes({bareWashByAna(Golf, "8.12.2026.")}));
    const ReportFiles read = readReportFiles({second, first}, DatumReader(Serbian));
    const Summary december = summarize(*read.index, QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(december.washes, 2u);
    EXPECT_EQ(december.newCards, 1u); // the Yaris
    ASSERT_EQ(december.topCars.size(), 2u);
    const auto golf = std::find_if(december.topCars.begin(), december.topCars.end(),
                                   [](const Summary::Car &car) { return car.plate == Golf.Tablica; });
    ASSERT_NE(golf, december.topCars.end());
    EXPECT_EQ(golf->model, Golf.Model);
    EXPECT_EQ(golf->group, Golf.Grupa);
}

} // namespace
