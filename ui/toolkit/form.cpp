/*
 * Builds a fixed-size window from a design table and later changes it by lists of steps. The
 * constructor makes each control, files it under its name and records its focus policy; control(),
 * apply() and frameShown() then find controls by those names. Sizes in steps are outer sizes in
 * twips, from which the frame allowance is taken to get the client area in pixels. Construction
 * and each apply() end in keepFocusInSight(), which matches the focus policies to what is now
 * visible.
 */
#include "ui/toolkit/form.h"

#include "ui/toolkit/commandbutton.h"
#include "ui/toolkit/textboxinput.h"
#include "ui/toolkit/twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTableView>

namespace toolkit {

using twips::toPixels;

// Ends the program through qFatal, which is why control() can promise its callers a pointer that
// is not null.
void Form::noSuchControl(const char *name, const char *kind)
{
    qFatal("The window has no %s named %s.", kind, name);
}

// CustomizeWindowHint turns off the default title bar parts, so only those listed appear; there is
// no maximize button.
Form::Form(const design::Window &design)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint
                           | (design.minimizeButton ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)))
    , m_outerHeight(design.clientHeight + design::FrameHeight)
    , m_outerWidth(design.clientWidth + design::FrameWidth)
{
    setTitle(QString::fromLatin1(design.title));
    setFixedSize(toPixels(design.clientWidth), toPixels(design.clientHeight));

    QWidget *previous = nullptr;
    for (const design::Control &c : design.controls) {
        // The container is looked up among the controls made so far, so its row must precede this
        // one.
        QWidget *parent = c.container ? m_controls.value(QByteArray(c.container)) : this;
        Q_ASSERT(parent);
        const QRect geometry(toPixels(c.left), toPixels(c.top), toPixels(c.width), toPixels(c.height));
        QWidget *w = makeControl(c, geometry, parent);
        w->setObjectName(QString::fromLatin1(c.name));
        // makeControl() uses the rectangle only for buttons; the other kinds get theirs here. It
        // must come before setCaption(), which keeps the label's height and, for right alignment,
        // its right edge.
        w->setGeometry(geometry);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // setCaption() reads the alignment to choose which edge stays put, so it is set first.
            label->setAlignment(c.alignment | Qt::AlignVCenter);
            setCaption(label, QString::fromLatin1(c.caption));
        }
        if (c.kind == design::Kind::Frame && !c.shown)
            w->setVisible(false);
        m_controls.insert(QByteArray(c.name), w);
        if (w->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
            // The design policy is kept because keepFocusInSight() overwrites the widget's own
            // with NoFocus while it is out of sight.
            m_focusable.emplace_back(w, w->focusPolicy());
        }
    }
    keepFocusInSight();
}

