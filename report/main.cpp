// blistana-izvestaj [--cenovnik PRICES] [FILE...]: the owner's report window
// over the register's data files (the register's own when none is given).
// blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv OUT] [--pdf OUT]
// [--cenovnik PRICES] [FILE...]: the period's washes as CSV, the report as
// PDF, without a window.
#include "report/core/commandline.h"
#include "report/window/commandlinepdf.h"
#include "report/window/frmizvestaj.h"
#include "report/window/reportdialogs.h"
#include "report/window/reportqttexts.h"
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

int main(int argc, char *argv[])
{
    // Options are ASCII, so they can be told apart before Qt is set up; the
    // arguments are then taken from Qt, which on Windows has them whole from
    // the system rather than through the local 8-bit code page.
    QStringList options;
    for (int i = 0; i < argc; ++i)
        options.append(QString::fromLatin1(argv[i]));
    if (wantsCommandLine(options) && !wantsPdf(options)) {
        const QCoreApplication app(argc, argv);
        return runCommandLine(QCoreApplication::arguments());
    }
    if (wantsCommandLine(options)) {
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
