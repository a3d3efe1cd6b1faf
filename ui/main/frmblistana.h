#pragma once

#include "store/copies/copynames.h"
#include "store/moddeklaracije.h"
#include "store/safekeeping/registerfiles.h"
#include "ui/main/currentcard.h"
#include "ui/toolkit/form.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QTableView;
class PlateListModel;
class WashListModel;
class frmNew;

namespace toolkit {
class Messages;
}

// The register's main window. Every action is a click handler here, wired by
// the table of clicks in frmblistana.cpp; the records live in the store the
// window owns, read from the data file at load, kept in the journal as they
// are made and written back when the program ends. The current card is a
// value the window keeps: the lookup and the new card set it, the four labels
// of the card panel (lblTablica, lblGrupa, lblModel, lblBroj) show it, and
// the wash list and the wash entry read it.
class frmBlistana : public toolkit::Form
{
    Q_OBJECT

public:
    // What the window needs from outside, replaceable in tests.
    struct Services
    {
        QString dataFile;
        toolkit::Messages *messages;
        std::function<void()> endProgram; // ends the program at once
        std::function<QString()> today;    // the date of a wash, as text
        CopyPlaces copies;                 // where each save keeps its dated copies; none where `here` is empty
    };

    explicit frmBlistana(Services services);
    ~frmBlistana() override;

    // The load handler: runs once, before the window is first shown. False
    // when the register must end at once, having written nothing.
    bool load();
    // The desktop session ends: saves as "Izlaz" does, without asking, and
    // ends. A failed save leaves the journal for the next start.
    void endSession();

    const Zapisi &store() const { return m_store; }
    const PlateList &plates() const { return m_plates; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void enterPlate();
    void quit();
    void lookUpPlate();
    void leavePlateEntry();
    void closeCard();
    void openNewCard(const QString &plate);
    void makeCard(const QString &plate, const QString &group, const QString &model);
    void newWash();
    void showWashes();
    void washListHeaderClicked(int column);
    void saveWash();
    void cancelWashEntry();

    void setCard(CurrentCard card);
    void buildWashListColumns();
    void fillWashList();
    void rebuildPlateList();
    void keep(Zapisi::Slot slot);
    void saveUntilDone();
    void keepDatedCopies();

    Services m_services;
    RegisterFiles m_files;
    Zapisi m_store;
    PlateList m_plates;
    CurrentCard m_card;
    // The models read the store, so they go before it, while the views
    // (destroyed with the window) still hold them.
    std::unique_ptr<PlateListModel> m_plateRows;
    std::unique_ptr<WashListModel> m_washes;
    bool m_running = false; // loaded, and not ended yet

    // Each button's click and the handler it runs.
    struct Click
    {
        const char *button;
        void (frmBlistana::*handler)();
    };
    static const Click Clicks[];

    // The controls the handlers read or write.
    QListView *const List1;
    QLineEdit *const txtTablica;
    QLabel *const lblTablica;
    QLabel *const lblGrupa;
    QLabel *const lblModel;
    QLabel *const lblBroj;
    QTableView *const ListView1;
    QLineEdit *const txtRadnik;
    QLineEdit *const txtUsluga;
    std::unique_ptr<frmNew> m_newCard; // the one dialog, while it exists
};
