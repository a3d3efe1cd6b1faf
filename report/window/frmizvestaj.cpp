/*
 * The report's window: it totals the washes of a chosen period and shows them as summary lines, a
 * chart and tables, which can be saved as a PDF, a CSV or a pay sheet. Files come in through
 * readFiles, which hands its index to showWashes; a caller with an index of its own starts there.
 * New washes, another period or new prices lead to showPeriod, which works out the summary,
 * revenue and comparison again from m_index, m_shown and m_priceList. Saving uses those same
 * results, so a file matches the screen. The options must name dialogs that outlive the window.
 */
#include "report/window/frmizvestaj.h"

#include "report/core/input/reportfiles.h"
#include "report/core/input/samefile.h"
#include "report/core/output/chartlabels.h"
#include "report/core/output/comparisonview.h"
#include "report/core/output/outputguard.h"
#include "report/core/output/revenueview.h"
#include "report/core/output/washcsv.h"
#include "report/core/serbian/serbian.h"
#include "report/window/barchart.h"
#include "report/window/paysheetpdf.h"
#include "report/window/pricelisttab.h"
#include "report/window/copiestab.h"
#include "report/window/reportdialogs.h"
#include "report/window/reportpdf.h"
#include "report/window/serbiandateedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Blistana - izvestaj");
constexpr int MaxColumnWidth = 320;

// A cell that sorts by its value, not by the text shown: numbers as numbers,
// days in order, names in Serbian order. A text too long for its column
// shows whole on hover.
class ValueItem : public QTableWidgetItem
{
public:
    // The base class gets the text to show, while the value itself is kept for sorting. Whatever
    // is not a string is aligned right, so numbers line up by their last digit.
    explicit ValueItem(const QVariant &value)
        : QTableWidgetItem(cellText(value))
        , m_value(value)
    {
        if (value.typeId() == QMetaType::QString)
            setToolTip(value.toString());
        else
            setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        // The cast is not checked: it holds because fillTable puts nothing but ValueItems into the
        // tables it sorts. A plain item added to one of them would break it.
        const QVariant &theirs = static_cast<const ValueItem &>(other).m_value;
        if (m_value.typeId() == QMetaType::QString && theirs.typeId() == QMetaType::QString)
            return compareNames(m_value.toString(), theirs.toString()) < 0;
        // Compared as values, 9 comes before 10, where as text it would come after. Two values
        // that cannot be ordered are not less either way, so sorting treats them as equal.
        return QVariant::compare(m_value, theirs) == QPartialOrdering::Less;
    }

private:
    QVariant m_value;
};
} // namespace

// Starts with an index of no files instead of a null one, so m_index can be used before anything
// is read. The constructor reads no data files and no price list; load does that, or a caller
// through loadPriceList and showWashes.
frmIzvestaj::frmIzvestaj(Options options)
    : m_options(std::move(options))
    , m_index(std::make_unique<WashIndex>(std::vector<std::unique_ptr<CounterFile>>{}, DatumReader()))
    , m_period(new QComboBox)
    , m_from(new SerbianDateEdit)
    , m_to(new SerbianDateEdit)
    , m_summaryLabel(new QLabel)
    , m_filesLabel(new QLabel)
    , m_chart(new BarChart)
    , m_tabs(new QTabWidget)
    , m_chartKind(new QComboBox)
{
    setWindowTitle(Title);
    // Serbian in Latin script whatever the system's locale: the calendar's
    // month and day names, and the dates typed.
    setLocale(serbianLocale());
    QHBoxLayout *controls = makeControls();

    m_summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summaryLabel->setWordWrap(true); // the comparisons' lines are long
    m_filesLabel->setWordWrap(true);
    m_chart->setMinimumHeight(220);
    addTableTabs();

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_chart);
    splitter->addWidget(m_tabs);
    splitter->setSizes({260, 360});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_summaryLabel);
    layout->addWidget(m_filesLabel);
    layout->addWidget(splitter, 1);
    resize(1100, 700);
    // This has to come last: showPeriod looks the buttons up among the window's children, and they
    // become its children only when the layouts above are attached.
    showPeriod();
}

