#pragma once

#include <QProcess>
#include <QString>

// A command-line program run as a separate process, and what it said.
struct ProgramRun
{
    int exitCode = -1; // -1 when it did not end normally
    QString out;
    QString err;
};

// Waits for a started process to end and collects what it said.
inline ProgramRun finishedRun(QProcess &process)
{
    process.waitForFinished(60000);
    ProgramRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
#ifdef Q_OS_WIN
    // A console program's standard streams end each line with CR LF there.
    run.out.replace(u"\r\n"_qs, u"\n"_qs);
    run.err.replace(u"\r\n"_qs, u"\n"_qs);
#endif
    return run;
}
