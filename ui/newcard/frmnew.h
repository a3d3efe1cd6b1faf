#pragma once

#include "ui/toolkit/form.h"

#include <functional>

class QLineEdit;
class QPushButton;

// The dialog that makes a card for a plate the store does not hold. The plate
// travels in its title: the opener sets it, and the dialog reads it back when
// the operator confirms.
class frmNew : public toolkit::Form
{
    Q_OBJECT

public:
    // Makes the card (plate, group, model) in the main window's store and shows it.
    using MakeCard = std::function<void(const QString &plate, const QString &group, const QString &model)>;

    explicit frmNew(MakeCard makeCard);

private:
    void makeCard();

    MakeCard m_makeCard;
    QLineEdit *txtModel;
    QLineEdit *txtGrupa;
    QPushButton *cmdOK;
    QPushButton *cmdExit;
};
