#include "ui/toolkit/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>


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
