// A long session of random clicks and typing on the real windows, checked
// after every action against a plain model of what the register must do.
// Seeded: BLISTANA_SEED=<n> replays one session, BLISTANA_STEPS sets its length.

#include "store/moddeklaracije.h"
#include "tests/support/printers.h"
#include "tests/ui/support/mainwindow.h"
#include "tests/ui/support/newcard.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include <random>

namespace {

// What the operator can see and the register holds, kept the plain way: the
// records in a list, every lookup a scan from slot 0.
struct Model
{
    // Records are only appended, so an index here stays equal to the slot number in the window's
    // store, and expectWindowMatchesModel() can compare the two slot by slot.
    std::vector<Zapis> records{Zapis{}}; // slot 0, reserved and empty
    WindowState window = StartView;
    QString txtTablica, txtRadnik, txtUsluga;
    QString lblTablica, lblGrupa, lblModel, lblBroj;
    bool dialogOpen = false;
    QString dialogTitle, dialogModel, dialogGroup;
    // Slot numbers, not copied rows: appending a record never shifts them. A wash saved later
    // joins the list at the next Command3 or Command4, not before.
    std::vector<std::size_t> listed; // slots of the wash list, in store order
    bool descending = false;
    // makeCard() leaves this list alone, so the plate of a new card is missing here until
    // cmdNewWash rebuilds it.
    QStringList plateRows; // the plate list as of its last rebuild

    // Plates stand in order of first appearance, compared with their case and blanks, the empty
    // plate left out. The four records of run() give BG1, bg1, NS2.
    void rebuildPlateRows()
    {
        plateRows.clear();
        for (std::size_t slot = 1; slot < records.size(); ++slot) {
            if (!records[slot].Tablica.isEmpty() && !plateRows.contains(records[slot].Tablica))
                plateRows.append(records[slot].Tablica);
        }
    }

    // The scan includes slot 0, so an empty plate finds the reserved record instead of giving -1.
    // That is why cmdOK turns an empty plate away before it asks.
    long firstSlotOf(const QString &plate) const
    {
        for (std::size_t slot = 0; slot < records.size(); ++slot) {
            if (records[slot].Tablica == plate)
                return long(slot);
        }
        return -1;
    }

    // The date tells a wash from a card: in the data of run(), BG1 has a card only and counts 0,
    // while bg1 counts 1.
    int washesOf(const QString &plate) const
    {
        return int(std::count_if(records.begin(), records.end(),
                                 [&](const Zapis &r) { return r.Tablica == plate && !r.Datum.isEmpty(); }));
    }

    // The views, and which buttons each puts in sight.
    QStringList buttonsInSight() const
    {
        // The frame flags alone do not decide. After Command2 frame1 is set, yet at height 1155
        // cmdOK is out of sight, so the height is tested as well.
        QStringList buttons{u"cmdEnter"_qs, u"cmdQuit"_qs};
        if (window.height == 2310 && window.frame1)
            buttons << u"cmdOK"_qs << u"Command1"_qs;
        if (window.height >= 2760 && window.frame2)
            buttons << u"Command2"_qs << u"Command3"_qs << u"Command4"_qs;
        // Both wash views are 4440 high with frame2 shown; frame3 sets the one opened by Command3
        // apart from the one opened by Command4.
        if (window.height == 4440 && window.frame3)
            buttons << u"cmdNewWash"_qs << u"cmdEnd3"_qs;
        // Sorted because the check against the window compares two sorted name lists.
        buttons.sort();
        return buttons;
    }

