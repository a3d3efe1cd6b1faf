#include "app/identity.h"
#include "store/moddeklaracije.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/clock.h"
#include "ui/toolkit/display.h"
#include "ui/toolkit/look.h"
#include "ui/toolkit/messages.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!toolkit::haveDisplay()) {
        std::fputs("Blistana je program sa prozorima: pokrenite ga na grafickoj radnoj povrsini.\n"
                   "Blistana needs a graphical desktop (no DISPLAY or WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    setProgramIdentity();
    toolkit::useProgramLook();

    toolkit::MessageBoxes messages;
    frmBlistana window({dataFilePath(), &messages, [] { QCoreApplication::exit(0); }, toolkit::todayShortDate});
    window.load();
    window.showCentred();
    return app.exec();
}
