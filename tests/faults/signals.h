#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

// Sends a signal to a process the test started and has not reaped: the
// process id of one that has ended is 0, and kill(0, ...) would signal the
// whole test run.
inline void signalProcess(const QProcess &process, int number)
{
    ASSERT_EQ(process.state(), QProcess::Running) << "the process has ended already";
    const qint64 pid = process.processId();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), number), 0);
}
