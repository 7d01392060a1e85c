#include "app/AppDelegate.h"
#include "support/ProcessReset.h"
#include "support/TestApp.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <QApplication>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

// Third-party leaks only; LSAN_OPTIONS may override.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" VANTRO_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantro::test::prepareApplication();
    vantro::AppDelegate::installSystemFont();   // measure texts in the font the program shows
    vantro::Theme::install();                   // and draw in its colours
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vantro::test::ProcessReset);
    const int result = RUN_ALL_TESTS();
#ifdef __SANITIZE_ADDRESS__
    // Leaks are looked for now, while Qt's threads still run: Qt Multimedia's sample
    // loader lets its network objects go only as its thread ends, which at exit can be
    // after the check would otherwise run. What nothing holds any more is reported here.
    __lsan_do_leak_check();
#endif
    return result;
}