    // Takes a button that buttonsInSight() offers. The day matters to cmdNewWash alone, which
    // stores it as text in the form it has at that moment.
    void click(const QString &button, const QString &today)
    {
        if (button == u"cmdEnter") {
            // The width is carried over, so coming from a wash view the window stays 11000 wide.
            // The typed plate and the wash list stay too.
            window = {2310, window.width, true, false, false};
        } else if (button == u"cmdOK") {
            if (txtTablica.isEmpty())
                return; // no car has an empty plate
            const long first = firstSlotOf(txtTablica);
            if (first < 0) {
                // A second unknown plate while the dialog is open only changes its title; what was
                // typed into its boxes stays. The boxes start empty only when the dialog opens
                // anew.
                if (!dialogOpen)
                    dialogModel = dialogGroup = QString();
                dialogOpen = true;
                dialogTitle = txtTablica;
                return;
            }
            window = {2760, window.width, false, true, window.frame3};
            lblTablica = records[std::size_t(first)].Tablica;
            lblGrupa = records[std::size_t(first)].Grupa;
            lblModel = records[std::size_t(first)].Model;
            // The plate box is emptied only on a hit; a miss leaves the typed plate standing. The
            // count below therefore has to use lblTablica, which was set before this line.
            txtTablica.clear();
            lblBroj = QString::number(washesOf(lblTablica));
            listed.clear();
        } else if (button == u"Command1") {
            // Only the height changes: a wide window becomes a wide start view, 1155 by 11000.
            window.height = 1155;
            txtTablica.clear();
        } else if (button == u"Command2" || button == u"cmdEnd3") {
            // Unlike Command1 this also narrows the window. The labels, the wash list and the
            // frame3 flag stay as they were.
            window = {1155, 4830, true, false, window.frame3};
        } else if (button == u"Command3" || button == u"Command4") {
            const long first = firstSlotOf(lblTablica);
            if (first >= 0) {
                lblGrupa = records[std::size_t(first)].Grupa;
                lblModel = records[std::size_t(first)].Model;
            }
            listed.clear();
            // Slot 0 has no date and so never gets listed.
            for (std::size_t slot = 0; slot < records.size(); ++slot) {
                if (!records[slot].Datum.isEmpty() && records[slot].Tablica == lblTablica)
                    listed.push_back(slot);
            }
            window = {4440, 11000, false, true, button == u"Command3"};
        } else if (button == u"cmdNewWash") {
            // The wash copies plate, group and model from the card's labels. The worker and
            // service boxes keep their text, and lblBroj is not raised until the next lookup.
            records.push_back({lblTablica, lblGrupa, lblModel, txtRadnik, txtUsluga, today});
            rebuildPlateRows();
            // No panel is left showing; cmdEnter brings frame1 back.
            window = {1155, 4830, false, false, false};
        }
    }

    // The result is the same from whatever view the dialog was answered in: the wash entry view at
    // full width. The plate list is not rebuilt, and the plate box keeps its text.
    void makeCard()
    {
        // The fields go in the order plate, group, model, so the group comes before the model
        // here. The three empty ones, the date among them, make this a card.
        records.push_back({dialogTitle, dialogGroup, dialogModel, {}, {}, {}});
        lblTablica = dialogTitle;
        lblGrupa = dialogGroup;
        lblModel = dialogModel;
        lblBroj = u"0"_qs;
        window = WashEntryView;
        listed.clear();
        dialogOpen = false;
    }

    QList<QStringList> listRows() const
    {
        QList<QStringList> rows;
        for (std::size_t slot : listed)
            rows.append({records[slot].Datum, records[slot].Radnik, records[slot].Usluga});
        // The list is turned round, not sorted by date: slots 2, 7, 9 show as 9, 7, 2. No button
        // resets the direction, so it outlasts a new fill.
        if (descending)
            std::reverse(rows.begin(), rows.end());
        return rows;
    }
};

// What a text box keeps of a typed or pasted text: line breaks as blanks and,
// in a box with a maximum length, that many whole characters.
QString kept(const QString &typed, int maxLength = 0)
{
    QString text = typed;
    // The pair has to go first, or "A\r\nB" would come out with two blanks instead of one.
    text.replace(u"\r\n"_qs, u" "_qs);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    // Counted in whole characters, because one outside the basic plane takes two QChars: a box
    // limited to 1 keeps "😀" entire, not half a pair. A maxLength of 0 means no limit.
    const QList<uint> characters = text.toUcs4();
    if (maxLength > 0 && characters.size() > maxLength)
        text = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.data()), maxLength);
    return text;
}

