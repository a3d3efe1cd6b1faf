/*
 * Reads and changes single values in INI text held in memory, with no file access of its own. Both
 * functions go through the lines in order, remember the section they are in and stop at the first
 * line that has the key. Setting a value replaces or inserts one line and carries the other lines
 * over as they are.
 */
#include "store/copies/initext.h"

#include <QList>

namespace {

QString sectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        return QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2)).trimmed();
    return {};
}

bool isKey(const QByteArray &line, const QString &key)
{
    const qsizetype equals = line.indexOf('=');
    // A line that begins with the equals sign has no key. Spaces around the key are ignored, but
    // case counts.
    return equals > 0 && QString::fromUtf8(line.left(equals)).trimmed() == key;
}

} // namespace

QString iniValue(const QByteArray &text, const QString &section, const QString &key)
{
    QString current;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            current = sectionOf(line);
        else if (current == section && isKey(line, key))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
    }
    return {};
}

QByteArray withIniValue(const QByteArray &text, const QString &section, const QString &key, const QString &value)
{
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
    QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>{} : text.split('\n');
    // Text that ends in a line feed splits into one empty last piece; it is dropped here, as the
    // joins below add the line feed again.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    QString current;
    qsizetype sectionEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            current = sectionOf(trimmed);
            continue;
        }
        if (current != section)
            continue;
        if (isKey(trimmed, key)) {
            lines[i] = entry;
            return lines.join('\n') + '\n';
        }
        // Just past the last line with text, so a new key goes before the blank lines that part
        // this section from the next.
        if (!trimmed.isEmpty())
            sectionEnd = i + 1;
    }
    // The section has no lines with text, or is not there at all. If its header is found, the key
    // goes right under it.
    if (sectionEnd < 0) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (sectionOf(lines[i]) == section)
                sectionEnd = i + 1;
        }
    }
    if (sectionEnd >= 0) {
        lines.insert(sectionEnd, entry);
    } else {
        // A blank line sets the new section off, unless the text already ends with one.
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append('[' + section.toUtf8() + ']');
        lines.append(entry);
    }
    return lines.join('\n') + '\n';
}
