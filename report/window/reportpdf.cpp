#include "report/window/reportpdf.h"

#include "report/window/barchart.h"
#include "report/window/pdfpages.h"

#include <QPainter>

bool writeReportPdf(const QString &path, const QStringList &summary, const BarChart &chart,
                    const std::vector<ReportTable> &tables)
{
    return writeA4Pdf(path, QStringLiteral("Blistana - izvestaj"), [&](QPainter &painter, Pages &pages) {
        drawHeading(painter, pages, QStringLiteral("Blistana - izvestaj"));
        drawLines(painter, pages, summary);

        // The chart as its widget paints it, scaled to the page's width.
        pages.skip(pages.lineHeight());
        // Laid out at a size whose texts come out at about the tables' size.
        const QSize size(640, 320);
        const QRect chartArea = pages.take(pages.width() * size.height() / size.width());
        painter.save();
        painter.translate(chartArea.topLeft());
        painter.scale(qreal(chartArea.width()) / size.width(), qreal(chartArea.height()) / size.height());
        chart.paint(painter, QRect(QPoint(), size));
        painter.restore();

        for (const ReportTable &table : tables)
            drawTable(painter, pages, table);
    });
}
