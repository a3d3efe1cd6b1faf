/*
 * Decides whether two paths mean one file, first by asking the file system and then by comparing
 * resolved paths, and uses that to thin out a list of paths.
 */
#include "report/core/input/samefile.h"

#include "store/safekeeping/companionfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace {

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

QString placeOf(const QString &path)
{
    // canonicalFilePath() is empty for a file that does not exist; then only its folder is made
    // canonical and the file name is put back on.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QFileInfo resolved(resolvedPath(path));
    const QString folder = QFileInfo(resolved.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? resolved.absoluteFilePath() : QDir(folder).filePath(resolved.fileName());
}

bool sameFile(const QString &a, const QString &b)
{
    // With an error code the call does not throw; a missing file simply leads on to the comparison
    // of places.
    std::error_code error;
    // Device and inode, or the file's index on Windows: links of every kind.
    if (std::filesystem::equivalent(fsPath(a), fsPath(b), error))
        return true;
    return placeOf(a).compare(placeOf(b), FileNameCase) == 0;
}

DistinctFiles distinctFiles(const QStringList &paths)
{
    DistinctFiles distinct;
    for (const QString &path : paths) {
        // Each path is compared with those already kept, so the first spelling wins.
        const auto kept = std::find_if(distinct.files.cbegin(), distinct.files.cend(),
                                       [&path](const QString &file) { return sameFile(file, path); });
        if (kept == distinct.files.cend())
            distinct.files.append(path);
        else
            distinct.repeats.push_back({path, *kept});
    }
    return distinct;
}
