#pragma once

#include "tests/support/files.h"
#include "tests/ui/support/fakemessages.h"
#include "tests/ui/support/windowhelpers.h"
#include "ui/main/frmblistana.h"

#include <QLabel>
#include <QLineEdit>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Two cards, and a wash of the first.
inline const QByteArray TwoCars = "BG1\r\nA\r\nGolf\r\n\r\n\r\n\r\n"
                           "NS2\r\nB\r\nPolo\r\n\r\n\r\n\r\n"
                           "BG1\r\nA\r\nGolf\r\nPera\r\nKomplet\r\n1.12.2026.\r\n";
#include <ostream>

// The five values that make the main window's state.
struct WindowState
{
    int height;
    int width;
    bool frame1, frame2, frame3;
    bool operator==(const WindowState &) const = default;
};

// The views as the window shows them: outer height and width in twips, then
// the flags of Frame1, Frame2 and Frame3.
inline constexpr WindowState StartView{1155, 4830, true, false, true};
inline constexpr WindowState PlateEntryView{2310, 4830, true, false, false};
inline constexpr WindowState CardView{2760, 4830, false, true, false};
inline constexpr WindowState WashEntryView{4440, 11000, false, true, true};
inline constexpr WindowState WashHistoryView{4440, 11000, false, true, false};

inline void PrintTo(const WindowState &s, std::ostream *os)
{
    *os << s.height << " x " << s.width << " Frame1 " << s.frame1 << " Frame2 " << s.frame2 << " Frame3 "
        << s.frame3;
}

inline WindowState stateOf(const frmBlistana &w)
{
    return {w.outerHeight(), w.outerWidth(), w.frameShown("Frame1"), w.frameShown("Frame2"), w.frameShown("Frame3")};
}

// A main window on a data file in a folder of its own, as the program starts it.
class MainWindowTest : public testing::Test
{
protected:
    QString dataFile() const { return m_dir.filePath(QStringLiteral("blistana.txt")); }

    void writeDataFile(const QByteArray &bytes)
    {
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readDataFile() const
    {
        return readWholeFile(dataFile());
    }

    void start()
    {
        window = std::make_unique<frmBlistana>(frmBlistana::Services{
            .dataFile = dataFile(),
            .messages = &messages,
            .endProgram = [this] { ++ends; },
            .today = [this] { return today; },
            .copies = copyPlaces(dataFile(), secondCopyFolder, m_copies.path(), QStringLiteral("kasa"))});
        window->load();
        window->showCentred();
    }

    void click(const char *button) { ::click(*window, button); }

    // "Unos Tablice", the plate typed, "Potvrdi".
    void lookUp(const QString &plate)
    {
        click("cmdEnter");
        window->control<QLineEdit>("txtTablica")->setText(plate);
        click("cmdOK");
    }

    QString caption(const char *label) const { return window->control<QLabel>(label)->text(); }

    QTemporaryDir m_dir;
    QTemporaryDir m_copies; // the recovery folder, which holds the copies here
    QString secondCopyFolder;
    FakeMessages messages;
    int ends = 0;
    QString today = QStringLiteral("15.12.2026.");
    std::unique_ptr<frmBlistana> window;
};
