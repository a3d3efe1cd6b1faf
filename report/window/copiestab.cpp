/*
 * Lists the register's copies in a table, lets the operator choose a second folder for them, and
 * puts a selected copy back as the data file. The work centres on refresh, which reads the places
 * and the last good copies anew, writes the labels and warnings, and rebuilds the table through
 * addRows, where each copy is checked. Saving a new second folder and trying a restore both lead
 * back to refresh, so the tab follows what is on disk. A copy's path goes from addRows to
 * restoreSelected inside its row's first cell. Questions and messages go through the ReportDialogs
 * given, which must outlive the tab.
 */
#include "report/window/copiestab.h"

#include "report/core/output/reportview.h"
#include "report/window/reportdialogs.h"
#include "store/copies/copylist.h"
#include "store/copies/copyrestore.h"
#include "store/copies/copysettings.h"
#include "store/copies/datedcopies.h"
#include "store/moddeklaracije.h"
#include "store/safekeeping/companionfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor, since these values are the column
// numbers used for every cell. Columns stands last and so gives their count; a new column goes
// before it.
enum Column { Place, Day, Kind, Size, Records, LastWash, State, Columns };

// An invalid date stands for no good copy at all.
QString lastGoodText(QDate day)
{
    return day.isValid() ? dayText(day) : QStringLiteral("nema");
}

QTableWidgetItem *copyCell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    // The alignment given is horizontal only; setting it replaces the whole alignment, so the
    // vertical centring has to be added each time.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

CopiesTab::Setup CopiesTab::ofRegister(std::function<QDate()> today)
{
    // Filled by position, so the values must keep the order of Setup's fields. The day is passed
    // on as a function, not a date, so a window left open past midnight still asks for the right
    // one.
    return {dataFilePath(), configFile(), recoveryFolder(), QSysInfo::machineHostName(), std::move(today)};
}

