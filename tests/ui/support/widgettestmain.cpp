/*
 * Runs the widget tests under one QApplication, choosing the offscreen platform before it is built
 * unless the environment names one.
 */
#include "ui/toolkit/look.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::useProgramLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
