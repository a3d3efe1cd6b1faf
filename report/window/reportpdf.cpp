#include "report/window/reportpdf.h"

#include "report/window/barchart.h"

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Lays text out down the page, starting a new page when a line does not fit.
class Pages
{
public:
    Pages(QPdfWriter &writer, QPainter &painter)
        : m_writer(writer)
        , m_area(painter.viewport())
        , m_line(painter.fontMetrics().height() * 13 / 10)
    {
    }

    int width() const { return m_area.width(); }
    int lineHeight() const { return m_line; }
    int spaceLeft() const { return m_area.bottom() - m_y; }

    void newPage()
    {
        m_writer.newPage();
        m_y = 0;
    }
    // Starts a new page unless `height` fits on this one.
    void keepTogether(int height)
    {
        if (height > spaceLeft() && m_y > 0)
            newPage();
    }
    // A block of `height`, on a new page when it does not fit on this one.
    QRect take(int height)
    {
        keepTogether(height);
        const QRect block(0, m_y, width(), height);
        m_y += height;
        return block;
    }
    void skip(int height) { m_y += height; }

private:
    QPdfWriter &m_writer;
    QRect m_area;
    int m_line;
    int m_y = 0;
};

void drawRow(QPainter &painter, const QRect &row, const QStringList &cells)
{
    const int column = row.width() / int(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        const QRect cell(row.left() + i * column, row.top(), column - row.height() / 3, row.height());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(cells[i], Qt::ElideRight, cell.width()));
    }
}

void drawTable(QPainter &painter, Pages &pages, const ReportTable &table)
{
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont plain = painter.font();
    auto drawHeader = [&] {
        painter.setFont(bold);
        const QRect row = pages.take(pages.lineHeight());
        drawRow(painter, row, table.headers);
        painter.drawLine(row.bottomLeft(), row.bottomRight());
        painter.setFont(plain);
    };

    pages.skip(pages.lineHeight());
    pages.keepTogether(pages.lineHeight() * 3); // the title, the header and a first row
    painter.setFont(bold);
    painter.drawText(pages.take(pages.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, table.title);
    drawHeader();
    if (table.rows.isEmpty())
        drawRow(painter, pages.take(pages.lineHeight()), {QStringLiteral("(nema)")});
    for (const QVariantList &cells : table.rows) {
        if (pages.spaceLeft() < pages.lineHeight()) {
            pages.newPage();
            drawHeader();
        }
        QStringList texts;
        for (const QVariant &cell : cells)
            texts.append(cellText(cell));
        drawRow(painter, pages.take(pages.lineHeight()), texts);
    }
}

} // namespace

bool writeReportPdf(const QString &path, const QStringList &summary, const BarChart &chart,
                    const std::vector<ReportTable> &tables)
{
    QSaveFile file(path); // whole or not at all
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Blistana - izvestaj"));
    writer.setCreator(QStringLiteral("Blistana"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    Pages pages(writer, painter);

    QFont heading = font;
    heading.setPointSize(14);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(pages.take(pages.lineHeight() * 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Blistana - izvestaj"));
    painter.setFont(font);
    for (const QString &line : summary)
        painter.drawText(pages.take(pages.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, line);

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
    return painter.end() && file.commit();
}