// Builds the widgets and connects the buttons but reads no copies: the table and labels stay empty
// until the first refresh. The widgets are made without a parent and get one from the layout set
// on the tab.
CopiesTab::CopiesTab(Setup setup, ReportDialogs &dialogs)
    : m_setup(std::move(setup))
    , m_dialogs(dialogs)
    , m_secondFolder(new QLabel)
    , m_lastGood(new QLabel)
    , m_warning(new QLabel)
    , m_copies(new QTableWidget(0, Columns))
{
    // frmIzvestaj::table looks tables up by this name among everything inside its tabs, so it must
    // differ from the titles of the report's tables.
    m_copies->setObjectName(QStringLiteral("Kopije"));
    m_copies->setHorizontalHeaderLabels({QStringLiteral("Mesto"), QStringLiteral("Datum"), QStringLiteral("Vrsta"),
                                         QStringLiteral("Velicina"), QStringLiteral("Zapisa"),
                                         QStringLiteral("Poslednje pranje"), QStringLiteral("Stanje")});
    m_copies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_copies->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_copies->setSelectionMode(QAbstractItemView::SingleSelection);
    m_copies->verticalHeader()->hide();
    m_copies->verticalHeader()->setDefaultSectionSize(m_copies->fontMetrics().height() + 6);
    m_copies->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column takes the width left over. This has to follow the line above, which sets the
    // mode of all columns and would undo it.
    m_copies->horizontalHeader()->setSectionResizeMode(State, QHeaderView::Stretch);
    m_warning->setStyleSheet(QStringLiteral("color: #b00020"));
    m_warning->setWordWrap(true);
    m_secondFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *choose = new QPushButton(QStringLiteral("Izaberi drugi folder"));
    auto *refresh = new QPushButton(QStringLiteral("Osvezi"));
    auto *restore = new QPushButton(QStringLiteral("Vrati kopiju"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Drugi folder:")));
    folderRow->addWidget(m_secondFolder, 1);
    folderRow->addWidget(choose);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Fajl kase: ") + QDir::toNativeSeparators(m_setup.dataFile)), 1);
    buttons->addWidget(refresh);
    buttons->addWidget(restore);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(m_lastGood);
    layout->addWidget(m_warning);
    layout->addWidget(m_copies, 1);
    layout->addLayout(buttons);

    connect(choose, &QPushButton::clicked, this, &CopiesTab::chooseSecondFolder);
    connect(refresh, &QPushButton::clicked, this, &CopiesTab::refresh);
    connect(restore, &QPushButton::clicked, this, &CopiesTab::restoreSelected);
}

void CopiesTab::showEvent(QShowEvent *event)
{
    // A tab is shown again at every switch to it, but checking the copies means reading them, so
    // only the first showing does it. A refresh called before that sets m_read as well, and the
    // first showing then reads nothing.
    if (!std::exchange(m_read, true))
        refresh();
    QWidget::showEvent(event);
}

CopyPlaces CopiesTab::places() const
{
    // The second folder is read from the configuration file at each call, not kept here, so a
    // folder just saved by chooseSecondFolder counts from the next call on.
    return copyPlaces(m_setup.dataFile, secondCopyFolder(m_setup.config), m_setup.recovery, m_setup.computer);
}

void CopiesTab::refresh()
{
    m_read = true;
    const CopyPlaces places = this->places();
    const LastGoodCopies last = lastGoodCopies(places);
    const QDate today = m_setup.today();
    // An empty `second` means no folder is chosen. Otherwise secondFolder is what the operator
    // chose, and `second` is this computer's own folder inside it, of which the name alone is
    // shown.
    m_secondFolder->setText(places.second.isEmpty()
                                ? QStringLiteral("nije izabran")
                                : QStringLiteral("%1    (folder ovog racunara u njemu: %2)")
                                      .arg(QDir::toNativeSeparators(places.secondFolder),
                                           QFileInfo(places.second).fileName()));
    m_lastGood->setText(QStringLiteral("Poslednja dobra kopija ovde: %1    u drugom folderu: %2")
                            .arg(lastGoodText(last.here), lastGoodText(last.second)));
    QStringList warnings;
    // One of these three at most: without a folder there is no copy to speak of, and without a
    // good copy there is no age to judge. The failures below are told besides, whichever of the
    // three holds.
    if (places.second.isEmpty())
        warnings << QStringLiteral("Upozorenje: drugi folder nije izabran, pa su sve kopije na ovom disku.");
    else if (!last.second.isValid())
        warnings << QStringLiteral("Upozorenje: u drugom folderu jos nema nijedne dobre kopije.");
    else if (secondCopyOverdue(last, today))
        warnings << QStringLiteral("Upozorenje: poslednja dobra kopija u drugom folderu je starija od 2 dana.");
    if (!last.secondFailure.isEmpty())
        warnings << QStringLiteral("Poslednja kopija u drugi folder nije uspela: %1").arg(last.secondFailure);
    if (!last.hereFailure.isEmpty())
        warnings << QStringLiteral("Poslednja kopija ovde nije uspela: %1").arg(last.hereFailure);
    m_warning->setText(warnings.join(u'\n'));
    // Hidden when there is nothing to warn of, so that it takes no room in the layout.
    m_warning->setVisible(!warnings.isEmpty());

    // Dropping the rows deletes their cells and the selection with them. addRows only appends, so
    // without this each refresh would list the copies once more.
    m_copies->setRowCount(0);
    addRows(QStringLiteral("Ovde"), places.here);
    if (!places.second.isEmpty())
        addRows(QStringLiteral("Drugi folder"), places.second);
}

void CopiesTab::addRows(const QString &place, const QString &folder)
{
    const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    for (const CopyFile &copy : copiesIn(folder, m_setup.dataFile)) {
        // Each copy is opened and checked at every refresh. One that is damaged still gets its
        // row, with what is wrong with it in the last column.
        const CopyCheck check = checkCopy(copy.path);
        const int row = m_copies->rowCount();
        m_copies->insertRow(row);
        auto *first = copyCell(place);
        // The path as it is on disk, for restoreSelected, which reads it back from this same
        // column; the tooltip holds the one written for the operator.
        first->setData(Qt::UserRole, copy.path);
        first->setToolTip(QDir::toNativeSeparators(copy.path));
        m_copies->setItem(row, Place, first);
        m_copies->setItem(row, Day, copyCell(dayText(copy.name.day)));
        m_copies->setItem(row, Kind, copyCell(copy.name.beforeRestore ? QStringLiteral("pre vracanja") : QStringLiteral("kopija")));
        m_copies->setItem(row, Size, copyCell(serbian.toString(copy.size) + QStringLiteral(" B"), Qt::AlignRight));
        m_copies->setItem(row, Records, copyCell(serbian.toString(qulonglong(check.records)), Qt::AlignRight));
        m_copies->setItem(row, LastWash, copyCell(check.lastWash));
        m_copies->setItem(row, State, copyCell(check.whole ? QStringLiteral("cela") : QStringLiteral("ostecena: ") + check.problem));
    }
}

void CopiesTab::chooseSecondFolder()
{
    // The folder in use now is handed to the dialog; an empty answer means none was chosen, and
    // nothing changes.
    const QString folder = m_dialogs.folder(QStringLiteral("Izaberi drugi folder"), secondCopyFolder(m_setup.config));
    if (folder.isEmpty())
        return;
    // An empty result means the folder was saved; otherwise it is the reason why not, and the tab
    // stays as it was.
    if (const QString failed = setSecondCopyFolder(folder, m_setup.config); !failed.isEmpty()) {
        m_dialogs.problem(QStringLiteral("Drugi folder nije sacuvan u %1: %2")
                              .arg(QDir::toNativeSeparators(m_setup.config), failed));
        return;
    }
    // Before the message, so the table behind it already shows the copies of the new folder.
    refresh();
    m_dialogs.done(QStringLiteral("Drugi folder je %1. Registar pravi kopije i tamo od svog sledeceg pokretanja.")
                       .arg(QDir::toNativeSeparators(folder)));
}

void CopiesTab::restoreSelected()
{
    // One item for each selected cell. Only a single whole row can be selected, so the first
    // item's row stands for them all.
    const QList<QTableWidgetItem *> selected = m_copies->selectedItems();
    if (selected.isEmpty()) {
        m_dialogs.problem(QStringLiteral("Izaberite kopiju u tabeli, pa kliknite \"Vrati kopiju\"."));
        return;
    }
    const int row = selected.front()->row();
    // Taken as strings of their own before the restore: the refresh at the end deletes the cells
    // they come from, while the messages still need the day.
    const QString copy = m_copies->item(row, Place)->data(Qt::UserRole).toString();
    const QString day = m_copies->item(row, Day)->text();
    const QString dataFile = QDir::toNativeSeparators(m_setup.dataFile);
    if (!m_dialogs.confirm(QStringLiteral("Vratiti kopiju od %1 (%2) kao fajl kase %3?\n"
                                          "Sadasnji fajl kase se prvo cuva medju kopijama.")
                               .arg(day, m_copies->item(row, Place)->text().toLower(), dataFile)))
        return;
    const Restored restored = restoreCopy(copy, m_setup.dataFile, places(), m_setup.today(), m_setup.recovery);
    // Each outcome gets one message. In the first, an empty keptAs means there was no data file to
    // keep; `reason` is used only for a copy that is not whole and for a failure.
    switch (restored.outcome) {
    case Restored::Outcome::Restored:
        m_dialogs.done(QStringLiteral("Kopija od %1 je vracena kao fajl kase %2.\n").arg(day, dataFile)
                       + (restored.keptAs.isEmpty()
                              ? QStringLiteral("Fajla kase nije bilo pre vracanja.")
                              : QStringLiteral("Dotadasnji fajl kase je sacuvan kao %1.")
                                    .arg(QDir::toNativeSeparators(restored.keptAs))));
        break;
    case Restored::Outcome::RegisterRunning:
        m_dialogs.problem(QStringLiteral("Kopija nije vracena: registar radi na fajlu %1.\n"
                                         "Zatvorite registar (Izlaz), pa pokusajte ponovo.")
                              .arg(dataFile));
        break;
    case Restored::Outcome::RunNotSaved:
        m_dialogs.problem(QStringLiteral("Kopija nije vracena: registar nije uredno zatvoren, i zapisi njegovog rada "
                                         "jos nisu snimljeni u %1.\nPokrenite registar i izadjite (Izlaz), pa "
                                         "pokusajte ponovo.")
                              .arg(dataFile));
        break;
    case Restored::Outcome::CopyNotWhole:
        m_dialogs.problem(QStringLiteral("Kopija nije vracena: kopija od %1 nije cela (%2).").arg(day, restored.reason));
        break;
    case Restored::Outcome::Failed:
        m_dialogs.problem(QStringLiteral("Kopija nije vracena: %1").arg(restored.reason));
        break;
    }
    // Reached after a refusal as well as a success. The data file kept by a restore is itself a
    // copy, and so a new row.
    refresh();
}
