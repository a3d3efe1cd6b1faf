/*
 * Hands the plate from the title and the two typed texts to the callback given at construction,
 * then closes; cmdExit closes without calling it.
 */
#include "ui/newcard/frmnew.h"

#include "ui/newcard/frmnewdesign.h"

#include <QLineEdit>
#include <QPushButton>

frmNew::frmNew(MakeCard makeCard)
    : Form(frmNewDesign::Window)
    , m_makeCard(std::move(makeCard))
    , txtModel(control<QLineEdit>("txtModel"))
    , txtGrupa(control<QLineEdit>("txtGrupa"))
    , cmdOK(control<QPushButton>("cmdOK"))
    , cmdExit(control<QPushButton>("cmdExit"))
{
    connect(cmdOK, &QPushButton::clicked, this, &frmNew::makeCard);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmNew::makeCard()
{
    // title() gives the plate exactly as set, while the window system's title may have "[*]"
    // doubled.
    m_makeCard(title(), txtGrupa->text(), txtModel->text());
    close();
}
