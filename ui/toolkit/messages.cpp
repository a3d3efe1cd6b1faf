#include "ui/toolkit/messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

// A warning box with its buttons, the first the default one.
int MessageBoxes::ask(const QString &text, std::initializer_list<std::pair<const char *, int>> buttons, int onEscape)
{
    if (m_sessionEnded)
        return -1;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Auto Blistana"), text);
    QList<QPushButton *> added;
    for (const auto &[caption, role] : buttons)
        added.append(box.addButton(QString::fromLatin1(caption), QMessageBox::ButtonRole(role)));
    box.setDefaultButton(added.first());
    box.setEscapeButton(added.at(onEscape));
    m_shown = &box;
    box.exec();
    m_shown = nullptr;
    if (m_sessionEnded)
        return -1;
    const qsizetype clicked = added.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return clicked < 0 ? onEscape : int(clicked);
}

Messages::SaveFailedChoice MessageBoxes::saveFailed(const QString &text)
{
    // Closing the box must never drop the records.
    return ask(text, {{"Pokusaj ponovo", QMessageBox::AcceptRole}, {"Izadji bez snimanja", QMessageBox::DestructiveRole}},
               0) == 0
               ? SaveFailedChoice::TryAgain
               : SaveFailedChoice::QuitWithoutSaving;
}

Messages::LoadFailedChoice MessageBoxes::loadFailed(const QString &text)
{
    // Quitting here touches nothing, so it is what closing the box does.
    return ask(text, {{"Nastavi", QMessageBox::AcceptRole}, {"Izadji", QMessageBox::RejectRole}}, 1) == 0
               ? LoadFailedChoice::GoOn
               : LoadFailedChoice::Quit;
}

void MessageBoxes::tell(const QString &text)
{
    ask(text, {{"U redu", QMessageBox::AcceptRole}}, 0);
}

void MessageBoxes::endSession()
{
    m_sessionEnded = true;
    if (m_shown)
        m_shown->reject();
}

} // namespace toolkit