QHBoxLayout *frmIzvestaj::makeControls()
{
    // Each entry carries its kind as data, by which choosePeriod and chooseRange find it again, so
    // the order of the list does not matter.
    for (const PeriodChoice &choice : PeriodChoices)
        m_period->addItem(QString::fromLatin1(choice.text), int(choice.kind));
    const Period today = Period::of(Period::Kind::Today, m_options.today());
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
        edit->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31)); // the widest a date field takes
        edit->setDate(today.from);
    }
    m_shown = today;
    m_chartKind->addItems({QStringLiteral("Pranja"), QStringLiteral("Prihod")});
    auto *addFile = new QPushButton(QStringLiteral("Dodaj fajl"));
    auto *pdf = new QPushButton(QStringLiteral("Sacuvaj PDF"));
    auto *csv = new QPushButton(QStringLiteral("Sacuvaj CSV"));
    auto *paySheet = new QPushButton(QStringLiteral("Sacuvaj obracun"));

    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Period:")));
    controls->addWidget(m_period);
    controls->addWidget(new QLabel(QStringLiteral("Od:")));
    controls->addWidget(m_from);
    controls->addWidget(new QLabel(QStringLiteral("Do:")));
    controls->addWidget(m_to);
    controls->addWidget(new QLabel(QStringLiteral("Grafikon:")));
    controls->addWidget(m_chartKind);
    controls->addStretch();
    controls->addWidget(addFile);
    controls->addWidget(pdf);
    controls->addWidget(csv);
    controls->addWidget(paySheet);

    // Connected only after the dates are set above, which would otherwise count as the operator's
    // choice of a range. `activated` comes from the operator's picks alone, so code may set the
    // box's index without calling back into here.
    connect(m_period, &QComboBox::activated, this,
            [this] { choosePeriod(Period::Kind(m_period->currentData().toInt())); });
    // Both fields are passed whichever of them changed, as a range is always shown whole.
    connect(m_from, &QDateEdit::userDateChanged, this, [this] { chooseRange(m_from->date(), m_to->date()); });
    connect(m_to, &QDateEdit::userDateChanged, this, [this] { chooseRange(m_from->date(), m_to->date()); });
    connect(m_chartKind, &QComboBox::activated, this, [this] { showPeriod(); });
    connect(addFile, &QPushButton::clicked, this, &frmIzvestaj::addFiles);
    connect(pdf, &QPushButton::clicked, this, &frmIzvestaj::savePdf);
    connect(csv, &QPushButton::clicked, this, &frmIzvestaj::saveCsv);
    connect(paySheet, &QPushButton::clicked, this, &frmIzvestaj::savePaySheet);
    return controls;
}

void frmIzvestaj::addTableTabs()
{
    // An empty summary will do, as only the titles are used here. They name the widgets, and
    // showPeriod finds each table by them, so every title shownTables can return needs its tab
    // from here. reportTables must return at least one table for the insertion before the last to
    // be valid.
    std::vector<ReportTable> tables = reportTables(Summary(), *m_index);
    // Shown with more than one file alone; before "Nepoznat datum", as in the PDF.
    tables.insert(tables.end() - 1, ReportTable{CounterWorkerTitle, {}, {}});
    tables.push_back(unpricedTable(Revenue()));
    for (const ReportTable &data : tables) {
        auto *table = new QTableWidget;
        table->setObjectName(data.title);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        table->horizontalHeader()->setMinimumSectionSize(110);
        // A long text is cut short in its column rather than push the
        // counts out of view; the whole of it shows on hover.
        table->horizontalHeader()->setMaximumSectionSize(MaxColumnWidth);
        table->setTextElideMode(Qt::ElideRight);
        table->setWordWrap(false);
        m_tabs->addTab(table, data.title);
    }
    // Without a price list named there is no tab, and m_priceTab, tested wherever it is used,
    // stays null.
    if (!m_options.priceList.isEmpty()) {
        m_priceTab = new PriceListTab(m_options.priceList, *m_options.dialogs);
        m_tabs->addTab(m_priceTab, QStringLiteral("Cenovnik"));
        // The list comes with the signal, so the file is not read again; the report is priced anew
        // at once.
        connect(m_priceTab, &PriceListTab::saved, this, [this](const PriceList &list) {
            m_priceList = list;
            showPeriod();
        });
    }
    m_tabs->addTab(new CopiesTab(CopiesTab::ofRegister(m_options.today), *m_options.dialogs), QStringLiteral("Kopije"));
}