QWidget *Form::makeControl(const design::Control &c, const QRect &geometry, QWidget *parent)
{
    switch (c.kind) {
    case design::Kind::Button:
        return new CommandButton(QString::fromLatin1(c.caption), geometry, parent);
    case design::Kind::Label: {
        auto *label = new QLabel(parent);
        // Captions show exactly what they hold, never markup.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case design::Kind::TextBox: {
        auto *box = new QLineEdit(parent);
        auto *input = new TextBoxInput(c.maxLength, box);
        // The design counts characters but QLineEdit counts UTF-16 units, so the box takes its
        // limit from the validator.
        box->setMaxLength(input->maxUnits());
        box->setValidator(input);
        return box;
    }
    case design::Kind::Frame:
        return new QGroupBox(parent);
    case design::Kind::ListBox: {
        auto *list = new QListView(parent);
        // Rows of one line each: the list lays out a hundred thousand plates
        // without measuring every one.
        list->setUniformItemSizes(true);
        return list;
    }
    case design::Kind::ListView: {
        // A report list: a header of column captions over rows of one line.
        // Rows are laid out by their uniform height, not one by one, so a
        // car with ten thousand washes is listed at once.
        auto *view = new QTableView(parent);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The hidden vertical header still decides the row height: one line of text plus 2 pixels.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 2);
        view->setShowGrid(false);
        view->setWordWrap(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // One stop in the tab order, as a report list is: Tab leaves it,
        // the arrow keys move within it.
        view->setTabKeyNavigation(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->horizontalHeader()->setStretchLastSection(false);
        // Clicks on a caption are only reported by the header; the view's own sorting is not
        // switched on here.
        view->horizontalHeader()->setSectionsClickable(true);
        view->horizontalHeader()->setSectionsMovable(false);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return view;
    }
    }
    Q_UNREACHABLE();
}

// Runs the steps in order. An outer height of 1155 leaves 1155 - 480 = 675 twips of client area.
// Focus is settled once after the last step, so that it does not jump to a control that a later
// step hides.
void Form::apply(std::span<const Step> steps)
{
    for (const Step &step : steps) {
        switch (step.op) {
        case Step::Height:
            m_outerHeight = step.twips;
            setFixedHeight(toPixels(step.twips - design::FrameHeight));
            break;
        case Step::Width:
            m_outerWidth = step.twips;
            setFixedWidth(toPixels(step.twips - design::FrameWidth));
            break;
        case Step::Show:
        case Step::Hide:
            control<QWidget>(step.frame)->setVisible(step.op == Step::Show);
            break;
        }
    }
    keepFocusInSight();
}

bool Form::frameShown(const char *frame) const
{
    // isHidden() reads the panel's own flag, so the answer holds even while the window itself is
    // not shown; isVisible() would then be false.
    return !control<QWidget>(frame)->isHidden();
}

void Form::setTitle(const QString &title)
{
    m_title = title;
    // Qt reads "[*]" in a title as the modified-mark placeholder and shows a
    // doubled one as a single "[*]"; doubling keeps the plate as typed.
    QString shown = title;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown);
}

void Form::showCentred()
{
    const QRect available = screen()->availableGeometry();
    // Before the window is first shown its real frame is unknown, so the design's allowance stands
    // in for it.
    const QSize outer(width() + toPixels(design::FrameWidth), height() + toPixels(design::FrameHeight));
    move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
    show();
}

void Form::setCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    // The minimum of 45 twips keeps a label with an empty caption from shrinking to a single
    // pixel.
    const int width = std::max(label->fontMetrics().horizontalAdvance(caption) + 1, toPixels(45));
    if (label->alignment() & Qt::AlignRight) {
        // The right edge stays and the label grows to the left. QRect::right() is left + width -
        // 1, hence the + 1: at left 100 and width 20 it is 119, and a new width of 30 gives left
        // 90.
        const int right = label->geometry().right();
        label->setGeometry(right - width + 1, label->y(), width, label->height());
    } else {
        label->resize(width, label->height());
    }
}

void Form::keepFocusInSight()
{
    QWidget *firstInSight = nullptr;
    for (const auto &[w, designPolicy] : m_focusable) {
        // isVisibleTo() goes by the flags up to the form, so it works before the window is shown.
        // A control must lie wholly inside the client area: in the start view, 675 twips high,
        // txtTablica at 630 + 405 = 1035 takes no focus.
        const bool inSight = w->isVisibleTo(this) && rect().contains(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
        w->setFocusPolicy(inSight ? designPolicy : Qt::NoFocus);
        if (inSight && !firstInSight)
            firstInSight = w;
    }
    QWidget *focused = focusWidget();
    // Changing the policy does not take focus from a widget that already has it, so it is moved to
    // the first control in sight in tab order, or dropped if there is none.
    if (focused && focused->focusPolicy() == Qt::NoFocus) {
        if (firstInSight)
            firstInSight->setFocus(Qt::OtherFocusReason);
        else
            focused->clearFocus();
    }
}

} // namespace toolkit
