// A shutdown's signals, SIGTERM and SIGHUP, end the session as the session
// manager's save request does: POSIX only.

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

using Save = toolkit::Messages::SaveFailedChoice;
using Load = toolkit::Messages::LoadFailedChoice;

class SessionEnd : public testing::TestWithParam<int>
{
};

} // namespace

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