// What the data file keeps of a text that this session typed: characters
// outside the code page as '?'.
QString savedForm(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The letters listed are those the session can type, not the whole code page. A new piece
        // in randomText() that the code page holds must be added here, or the final comparison
        // expects '?' for it.
        const bool inCodePage = c < 0x80 || QStringView(u"ŠšĐđČčĆćŽž€").contains(QChar(c))
                                || (c >= 0x80 && c < 0xa0 && QStringView(u"\u0081\u0083\u0088\u0090\u0098").contains(QChar(c)));
        // Both halves of a surrogate pair are consumed together, so "😀" becomes one '?' and not
        // two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        result.append(inCodePage ? QChar(c) : QChar(u'?'));
    }
    return result;
}

class RandomSession : public MainWindowTest
{
protected:
    // Every random choice has to come from this one generator, or a seed no longer replays its
    // session.
    std::mt19937 random;
    Model model;

    // n must not be 0. The generator's numbers and the remainder are the same with every standard
    // library, which the results of the standard distributions are not.
    unsigned pick(unsigned n) { return unsigned(random() % n); }

    QString randomText()
    {
        // Near misses of one plate in case and blanks, line breaks, markup, and characters inside
        // and outside the code page. Joined pieces make further cases, such as "\r" followed by
        // "\n".
        static const QString pieces[] = {u""_qs,      u"BG1"_qs,  u"bg1"_qs,    u"BG1 "_qs,   u" BG1"_qs, u"NS2"_qs,
                                         u"Golf"_qs,  u"A"_qs,    u" "_qs,      u"Pera"_qs,   u"Žika"_qs, u"Жика"_qs,
                                         u"😀"_qs,    u"\r\n"_qs, u"\n"_qs,     u"\r"_qs,     u"&"_qs,    u"[*]"_qs,
                                         u"<b>"_qs,   u"č"_qs,    u"15.12."_qs, u"\u0081"_qs};
        // Of ten draws, one gives an empty text, one a run of 200 to 2199 equal letters, three a
        // stored plate and five a string of one to three pieces.
        const unsigned kind = pick(10);
        if (kind == 0)
            return {};
        if (kind == 1)
            return QString(int(200 + pick(2000)), QChar(u'a' + char16_t(pick(26))));
        if (kind < 5) // a plate the store already knows, as typed before
            return model.records[pick(unsigned(model.records.size()))].Tablica;
        QString text;
        for (unsigned n = 1 + pick(3); n > 0; --n)
            text += pieces[pick(std::size(pieces))];
        return text;
    }

    // Setting and pasting must leave the same text in the box, so both share one expectation.
    // Everything is selected before the paste so that it replaces the old text instead of adding
    // to it.
    void type(QLineEdit *box, QString *modelText, int maxLength = 0)
    {
        const QString text = randomText();
        if (pick(2) == 0) {
            box->setText(text);
        } else {
            QApplication::clipboard()->setText(text);
            box->selectAll();
            box->paste();
            if (text.isEmpty())
                box->clear(); // an empty clipboard pastes nothing
        }
        *modelText = kept(text, maxLength);
    }

