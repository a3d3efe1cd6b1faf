#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

// Where the report window asks the operator something or tells of a
// problem. The window gets it passed in, so tests can answer in the
// operator's place.
class ReportDialogs
{
public:
    virtual ~ReportDialogs() = default;
    virtual void problem(const QString &text) = 0;
    // A file to write; empty when the operator gave none. Asks nothing about
    // a file that is there already: replace() does, once the window has
    // checked that the file may be written at all.
    virtual QString savePath(const QString &title, const QString &suggested, const QString &filter) = 0;
    // Whether the file there may be replaced.
    virtual bool replace(const QString &path) = 0;
    // Data files to add; empty when none.
    virtual QStringList dataFiles() = 0;
    // A folder to use, starting from `folder`; empty when the operator chose none.
    virtual QString folder(const QString &title, const QString &folder) = 0;
    // Asks before the window does something that cannot be taken back; true for "Da".
    virtual bool confirm(const QString &text) = 0;
    // Says what the window did.
    virtual void done(const QString &text) = 0;
    // What to do with price edits not saved, as the window closes.
    enum class Unsaved { Save, Discard, Cancel };
    virtual Unsaved unsavedPrices() = 0;
};

// The real thing: message boxes and file dialogs.
class FileDialogs : public ReportDialogs
{
public:
    explicit FileDialogs(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget *parent) { m_parent = parent; }

    void problem(const QString &text) override;
    QString savePath(const QString &title, const QString &suggested, const QString &filter) override;
    bool replace(const QString &path) override;
    QStringList dataFiles() override;
    QString folder(const QString &title, const QString &folder) override;
    bool confirm(const QString &text) override;
    void done(const QString &text) override;
    Unsaved unsavedPrices() override;

private:
    QWidget *m_parent;
};

// The file dialog of the report: Qt's own rather than the system's, so that
// its texts come from the program's Serbian translation and its dates and
// numbers are Serbian in Latin script, whatever the system's settings.
std::unique_ptr<QFileDialog> reportFileDialog(QWidget *parent, const QString &title, const QString &folder,
                                              const QString &filter);
