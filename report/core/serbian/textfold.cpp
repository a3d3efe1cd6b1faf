/*
 * Trims and joins blanks before folding case; blank text becomes empty.
 */
#include "report/core/serbian/textfold.h"

QString foldedName(QStringView text)
{
    return text.toString().simplified().toCaseFolded();
}
