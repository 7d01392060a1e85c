#include "app/AppDelegate.h"
#include "support/ProcessReset.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantro::test::prepareApplication();
    vantro::AppDelegate::installSystemFont();   // measure texts in the font the program shows
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vantro::test::ProcessReset);
    return RUN_ALL_TESTS();
}