    void step()
    {
        // The later branches use the dialog on the model's word, so the two must agree before
        // anything is drawn.
        frmNew *dialog = openNewCardDialog();
        ASSERT_EQ(dialog != nullptr, model.dialogOpen);
        // Draws 0 to 4 click a button, 5 to 7 fill a box, 8 clicks a list header. Draws 9 to 11
        // act on the dialog and exist only while it is open; the main window stays in use
        // meanwhile.
        const unsigned action = pick(model.dialogOpen ? 12 : 9);
        if (action < 5) {
            const QStringList buttons = model.buttonsInSight();
            QString button = buttons.at(qsizetype(pick(unsigned(buttons.size()))));
            if (button == u"cmdQuit")
                return; // the session ends only at its end
            model.click(button, today);
            click(button.toLatin1().constData());
        } else if (action < 8) {
            struct Box
            {
                const char *name;
                QString *text;
            } boxes[] = {{"txtTablica", &model.txtTablica}, {"txtRadnik", &model.txtRadnik}, {"txtUsluga", &model.txtUsluga}};
            // The box is drawn before its visibility is known; one out of sight makes this an idle
            // step.
            const Box &box = boxes[pick(3)];
            auto *edit = window->control<QLineEdit>(box.name);
            if (!inSight(*window, edit))
                return;
            type(edit, box.text);
        } else if (action == 8) {
            const int column = int(pick(3));
            if (model.window.width != 11000)
                return; // the list, header and all, lies beside a narrow window
            QHeaderView *header = window->control<QTableView>("ListView1")->horizontalHeader();
            // Five pixels inside the section's left edge, in the coordinates of the viewport,
            // which is the widget that receives the header's mouse events.
            const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            if (column == 0)
                model.descending = !model.descending;
        } else if (action == 9) {
            if (pick(2) == 0)
                type(dialog->control<QLineEdit>("txtModel"), &model.dialogModel);
            else
                type(dialog->control<QLineEdit>("txtGrupa"), &model.dialogGroup, 1);
        } else if (action == 10) {
            // The model takes the typed model and group from its own copy, so the check afterwards
            // also proves that the dialog handed both over.
            model.makeCard();
            ::click(*dialog, "cmdOK");
        } else {
            // The button and the window's own close must come to the same: no card, and the main
            // window unchanged.
            model.dialogOpen = false;
            if (pick(2) == 0)
                ::click(*dialog, "cmdExit");
            else
                dialog->close();
        }
        // Dates already stored are text and keep their old form; only later washes get the new
        // one.
        if (pick(50) == 0) // the regional settings change now and then
            today = QStringList{u"15.12.2026."_qs, u"12/15/26"_qs, u"2026-12-15"_qs}.at(pick(3));
    }

    // A failed ASSERT leaves only this function, so run() has to wrap the call to stop the session
    // at the first difference.
    void expectWindowMatchesModel()
    {
        ASSERT_EQ(stateOf(*window), model.window);
        QStringList buttons;
        for (const char *name : {"cmdEnter", "cmdQuit", "cmdOK", "Command1", "Command2", "Command3", "Command4",
                                 "cmdNewWash", "cmdEnd3"}) {
            if (inSight(*window, window->control<QWidget>(name)))
                buttons.append(QString::fromLatin1(name));
        }
        buttons.sort();
        ASSERT_EQ(buttons, model.buttonsInSight());

        const auto text = [this](const char *name) { return window->control<QLineEdit>(name)->text(); };
        const auto caption = [this](const char *name) { return window->control<QLabel>(name)->text(); };
        ASSERT_EQ(text("txtTablica"), model.txtTablica);
        ASSERT_EQ(text("txtRadnik"), model.txtRadnik);
        ASSERT_EQ(text("txtUsluga"), model.txtUsluga);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        ASSERT_EQ((QStringList{caption("lblTablica"), caption("lblGrupa"), caption("lblModel"), caption("lblBroj")}),
                  (QStringList{model.lblTablica, model.lblGrupa, model.lblModel, model.lblBroj}));
        // Only the contents are compared here; whether the dialog should be open at all is checked
        // at the start of the next step().
        if (frmNew *dialog = openNewCardDialog()) {
            ASSERT_EQ(dialog->title(), model.dialogTitle);
            ASSERT_EQ(dialog->control<QLineEdit>("txtModel")->text(), model.dialogModel);
            ASSERT_EQ(dialog->control<QLineEdit>("txtGrupa")->text(), model.dialogGroup);
        }

        const Zapisi &store = window->store();
        ASSERT_EQ(std::size_t(store.lastSlot()) + 1, model.records.size());
        // All slots are compared after each step, so damage to an older record shows at the action
        // that caused it.
        for (std::size_t slot = 0; slot < model.records.size(); ++slot)
            ASSERT_EQ(store.at(Zapisi::Slot(slot)), model.records[slot]) << "slot " << slot;

        const QAbstractItemModel *list = window->control<QTableView>("ListView1")->model();
        QList<QStringList> rows;
        for (int row = 0; row < list->rowCount(); ++row)
            rows.append({list->index(row, 0).data().toString(), list->index(row, 1).data().toString(),
                         list->index(row, 2).data().toString()});
        ASSERT_EQ(rows, model.listRows());

        const QAbstractItemModel *plates = window->control<QListView>("List1")->model();
        QStringList plateRows;
        for (int row = 0; row < plates->rowCount(); ++row)
            plateRows.append(plates->index(row, 0).data().toString());
        ASSERT_EQ(plateRows, model.plateRows);
    }

