// The register as the program starts it, on the data file given, made to
// work through its window: it makes COUNT records from the FIRST-th on (see
// driverRecord(); FIRST is even), printing "clicked I" as each click that
// made the I-th returns, prints "made" and runs on until it is ended, as by
// SIGTERM or SIGKILL, or with "izlaz" clicks "Izlaz". Every message is
// printed on one line, "message: ...", and answered: go on at start (or
// quit, with "quit"), quit without saving when a save fails.
//
//   register_driver DATA_FILE FIRST COUNT [quit] [izlaz]

#include "store/copies/copysettings.h"
#include "tests/faults/driverrecords.h"
#include "tests/ui/support/newcard.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/sessionend.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class PrintedMessages : public toolkit::Messages
{
public:
    explicit PrintedMessages(bool quitAtStart)
        : m_quitAtStart(quitAtStart)
    {
    }

    SaveFailedChoice saveFailed(const QString &text) override
    {
        print(text);
        return SaveFailedChoice::QuitWithoutSaving;
    }
    LoadFailedChoice loadFailed(const QString &text) override
    {
        print(text);
        return m_quitAtStart ? LoadFailedChoice::Quit : LoadFailedChoice::GoOn;
    }
    void tell(const QString &text) override { print(text); }

private:
    static void print(QString text)
    {
        std::printf("message: %s\n", qPrintable(text.replace(u'\n', u' ')));
        std::fflush(stdout);
    }

    bool m_quitAtStart;
};

void click(toolkit::Form &form, const char *button)
{
    form.control<QPushButton>(button)->click();
}

void makeRecords(frmBlistana &window, int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        const Zapis record = driverRecord(i);
        if (record.Datum.isEmpty()) {
            click(window, "cmdEnter");
            window.control<QLineEdit>("txtTablica")->setText(record.Tablica);
            click(window, "cmdOK");
            frmNew *dialog = openNewCardDialog();
            if (!dialog)
                qFatal("no new card dialog for %s", qPrintable(record.Tablica));
            dialog->control<QLineEdit>("txtModel")->setText(record.Model);
            click(*dialog, "cmdOK");
        } else {
            // The new card left the window in the wash entry view.
            window.control<QLineEdit>("txtRadnik")->setText(record.Radnik);
            window.control<QLineEdit>("txtUsluga")->setText(record.Usluga);
            click(window, "cmdNewWash");
        }
        std::printf("clicked %d\n", i);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList words = app.arguments().mid(4);
    PrintedMessages messages(words.contains(u"quit"_qs));
    frmBlistana window({QString::fromLocal8Bit(argv[1]), &messages, [] { QCoreApplication::exit(0); },
                        [] { return QString::fromLatin1(DriverDate); },
                        copyPlaces(QString::fromLocal8Bit(argv[1]), secondCopyFolder())});
    if (!window.load())
        return 1;
    new toolkit::SessionEnd(&window, [&window] { window.endSession(); });
    window.showCentred();
    makeRecords(window, std::atoi(argv[2]), std::atoi(argv[3]));
    std::puts("made");
    std::fflush(stdout);
    if (words.contains(u"izlaz"_qs))
        QTimer::singleShot(0, &window, [&window] { click(window, "cmdQuit"); });
    return app.exec();
}
