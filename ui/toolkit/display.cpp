#include "ui/toolkit/display.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#endif

namespace toolkit {

bool haveDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::strncmp(platform, "xcb", 3) != 0)
        return true; // a platform of the user's choice; Qt answers for it
    if (!platform && std::getenv("WAYLAND_DISPLAY"))
        return true;
    if (!std::getenv("DISPLAY"))
        return false;
    // Qt's X11 platform aborts when the display does not answer; ask first,
    // by the same rules.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
#else
    return true;
#endif
}

} // namespace toolkit
