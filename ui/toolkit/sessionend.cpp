#include "ui/toolkit/sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace toolkit {

#ifdef Q_OS_UNIX
namespace {

// A signal handler may do next to nothing: it writes a byte to a pipe, and
// the event loop, which watches the other end, does the rest.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

void onTerminationSignals(SessionEnd *sessionEnd)
{
    if (g_signalPipe[0] < 0) {
        if (::pipe(g_signalPipe) != 0)
            return;
        for (const int end : g_signalPipe) {
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
            ::fcntl(end, F_SETFL, O_NONBLOCK);
        }
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, sessionEnd);
    QObject::connect(notifier, &QSocketNotifier::activated, sessionEnd, [sessionEnd] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        sessionEnd->end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace
#endif

SessionEnd::SessionEnd(QObject *context, std::function<void()> end)
    : QObject(context)
    , m_end(std::move(end))
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &SessionEnd::end);
#ifdef Q_OS_UNIX
    onTerminationSignals(this);
#endif
}

} // namespace toolkit
