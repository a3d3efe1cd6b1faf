/*
 * Lays a pay sheet out as a PDF: each worker's heading, lines and table go through the drawing
 * helpers of pdfpages.h, while writeA4Pdf opens the file, calls this layout and commits the
 * result.
 */
#include "report/window/paysheetpdf.h"

#include "report/core/output/paysheetview.h"
#include "report/window/pdfpages.h"

#include <QPainter>

bool writePaySheetPdf(const QString &path, const PaySheet &sheet)
{
    return writeA4Pdf(path, QStringLiteral("Blistana - obracun"), [&](QPainter &painter, Pages &pages) {
        if (sheet.workers.empty()) {
            drawHeading(painter, pages, QStringLiteral("Obracun"));
            drawLines(painter, pages, {QStringLiteral("Period: %1").arg(periodText(sheet.from, sheet.to)),
                                       QStringLiteral("Nema pranja u periodu.")});
        }
        for (std::size_t at = 0; at < sheet.workers.size(); ++at) {
            const PaySheet::Worker &worker = sheet.workers[at];
            // The PDF opens with a page ready, so a break before the first worker would leave that
            // page blank.
            if (at > 0)
                pages.newPage();
            drawHeading(painter, pages, paySheetHeading(worker));
            drawLines(painter, pages, paySheetLines(sheet, worker));
            drawTable(painter, pages, paySheetTable(worker));
        }
    });
}
