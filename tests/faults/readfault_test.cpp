// The data file on a disk whose reads fail partway through it: the register
// loads what it could read and says so, and its save keeps the whole file as
// the backup before it replaces it, so the records it never read stay.

#include "store/safekeeping/journal.h"
#include "tests/faults/mounts.h"
#include "tests/faults/records.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

namespace {

constexpr qsizetype CardSize = 27; // of each of cards()

// The data folder is a FUSE mount over a real folder; while the switch file
// exists, reads of the data file from FailFrom on fail with EIO.
class ReadFault : public MainWindowTest
{
protected:
    // A sector boundary in the second block the load reads, and a boundary
    // between two cards, so that what was read is whole cards.
    static constexpr qsizetype FailFrom = 4096 * CardSize;

    void SetUp() override
    {
        if (!mounts::available())
            GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
        ASSERT_TRUE(m_real.isValid() && m_switchFolder.isValid());
        writeFile(switchFile(), {});
        const dev_t before = deviceOf(m_dir.path());
        m_fileSystem.start(u"/usr/bin/python3"_qs, {QStringLiteral(FAILING_READS_SCRIPT), m_real.path(), m_dir.path(),
                                                     failingFile(), QString::number(failFrom()), switchFile()});
        if (!m_fileSystem.waitForStarted())
            GTEST_SKIP() << "/usr/bin/python3 cannot be started: " << m_fileSystem.errorString().toStdString();
        const QDeadlineTimer deadline(10000);
        bool running = true;
        while (running && deviceOf(m_dir.path()) == before && !deadline.hasExpired())
            running = !m_fileSystem.waitForFinished(20);
        if (deviceOf(m_dir.path()) == before)
            GTEST_SKIP() << "FUSE cannot be mounted here: "
                         << (running ? QByteArray("no mount within 10 s") : m_fileSystem.readAllStandardError())
                                .toStdString();
        m_mounted = true;
    }

    void TearDown() override
    {
        window.reset(); // its lock and journal are on the mount
        if (m_mounted)
            mounts::unmount(m_dir.path());
        if (m_fileSystem.state() != QProcess::NotRunning && !m_fileSystem.waitForFinished(3000)) {
            m_fileSystem.kill();
            m_fileSystem.waitForFinished();
        }
    }

    // The file whose reads fail, and from where.
    virtual QString failingFile() const { return u"blistana.txt"_qs; }
    virtual qsizetype failFrom() const { return FailFrom; }

    QString switchFile() const { return m_switchFolder.filePath(u"fail-reads"_qs); }
    QString realFile(const QString &name) const { return m_real.filePath(name); }

    void addCard()
    {
        lookUp(u"KG1"_qs);
        frmNew *dialog = openNewCardDialog();
        ASSERT_TRUE(dialog);
        ::click(*dialog, "cmdOK");
    }

    QTemporaryDir m_real;
    QTemporaryDir m_switchFolder;
    QProcess m_fileSystem;
    bool m_mounted = false;
};

} // namespace

TEST_F(ReadFault, FileReadPartlyIsKeptWholeAsTheBackup)
{
    const QByteArray old = cards(10000); // five blocks of the load
    writeFile(realFile(u"blistana.txt"_qs), old);

    messages.loadAnswer = FakeMessages::LoadFailedChoice::GoOn;
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(u"nije procitana do kraja")) << messages.shown.at(0).toStdString();
    EXPECT_EQ(window->store().lastSlot(), Zapisi::Slot(FailFrom / CardSize)) << "the cards before the fault";

    ASSERT_TRUE(QFile::remove(switchFile())); // the disk reads again
    addCard();
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1) << "nothing more to tell";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readWholeFile(realFile(u"blistana.txt.bak"_qs)), old);
    EXPECT_EQ(readWholeFile(realFile(u"blistana.txt"_qs)), old.left(FailFrom) + NewCard);
}

namespace {

class JournalReadFault : public ReadFault
{
protected:
    QString failingFile() const override { return u"blistana.txt.journal"_qs; }
    qsizetype failFrom() const override { return 0; }
};

} // namespace

// A journal that cannot be read is moved aside, whole, and told; the
// register runs on with a journal of its own.
TEST_F(JournalReadFault, UnreadableJournalIsKeptAsideAndTheRegisterRunsOn)
{
    const QByteArray old = cards(3);
    writeFile(realFile(u"blistana.txt"_qs), old);
    const QByteArray journal = JournalMagic + journalEntry(Zapis{u"KG5"_qs, {}, {}, {}, {}, {}});
    writeFile(realFile(u"blistana.txt.journal"_qs), journal);

    messages.loadAnswer = FakeMessages::LoadFailedChoice::GoOn;
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.at(0).contains(dataFile() + u".journal ne moze da se procita"_qs))
        << messages.shown.at(0).toStdString();
    EXPECT_EQ(window->store().lastSlot(), 3u);

    addCard();
    EXPECT_EQ(messages.shown.size(), 1) << "the new journal takes the record";
    click("cmdQuit");
    EXPECT_EQ(messages.shown.size(), 1) << "nothing more to tell";
    EXPECT_EQ(readWholeFile(realFile(u"blistana.txt"_qs)), old + NewCard);
    EXPECT_EQ(readWholeFile(realFile(u"blistana.txt.journal.bak"_qs)), journal) << "kept whole";
}
