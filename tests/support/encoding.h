#pragma once

#include "store/datafile/codepage.h"
#include "store/moddeklaracije.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

// A text as the data file's code page encodes it, without a line end.
inline QByteArray encodedText(QStringView text)
{
    QByteArray out(text.size(), '\0');
    out.truncate(CodePage::dataFile().encode(text, out.data()) - out.data());
    return out;
}

// Records as the data file, and a journal, hold them.
inline QByteArray dataFileBytes(const std::vector<Zapis> &records)
{
    QByteArray bytes;
    for (const Zapis &record : records)
        bytes += recordLines(record);
    return bytes;
}
