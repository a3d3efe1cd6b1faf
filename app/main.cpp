#include "app/identity.h"
#include "app/register.h"
#include "ui/toolkit/display.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!toolkit::haveDisplay()) {
        std::fputs("Blistana je program sa prozorima: pokrenite ga na grafickoj radnoj povrsini.\n"
                   "Blistana needs a graphical desktop (none is set in DISPLAY or WAYLAND_DISPLAY, "
                   "or it does not answer).\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    setProgramIdentity();
    return runRegister();
}
