/*
 * Checks that console notes go to the innermost living capture and that ordinary debug output is
 * not collected.
 */
#include "platform/Console.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using vantro::test::ConsoleCapture;

TEST(ConsoleCapture, CollectsConsoleNotesOnlyWhileItLivesAndNestsInnermostFirst)
{
    ConsoleCapture outer;
    vantro::consoleNote(QStringLiteral("定位失败 code=3"));
    qDebug("an ordinary debug message");
    {
        ConsoleCapture inner;
        vantro::consoleNote(QStringLiteral("inner"));
        EXPECT_EQ(inner.notes(), QStringList{"inner"});
    }
    vantro::consoleNote(QStringLiteral("after"));
    // "inner" is missing because the nested capture took it; the outer one collects again once
    // that block has ended.
    EXPECT_EQ(outer.notes(), (QStringList{QStringLiteral("定位失败 code=3"), "after"}));
    EXPECT_TRUE(outer.contains(QStringLiteral("code=3")));
    outer.clear();
    EXPECT_TRUE(outer.notes().isEmpty());
}
