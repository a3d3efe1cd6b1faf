#pragma once

#include "tests/faults/mounts.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <string>

// The power-cut file system (powercut.py) over a folder: started by mount(),
// which says why when it cannot be mounted here, and ended by unmount(),
// after which what lasted is in its OUT folder.
class PowerCutFileSystem
{
public:
    // The script's arguments after its own name: SEED MOUNT_POINT OUT MODE CUT_AFTER STEPS_FILE [REFUSING_FOLDER].
    std::string mount(const QStringList &arguments)
    {
        m_mountPoint = arguments.at(1);
        const dev_t before = deviceOf(m_mountPoint);
        m_process.start(u"/usr/bin/python3"_qs, QStringList{QStringLiteral(POWER_CUT_SCRIPT)} + arguments);
        if (!m_process.waitForStarted())
            return "/usr/bin/python3 cannot be started: " + m_process.errorString().toStdString();
        const QDeadlineTimer deadline(10000);
        bool running = true;
        while (running && deviceOf(m_mountPoint) == before && !deadline.hasExpired())
            running = !m_process.waitForFinished(20);
        if (deviceOf(m_mountPoint) != before)
            return {};
        const std::string why = "FUSE cannot be mounted here: "
                                + (running ? QByteArray("no mount within 10 s") : m_process.readAllStandardError()).toStdString();
        m_process.kill();
        m_process.waitForFinished();
        return why;
    }

    // Empty when it unmounted and ended normally; else what went wrong.
    std::string unmount()
    {
        const bool unmounted = mounts::unmount(m_mountPoint);
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
        if (!unmounted || m_process.exitStatus() != QProcess::NormalExit)
            return "the power-cut file system did not end well: " + m_process.readAllStandardError().toStdString();
        return {};
    }

private:
    QProcess m_process;
    QString m_mountPoint;
};
