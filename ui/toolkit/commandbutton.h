#pragma once

#include <QPushButton>

namespace toolkit {

// A command button whose caption wraps onto more lines when it is wider than
// the button, as "Napravi novi karticu" must in its small button.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    CommandButton(const QString &caption, const QRect &geometry, QWidget *parent);
    QString caption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void wrapCaption();

    QString m_caption;
};

} // namespace toolkit
