/*
 * Pins down the exact bytes of encoded forms, the tolerant reading of numbers at the start of
 * texts, and the lines written to the log. An encoded form is its fields sorted by name, each
 * value in the text that valueText gives and then percent-encoded; the tests check these steps
 * apart and together. The log tests check that values under secret names become *** in field
 * listings and in JSON replies, and that a function signature is cut down to a readable name.
 */
#include "platform/FormEncoding.h"
#include "net/LogMessage.h"
#include "net/LogRedaction.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vantro;

TEST(WireEncoding, FieldsAreSortedByPlainCaseSensitiveNames)
{
    EXPECT_EQ(FormEncoding::encode({{"usrName", "13800138000"}, {"type", 1}, {"pwd", "secret"}}),
              "pwd=secret&type=1&usrName=13800138000");
    // Sorting goes by character code: capitals, then the underscore, then small letters.
    EXPECT_EQ(FormEncoding::encode({{"b", 1}, {"Z", 2}, {"a", 3}, {"_", 4}, {"A1", 5}}), "A1=5&Z=2&_=4&a=3&b=1");
    EXPECT_EQ(FormEncoding::encode({}), "");
}

TEST(WireEncoding, PercentEncoding)
{
    // Letters, digits and - . _ ~ pass unchanged, and a blank becomes %20, not +. Names and values
    // differ here in the square brackets, which stay in a name and are escaped in a value. Other
    // characters are escaped byte by byte in UTF-8, so é takes two escapes and 😀 four.
    struct Case {
        QString text;
        QByteArray asValue, asName;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {":/?&=;+!@#$()',*", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A"},
        {"a b%c", "a%20b%25c", "a%20b%25c"},
        {"list[0]", "list%5B0%5D", "list[0]"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"郑州", "%E9%83%91%E5%B7%9E", "%E9%83%91%E5%B7%9E"},
        {"é😀", "%C3%A9%F0%9F%98%80", "%C3%A9%F0%9F%98%80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FormEncoding::percentEncode(c.text, false), c.asValue);
        EXPECT_EQ(FormEncoding::percentEncode(c.text, true), c.asName);
    }
}

TEST(WireEncoding, NumbersTravelInPlainDecimal)
{
    // A double gets the shortest digits that read back as the same value, which for 0.1 + 0.2
    // takes 17, and has no exponent. A qint64 must not pass through double, which can't hold
    // 9007199254740993. Negative zero loses its sign.
    struct Case {
        QVariant value;
        QString text;
    } cases[] = {
        {5000, "5000"},
        {5000.0, "5000"},
        {qint64(9007199254740993LL), "9007199254740993"},
        {-1, "-1"},
        {34.7466, "34.7466"},
        {113.625368, "113.625368"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
        {-0.0, "0"},
        {float(2.5f), "2.5"},
        {true, "1"},
        {QString("x"), "x"},
        {QByteArray("y"), "y"},
        {uint(7), "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FormEncoding::valueText(c.value), c.text);
    }
}

TEST(WireEncoding, FloatsTravelInTheirOwnShortestForm)
{
    // A float gets just the digits that tell it from its neighbours, so 113.625368f becomes
    // 113.62537. The 24-bit significand can't hold 16777217, which is already 16777216 before the
    // call.
    struct Case {
        float value;
        QString text;
    } cases[] = {
        {0.1f, "0.1"},
        {-0.3f, "-0.3"},
        {34.7466f, "34.7466"},
        {113.625368f, "113.62537"},
        {1e-7f, "0.0000001"},
        {16777217.0f, "16777216"},
        {3.0f, "3"},
        {1e20f, "100000002004087734272"},     // as long as "1" and 20 zeros, and nearer
        {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FormEncoding::valueText(QVariant(c.value)), c.text);
        // encode must keep the float type as well: widened to double first, 0.1f would come out as
        // 0.10000000149011612.
        EXPECT_EQ(FormEncoding::encode({{"x", c.value}}), "x=" + c.text.toLatin1());
    }
}

TEST(WireEncoding, LeadingNumbersOfTexts)
{
    EXPECT_EQ(leadingInteger(u"  42 apples"), 42);
    EXPECT_EQ(leadingInteger(u"-"), 0);
    EXPECT_EQ(leadingInteger(u"9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(leadingInteger(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    // One past the maximum is clamped and doesn't wrap round to a negative number.
    EXPECT_EQ(leadingInteger(u"9223372036854775808"), std::numeric_limits<qint64>::max());
    // An exponent counts when digits follow the e. "1e" is therefore 1.0, while "-.5e1x" is -0.5
    // times 10, with the x ignored.
    EXPECT_EQ(leadingDouble(u"1e"), 1.0);
    EXPECT_EQ(leadingDouble(u"-.5e1x"), -5.0);
    EXPECT_EQ(leadingDouble(u"5."), 5.0);
    EXPECT_EQ(leadingDouble(u"."), 0.0);
    // The words inf and nan are not numbers here; infinity comes from overflow, as with 1e999
    // below.
    EXPECT_EQ(leadingDouble(u"inf"), 0.0);
    EXPECT_EQ(leadingDouble(u"nan"), 0.0);
    EXPECT_EQ(leadingDouble(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingDouble(u"-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingDouble(u"1e-999"), 0.0);
    // A leading value of 0 can't show whether there was a number at all, which beginsWithNumber
    // answers. Blanks, a sign or a bare fraction may lead, but a sign or dot alone is no number.
    for (const char16_t *number : {u"12", u" +.5", u"-3abc", u"\t34.7725度"})
        EXPECT_TRUE(beginsWithNumber(number)) << QString::fromUtf16(number).toStdString();
    for (const char16_t *other : {u"", u"abc", u".", u"+", u"东经113", u"e5"})
        EXPECT_FALSE(beginsWithNumber(other)) << QString::fromUtf16(other).toStdString();
}

TEST(WireEncoding, UrlsKeepWhatMayStandInAUrl)
{
    // Delimiters and existing escapes stay, so %20 doesn't turn into %2520.
    EXPECT_EQ(FormEncoding::escapeUrl("http://127.0.0.1:18480/api/usr/login.shtml?a=1&b=%20"),
              "http://127.0.0.1:18480/api/usr/login.shtml?a=1&b=%20");
    EXPECT_EQ(FormEncoding::escapeUrl("http://h/a b/司机"), "http://h/a%20b/%E5%8F%B8%E6%9C%BA");
}

TEST(LogLines, SecretFieldValuesAreLeftOut)
{
    // Secret names match whole and in either case: OLDPWD and Code are masked, while codeName is
    // shown.
    EXPECT_EQ(redactedFieldListing({{"usrName", "138"}, {"pwd", "p1"}, {"newPwd", "p2"}, {"OLDPWD", "p3"},
                                    {"token", "t1"}, {"accessToken", "t2"}, {"code", "1234"}, {"Code", "5678"},
                                    {"bkId", "B1"}, {"x", 34.5}, {"codeName", "shown"}}),
              "{Code=***, OLDPWD=***, accessToken=***, bkId=B1, code=***, codeName=shown, newPwd=***, pwd=***, "
              "token=***, usrName=138, x=34.5}");
    EXPECT_EQ(redactedFieldListing({}), "{}");
}

TEST(LogLines, TokensInRepliesAreLeftOutAtAnyDepth)
{
    struct Case {
        QString reply, logged;
    } cases[] = {
        {R"({"success":true,"token":"T1","msg":"ok"})", R"({"success":true,"token":"***","msg":"ok"})"},
        {R"({ "token" : 12345 , "a":1})", R"({ "token" : "***" , "a":1})"},
        {R"({"data":[{"token":"T2","name":"token"},{"x":{"token":"T3"}}]})",
         R"({"data":[{"token":"***","name":"token"},{"x":{"token":"***"}}]})"},
        {R"({"token":{"v":"T4","w":["}"]},"b":2})", R"({"token":"***","b":2})"},
        {R"({"tok\u0065n":"T5","Token":"T6"})", R"({"tok\u0065n":"***","Token":"***"})"},
        {R"({"msg":"say \"token\": here","tokens":"kept"})", R"({"msg":"say \"token\": here","tokens":"kept"})"},
        {R"({"token":"T7)", R"({"token":"***")"},
        {"not json at all", "not json at all"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        EXPECT_EQ(redactedReplyText(c.reply), c.logged);
    }
}

namespace vantro::probe {
// Sits in a namespace within vantro to show that the outer name is dropped and probe:: is kept.
struct Widget {
    // __PRETTY_FUNCTION__ gives the full signature, which logMessage has to shorten. The %1 must
    // survive, though a QString::arg call on the finished line would replace it.
    static QString where() { return logMessage(__PRETTY_FUNCTION__, 7, "text %1 stays"); }
};
}

TEST(LogLines, MessagesNameTheOperationAndLine)
{
    EXPECT_EQ(probe::Widget::where(), "probe::Widget::where [Line 7] text %1 stays");
    // The return type holds a blank of its own, so cutting at the first blank would not find the
    // name. The class's template arguments stay; parameters, const and the [with ...] tail go.
    EXPECT_EQ(qualifiedFunctionName("std::map<int, int> vantro::Foo<A, B>::bar(const X&) const [with T = int]"),
              "Foo<A, B>::bar");
    // A lambda is named after the function that encloses it.
    EXPECT_EQ(qualifiedFunctionName("vantro::HttpUtil::send(int)::<lambda()>"), "HttpUtil::send");
}
