#include "ui/main/frmblistana.h"

#include "store/copies/datedcopies.h"
#include "ui/main/filemessages.h"
#include "ui/main/frmblistanadesign.h"
#include "ui/main/platelistmodel.h"
#include "ui/main/washlistmodel.h"
#include "ui/main/windowstate.h"
#include "ui/newcard/frmnew.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/twips.h"

#include <QCloseEvent>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

#include <utility>

const frmBlistana::Click frmBlistana::Clicks[] = {
    {"cmdEnter", &frmBlistana::enterPlate},     // "Unos Tablice"
    {"cmdQuit", &frmBlistana::quit},            // "Izlaz"
    {"cmdOK", &frmBlistana::lookUpPlate},       // "Potvrdi"
    {"Command1", &frmBlistana::leavePlateEntry}, // "Otkazi" of the plate entry panel
    {"Command2", &frmBlistana::closeCard},      // "Otkazi" of the card panel
    {"Command3", &frmBlistana::newWash},        // "Novo Pranje"
    {"Command4", &frmBlistana::showWashes},     // "Prikaz pranja"
    {"cmdNewWash", &frmBlistana::saveWash},     // "Snimi"
    {"cmdEnd3", &frmBlistana::cancelWashEntry}, // "Otkazi" of the wash entry panel
};

frmBlistana::frmBlistana(Services services)
    : Form(frmBlistanaDesign::Window)
    , m_services(std::move(services))
    , m_files(m_services.dataFile)
    , m_plateRows(std::make_unique<PlateListModel>(m_store, m_plates))
    , m_washes(std::make_unique<WashListModel>(m_store))
    , List1(control<QListView>("List1"))
    , txtTablica(control<QLineEdit>("txtTablica"))
    , lblTablica(control<QLabel>("lblTablica"))
    , lblGrupa(control<QLabel>("lblGrupa"))
    , lblModel(control<QLabel>("lblModel"))
    , lblBroj(control<QLabel>("lblBroj"))
    , ListView1(control<QTableView>("ListView1"))
    , txtRadnik(control<QLineEdit>("txtRadnik"))
    , txtUsluga(control<QLineEdit>("txtUsluga"))
{
    List1->setModel(m_plateRows.get());
    ListView1->setModel(m_washes.get());
    ListView1->horizontalHeader()->setSortIndicatorShown(true);

    for (const Click &click : Clicks)
        connect(control<QPushButton>(click.button), &QPushButton::clicked, this, click.handler);
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmBlistana::washListHeaderClicked);
}

frmBlistana::~frmBlistana() = default;

bool frmBlistana::load()
{
    // The store was made with the window, holding slot 0 alone.
    apply(windowState::Load);
    buildWashListColumns();
    const RegisterFiles::Opened opened = m_files.open();
    if (opened.outcome != RegisterFiles::Opened::Outcome::Ready) {
        m_services.messages->tell(notStartedText(m_services.dataFile, opened));
        return false;
    }
    const RegisterFiles::Loaded loaded = m_files.load(m_store, m_plates);
    rebuildPlateList();
    if (!loaded.journalStuck.isEmpty()) {
        m_services.messages->tell(journalInTheWayText(m_files.journalPath(), loaded.journalStuck));
        return false;
    }
    const QString problems = loadProblemsText(m_services.dataFile, m_files.journalPath(), loaded);
    if (!problems.isEmpty()
        && m_services.messages->loadFailed(problems) == toolkit::Messages::LoadFailedChoice::Quit)
        return false;
    m_running = true;
    return true;
}

void frmBlistana::buildWashListColumns()
{
    for (const WashListColumn &column : WashListColumns) {
        m_washes->addColumn(QString::fromLatin1(column.caption));
        const float width = float(twips::fromPixels(ListView1->width())) / 3.0f - 100.0f;
        ListView1->horizontalHeader()->resizeSection(m_washes->columnCount() - 1, twips::toPixels(width));
    }
    // Set once the columns exist: the header moves its arrow along as columns are added.
    ListView1->horizontalHeader()->setSortIndicator(0, m_washes->order());
}

void frmBlistana::rebuildPlateList()
{
    OsveziTablice(m_store, m_plates);
    m_plateRows->addNewRows();
    const qsizetype selected = m_plates.selectedRow();
    if (selected < 0)
        List1->clearSelection();
    else
        List1->setCurrentIndex(m_plateRows->index(int(selected)));
}

void frmBlistana::enterPlate()
{
    apply(windowState::EnterPlate);
}