frmIzvestaj::~frmIzvestaj() = default;

void frmIzvestaj::load()
{
    // The price list first, so the first report is priced.
    loadPriceList();
    readFiles(m_options.files);
}

// A price list that does not exist yet is passed over without a message. When the file has a
// problem, m_priceList keeps what it held, and the tab is shown that. The report is not redrawn
// here, so washes have to be shown afterwards, as load does through readFiles.
void frmIzvestaj::loadPriceList()
{
    // One that cannot be read prices nothing rather than part of the washes.
    if (m_priceTab && QFile::exists(m_options.priceList)) {
        const PriceListRead read = readPriceList(m_options.priceList);
        if (read.problem.isEmpty())
            m_priceList = read.list;
        else
            m_options.dialogs->problem(read.problem + QStringLiteral("\nIzvestaj je bez cena dok se cenovnik ne popravi."));
        m_priceTab->showList(m_priceList, read.encoding);
    }
}

void frmIzvestaj::showRevenueChart(bool revenue)
{
    // Setting the index in code does not send `activated`, so the report has to be shown by hand.
    m_chartKind->setCurrentIndex(revenue ? 1 : 0);
    showPeriod();
}

void frmIzvestaj::readFiles(const QStringList &paths)
{
    // Files left out before are tried again with the others; a problem
    // already told is not told again, but stays in the window's lines.
    const std::vector<LeftOut> before = std::exchange(m_leftOut, {});
    QStringList again;
    for (const LeftOut &file : before)
        again.append(file.path);
    // All files are read again, not just the new ones, and the index is replaced as a whole. Those
    // already in the report go first, then those left out before, then the ones just chosen.
    ReportFiles read = readReportFiles(m_read + again + paths, DatumReader());
    QStringList newProblems;
    // problems and leftOut run in parallel: the same position in both is the same file.
    for (qsizetype at = 0; at < read.problems.size(); ++at) {
        const LeftOut file{read.leftOut[at], read.problems[at]};
        if (std::find(before.begin(), before.end(), file) == before.end())
            newProblems.append(file.problem);
        m_leftOut.push_back(file);
    }
    // A file given twice is told apart by its path: the same path needs no second name in the
    // message, while another path to the same file says under which one it is already in.
    QStringList repeats;
    for (const DistinctFiles::Repeat &repeat : read.repeats)
        repeats.append(repeat.path == repeat.sameAs
                           ? QStringLiteral("Fajl %1 je vec u izvestaju.").arg(QDir::toNativeSeparators(repeat.path))
                           : QStringLiteral("Fajl %1 je vec u izvestaju, kao %2.")
                                 .arg(QDir::toNativeSeparators(repeat.path), QDir::toNativeSeparators(repeat.sameAs)));
    if (!repeats.isEmpty())
        m_options.dialogs->problem(repeats.join(u'\n'));

    if (!newProblems.isEmpty())
        m_options.dialogs->problem(newProblems.join(u'\n') + u'\n'
                                   + (newProblems.size() == 1 ? QStringLiteral("Taj fajl nije u izvestaju.")
                                                              : QStringLiteral("Ti fajlovi nisu u izvestaju.")));
    // After m_leftOut is filled again, since showWashes writes its notes about the files from it.
    showWashes(std::move(read.index));
}

