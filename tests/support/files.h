#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A file's whole contents; "<unreadable>" when it cannot be read, which no
// expected contents equal.
inline QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones too, by name.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every entry of a folder as filesIn() lists them, but for what a save keeps
// on purpose: the dated copies' folder "kopije" of the recovery folder, and
// the folders that lead to it and hold nothing else.
inline QStringList filesBesideCopies(const QString &folder)
{
    QStringList left;
    for (const QString &name : filesIn(folder)) {
        const QFileInfo entry(folder + u'/' + name);
        const bool leadsToCopies = entry.isDir() && !entry.isSymLink()
                                   && (name == QStringLiteral("kopije")
                                       || (filesBesideCopies(entry.filePath()).isEmpty()
                                           && QDirIterator(entry.filePath(), {QStringLiteral("kopije")}, QDir::Dirs,
                                                           QDirIterator::Subdirectories)
                                                  .hasNext()));
        if (!leadsToCopies)
            left += name;
    }
    return left;
}
