/*
 * Moves the test process into its own mount namespace, then sets up Qt and runs the tests, which
 * change mounts through the helpers here. Whether the move worked is kept in a flag for tests to
 * query; the run goes on either way.
 */
#include "tests/faults/mounts.h"
#include "ui/toolkit/look.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sched.h>

namespace mounts {

namespace {
bool g_available = false;
}

bool enterPrivateNamespace()
{
    // A new mount namespace, with nothing propagating back to the machine's.
    g_available = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return g_available;
}

bool available()
{
    return g_available;
}

bool mountTmpfs(const QString &dir, qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return mount("tmpfs", dir.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
}

bool resizeTmpfs(const QString &dir, qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return mount(nullptr, dir.toLocal8Bit().constData(), nullptr, MS_REMOUNT, options.constData()) == 0;
}

bool makeReadOnly(const QString &dir, bool readOnly)
{
    const QByteArray path = dir.toLocal8Bit();
    // The bind gives the folder a mount of its own to carry the read-only flag. Lifting the flag
    // reuses that mount, so a call with true must come first.
    if (readOnly && mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    const unsigned long flags = MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0);
    return mount(nullptr, path.constData(), nullptr, flags, nullptr) == 0;
}

bool unmount(const QString &dir)
{
    // MNT_DETACH lets this succeed even while files below are still open.
    return umount2(dir.toLocal8Bit().constData(), MNT_DETACH) == 0;
}

} // namespace mounts

int main(int argc, char *argv[])
{
    // unshare moves only the calling thread; threads and child processes started later inherit its
    // namespace.
    mounts::enterPrivateNamespace();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::useProgramLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
