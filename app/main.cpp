/*
 * Starts the register and turns the outcome into the exit code: 2 without a display, 1 when the
 * window's load fails, otherwise what the event loop returns.
 */
#include "store/moddeklaracije.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/clock.h"
#include "ui/toolkit/look.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/sessionend.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a cryptic message; say it plainly.
bool haveDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QApplication, since constructing that is what would abort.
    if (!haveDisplay()) {
        std::fputs("Blistana je program sa prozorima: pokrenite ga na grafickoj radnoj povrsini.\n"
                   "Blistana needs a graphical desktop (no DISPLAY or WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    toolkit::useProgramLook();

    // Declared before the window that is given its address: locals are destroyed in reverse order,
    // so the boxes outlive the window.
    toolkit::MessageBoxes messages;
    frmBlistana window({dataFilePath(), &messages, [] { QCoreApplication::exit(0); }, toolkit::todayShortDate});
    if (!window.load())
        return 1;
    toolkit::onSessionEnd(&window, [&window] { window.endSession(); });
    window.showCentred();
    return app.exec();
}
