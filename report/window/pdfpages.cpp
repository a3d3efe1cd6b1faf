/*
 * Draws text and tables down A4 pages and writes them out as a PDF. writeA4Pdf sets up the file,
 * the writer and the painter, then hands the painter and a Pages to the caller's layout, which
 * draws with drawHeading, drawLines and drawTable. These share the position Pages keeps: a block
 * taken moves it down, and one that does not fit goes to a new page.
 */
#include "report/window/pdfpages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

// The line height is fixed here from the painter's font, so that font must be set first: a font 40
// high gives lines of 52.
Pages::Pages(QPdfWriter &writer, QPainter &painter)
    : m_writer(writer)
    , m_area(painter.viewport())
    , m_line(painter.fontMetrics().height() * 13 / 10)
{
}

void Pages::newPage()
{
    m_writer.newPage();
    m_y = 0;
}

namespace {

void drawRow(QPainter &painter, const QRect &row, const QStringList &cells)
{
    // Columns are equal shares of the row, so cells must hold at least one text. A third of the
    // row's height stays free at the right of a cell to keep neighbours apart.
    const int column = row.width() / int(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        const QRect cell(row.left() + i * column, row.top(), column - row.height() / 3, row.height());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(cells[i], Qt::ElideRight, cell.width()));
    }
}

} // namespace

void drawHeading(QPainter &painter, Pages &pages, const QString &text)
{
    const QFont plain = painter.font();
    QFont heading = plain;
    heading.setPointSize(14);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(pages.take(pages.lineHeight() * 2), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setFont(plain);
}

void drawLines(QPainter &painter, Pages &pages, const QStringList &lines)
{
    for (const QString &line : lines) {
        // A line longer than the page goes on under itself.
        const int rows = painter.boundingRect(QRect(0, 0, pages.width(), pages.lineHeight()), Qt::TextWordWrap, line).height()
                         / painter.fontMetrics().lineSpacing();
        // At least one line is taken, so a text whose measured height divides to 0 rows still
        // moves the position down.
        painter.drawText(pages.take(pages.lineHeight() * std::max(1, rows)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line);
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
        // Checked before take(), which would start the new page itself but without the header.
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

bool writeA4Pdf(const QString &path, const QString &title, const std::function<void(QPainter &, Pages &)> &draw)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Blistana"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    Pages pages(writer, painter);
    draw(painter, pages);
    // end() finishes the PDF into the save file before commit() puts it in place; after an earlier
    // return the save file goes uncommitted and what was at path stays.
    return painter.end() && file.commit();
}
