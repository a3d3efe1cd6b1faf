#pragma once

#include <QString>

#include <sys/stat.h>

// Mounts for the fault tests. They live in a mount namespace that the test
// process makes for itself before it starts any thread, so the machine never
// sees them. Where the namespace could not be made, mountsAvailable() is false
// and the tests that need mounts are skipped.
namespace mounts {

bool enterPrivateNamespace(); // from main(), before any thread starts
bool available();

bool mountTmpfs(const QString &dir, qint64 bytes);
bool resizeTmpfs(const QString &dir, qint64 bytes);
bool makeReadOnly(const QString &dir, bool readOnly); // a bind mount of dir over itself
bool unmount(const QString &dir);

} // namespace mounts

// The device that holds `path`; a mount over its folder shows as another.
inline dev_t deviceOf(const QString &path)
{
    struct stat st{};
    return stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_dev : 0;
}
