#pragma once

#include "tests/support/files.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// blistana-check run as a separate program, and what it said.
struct CheckRun
{
    int exitCode = -1; // -1 when it did not end normally
    QString out;
    QString err;
};

inline CheckRun runCheck(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CHECKER), arguments);
    process.waitForFinished(60000);
    CheckRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(FIXTURES "/") + name;
}


