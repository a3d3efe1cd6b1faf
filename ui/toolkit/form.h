#pragma once

#include "ui/toolkit/design.h"

#include <QHash>
#include <QWidget>

#include <span>
#include <utility>
#include <vector>

class QLabel;

namespace toolkit {

// One step of a window state change: set the outer height or width (twips),
// or show or hide a panel.
struct Step
{
    enum Op { Height, Width, Show, Hide };
    Op op;
    int twips = 0;              // for Height and Width
    const char *frame = nullptr; // for Show and Hide
};

// A fixed-size window made from its design table. It keeps the keyboard focus
// on controls the operator can see: a control that lies outside the client
// area, or in a hidden panel, takes no focus.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(const design::Window &design);

    // The control of that name and kind. A name or kind the design does not
    // have is a mistake in the program: it stops the program there and then,
    // rather than at some later use of a null control.
    template<class T>
    T *control(const char *name) const
    {
        T *found = qobject_cast<T *>(m_controls.value(QByteArray(name)));
        if (!found)
            noSuchControl(name, T::staticMetaObject.className());
        return found;
    }

    // The window's outer size in twips, as last set; the frame allowance of
    // the design gives the client area.
    int outerHeight() const { return m_outerHeight; }
    int outerWidth() const { return m_outerWidth; }
    void apply(std::span<const Step> steps);
    bool frameShown(const char *frame) const; // the panel's own flag

    // The title as last set, exactly, whatever the window system makes of it.
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    void showCentred();

    // A label sizes its width to its caption.
    static void setCaption(QLabel *label, const QString &caption);

private:
    [[noreturn]] static void noSuchControl(const char *name, const char *kind);
    QWidget *makeControl(const design::Control &control, const QRect &geometry, QWidget *parent);
    void keepFocusInSight();

    QHash<QByteArray, QWidget *> m_controls;
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> m_focusable; // tab order, design focus policy
    QString m_title;
    int m_outerHeight;
    int m_outerWidth;
};

} // namespace toolkit
