#include "ui/toolkit/messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

Messages::SaveFailedChoice MessageBoxes::saveFailed(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Auto Blistana"), text);
    QPushButton *again = box.addButton(QStringLiteral("Pokusaj ponovo"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Izadji bez snimanja"), QMessageBox::DestructiveRole);
    box.setDefaultButton(again);
    box.setEscapeButton(again); // closing the box must never drop the records
    box.exec();
    return box.clickedButton() == again ? SaveFailedChoice::TryAgain : SaveFailedChoice::QuitWithoutSaving;
}

} // namespace toolkit
