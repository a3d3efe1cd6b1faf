#pragma once

#include "report/core/counts/paysheet.h"

// Writes the pay sheet to a PDF: a worker an A4 page, in the sheet's order,
// continued on a further page only when a long period's days need it; no
// cover page. Written whole or not at all; returns false when it is not.
bool writePaySheetPdf(const QString &path, const PaySheet &sheet);
