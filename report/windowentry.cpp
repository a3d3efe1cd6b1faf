// The report's window and its PDF, which need Qt Widgets and Gui: a module
// that blistana-izvestaj loads only when it is asked for one of them, so
// that a CSV of the command line does not load them.
#include "report/core/commandline.h"
#include "report/window/commandlinepdf.h"
#include "report/window/frmizvestaj.h"
#include "report/window/reportdialogs.h"
#include "report/window/reportqttexts.h"
#include "report/windowentry.h"
#include "ui/toolkit/display.h"
#include "ui/toolkit/look.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// Standard error is the program's own lines, which a script may read: Qt's
// notes about a platform without a screen are left out, its errors kept.
void quietQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

// With BLISTANA_REPORT_EXIT_WHEN_SHOWN set, as bench/report_runs.py --window
// runs it, the window quits once its washes are painted, and says when on
// standard output (the steady clock's nanoseconds), so that a script can time
// the start from the process's own.
class QuitWhenShown : public QObject
{
public:
    explicit QuitWhenShown(const frmIzvestaj &window)
    {
        connect(&window, &frmIzvestaj::washesShown, this, [this] { m_shown = true; });
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_shown && !m_painted && event->type() == QEvent::Paint) {
            m_painted = true;
            // After the paint under way, and the window's flush with it.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

    bool m_shown = false;
    bool m_painted = false;
};

} // namespace

extern "C" Q_DECL_EXPORT int ReportWindowEntry(int argc, char *argv[], bool commandLine)
{
    if (commandLine) {
        // The PDF is drawn as the window draws it; a script has no display.
        if (!toolkit::haveDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQtNotes);
        const QApplication app(argc, argv);
        toolkit::useProgramLook();
        return runCommandLine(QCoreApplication::arguments(), writeCommandLinePdf, writeCommandLinePaySheet);
    }

    if (!toolkit::haveDisplay()) {
        std::fputs("Izvestaj je program sa prozorom: pokrenite ga na grafickoj radnoj povrsini,\n"
                   "ili bez prozora: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv IZLAZ] [--pdf IZLAZ] [FAJL...]\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    toolkit::useProgramLook();
    useSerbianReportQtTexts();

    const WindowArguments given = windowArguments(QCoreApplication::arguments());
    FileDialogs dialogs;
    frmIzvestaj::Options windowOptions{given.files, &dialogs};
    windowOptions.priceList = given.priceList;
    frmIzvestaj window(windowOptions);
    dialogs.setParent(&window);
    std::optional<QuitWhenShown> timed;
    if (qEnvironmentVariableIsSet("BLISTANA_REPORT_EXIT_WHEN_SHOWN"))
        timed.emplace(window);
    window.show();
    window.load();
    return app.exec();
}
