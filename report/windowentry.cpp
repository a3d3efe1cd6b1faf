// The report's window and its PDF, which need Qt Widgets, Charts and Print
// Support: a module that blistana-izvestaj loads only when it is asked for
// one of them, so that a CSV of the command line does not load them.
#include "report/core/commandline.h"
#include "report/window/commandlinepdf.h"
#include "report/window/frmizvestaj.h"
#include "report/window/reportdialogs.h"
#include "report/window/reportqttexts.h"
#include "report/windowentry.h"
#include "ui/toolkit/display.h"
#include "ui/toolkit/look.h"

#include <QApplication>

#include <cstdio>

namespace {

// Standard error is the program's own lines, which a script may read: Qt's
// notes about a platform without a screen are left out, its errors kept.
void quietQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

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
        return runCommandLine(QCoreApplication::arguments(), writeCommandLinePdf);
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
    window.show();
    window.load();
    return app.exec();
}
