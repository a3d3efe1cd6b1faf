#pragma once

#include "report/core/input/pricelist.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class ReportDialogs;

// The "Cenovnik" tab: the price list and the workers' shares in editable
// tables. A bad price, day or percent in a cell is refused there, with the
// reason; the list is saved whole or not at all when the owner saves it.
class PriceListTab : public QWidget
{
    Q_OBJECT

public:
    PriceListTab(QString path, ReportDialogs &dialogs);

    // The list as read from its file, in `encoding`.
    void showList(const PriceList &list, TextEncoding encoding);
    // The services of the period that have no price, offered with one click.
    void offerUnpriced(const QStringList &services);
    // The list's names that no wash of the period has.
    void warnUnmatched(const QStringList &names);
    // The files of the report, which a save never writes over.
    void setReportFiles(const QStringList &files) { m_reportFiles = files; }
    // Checks every cell and writes the file; tells the owner why not.
    bool save();
    // Whether a cell or row changed since the list was shown or saved.
    bool hasUnsavedChanges() const { return m_changed; }

    QTableWidget *prices() const { return m_prices; }
    QTableWidget *shares() const { return m_shares; }
    QLineEdit *everyonesShare() const { return m_everyone; }
    QLabel *status() const { return m_status; }
    QLabel *fileLabel() const { return m_fileLabel; }
    QLabel *unmatchedLabel() const { return m_unmatchedLabel; }

signals:
    void saved(const PriceList &list);

private:
    void addPriceRow(const QString &service);
    void check(QTableWidgetItem *item);
    void addUnpriced();
    // The list the cells hold, or why they hold none.
    std::optional<PriceList> listOfCells(QString &problem) const;

    QString m_path;
    ReportDialogs &m_dialogs;
    QStringList m_reportFiles;
    QStringList m_unpriced;
    bool m_changed = false;
    QTableWidget *m_prices;
    QTableWidget *m_shares;
    QLineEdit *m_everyone;
    QLabel *m_unpricedLabel;
    QLabel *m_unmatchedLabel;
    QLabel *m_status;
    QLabel *m_fileLabel;
};
