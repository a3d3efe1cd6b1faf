#include "app/register.h"

#include "store/moddeklaracije.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/clock.h"
#include "ui/toolkit/look.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/qttexts.h"
#include "ui/toolkit/sessionend.h"

#include <QApplication>

int runRegister()
{
    toolkit::useProgramLook();
    toolkit::useSerbianQtTexts();

    toolkit::MessageBoxes messages;
    frmBlistana window({.dataFile = dataFilePath(),
                        .messages = &messages,
                        .endProgram = [] { QCoreApplication::exit(0); },
                        .today = toolkit::todayShortDate});
    if (!window.load())
        return 1;
    toolkit::onSessionEnd(&window, [&window] { window.endSession(); });
    window.showCentred();
    return QApplication::exec();
}
