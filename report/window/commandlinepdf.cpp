#include "report/window/commandlinepdf.h"

#include "report/window/frmizvestaj.h"
#include "report/window/paysheetpdf.h"
#include "report/window/reportdialogs.h"

namespace {

const QString NotWritten = QStringLiteral("fajl ne moze da se napravi ili upise");

// No operator to ask: a script gives the files and the output on its command line.
class NoDialogs : public ReportDialogs
{
public:
    void problem(const QString &) override {}
    QString savePath(const QString &, const QString &, const QString &) override { return {}; }
    bool replace(const QString &) override { return false; }
    QStringList dataFiles() override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    bool confirm(const QString &) override { return false; }
    void done(const QString &) override {}
    Unsaved unsavedPrices() override { return Unsaved::Discard; }
};

} // namespace

QString writeCommandLinePdf(const QString &path, std::unique_ptr<WashIndex> index, QDate from, QDate to,
                            const QString &priceList)
{
    NoDialogs dialogs;
    frmIzvestaj::Options options{{}, &dialogs};
    options.priceList = priceList;
    frmIzvestaj window(options);
    window.loadPriceList(); // read already by the command line, which stops on a bad one
    // Never shown: the PDF lays its chart out for the page whatever the
    // window's size, and a script's run makes no window of the system's.
    window.showWashes(std::move(index));
    window.chooseRange(from, to);
    return window.writePdf(path) ? QString() : NotWritten;
}

QString writeCommandLinePaySheet(const QString &path, const PaySheet &sheet)
{
    return writePaySheetPdf(path, sheet) ? QString() : NotWritten;
}
