/*
 * Counts how many of the paths share each parent folder name, then names each path by that folder
 * or, where the name is shared, in full.
 */
#include "report/core/input/counternames.h"

#include "report/core/index/washindex.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

QStringList counterNames(const QStringList &paths)
{
    QStringList folders;
    QHash<QString, int> uses;
    for (const QString &path : paths) {
        folders.append(QFileInfo(path).absoluteDir().dirName());
        ++uses[folders.last()];
    }
    // A second pass, since a later path may repeat an earlier one's folder name.
    QStringList names;
    for (qsizetype at = 0; at < paths.size(); ++at)
        names.append(uses.value(folders[at]) == 1 ? folders[at] : QDir::toNativeSeparators(paths[at]));
    return names;
}

QStringList counterNames(const WashIndex &index)
{
    QStringList paths;
    for (const std::unique_ptr<CounterFile> &file : index.files())
        paths.append(file->path);
    return counterNames(paths);
}
