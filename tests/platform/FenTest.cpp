/*
 * Checks the conversions between yuan text and whole fen, 100 to the yuan: text is read to an
 * exact integer or to no value, and amounts are printed back with two decimals.
 */
#include "platform/Fen.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vantro;

TEST(Fen, YuanTextsReadToTheExactFen)
{
    // Half a fen rounds away from zero: "0.005" gives 1 and "-0.015" gives -2.
    struct Case { const char *text; std::optional<qint64> fen; } cases[] = {
        {"12.3", 1230}, {"150.50", 15050}, {"131072.01", 13107201}, {"1234567.89", 123456789},
        {"0", 0}, {"-5", -500}, {" 7", 700}, {"+0.05", 5}, {".5", 50}, {"1e2", 10000}, {"1.5E-1", 15},
        {"0.005", 1}, {"0.004", 0}, {"-0.015", -2}, {"12.9abc", 1290},
        {"", std::nullopt}, {"abc", std::nullopt}, {".", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fen::fromYuanText(QString::fromLatin1(c.text)), c.fen);
    }
}

TEST(Fen, TheYuanShowWithTwoDecimals)
{
    EXPECT_EQ(Fen::yuanText(1230), "12.30");
    EXPECT_EQ(Fen::yuanText(13107201), "131072.01");
    EXPECT_EQ(Fen::yuanText(0), "0.00");
    EXPECT_EQ(Fen::yuanText(-5), "-0.05");
    // The smallest qint64 has no positive counterpart, so negating it before printing would
    // overflow.
    EXPECT_EQ(Fen::yuanText(std::numeric_limits<qint64>::min()), "-92233720368547758.08");
}
