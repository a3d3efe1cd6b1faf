/*
 * Lets the owner edit prices and workers' shares in two tables that are read back as a PriceList.
 * showList fills the tables from a list; an edited cell goes through check, which stores the
 * accepted text with the item and puts it back when a new text is refused. save goes the other
 * way: listOfCells reads the cells into a list, which is written to the file, shown again and sent
 * out with saved. m_changed, which edits set and showList clears, tells whether there are edits to
 * lose.
 */
#include "report/window/pricelisttab.h"

#include "report/core/output/outputguard.h"
#include "report/window/reportdialogs.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns in the order of the headers given to newTable and of the texts given to addRow; these
// must change together.
enum PriceColumn { Service, Price, From };
enum ShareColumn { Worker, Percent };
constexpr int Accepted = Qt::UserRole; // the cell's last accepted text

// A checked cell's text as it is shown, or why it is refused; services and
// workers are any text.
std::pair<QString, QString> checked(int column, const QString &text, bool isPriceTable)
{
    if (isPriceTable && column == Price) {
        const AmountText read = readPrice(text);
        return {read.hundredths ? priceText(*read.hundredths) : QString(), read.problem};
    }
    if (isPriceTable && column == From) {
        const FromText read = readFrom(text);
        // A date that was read but is not valid stands for a price with no first day; it is shown
        // as an empty cell and is not refused.
        return {read.from && read.from->isValid() ? read.from->toString(Qt::ISODate) : QString(), read.problem};
    }
    if (!isPriceTable && column == Percent) {
        const AmountText read = readPercent(text);
        return {read.hundredths ? percentNumber(*read.hundredths) : QString(), read.problem};
    }
    return {text, {}};
}

