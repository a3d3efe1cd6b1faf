/*
 * Blanks go first, then case; text without letters stays unfolded.
 */
#include "report/core/textfold.h"

QString foldedName(QStringView text)
{
    return text.toString().simplified().toCaseFolded();
}
