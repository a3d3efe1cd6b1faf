#pragma once

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <map>
#include <utility>

// Names, bytes and modification times of everything in a folder, to show
// that a reader left it as it was.
inline std::map<QString, std::pair<QByteArray, QDateTime>> snapshot(const QString &folder)
{
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        files[path] = {bytes, it.fileInfo().lastModified()};
    }
    return files;
}
