#include "store/disk/systemerror.h"

#include "store/disk/windowscalls.h"

QString systemErrorText(const std::error_code &error)
{
    // The standard library's own words for a Windows error come in the ANSI
    // code page, or are the C library's for another number altogether.
    if (error.category() == std::system_category())
        return windowsErrorText(DWORD(error.value()));
    return QString::fromLocal8Bit(error.message());
}
