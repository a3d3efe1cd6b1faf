// A register's run, from its start through its save to the next start, on
// data files named the ways an operator's system names them.

#include "store/safekeeping/registerfiles.h"

#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

struct PathCase
{
    const char *name;
    QString folder; // within the test's folder
    bool relative;  // the data file named from the current folder
    bool nativeSeparators;
};

class StartAgain : public testing::TestWithParam<PathCase>
{
protected:
    void SetUp() override
    {
        m_folder = m_dir.filePath(GetParam().folder);
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_current = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder));
    }
    void TearDown() override { QDir::setCurrent(m_current); }

    QString dataFile() const
    {
        const QString path = GetParam().relative ? u"blistana.txt"_qs : m_folder + u"/blistana.txt"_qs;
        return GetParam().nativeSeparators ? QDir::toNativeSeparators(path) : path;
    }

    // Starts a register, adds the record and ends it with a save; the
    // records it found at its start.
    std::vector<Zapis> run(const Zapis &record)
    {
        RegisterFiles files(dataFile(), m_dir.filePath(u"recovery"_qs));
        const RegisterFiles::Opened opened = files.open();
        EXPECT_EQ(opened.outcome, RegisterFiles::Opened::Outcome::Ready) << opened.reason.toStdString();
        Zapisi store;
        PlateList plates;
        files.load(store, plates);
        std::vector<Zapis> found;
        for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot)
            found.push_back(store.at(slot));
        store.append(record);
        EXPECT_EQ(files.append(record), u"");
        const SaveResult saved = files.save(store);
        EXPECT_TRUE(saved.ok()) << saved.reason.toStdString();
        return found;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_current;
};

const Zapis First{u"BG1"_qs, u"A"_qs, u"Golf"_qs, {}, {}, {}};
const Zapis Second{u"NS2Š"_qs, u"B"_qs, u"Polo"_qs, u"Đorđe"_qs, u"Komplet"_qs, u"15.12.26"_qs};
const Zapis Third{u"KG3"_qs, u"C"_qs, u"Punto"_qs, {}, {}, {}};

} // namespace

// The first save makes the file, the second replaces it while the register
// holds it locked; each start after finds every record and nothing of the
// save left beside the file.
TEST_P(StartAgain, FindsEverySavedRecordAndNothingLeftOfTheSave)
{
    EXPECT_EQ(run(First), std::vector<Zapis>{});
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"blistana.txt"_qs});
    EXPECT_EQ(run(Second), (std::vector<Zapis>{First}));
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"blistana.txt"_qs});
    EXPECT_EQ(run(Third), (std::vector<Zapis>{First, Second}));
    EXPECT_EQ(readWholeFile(m_folder + u"/blistana.txt"_qs), dataFileBytes({First, Second, Third}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartAgain,
                         testing::Values(PathCase{"absolute", u"kasa"_qs, false, false},
                                         PathCase{"relative", u"kasa"_qs, true, false},
                                         PathCase{"native_separators", u"kasa"_qs, false, true},
                                         PathCase{"serbian_letters", u"Perionica Đurđević čćšž"_qs, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });
