#pragma once

#include <QObject>

#include <functional>

namespace toolkit {

// Calls `end` when the desktop session ends (logoff or shutdown), whose
// session manager asks the program to save, and, on Unix, at SIGTERM or
// SIGHUP, which is how a shutdown ends a program that did not end itself.
// The signals are read by whichever event loop runs, a message box's too.
// Lives as long as `context`.
class SessionEnd : public QObject
{
    Q_OBJECT

public:
    SessionEnd(QObject *context, std::function<void()> end);

    // What the session manager's save request and the signals call.
    void end() { m_end(); }

private:
    std::function<void()> m_end;
};

} // namespace toolkit
