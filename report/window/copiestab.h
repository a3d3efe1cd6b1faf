#pragma once

#include "store/copies/copynames.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class ReportDialogs;

// The "Kopije" tab: the register's dated copies, here and in the second
// folder, each read to see that it is whole; the second folder, chosen here
// and written to the register's configuration file; and "Vrati kopiju",
// which puts a copy in the data file's place while no register runs on it,
// the file as it was kept among the copies first. The copies are read when
// the tab is first shown, and again at "Osvezi".
class CopiesTab : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        QString dataFile;
        QString config;   // the register's configuration file
        QString recovery; // the register's recovery folder, which holds the copies here
        QString computer; // names this computer's folder in the second folder
        std::function<QDate()> today;
    };
    // The register's own: its data file, configuration and recovery folder, on this computer.
    static Setup ofRegister(std::function<QDate()> today);

    CopiesTab(Setup setup, ReportDialogs &dialogs);

    void refresh();
    void chooseSecondFolder();
    void restoreSelected();

    QTableWidget *copies() const { return m_copies; }
    QLabel *secondFolder() const { return m_secondFolder; }
    QLabel *lastGood() const { return m_lastGood; }
    QLabel *warning() const { return m_warning; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CopyPlaces places() const;
    void addRows(const QString &place, const QString &folder);

    Setup m_setup;
    ReportDialogs &m_dialogs;
    bool m_read = false;
    QLabel *m_secondFolder;
    QLabel *m_lastGood;
    QLabel *m_warning;
    QTableWidget *m_copies;
};