    // The file must be written before start(), which reads it, and the model gets the same four
    // records by hand. The last of them has a date but no plate.
    void run(unsigned seed, int steps)
    {
        SCOPED_TRACE(testing::Message() << "BLISTANA_SEED=" << seed);
        random.seed(seed);
        const QByteArray file = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"
                                "bg1\r\nB\r\nPolo\r\nPera\r\nKomplet\r\n1.12.2026.\r\n"
                                "NS2\r\nC\r\nYugo\r\nMika\r\nSpolja\r\n2.12.2026.\r\n"
                                "\r\nD\r\nTam\r\nZika\r\nBrzo\r\n3.12.2026.\r\n";
        writeDataFile(file);
        model.records.push_back({u"BG1"_qs, u"A"_qs, u"Golf"_qs, {}, {}, {}});
        model.records.push_back({u"bg1"_qs, u"B"_qs, u"Polo"_qs, u"Pera"_qs, u"Komplet"_qs, u"1.12.2026."_qs});
        model.records.push_back({u"NS2"_qs, u"C"_qs, u"Yugo"_qs, u"Mika"_qs, u"Spolja"_qs, u"2.12.2026."_qs});
        model.records.push_back({u""_qs, u"D"_qs, u"Tam"_qs, u"Zika"_qs, u"Brzo"_qs, u"3.12.2026."_qs});
        model.rebuildPlateRows();
        start();
        // Qt's own checks of both list models, after every change they report.
        const QAbstractItemModelTester plateListCheck(window->control<QListView>("List1")->model(),
                                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QAbstractItemModelTester washListCheck(window->control<QTableView>("ListView1")->model(),
                                                     QAbstractItemModelTester::FailureReportingMode::Fatal);

        for (int i = 0; i < steps; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            // A fatal failure inside step() would otherwise only end that step, and the session
            // would run on with window and model apart.
            ASSERT_NO_FATAL_FAILURE(step());
            ASSERT_NO_FATAL_FAILURE(expectWindowMatchesModel());
        }

        click("cmdQuit");
        ASSERT_EQ(ends, 1);
        Zapisi reloaded;
        PlateList plates;
        ASSERT_EQ(UcitajPodatke(reloaded, plates, dataFile()).outcome, LoadResult::Outcome::Complete);
        std::vector<Zapis> expected;
        for (std::size_t slot = 1; slot < model.records.size(); ++slot) {
            // A copy, so that the model's own record stays as typed.
            Zapis saved = model.records[slot];
            for (const Field field : Fields)
                fieldOf(saved, field) = savedForm(fieldOf(saved, field));
            // A record without a plate does not survive saving and loading, so later records move
            // up: slot 4 of the starting data is gone and slot 5 takes its number.
            if (!saved.Tablica.isEmpty())
                expected.push_back(saved);
        }
        ASSERT_EQ(std::size_t(reloaded.lastSlot()), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(reloaded.at(Zapisi::Slot(i + 1)), expected[i]) << "record " << i + 1;
    }
};

} // namespace

class RandomSessions : public RandomSession, public testing::WithParamInterface<unsigned>
{
};

TEST_P(RandomSessions, EveryActionLeavesWindowAndStoreAsTheModelSays)
{
    // With the variable set, all three instances below replay the same seed. A value that is not a
    // number reads as 0.
    const unsigned seed = qEnvironmentVariableIsSet("BLISTANA_SEED") ? unsigned(qEnvironmentVariableIntValue("BLISTANA_SEED"))
                                                                     : GetParam();
    const int steps = qEnvironmentVariableIsSet("BLISTANA_STEPS") ? qEnvironmentVariableIntValue("BLISTANA_STEPS") : 10000;
    run(seed, steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, testing::Values(20261215u, 1250u, 7u));
