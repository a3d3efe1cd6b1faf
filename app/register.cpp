#include "app/register.h"

#include "store/copies/copysettings.h"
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
                        .today = toolkit::todayShortDate,
                        .copies = copyPlaces(dataFilePath(), secondCopyFolder())});
    // Before the load, so that a shutdown is heard by the boxes at start as
    // well. A box that shows is closed: a quit that waits on the failed-save
    // box then ends without saving (the run stays in the journal), a start
    // ends without having begun; a running register saves at once.
    bool sessionEnded = false;
    new toolkit::SessionEnd(&window, [&] {
        sessionEnded = true;
        messages.endSession();
        window.endSession();
    });
    if (!window.load())
        return sessionEnded ? 0 : 1;
    window.showCentred();
    return QApplication::exec();
}
