#include "ui/toolkit/messages.h"
#include "ui/toolkit/sessionend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// What the operator does with the message box once it shows: a key, or a
// click on the button with that caption.
void whenShown(const QString &press)
{
    QTimer::singleShot(0, [press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        if (press == u"Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == press) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << press.toStdString();
    });
}

struct AnswerCase
{
    const char *name;
    bool saveFailed; // else the message at start
    const char *press;
    int answer; // the choice, as its number
};

class Answers : public testing::TestWithParam<AnswerCase>
{
};

} // namespace

TEST_P(Answers, MeanWhatTheButtonsSay)
{
    const AnswerCase &c = GetParam();
    toolkit::MessageBoxes messages;
    whenShown(QString::fromLatin1(c.press));
    const int answer = c.saveFailed ? int(messages.saveFailed(u"Podaci nisu snimljeni"_qs))
                                    : int(messages.loadFailed(u"Datoteka ne moze da se otvori"_qs));
    EXPECT_EQ(answer, c.answer);
}

using Save = toolkit::Messages::SaveFailedChoice;
using Load = toolkit::Messages::LoadFailedChoice;

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    testing::Values(AnswerCase{"save_try_again", true, "Pokusaj ponovo", int(Save::TryAgain)},
                    AnswerCase{"save_quit", true, "Izadji bez snimanja", int(Save::QuitWithoutSaving)},
                    // Closing the box must never drop the run's records.
                    AnswerCase{"save_escape_tries_again", true, "Escape", int(Save::TryAgain)},
                    AnswerCase{"start_go_on", false, "Nastavi", int(Load::GoOn)},
                    AnswerCase{"start_quit", false, "Izadji", int(Load::Quit)},
                    // Quitting at start touches nothing, so it is the safe answer.
                    AnswerCase{"start_escape_quits", false, "Escape", int(Load::Quit)}),
    [](const auto &info) { return std::string(info.param.name); });

class SessionEnd : public testing::TestWithParam<int>
{
};

TEST_P(SessionEnd, SignalOfAShutdownEndsTheSessionThroughTheEventLoop)
{
    QObject context;
    int ended = 0;
    new toolkit::SessionEnd(&context, [&ended] { ++ended; });
    std::raise(GetParam());
    EXPECT_EQ(ended, 0) << "nothing runs inside the signal handler";
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 5000));
    EXPECT_EQ(ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return info.param == SIGTERM ? "sigterm" : "sighup"; });

// A shutdown while a box waits for an answer: the box closes, and the
// answer is the one that ends the program soonest, for this question and
// every later one, which shows no box at all.
TEST_P(SessionEnd, SignalWhileABoxShowsClosesItAndAnswersWithTheQuickestEnd)
{
    QObject context;
    toolkit::MessageBoxes messages;
    new toolkit::SessionEnd(&context, [&messages] { messages.endSession(); });
    QTimer::singleShot(0, [signal = GetParam()] {
        ASSERT_TRUE(QApplication::activeModalWidget()) << "the box shows";
        std::raise(signal);
    });
    // Should the box stay, this answers it in the operator's place, failing.
    QTimer stillShown;
    stillShown.setSingleShot(true);
    QObject::connect(&stillShown, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->buttons().at(0)->click();
    });
    stillShown.start(10000);
    EXPECT_EQ(messages.saveFailed(u"Podaci nisu snimljeni"_qs), Save::QuitWithoutSaving);
    EXPECT_TRUE(stillShown.isActive()) << "the box was closed by the signal";
    EXPECT_EQ(messages.loadFailed(u"Datoteka ne moze da se otvori"_qs), Load::Quit);
    messages.tell(u"U redu"_qs);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
