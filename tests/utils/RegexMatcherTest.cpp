#include "platform/RegexMatcher.h"

#include <gtest/gtest.h>

namespace vantro {
namespace {

TEST(RegexMatcher, FindsAnywhereOrMatchesTheWholeText)
{
    const RegexMatcher digits(QStringLiteral("[0-9]{3}"));
    ASSERT_TRUE(digits.isValid());
    EXPECT_TRUE(digits.find(QStringLiteral("ab123cd")));
    EXPECT_FALSE(digits.matches(QStringLiteral("ab123cd")));
    EXPECT_TRUE(digits.matches(QStringLiteral("123")));
    EXPECT_FALSE(digits.matches(QStringLiteral("123\n")));
    EXPECT_FALSE(digits.find(QString()));

    // ICU's own meaning of the classes: \d is any decimal digit, \w any script's letters.
    const RegexMatcher unicodeDigit(QStringLiteral("^\\d$"));
    EXPECT_TRUE(unicodeDigit.find(QString::fromUtf8("５")));
    EXPECT_TRUE(unicodeDigit.find(QStringLiteral("5\n")));  // "$" also before a final line feed
    EXPECT_TRUE(RegexMatcher(QStringLiteral("\\w+")).matches(QString::fromUtf8("司机")));
}

TEST(RegexMatcher, APatternThatDoesNotCompileMatchesNothing)
{
    const RegexMatcher broken(QStringLiteral("([0-9]"));
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.find(QStringLiteral("1")));
    EXPECT_FALSE(broken.matches(QString()));
}

} // namespace
} // namespace vantro
