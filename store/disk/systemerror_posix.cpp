#include "store/disk/systemerror.h"

QString systemErrorText(const std::error_code &error)
{
    // strerror's words, in the locale's encoding.
    return QString::fromLocal8Bit(error.message());
}
