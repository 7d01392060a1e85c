#include "app/AppDelegate.h"
#include "support/TestApp.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantro::test::prepareApplication();
    vantro::AppDelegate::installSystemFont();   // measure texts in the font the program shows
    vantro::Theme::install();                   // and draw in its colours
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