void frmIzvestaj::showWashes(std::unique_ptr<WashIndex> index)
{
    // Takes the index over, and the one before it is destroyed here; nothing may hold on to that
    // one's files beyond this point.
    m_index = std::move(index);
    // Built from the index, so it names just the files that were read. An empty list is what the
    // window takes for having no data, and outputPath checks against it so that no input is
    // written over.
    m_read.clear();
    for (const std::unique_ptr<CounterFile> &file : m_index->files())
        m_read.append(file->path);
    if (m_priceTab)
        m_priceTab->setReportFiles(m_read);

    QStringList names;
    for (const QString &path : std::as_const(m_read))
        names.append(QDir::toNativeSeparators(path));
    const QString files = m_read.isEmpty() ? QStringLiteral("Nijedan fajl nije procitan: izvestaj nema podataka.")
                                           : QStringLiteral("Fajlovi: ") + names.join(QStringLiteral(", "));
    m_filesLabel->setText((QStringList{files} + fileNotes()).join(u'\n'));
    showPeriod();
    // Sent last, when the tables, the chart and the labels already show the new washes.
    emit washesShown();
}

void frmIzvestaj::choosePeriod(Period::Kind kind)
{
    // Needed when the period is chosen by code; after a pick in the box it changes nothing.
    m_period->setCurrentIndex(m_period->findData(int(kind)));
    if (kind == Period::Kind::Range)
        return; // the dates stay as they are until the operator picks others
    const Period period = Period::of(kind, m_options.today());
    // Unblocked, setting the first date would call chooseRange, which would turn the box to the
    // range and show a period with a new start and an old end. The blockers last until the method
    // returns.
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    m_from->setDate(period.from);
    m_to->setDate(period.to);
    m_shown = period;
    showPeriod();
}

void frmIzvestaj::chooseRange(QDate from, QDate to)
{
    // Any date changed by hand makes the period a range, whatever the box said before.
    m_period->setCurrentIndex(m_period->findData(int(Period::Kind::Range)));
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    m_from->setDate(from);
    m_to->setDate(to);
    // Kept as given: a date field takes no day before the year 100, which
    // a script's period may begin with.
    m_shown = {from, to};
    showPeriod();
}

// The one place where the results are worked out and put on screen. It may be called at any time
// after construction, and with no files read it empties the texts, the rows and the chart.
void frmIzvestaj::showPeriod()
{
    const bool haveData = !m_read.isEmpty();
    // From here on the days are taken from m_summary, not m_shown, so the revenue, the comparison,
    // the suggested file names and the saved files all cover the days that were totalled.
    m_summary = summarize(*m_index, m_shown.from, m_shown.to);
    const PriceBook prices(m_priceList);
    m_revenue = revenueOf(*m_index, m_summary.from, m_summary.to, prices);
    // A null price book leaves prices out of the comparison when there are none to use.
    m_comparison = compareWithEarlier(*m_index, m_summary.from, m_summary.to, pricing() ? &prices : nullptr);
    if (m_priceTab) {
        QStringList unpriced;
        for (const Revenue::Unpriced &row : m_revenue.unpriced)
            unpriced.append(row.service);
        // The services in this period that have no price go to the price tab.
        m_priceTab->offerUnpriced(unpriced);
        // With no files read every name on the list would lack a match, so an empty list is passed
        // instead of a warning about all of them.
        m_priceTab->warnUnmatched(haveData ? unmatchedPriceNames(m_priceList, m_summary) : QStringList());
    }
    m_summaryLabel->setText(haveData ? summaryText().join(u'\n') : QString());
    // Without data the tables keep their headers and lose their rows. The table is dereferenced
    // unchecked, so each title must have its tab.
    for (const ReportTable &data : shownTables())
        fillTable(*table(data.title), haveData ? data : ReportTable{data.title, data.headers, {}});
    // Set only when it changes: each setting lays the tab bar out anew.
    const int counterTab = m_tabs->indexOf(table(CounterWorkerTitle));
    if (const bool severalFiles = m_index->files().size() > 1; m_tabs->isTabVisible(counterTab) != severalFiles)
        m_tabs->setTabVisible(counterTab, severalFiles);
    // With the revenue chart picked but no prices to use, the chart shows washes instead.
    const bool revenueChart = pricing() && m_chartKind->currentIndex() == 1;
    m_chart->setBars(!haveData ? ChartBars{} : revenueChart ? revenueBars(m_summary, m_revenue) : chartBars(m_summary));
    // The buttons are found by their text, which must be exactly that given in makeControls: for
    // any other, button returns null.
    button(QStringLiteral("Sacuvaj PDF"))->setEnabled(haveData);
    button(QStringLiteral("Sacuvaj CSV"))->setEnabled(haveData);
    // Earnings are of priced washes.
    button(QStringLiteral("Sacuvaj obracun"))->setEnabled(haveData && pricing());
}