QTableWidget *newTable(const QStringList &headers)
{
    auto *table = new QTableWidget(0, int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

void addRow(QTableWidget &table, const QStringList &texts)
{
    // Blocked so that placing the items does not send itemChanged, which would run check on a row
    // still being filled. An empty price or percent in a new row thus goes in unchecked and is
    // judged at the save.
    const QSignalBlocker quiet(&table);
    const int row = table.rowCount();
    table.insertRow(row);
    for (int column = 0; column < texts.size(); ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setData(Accepted, texts[column]);
        table.setItem(row, column, item);
    }
}

// Whether a row was removed.
bool removeSelected(QTableWidget &table)
{
    QList<int> rows;
    for (const QModelIndex &index : table.selectionModel()->selectedRows())
        rows.append(index.row());
    // From the last row up, as removing a row shifts those below it: with rows 1 and 3 selected,
    // removing 1 first would move 3 to 2, and the wrong row would go next.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows)
        table.removeRow(row);
    return !rows.isEmpty();
}

QString cell(const QTableWidget &table, int row, int column)
{
    const QTableWidgetItem *item = table.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

PriceListTab::PriceListTab(QString path, ReportDialogs &dialogs)
    : m_path(std::move(path))
    , m_dialogs(dialogs)
    , m_prices(newTable({QStringLiteral("Usluga"), QStringLiteral("Cena (din)"), QStringLiteral("Od")}))
    , m_shares(newTable({QStringLiteral("Radnik"), QStringLiteral("Procenat")}))
    , m_everyone(new QLineEdit)
    , m_unpricedLabel(new QLabel)
    , m_unmatchedLabel(new QLabel)
    , m_status(new QLabel)
    , m_fileLabel(new QLabel(QStringLiteral("Fajl: ") + QDir::toNativeSeparators(m_path)))
{
    m_prices->setObjectName(QStringLiteral("Cene"));
    m_shares->setObjectName(QStringLiteral("Procenti radnika"));
    auto *addPrice = new QPushButton(QStringLiteral("Dodaj red"));
    auto *removePrice = new QPushButton(QStringLiteral("Obrisi red"));
    auto *addUnpriced = new QPushButton(QStringLiteral("Dodaj usluge bez cene"));
    auto *addShare = new QPushButton(QStringLiteral("Dodaj radnika"));
    auto *removeShare = new QPushButton(QStringLiteral("Obrisi radnika"));
    auto *save = new QPushButton(QStringLiteral("Sacuvaj cenovnik"));
    m_unpricedLabel->setWordWrap(true);
    m_unmatchedLabel->setWordWrap(true);
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: #b00020"));

    auto *priceButtons = new QHBoxLayout;
    priceButtons->addWidget(addPrice);
    priceButtons->addWidget(removePrice);
    priceButtons->addWidget(addUnpriced);
    priceButtons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Cene usluga; cena vazi od dana \"Od\" (prazno: uvek)")));
    left->addWidget(m_prices, 1);
    left->addLayout(priceButtons);
    left->addWidget(m_unpricedLabel);
    left->addWidget(m_unmatchedLabel);

    auto *everyone = new QHBoxLayout;
    everyone->addWidget(new QLabel(QStringLiteral("Zarada radnika, procenat za sve:")));
    everyone->addWidget(m_everyone);
    auto *shareButtons = new QHBoxLayout;
    shareButtons->addWidget(addShare);
    shareButtons->addWidget(removeShare);
    shareButtons->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(everyone);
    right->addWidget(new QLabel(QStringLiteral("Procenat radnika, kada nije onaj za sve:")));
    right->addWidget(m_shares, 1);
    right->addLayout(shareButtons);

    auto *tables = new QHBoxLayout;
    tables->addLayout(left, 3);
    tables->addLayout(right, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_fileLabel, 1);
    bottom->addWidget(save);
    // The widgets made above have no parent until their layouts are added to this one, which
    // belongs to the tab; from then on the tab owns them and deletes them with itself.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tables, 1);
    layout->addWidget(m_status);
    layout->addLayout(bottom);

    connect(m_prices, &QTableWidget::itemChanged, this, &PriceListTab::check);
    connect(m_shares, &QTableWidget::itemChanged, this, &PriceListTab::check);
    // textEdited comes from typing and not from setText, so showing a list or rewriting the field
    // below does not count as a change.
    connect(m_everyone, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(m_everyone, &QLineEdit::editingFinished, this, [this] {
        // An empty field means no share for all, which is allowed, so it is not read. Other text
        // is rewritten from the value read; when it cannot be read it stays, with the reason
        // shown, and a save is refused.
        if (m_everyone->text().trimmed().isEmpty())
            return;
        const AmountText read = readPercent(m_everyone->text());
        m_status->setText(read.problem);
        if (read.hundredths)
            m_everyone->setText(percentNumber(*read.hundredths));
    });
    connect(addPrice, &QPushButton::clicked, this, [this] { addPriceRow(QString()); });
    // removeSelected stands first so that it runs even when m_changed is already true; the other
    // way round, || would skip the removal.
    connect(removePrice, &QPushButton::clicked, this, [this] { m_changed = removeSelected(*m_prices) || m_changed; });
    connect(addUnpriced, &QPushButton::clicked, this, &PriceListTab::addUnpriced);
    connect(addShare, &QPushButton::clicked, this, [this] {
        addRow(*m_shares, {QString(), QString()});
        m_changed = true;
        m_shares->editItem(m_shares->item(m_shares->rowCount() - 1, Worker));
    });
    connect(removeShare, &QPushButton::clicked, this, [this] { m_changed = removeSelected(*m_shares) || m_changed; });
    connect(save, &QPushButton::clicked, this, &PriceListTab::save);
}

// Replaces what the cells hold and clears m_changed, so a caller that wants to keep unsaved edits
// must save them before this.
void PriceListTab::showList(const PriceList &list, TextEncoding encoding)
{
    m_fileLabel->setText(QStringLiteral("Fajl: %1 (procitan kao %2%3)")
                             .arg(QDir::toNativeSeparators(m_path), encodingName(encoding),
                                  encoding == TextEncoding::Utf8 ? QString() : QStringLiteral("; cuva se kao UTF-8")));
    m_prices->setRowCount(0);
    for (const PriceList::Price &row : list.prices)
        addRow(*m_prices, {row.service, priceText(row.price), row.from.isValid() ? row.from.toString(Qt::ISODate) : QString()});
    m_shares->setRowCount(0);
    for (const PriceList::Share &row : list.workerShares)
        addRow(*m_shares, {row.worker, percentNumber(row.percent)});
    m_everyone->setText(list.everyonesShare ? percentNumber(*list.everyonesShare) : QString());
    m_status->clear();
    m_changed = false;
}

void PriceListTab::warnUnmatched(const QStringList &names)
{
    m_unmatchedLabel->setText(names.isEmpty() ? QString()
                                              : QStringLiteral("Iz cenovnika, a nema ih u periodu (proverite kako su napisani): ")
                                                    + names.join(QStringLiteral(", ")));
}

void PriceListTab::offerUnpriced(const QStringList &services)
{
    m_unpriced = services;
    m_unpricedLabel->setText(services.isEmpty() ? QStringLiteral("Sve usluge perioda imaju cenu.")
                                                : QStringLiteral("Usluge perioda bez cene: ") + services.join(QStringLiteral(", ")));
}

void PriceListTab::addPriceRow(const QString &service)
{
    addRow(*m_prices, {service, QString(), QString()});
    m_changed = true;
    const int row = m_prices->rowCount() - 1;
    // The cursor goes to the cell to be filled next: the service in a blank row, the price when
    // the service is given already.
    m_prices->setCurrentCell(row, service.isEmpty() ? Service : Price);
}

void PriceListTab::addUnpriced()
{
    for (const QString &service : std::as_const(m_unpriced))
        addPriceRow(service);
}

void PriceListTab::check(QTableWidgetItem *item)
{
    QTableWidget &table = *item->tableWidget();
    const auto [shown, problem] = checked(item->column(), item->text(), &table == m_prices);
    // The texts set below would otherwise send itemChanged again and call check from within
    // itself.
    const QSignalBlocker quiet(&table);
    if (!problem.isEmpty()) {
        m_status->setText(QStringLiteral("Red %1: %2").arg(item->row() + 1).arg(problem));
        item->setText(item->data(Accepted).toString()); // refused: the cell keeps what it had
        return;
    }
    m_status->clear();
    // The text as it will be shown is compared, not the typed one, so typing the same value in
    // another accepted form is no change. An earlier change stays counted.
    m_changed = m_changed || shown != item->data(Accepted).toString();
    item->setText(shown);
    item->setData(Accepted, shown);
}

// Reads the cells anew, since new rows enter the tables unchecked. Prices come first, then the
// share for all, then the workers' shares; the first cell refused ends the reading, with its place
// and reason in problem.
std::optional<PriceList> PriceListTab::listOfCells(QString &problem) const
{
    PriceList list;
    auto refuse = [&problem](const QString &where, int row, const QString &why) {
        problem = QStringLiteral("%1, red %2: %3").arg(where).arg(row + 1).arg(why);
        return std::nullopt;
    };
    for (int row = 0; row < m_prices->rowCount(); ++row) {
        const QString service = cell(*m_prices, row, Service);
        if (service.trimmed().isEmpty())
            return refuse(QStringLiteral("Cene"), row, QStringLiteral("Usluga: prazno"));
        const AmountText price = readPrice(cell(*m_prices, row, Price));
        if (!price.hundredths)
            return refuse(QStringLiteral("Cene"), row, price.problem);
        const FromText from = readFrom(cell(*m_prices, row, From));
        // Tests that the reading succeeded, not isValid(): a price without a first day has a date
        // that is not valid and must pass.
        if (!from.from)
            return refuse(QStringLiteral("Cene"), row, from.problem);
        list.prices.push_back({service, *price.hundredths, *from.from});
    }
    if (!m_everyone->text().trimmed().isEmpty()) {
        const AmountText everyone = readPercent(m_everyone->text());
        if (!everyone.hundredths) {
            problem = QStringLiteral("Procenat za sve: ") + everyone.problem;
            return std::nullopt;
        }
        list.everyonesShare = everyone.hundredths;
    }
    for (int row = 0; row < m_shares->rowCount(); ++row) {
        const QString worker = cell(*m_shares, row, Worker);
        if (worker.trimmed().isEmpty())
            return refuse(QStringLiteral("Procenti radnika"), row, QStringLiteral("Radnik: prazno"));
        const AmountText percent = readPercent(cell(*m_shares, row, Percent));
        if (!percent.hundredths)
            return refuse(QStringLiteral("Procenti radnika"), row, percent.problem);
        list.workerShares.push_back({worker, *percent.hundredths});
    }
    // Asked once the list is complete, as it takes the list whole; an empty answer lets the list
    // through and leaves problem empty on success.
    problem = conflictIn(list);
    if (!problem.isEmpty())
        return std::nullopt;
    return list;
}

bool PriceListTab::save()
{
    QString problem;
    const std::optional<PriceList> list = listOfCells(problem);
    if (!list) {
        m_dialogs.problem(QStringLiteral("Cenovnik nije sacuvan: %1").arg(problem));
        return false;
    }
    // Comes before the write: a path refused with regard to the report's files leaves the file as
    // it is and the edits still counted as unsaved.
    if (const QString refused = priceListSaveProblem(m_path, m_reportFiles); !refused.isEmpty()) {
        m_dialogs.problem(refused);
        return false;
    }
    if (const QString failed = writePriceList(m_path, *list); !failed.isEmpty()) {
        m_dialogs.problem(failed);
        return false;
    }
    m_status->clear();
    m_changed = false;
    // The cells are filled again from the list just written, and m_changed is false before saved
    // goes out, so a receiver that asks hasUnsavedChanges() gets the new state.
    showList(*list, TextEncoding::Utf8); // as written now
    emit saved(*list);
    return true;
}
