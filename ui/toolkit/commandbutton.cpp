/*
 * Keeps the unbroken caption apart from the displayed text and works out the line breaks afresh
 * from it whenever the size or font changes, so old breaks do not pile up.
 */
#include "ui/toolkit/commandbutton.h"

#include <QEvent>
#include <QStringList>

namespace toolkit {

CommandButton::CommandButton(const QString &caption, const QRect &geometry, QWidget *parent)
    : QPushButton(caption, parent)
    , m_caption(caption)
{
    setAutoDefault(false);
    setGeometry(geometry);
    wrapCaption(); // a hidden button gets its resize event only when shown
}

void CommandButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    wrapCaption();
}

void CommandButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        wrapCaption();
}

void CommandButton::wrapCaption()
{
    const int room = width() - 8; // the style's padding
    QStringList lines;
    // Greedy filling: a word joins the last line if the result still fits, else it starts a new
    // one. A single word wider than the button stays whole on its own line.
    for (const QString &word : m_caption.split(u' ')) {
        if (!lines.isEmpty() && fontMetrics().horizontalAdvance(lines.last() + u' ' + word) <= room)
            lines.last() += u' ' + word;
        else
            lines.append(word);
    }
    setText(lines.join(u'\n'));
}

} // namespace toolkit
