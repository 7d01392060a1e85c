#include "ui/Valid.h"

#include <gtest/gtest.h>

#include <QString>

namespace vantro {
namespace {

struct Case {
    const char *text;   // UTF-8
    bool passes;
};

QString text(const Case &c)
{
    return QString::fromUtf8(c.text);
}

TEST(Valid, PasswordLengthCountsUtf16Units)
{
    const Case cases[] = {
        {"", false},
        {"12345", false},
        {"123456", true},
        {"      ", true},                   // six blanks are six characters
        {"1234567890123456", true},
        {"12345678901234567", false},
        {"密码密码密码", true},
        {"😀😀😀", true},                   // three emoji are six UTF-16 units
        {"😀😀😀😀😀😀😀😀😀", false},       // eighteen units
    };
    for (const Case &c : cases)
        EXPECT_EQ(Valid::isValidPasword(text(c)), c.passes) << c.text;
    EXPECT_FALSE(Valid::isValidPasword(QString()));
}

TEST(Valid, MobileIsOneAndTenAsciiDigitsAsTheWholeText)
{
    const Case cases[] = {
        {"13800138000", true},
        {"19912345678", true},
        {"1380013800", false},              // ten digits
        {"138001380001", false},            // twelve
        {"23800138000", false},             // not beginning with 1
        {" 13800138000", false},
        {"13800138000 ", false},
        {"13800138000\n", false},           // a trailing line feed is not part of a number
        {"13800138000\r\n", false},
        {"\n13800138000", false},
        {"１３８００１３８０００", false},  // full-width digits
        {"1380013800０", false},
        {"138001380٠٠", false},             // Arabic-Indic digits
        {"138-0013-8000", false},
        {"+8613800138000", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Valid::isValidMobile(text(c)), c.passes) << c.text;
    EXPECT_FALSE(Valid::isValidMobile(QString()));
}

TEST(Valid, EmailForms)
{
    const Case cases[] = {
        {"driver@example.com", true},
        {"driver.wang@mail.example.com.cn", true},
        {"driver+car@example.com", true},
        {"driver-1_2@ex-ample.co", true},
        {"王师傅@例子.中国", true},         // letters of every script stay word characters
        {"12345@qq.com", true},
        {"driver@example", false},          // no dot after the at sign
        {"@example.com", false},
        {"driver@.com", false},
        {"driver@@example.com", false},
        {"driver@example.com.", false},
        {"dri ver@example.com", false},
        {".driver@example.com", false},
        {"driver@example.com\n", false},
        {" driver@example.com", false},
        {"１２３@qq.com", false},           // full-width digits
        {"driver@qq.ｃｏｍ１", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Valid::isValidEmail(text(c)), c.passes) << c.text;
    EXPECT_FALSE(Valid::isValidEmail(QString()));
}

TEST(Valid, IdNumberIsFifteenOrEighteenCharactersAsTheWholeText)
{
    const Case cases[] = {
        {"410102850101123", true},          // first generation, 15 digits
        {"410102198501011234", true},       // 18 digits
        {"41010219850101123X", true},       // check character X
        {"41010219850101123x", true},
        {"41010285010112", false},          // 14 digits
        {"4101028501011234", false},        // 16
        {"41010219850101123", false},       // 17
        {"4101021985010112345", false},     // 19
        {"41010285010112,", false},         // a comma is no check character
        {"41010285010112X", false},         // X only after 17 digits
        {"4101021985010112X3", false},
        {"ID 410102198501011234", false},   // fifteen digits inside other text
        {"410102198501011234 ", false},
        {"410102198501011234\n", false},
        {"４１０１０２８５０１０１１２３", false},  // full-width digits
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Valid::isValidIdNumber(text(c)), c.passes) << c.text;
    EXPECT_FALSE(Valid::isValidIdNumber(QString()));
}

} // namespace
} // namespace vantro