std::vector<ReportTable> frmIzvestaj::shownTables() const
{
    // The window and the PDF both take their tables from here, so they hold the same columns and
    // rows. The unpriced table is appended after the revenue columns are added, and so is not
    // among the tables handed over for them.
    std::vector<ReportTable> tables = reportTables(m_summary, *m_index);
    if (pricing())
        addRevenueColumns(tables, m_revenue);
    tables.push_back(unpricedTable(pricing() ? m_revenue : Revenue()));
    return tables;
}

QStringList frmIzvestaj::summaryText() const
{
    QStringList lines = summaryLines(m_summary, *m_index);
    lines += comparisonLines(m_comparison, pricing());
    // Three cases: with prices the revenue is given, with a price tab but no prices the operator
    // is pointed to the tab, and with no price list named revenue is not mentioned.
    if (pricing())
        lines.append(revenueLine(m_revenue));
    else if (m_priceTab)
        lines.append(QStringLiteral("Prihod: cenovnik nema cena (kartica \"Cenovnik\")"));
    return lines;
}

void frmIzvestaj::fillTable(QTableWidget &table, const ReportTable &data)
{
    // Sorting is off while the cells go in: otherwise a row would move as soon as its cell in the
    // sorted column was set, and the rest of its cells would land in another row. Turning it on
    // again sorts at once by the column chosen before.
    table.setSortingEnabled(false);
    table.clear();
    // The headers decide the number of columns, so a row must not have more cells than there are
    // headers.
    table.setColumnCount(int(data.headers.size()));
    table.setHorizontalHeaderLabels(data.headers);
    table.setRowCount(int(data.rows.size()));
    for (int row = 0; row < data.rows.size(); ++row)
        for (int column = 0; column < data.rows[row].size(); ++column)
            table.setItem(row, column, new ValueItem(data.rows[row][column]));
    table.setSortingEnabled(true);
    // Comes after the cells, whose texts decide the widths, up to MaxColumnWidth.
    table.resizeColumnsToContents();
}

void frmIzvestaj::closeEvent(QCloseEvent *event)
{
    // A close event is accepted unless ignored, so returning here lets the window close.
    if (!m_priceTab || !m_priceTab->hasUnsavedChanges())
        return;
    switch (m_options.dialogs->unsavedPrices()) {
    case ReportDialogs::Unsaved::Save:
        if (!m_priceTab->save())
            event->ignore(); // told why; the edits stay
        break;
    case ReportDialogs::Unsaved::Discard:
        break;
    case ReportDialogs::Unsaved::Cancel:
        event->ignore();
        break;
    }
}

QTableWidget *frmIzvestaj::table(const QString &title) const
{
    // Searches the tabs at any depth by the name set in addTableTabs, and returns null for a title
    // that has none.
    return m_tabs->findChild<QTableWidget *>(title);
}

const BarChart *frmIzvestaj::chart() const
{
    return m_chart;
}

