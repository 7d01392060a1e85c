/*
 * Asks the Linux maps app for directions twice and checks that both requests are kept in order,
 * the second with an empty name, and noted on the console.
 */
#include "platform/linux/LinuxMapsApp.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace vantro;

TEST(LinuxMapsApp, KeepsEachRequestForDirectionsAndNotesItOnTheConsole)
{
    test::ConsoleCapture console;
    LinuxMapsApp app;
    app.openDirections({34.7466, 113.6253}, QStringLiteral("郑州东站 & 出口"));
    app.openDirections({0, 0}, QString());
    ASSERT_EQ(app.requests().size(), 2);
    EXPECT_EQ(app.requests()[0].to, (Coordinate{34.7466, 113.6253}));
    EXPECT_EQ(app.requests()[0].name, "郑州东站 & 出口");
    EXPECT_EQ(app.requests()[1].name, QString());
    ASSERT_EQ(console.notes().size(), 2);
    // The note prints coordinates with six decimals and leaves the ampersand as it is.
    EXPECT_TRUE(console.notes()[0].contains("郑州东站 & 出口 (34.746600, 113.625300)")) << console.notes()[0].toStdString();
    EXPECT_TRUE(console.notes()[0].contains("driving"));
}
