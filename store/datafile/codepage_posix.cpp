#include "store/datafile/codepage.h"

// Systems without an ANSI code page write the data file as a Serbian
// Windows does.
const CodePage &CodePage::dataFile()
{
    static const CodePage page = windows1250();
    return page;
}