QPushButton *frmIzvestaj::button(const QString &text) const
{
    // Looks through the tabs' buttons as well as the window's own and takes the first whose text
    // matches, so a text looked up here should belong to one button only.
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

void frmIzvestaj::addFiles()
{
    // An empty answer means the operator chose nothing, and the files are not read again.
    const QStringList paths = m_options.dialogs->dataFiles();
    if (!paths.isEmpty())
        readFiles(paths);
}

QString frmIzvestaj::suggestedName(const QString &what, const QString &suffix) const
{
    // A single day appears once in the name, a longer period as its first and last day joined by
    // an underscore. ISO dates make the files of one kind sort by day.
    const QString period = m_summary.from == m_summary.to
                               ? m_summary.from.toString(Qt::ISODate)
                               : m_summary.from.toString(Qt::ISODate) + u'_' + m_summary.to.toString(Qt::ISODate);
    return QDir::home().filePath(QStringLiteral("%1-%2.%3").arg(what, period, suffix));
}

QString frmIzvestaj::outputPath(const QString &title, const QString &suggested, const QString &filter)
{
    // An empty result tells the caller to stop without a word: either the operator gave up, or the
    // problem was already told here.
    const QString path = m_options.dialogs->savePath(title, suggested, filter);
    if (path.isEmpty())
        return {};
    // A file the report must not write is refused before the operator is
    // asked whether to replace it.
    if (const QString problem = outputProblem(path, m_read, m_options.priceList); !problem.isEmpty()) {
        m_options.dialogs->problem(problem);
        return {};
    }
    if (QFileInfo::exists(path) && !m_options.dialogs->replace(path))
        return {};
    return path;
}

void frmIzvestaj::saveCsv()
{
    const QString path = outputPath(QStringLiteral("Sacuvaj CSV"), suggestedName(QStringLiteral("izvestaj"), QStringLiteral("csv")),
                                    QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes beside the target and puts the new file in its place only at commit. The
    // conditions run in order, so a failed open or write never reaches commit, and a file that was
    // there before stays as it was.
    QSaveFile file(path);
    const PriceBook prices(m_priceList);
    if (!file.open(QIODevice::WriteOnly)
        || !writeWashesCsv(file, *m_index, m_summary.from, m_summary.to, pricing() ? &prices : nullptr)
        || !file.commit())
        m_options.dialogs->problem(QStringLiteral("CSV nije sacuvan u %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void frmIzvestaj::savePdf()
{
    const QString path = outputPath(QStringLiteral("Sacuvaj PDF"), suggestedName(QStringLiteral("izvestaj"), QStringLiteral("pdf")),
                                    QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!writePdf(path))
        m_options.dialogs->problem(QStringLiteral("PDF nije sacuvan u %1.").arg(QDir::toNativeSeparators(path)));
}

QStringList frmIzvestaj::fileNotes() const
{
    // Two kinds of note: files left out altogether, which m_leftOut remembers, and files in the
    // index whose last record was cut short. They appear in the window and in the PDF, so a
    // printed report also tells what it lacks.
    QStringList notes;
    for (const LeftOut &file : m_leftOut)
        notes.append(QStringLiteral("Nije u izvestaju: ") + file.problem);
    for (const std::unique_ptr<CounterFile> &file : m_index->files())
        if (file->loaded.outcome == LoadResult::Outcome::EndedInsideRecord)
            notes.append(QStringLiteral("Procitan delimicno: fajl %1, poslednji zapis je nepotpun.").arg(QDir::toNativeSeparators(file->path)));
    return notes;
}

void frmIzvestaj::savePaySheet()
{
    const QString path = outputPath(QStringLiteral("Sacuvaj obracun"), suggestedName(QStringLiteral("obracun"), QStringLiteral("pdf")),
                                    QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The sheet is made from the index and the prices at this moment, for the days of the last
    // summary. showPeriod keeps the button disabled while there are no files or no prices.
    if (!writePaySheetPdf(path, paySheetOf(*m_index, m_summary.from, m_summary.to, PriceBook(m_priceList))))
        m_options.dialogs->problem(QStringLiteral("Obracun nije sacuvan u %1.").arg(QDir::toNativeSeparators(path)));
}

bool frmIzvestaj::writePdf(const QString &path)
{
    // Writes what the last showPeriod left, and needs no window on screen. It neither asks about
    // replacing a file nor checks the path against the report's inputs: savePdf does that through
    // outputPath, and any other caller has to see to it beforehand.
    return writeReportPdf(path, summaryText() + fileNotes(), *m_chart, shownTables());
}
