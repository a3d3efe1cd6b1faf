#pragma once

#include "tests/support/wine.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

// A file's path as a program of the machine that runs the tests names it:
// under Wine the host's own path of a Windows path; elsewhere the path.
inline QString hostPath(const QString &path)
{
#ifdef Q_OS_WIN
    using UnixFileName = char *(CDECL *)(const WCHAR *);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName)
        return path;
    const QString native = QDir::toNativeSeparators(path);
    char *const host = unixFileName(reinterpret_cast<const WCHAR *>(native.utf16()));
    if (!host)
        return path;
    const QString hostName = QString::fromUtf8(host);
    HeapFree(GetProcessHeap(), 0, host);
    return hostName;
#else
    return path;
#endif
}

// What a program of the machine that runs the tests (pdftotext, say) writes
// to its standard output; its file arguments named by hostPath(). Wine
// starts such a program on its own, out of the test's reach: there a shell
// runs it, writes its output to a file and renames the file when done,
// which the test waits for.
inline QByteArray hostToolOutput(const QString &tool, const QStringList &arguments)
{
    if (!underWine()) {
        QProcess process;
        process.start(tool, arguments);
        process.waitForFinished(60000);
        return process.readAllStandardOutput();
    }
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("output"));
    const QString done = folder.filePath(QStringLiteral("done"));
    const auto quoted = [](const QString &word) { return u'\'' + QString(word).replace(u"'"_qs, u"'\\''"_qs) + u'\''; };
    QString script = quoted(tool);
    for (const QString &argument : arguments)
        script += u' ' + quoted(argument);
    script += QStringLiteral(" > %1; mv %1 %2").arg(quoted(hostPath(output)), quoted(hostPath(done)));
    if (!QProcess::startDetached(QStringLiteral("Z:/bin/sh"), {QStringLiteral("-c"), script}))
        return {};
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(done) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(done);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
