#pragma once

#include "report/core/output/reportview.h"

#include <QRect>

#include <functional>

class QPainter;
class QPdfWriter;


// Lays text out down the page, starting a new page when a line does not fit.
class Pages
{
public:
    Pages(QPdfWriter &writer, QPainter &painter);

    int width() const { return m_area.width(); }
    int lineHeight() const { return m_line; }
    int spaceLeft() const { return m_area.bottom() - m_y; }

    void newPage();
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

// A heading of its own size, two lines high.
void drawHeading(QPainter &painter, Pages &pages, const QString &text);
// Each line of text on a line of its own, wrapped where it is longer than the page.
void drawLines(QPainter &painter, Pages &pages, const QStringList &lines);
// A table under its title, continued on as many pages as its rows need, the
// header repeated.
void drawTable(QPainter &painter, Pages &pages, const ReportTable &table);

// Writes a PDF of A4 pages, 300 dots an inch, titled `title`, in the 9-point
// text of the report's PDFs, as `draw` lays it out; whole or not at all.
// False when it is not written.
bool writeA4Pdf(const QString &path, const QString &title, const std::function<void(QPainter &, Pages &)> &draw);
