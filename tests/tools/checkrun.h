#pragma once

#include "tests/support/files.h"
#include "tests/support/programrun.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// blistana-check run as a separate program, and what it said.
inline ProgramRun runCheck(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CHECKER), arguments);
    return finishedRun(process);
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(FIXTURES "/") + name;
}


