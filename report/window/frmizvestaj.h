#pragma once

#include "report/core/counts/comparison.h"
#include "report/core/counts/period.h"
#include "report/core/counts/revenue.h"
#include "report/core/output/reportview.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class BarChart;
class PriceListTab;
class ReportDialogs;

// The owner's report: the washes of a period from one or more counters'
// data files, by worker, service, day and car, with a chart; saved as PDF
// or CSV, and the workers' pay sheet as PDF. It only reads the files.
class frmIzvestaj : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QStringList files;      // the data files to read first
        ReportDialogs *dialogs; // not owned
        std::function<QDate()> today = [] { return QDate::currentDate(); };
        QString priceList = {}; // the price list file; none when empty
    };

    explicit frmIzvestaj(Options options);
    ~frmIzvestaj() override;

    // Reads the files given, each once; tells of those it cannot read and
    // leaves them out, and of those already in the report.
    void load();
    // Reads the price list given, as load() does first.
    void loadPriceList();
    // Shows the washes of files read already, in place of those of load().
    void showWashes(std::unique_ptr<WashIndex> index);
    void choosePeriod(Period::Kind kind);
    void chooseRange(QDate from, QDate to);

    // What the window shows, for tests and the PDF.
    const Summary &summary() const { return m_summary; }
    const Revenue &revenue() const { return m_revenue; }
    PriceListTab *priceListTab() const { return m_priceTab; }
    void showRevenueChart(bool revenue);
    QStringList summaryText() const;
    // Lasting lines of the files left out of the report, or read in part.
    QStringList fileNotes() const;
    QTableWidget *table(const QString &title) const;
    const BarChart *chart() const;
    QPushButton *button(const QString &text) const;

    // What "Sacuvaj PDF" writes, written whole or not at all.
    bool writePdf(const QString &path);

signals:
    // The washes of files read are in the window, to be painted next.
    void washesShown();

private:
    // The constructor's parts: the row of period, dates, chart and buttons,
    // and a tab for each table and the price list.
    QHBoxLayout *makeControls();
    void addTableTabs();
    void addFiles();
    void saveCsv();
    void savePdf();
    void readFiles(const QStringList &paths);
    void showPeriod();
    bool pricing() const { return !m_priceList.prices.empty(); }
    std::vector<ReportTable> shownTables() const;
    void fillTable(QTableWidget &table, const ReportTable &data);
    // Price edits not saved are saved, or let go, only as the owner says.
    void closeEvent(QCloseEvent *event) override;
    QString suggestedName(const QString &what, const QString &suffix) const; // in the home folder
    void savePaySheet();
    // The output the operator picks, checked and, when there, to be replaced;
    // empty when none.
    QString outputPath(const QString &title, const QString &suggested, const QString &filter);

    Options m_options;
    QStringList m_read; // files in the report
    struct LeftOut
    {
        QString path;
        QString problem;
        bool operator==(const LeftOut &) const = default;
    };
    std::vector<LeftOut> m_leftOut; // files not in it, as last read
    std::unique_ptr<WashIndex> m_index;
    Period m_shown; // the period shown, which the date fields show as far as they can
    Summary m_summary;
    PriceList m_priceList;
    Revenue m_revenue;
    Comparison m_comparison;

    QComboBox *m_period;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLabel *m_summaryLabel;
    QLabel *m_filesLabel;
    BarChart *m_chart;
    QTabWidget *m_tabs;
    QComboBox *m_chartKind;
    PriceListTab *m_priceTab = nullptr;
};
