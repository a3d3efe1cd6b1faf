// A process killed in the middle of saving a million records leaves either
// the whole old file or the whole new one, never a mix or a stump.

#include "store/moddeklaracije.h"
#include "tests/faults/records.h"
#include "tests/support/files.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr int Records = 1000000;

QByteArray fileOf(char variant)
{
    Zapisi store;
    fillStore(store, Records, variant);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SnimiPodatke(store, buffer));
    return buffer.data();
}

// Runs the saver; kills it `killAfterMs` after it starts to save (never when
// negative). Returns how long it ran after that point.
qint64 runSaver(const QString &path, int killAfterMs)
{
    QProcess saver;
    saver.start(QStringLiteral(SAVE_RECORDS_PROGRAM), {path, QString::number(Records), u"b"_qs});
    EXPECT_TRUE(saver.waitForReadyRead(120000));
    QElapsedTimer saving;
    saving.start();
    if (killAfterMs >= 0) {
        QThread::msleep(ulong(killAfterMs));
        // Until the test waits for it, an ended saver is not reaped, so the
        // kill cannot meet another process.
        saver.kill(); // SIGKILL; TerminateProcess on Windows
    }
    saver.waitForFinished(120000);
    return saving.elapsed();
}

} // namespace

TEST(KilledSave, LeavesTheWholeOldFileOrTheWholeNewOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blistana.txt"));
    const QByteArray oldFile = fileOf('a');
    const QByteArray newFile = fileOf('b');
    ASSERT_NE(oldFile, newFile);

    // One save left alone tells how long a save takes here.
    const qint64 saveMs = runSaver(path, -1);
    ASSERT_EQ(readWholeFile(path), newFile);

    int keptOld = 0;
    for (const double at : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.97, 1.0, 1.2}) {
        QFile::remove(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(oldFile);
        }
        runSaver(path, int(at * double(saveMs)));
        const QByteArray after = readWholeFile(path);
        EXPECT_TRUE(after == oldFile || after == newFile) << "killed at " << at << " of the save: " << after.size()
                                                          << " bytes";
        keptOld += after == oldFile;
    }
    EXPECT_GT(keptOld, 0) << "no kill came before the end of a save";
}
