/*
 * Puts each question to the operator in a blocking Qt box or file dialog and turns the answer into
 * a plain value: a path, a list, a bool or an Unsaved. The file choosers start from
 * reportFileDialog() and add only their own mode; unless the dialog is accepted, they return an
 * empty string or list. The questions compare clickedButton() with the pointer addButton() gave,
 * so the answer doesn't depend on a button's text. The parent is m_parent as it stands at the
 * call, so setParent() affects only later dialogs.
 */
#include "report/window/reportdialogs.h"

#include "report/core/serbian/serbian.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A file's kind in the dialog's "Vrsta" column; the system would name it in
// the words and script of its own settings.
class SerbianFileKinds : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override
    {
        // Folders are tested first because their names may hold a dot: "2027.01" would otherwise
        // be called "Fajl 01".
        if (info.isDir())
            return QStringLiteral("Fascikla");
        // suffix() is what follows the last dot: "cene.csv" gives "Fajl CSV", "cene.tar.gz" gives
        // "Fajl GZ".
        return info.suffix().isEmpty() ? QStringLiteral("Fajl") : QStringLiteral("Fajl %1").arg(info.suffix().toUpper());
    }
};

} // namespace

std::unique_ptr<QFileDialog> reportFileDialog(QWidget *parent, const QString &title, const QString &folder,
                                              const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, folder, filter);
    // Set before the other properties: the locale and icon provider below shape Qt's own dialog,
    // not the system's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLocale(serbianLocale());
    static SerbianFileKinds kinds; // the dialog uses it, but does not own it
    dialog->setIconProvider(&kinds);
    return dialog;
}

void FileDialogs::problem(const QString &text)
{
    QMessageBox::warning(m_parent, QStringLiteral("Blistana - izvestaj"), text);
}

QString FileDialogs::savePath(const QString &title, const QString &suggested, const QString &filter)
{
    // "/kasa/izvestaj.csv" opens the dialog in "/kasa" with "izvestaj.csv" filled in; a bare name
    // has the path ".", the current folder.
    const QFileInfo file(suggested);
    const auto dialog = reportFileDialog(m_parent, title, file.path(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Without this Qt would ask about an existing file itself, and replace() would then ask a
    // second time.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(file.fileName());
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

bool FileDialogs::replace(const QString &path)
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Blistana - izvestaj"),
                         QStringLiteral("%1 vec postoji.\nDa li zelite da ga zamenite?").arg(QDir::toNativeSeparators(path)),
                         QMessageBox::NoButton, m_parent);
    QPushButton *yes = question.addButton(QStringLiteral("Zameni"), QMessageBox::AcceptRole);
    // Enter falls on "Otkazi", and Escape picks it too as the one reject button, so the file is
    // replaced only on a deliberate "Zameni".
    question.setDefaultButton(question.addButton(QStringLiteral("Otkazi"), QMessageBox::RejectRole));
    question.exec();
    return question.clickedButton() == yes;
}

QStringList FileDialogs::dataFiles()
{
    const auto dialog = reportFileDialog(m_parent, QStringLiteral("Dodaj fajl"), QString(),
                                         QStringLiteral("Fajlovi kase (*.txt);;Svi fajlovi (*)"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

QString FileDialogs::folder(const QString &title, const QString &folder)
{
    const auto dialog = reportFileDialog(m_parent, title, folder, QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

bool FileDialogs::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Blistana - izvestaj"), text, QMessageBox::NoButton, m_parent);
    QPushButton *yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
    // "Ne" is the default and, as the only button with NoRole, also what Escape means; closing the
    // box therefore returns false.
    box.setDefaultButton(box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

void FileDialogs::done(const QString &text)
{
    QMessageBox::information(m_parent, QStringLiteral("Blistana - izvestaj"), text);
}

ReportDialogs::Unsaved FileDialogs::unsavedPrices()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Blistana - izvestaj"),
                         QStringLiteral("Cenovnik ima izmene koje nisu sacuvane."), QMessageBox::NoButton, m_parent);
    QPushButton *save = question.addButton(QStringLiteral("Sacuvaj"), QMessageBox::AcceptRole);
    QPushButton *discard = question.addButton(QStringLiteral("Odbaci"), QMessageBox::DestructiveRole);
    question.setDefaultButton(save);
    // Three buttons with different roles: naming the escape button makes sure that closing the box
    // means "Otkazi" and never discards the edits. Enter saves, the choice that loses nothing.
    question.setEscapeButton(question.addButton(QStringLiteral("Otkazi"), QMessageBox::RejectRole));
    question.exec();
    return question.clickedButton() == save ? Unsaved::Save : question.clickedButton() == discard ? Unsaved::Discard : Unsaved::Cancel;
}