void frmBlistana::lookUpPlate()
{
    const QString plate = txtTablica->text();
    // No car has an empty plate: a wash recorded for it would be shown and
    // then dropped by the save.
    if (plate.isEmpty())
        return;
    const auto found = m_store.find(plate);
    if (!found) {
        openNewCard(plate);
        return;
    }
    // The lowest slot with the plate supplies the card, be it a card or a wash.
    const Zapis first = m_store.at(found->firstSlot);
    apply(windowState::PlateFound);
    setCard({first.Tablica, first.Grupa, first.Model, found->washes});
    txtTablica->clear();
    // A wide window would show the card beside the list: never beside
    // another car's washes.
    m_washes->setWashes({});
}

void frmBlistana::leavePlateEntry()
{
    apply(windowState::LeavePlateEntry);
    txtTablica->clear();
}

void frmBlistana::closeCard()
{
    apply(windowState::CloseCard);
}

void frmBlistana::openNewCard(const QString &plate)
{
    // One dialog at most: an open one is shown again with what it holds;
    // otherwise it is made afresh, with empty boxes.
    if (m_newCard && m_newCard->isVisible()) {
        // The window manager may have minimised it: bring it back as well.
        m_newCard->setWindowState((m_newCard->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_newCard->raise();
        m_newCard->activateWindow();
    } else {
        m_newCard = std::make_unique<frmNew>(
            [this](const QString &p, const QString &group, const QString &model) { makeCard(p, group, model); });
        m_newCard->showCentred();
    }
    m_newCard->setTitle(plate);
}

void frmBlistana::makeCard(const QString &plate, const QString &group, const QString &model)
{
    const Zapisi::Slot slot = m_store.append(Zapis{.Tablica = plate, .Grupa = group, .Model = model});
    keep(slot);
    const Zapis card = m_store.at(slot);
    setCard({card.Tablica, card.Grupa, card.Model, 0});
    apply(windowState::MakeCard);
    // A new card has no washes: the list beside it must not show another car's.
    m_washes->setWashes({});
}

void frmBlistana::setCard(CurrentCard card)
{
    m_card = std::move(card);
    setCaption(lblTablica, m_card.plate);
    setCaption(lblGrupa, m_card.group);
    setCaption(lblModel, m_card.model);
    setCaption(lblBroj, QString::number(m_card.washes));
}

void frmBlistana::fillWashList()
{
    // Group and model as the plate's first record gives them now.
    if (const auto found = m_store.find(m_card.plate)) {
        const Zapis first = m_store.at(found->firstSlot);
        setCard({m_card.plate, first.Grupa, first.Model, m_card.washes});
    }
    m_washes->setWashes(m_store.washSlots(m_card.plate));
}

void frmBlistana::newWash()
{
    fillWashList();
    apply(windowState::NewWash);
}

void frmBlistana::showWashes()
{
    fillWashList();
    apply(windowState::ShowWashes);
}

void frmBlistana::washListHeaderClicked(int column)
{
    if (column == 0)
        m_washes->setOrder(m_washes->order() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The header moves its arrow to any clicked column; it belongs on "Datum".
    ListView1->horizontalHeader()->setSortIndicator(0, m_washes->order());
}

void frmBlistana::saveWash()
{
    keep(m_store.append(Zapis{.Tablica = m_card.plate,
                              .Grupa = m_card.group,
                              .Model = m_card.model,
                              .Radnik = txtRadnik->text(),
                              .Usluga = txtUsluga->text(),
                              .Datum = m_services.today()}));
    rebuildPlateList();
    apply(windowState::SaveWash);
}

void frmBlistana::cancelWashEntry()
{
    apply(windowState::CloseCard);
}

void frmBlistana::keep(Zapisi::Slot slot)
{
    if (const QString failed = m_files.append(m_store.at(slot)); !failed.isEmpty())
        m_services.messages->tell(notKeptText(failed));
}

void frmBlistana::quit()
{
    if (!std::exchange(m_running, false))
        return;
    saveUntilDone();
    m_services.endProgram();
}

void frmBlistana::endSession()
{
    if (!std::exchange(m_running, false))
        return;
    // No one can be asked now. A save that fails leaves the journal, which
    // the next start reads.
    if (m_files.save(m_store).ok())
        keepDatedCopies();
    m_services.endProgram();
}

void frmBlistana::closeEvent(QCloseEvent *event)
{
    quit();
    event->accept();
}


void frmBlistana::saveUntilDone()
{
    for (;;) {
        const SaveResult saved = m_files.save(m_store);
        if (saved.ok()) {
            keepDatedCopies();
            return;
        }
        if (m_services.messages->saveFailed(saveFailedText(m_services.dataFile, saved, m_files.keepsRunRecords()))
            == toolkit::Messages::SaveFailedChoice::QuitWithoutSaving)
            return;
    }
}

// Once the data file is committed. A copy that fails is recorded beside the
// copies, for the owner's report; the operator is neither held up nor asked.
void frmBlistana::keepDatedCopies()
{
    if (!m_services.copies.here.isEmpty())
        ::keepDatedCopies(m_store, m_services.dataFile, m_services.copies, QDate::currentDate());
}
