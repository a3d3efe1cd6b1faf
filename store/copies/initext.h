#pragma once

#include <QByteArray>
#include <QString>

// The few INI files of the program, read and written by hand rather than by
// QSettings: an owner edits them in a text editor, and a Windows path such as
// D:\kopije must read back as it was typed, which QSettings' escapes do not
// allow. UTF-8, one "key=value" a line, under "[section]" lines; lines the
// program does not know are kept as they are.

// The value of `key` in `section`; empty when it is not there.
QString iniValue(const QByteArray &text, const QString &section, const QString &key);
// The text with `key` in `section` set to `value`, the section added at the end when missing.
QByteArray withIniValue(const QByteArray &text, const QString &section, const QString &key, const QString &value);
