#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// A journal's bytes with the entries' ids taken out of their headers: each
// run draws its own, so a test compares the rest with entries made without.
inline QByteArray withoutEntryIds(const QByteArray &journal)
{
    static const QRegularExpression id(QStringLiteral("(@[0-9a-f]{8} [0-9a-f]{8}) [0-9a-f]{8} [0-9a-f]{8}\r\n"));
    return QString::fromLatin1(journal).replace(id, QStringLiteral("\\1\r\n")).toLatin1();
}
