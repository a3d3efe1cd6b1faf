// blistana-izvestaj [--cenovnik PRICES] [FILE...]: the owner's report window
// over the register's data files (the register's own when none is given).
// blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD --csv OUT [FILE...]: the
// period's washes as CSV, without a window.
#include "report/core/commandline.h"
#include "report/window/frmizvestaj.h"
#include "report/window/reportdialogs.h"
#include "ui/toolkit/display.h"
#include "ui/toolkit/look.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Options are ASCII, so they can be told apart before Qt is set up; the
    // arguments are then taken from Qt, which on Windows has them whole from
    // the system rather than through the local 8-bit code page.
    QStringList options;
    for (int i = 0; i < argc; ++i)
        options.append(QString::fromLatin1(argv[i]));
    if (wantsCommandLine(options)) {
        const QCoreApplication app(argc, argv);
        return runCommandLine(QCoreApplication::arguments());
    }

    if (!toolkit::haveDisplay()) {
        std::fputs("Izvestaj je program sa prozorom: pokrenite ga na grafickoj radnoj povrsini,\n"
                   "ili za CSV bez prozora: blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD --csv IZLAZ [FAJL...]\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    toolkit::useProgramLook();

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
