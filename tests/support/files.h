#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's whole contents; "<unreadable>" when it cannot be read, which no
// expected contents equal.
inline QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
