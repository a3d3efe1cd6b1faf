/*
 * Chooses the page once, on the first call, for all callers.
 */
#include "store/datafile/codepage.h"

#include <windows.h>

const CodePage &CodePage::dataFile()
{
    static const CodePage page = GetACP() == 1250 ? windows1250() : required(nullptr);
    return page;
}
