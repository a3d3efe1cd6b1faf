#pragma once

#include "store/datafile/codepage.h"

#include <QByteArray>
#include <QStringView>

// A text as the data file's code page encodes it, without a line end.
inline QByteArray encodedText(QStringView text)
{
    QByteArray out(text.size(), '\0');
    out.truncate(CodePage::dataFile().encode(text, out.data()) - out.data());
    return out;
}
