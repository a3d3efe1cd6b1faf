#include "report/window/reportdialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void FileDialogs::problem(const QString &text)
{
    QMessageBox::warning(m_parent, QStringLiteral("Blistana - izvestaj"), text);
}

QString FileDialogs::savePath(const QString &title, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
}

QStringList FileDialogs::dataFiles()
{
    return QFileDialog::getOpenFileNames(m_parent, QStringLiteral("Dodaj fajl"), QString(),
                                         QStringLiteral("Fajlovi kase (*.txt);;Svi fajlovi (*)"));
}
