#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Files are told apart as files, not by how their paths are spelled: two
// paths that lead to one existing file (by "..", a hard or a symbolic link)
// are the same file; for a file that does not exist yet, the full paths are
// compared with every link and "." or ".." that exists along them resolved.

// The full path a file has or would have, resolved as far as it exists.
QString placeOf(const QString &path);

bool sameFile(const QString &a, const QString &b);

// The paths, each file once, in the order given; a later name of a file
// already named is left out and said in `repeats`.
struct DistinctFiles
{
    struct Repeat
    {
        QString path;
        QString sameAs; // the path kept
    };
    QStringList files;
    std::vector<Repeat> repeats;
};
DistinctFiles distinctFiles(const QStringList &paths);
