/*
 * Feeds small JSON bodies through JsonModelMapper::fromJson and compares the fields that come
 * back. A model names its keys in visitFields, calling the base version first, and the mapper
 * hands in a visitor that receives key and field together. The local models cover plain fields,
 * nested records, lists and optional integers. The cases separate three outcomes: a key that is
 * missing or null leaves the field as it started, a number out of range gives no value, and a
 * value of the wrong shape gives no model at all.
 */
#include "net/BaseModel.h"
#include "net/JsonModelMapper.h"
#include "session/DriInfoModel.h"

#include <gtest/gtest.h>

#include <QList>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace vantro;

namespace {

class Row : public BaseModel {
public:
    QString bkId;
    qint64 num = 0;
    bool isInCar = false;   // never mapped

    // The string is the JSON key. A member left out here, such as isInCar, keeps its initial value
    // even when the body carries a key of that name.
    template <class Visitor>
    void visitFields(Visitor &v)
    {
        // Brings in the inherited fields. Without it the "success" inside a list element would not
        // be read, which the nested record test checks.
        BaseModel::visitFields(v);
        v("bkId", bkId);
        v("num", num);
    }
};

// One field for each kind of conversion, so a single raw value can be spliced under several keys
// and its readings compared.
class Sample : public BaseModel {
public:
    int small = 0;
    qint64 wide = 0;
    float single = 0;
    double real = 0;
    QString text;
    bool flag = false;
    std::shared_ptr<Row> row;
    QList<std::shared_ptr<Row>> data;
    std::vector<QString> names;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("small", small);
        v("wide", wide);
        v("single", single);
        v("real", real);
        v("text", text);
        v("flag", flag);
        v("row", row);
        v("data", data);
        v("names", names);
    }
};

// Integer fields that can hold no value beside plain ones that start at 7.
class Ranges : public BaseModel {
public:
    // Starts at 0 rather than empty, so that "key missing" (still 0) and "number out of range" (no
    // value) can be told apart.
    std::optional<qint64> wide = 0;
    std::optional<int> small = 0;
    // The start of 7 shows whether the mapper left the field alone: a field reset to zero or
    // clamped to a limit would not read 7.
    qint64 plainWide = 7;
    int plainSmall = 7;
    float single = 7;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("wide", wide);
        v("small", small);
        v("plainWide", plainWide);
        v("plainSmall", plainSmall);
        v("single", single);
        // Inherited, not declared here. The range test expects it to read just like wide,
        // including holding no value.
        v("status", status);
    }
};

// Returns a null pointer when the body gives no model, so callers assert the result before they
// read a field.
std::shared_ptr<Sample> map(const QByteArray &json)
{
    return JsonModelMapper::fromJson<Sample>(json);
}

} // namespace

TEST(JsonModelMapper, MissingKeysAndNullsLeaveEmptyValues)
{
    // The first body has no keys, the second names them with null; both must end in the same
    // state.
    for (const QByteArray &json : {QByteArray("{}"),
                                  QByteArray(R"({"small":null,"wide":null,"single":null,"real":null,"text":null,)"
                                             R"("flag":null,"row":null,"data":null,"names":null,"code":null})")}) {
        SCOPED_TRACE(json.toStdString());
        const auto model = map(json);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->code, 0);
        EXPECT_FALSE(model->success);
        EXPECT_TRUE(model->msg.isNull());
        EXPECT_EQ(model->small, 0);
        EXPECT_EQ(model->wide, 0);
        EXPECT_EQ(model->single, 0.0f);
        EXPECT_EQ(model->real, 0.0);
        // isNull is stricter than isEmpty: a body with "text":"" gives an empty text that is not
        // null.
        EXPECT_TRUE(model->text.isNull());
        EXPECT_FALSE(model->flag);
        EXPECT_FALSE(model->row);
        EXPECT_TRUE(model->data.isEmpty());
        EXPECT_TRUE(model->names.empty());
    }
}

TEST(JsonModelMapper, KeysMatchFieldNamesExactly)
{
    // The array under "extra" does no harm because no field has that key; under "text" it would
    // cost the whole model.
    const auto model = map(R"({"Text":"no","text ":"no","TEXT":"no","text":"yes","extra":[1,2]})");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->text, "yes");
}

// Integers drop the fraction toward zero, so -12.9 reads -12. A text gives its leading number:
// "1e3" is 1 for an integer field, which stops at the e, but 1000 for a floating one.
TEST(JsonModelMapper, NumbersFromNumbersAndTexts)
{
    struct Case {
        const char *value;
        qint64 wide;
        int small;
        // Also the expected value for single, after narrowing. 9007199254740993 is 2^53 + 1, which
        // a double cannot hold, so real reads ...992 while wide keeps the last digit.
        double real;
    } cases[] = {
        {"12", 12, 12, 12.0},
        {"12.9", 12, 12, 12.9},
        {"-12.9", -12, -12, -12.9},
        {"true", 1, 1, 1.0},
        {"false", 0, 0, 0.0},
        {R"("12.9")", 12, 12, 12.9},
        {R"("  -7abc")", -7, -7, -7.0},
        {R"("+5")", 5, 5, 5.0},
        {R"("")", 0, 0, 0.0},
        {R"("abc")", 0, 0, 0.0},
        {R"("1e3")", 1, 1, 1000.0},
        {R"(".5")", 0, 0, 0.5},
        {R"("0x1A")", 0, 0, 0.0},
        {R"("34.7466")", 34, 34, 34.7466},
        // Beyond a field's range: no value, which a plain field holds as its empty value.
        {"9007199254740993", 9007199254740993LL, 0, 9007199254740992.0},
        {R"("99999999999999999999")", 0, 0, 1e20},
        {R"("-99999999999999999999")", 0, 0, -1e20},
        {"1e30", 0, 0, 1e30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray v(c.value);
        // The value goes in raw, so a case that means a text must bring its own quotes.
        const auto model = map("{\"wide\":" + v + ",\"small\":" + v + ",\"real\":" + v + ",\"single\":" + v + "}");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->wide, c.wide);
        EXPECT_EQ(model->small, c.small);
        EXPECT_DOUBLE_EQ(model->real, c.real);
        EXPECT_FLOAT_EQ(model->single, float(c.real));
    }
}

TEST(JsonModelMapper, ANumberBeyondAFieldsRangeIsNoValueNeverALimitOrWrapped)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    const std::optional<qint64> none;
    struct Case {
        const char *value;
        // The fraction goes before the range is checked: 2147483647.9 still fits small, 2147483648
        // does not. 4294967301 is 2^32 + 5, so a wrapped int would show 5 instead of no value.
        std::optional<qint64> wide, small;      // what each field reads; none: no value
        // 1e300 is beyond a float and gives no value, yet the text "1e300" still reads 1 in the
        // integer fields.
        std::optional<float> single;
    } cases[] = {
        {"2147483647", 2147483647, 2147483647, 2147483647.0f},
        {"-2147483648", -2147483648LL, -2147483648LL, -2147483648.0f},
        {"2147483647.9", 2147483647, 2147483647, 2147483647.9f},
        {"2147483648", 2147483648LL, none, 2147483648.0f},
        {"4294967301", 4294967301LL, none, 4294967301.0f},
        {"9223372036854775807", most, none, 9223372036854775807.0f},
        {"-9223372036854775808", least, none, -9223372036854775808.0f},
        {"9223372036854775808", none, none, 9223372036854775808.0f},
        {"1e300", none, none, std::nullopt},
        {"-1e300", none, none, std::nullopt},
        {R"("4294967301")", 4294967301LL, none, 4294967301.0f},
        {R"("-9223372036854775808")", least, none, -9223372036854775808.0f},
        {R"("9223372036854775808")", none, none, 9223372036854775808.0f},
        {R"("-99999999999999999999")", none, none, -1e20f},
        {R"("1e300")", 1, 1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray v(c.value);
        const auto model = JsonModelMapper::fromJson<Ranges>("{\"wide\":" + v + ",\"small\":" + v + ",\"plainWide\":" + v
                                                             + ",\"plainSmall\":" + v + ",\"single\":" + v
                                                             + ",\"status\":" + v + "}");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->wide, c.wide);
        EXPECT_EQ(model->status, c.wide);
        EXPECT_EQ(model->small, c.small);
        // With no value to store, a plain field keeps its start of 7.
        EXPECT_EQ(model->plainWide, c.wide.value_or(7));
        EXPECT_EQ(model->plainSmall, c.small.value_or(7));
        EXPECT_FLOAT_EQ(model->single, c.single.value_or(7.0f));
    }

    // Missing and null keep what the model starts with; so does a list's null element.
    const auto empty = JsonModelMapper::fromJson<Ranges>(R"({"wide":null})");
    ASSERT_TRUE(empty);
    // An optional equals 0 only if it holds a value, so this also rules out an emptied field.
    EXPECT_EQ(empty->wide, 0);
    EXPECT_EQ(empty->small, 0);
    EXPECT_EQ(empty->status, 0);
}

TEST(JsonModelMapper, TextsFromNumbersTakeTheirWireForm)
{
    // Numbers are written without an exponent or a needless fraction: 1e-7 becomes 0.0000001 and
    // 1.0 becomes 1. Digits beyond a double's precision survive, as in 9007199254740993.
    struct Case {
        const char *value;
        const char *text;
    } cases[] = {
        {"1.0", "1"},
        {"5000", "5000"},
        {"-3", "-3"},
        {"34.7466", "34.7466"},
        {"0.1", "0.1"},
        {"1e-7", "0.0000001"},
        {"1e21", "1000000000000000000000"},
        {"9007199254740993", "9007199254740993"},
        {"true", "1"},
        {R"("as it is")", "as it is"},
        {R"("")", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const auto model = map(QByteArray("{\"text\":") + c.value + "}");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->text, QString::fromUtf8(c.text));
        EXPECT_FALSE(model->text.isNull());
    }
}

TEST(JsonModelMapper, FlagForms)
{
    // A number is true unless it is zero, so 0.5 is true. A text is true as "true" or "yes" in any
    // case, or when its leading integer is not zero: " 7x" gives 7, but "0.5" gives 0 and is
    // false.
    struct Case {
        const char *value;
        bool flag;
    } cases[] = {
        {"true", true},     {"false", false},    {"1", true},        {"0", false},        {"-2", true},
        {"0.5", true},      {"0.0", false},      {R"("true")", true}, {R"("TRUE")", true}, {R"("Yes")", true},
        {R"("yes ")", false}, {R"("no")", false}, {R"("false")", false}, {R"("2")", true},  {R"("0")", false},
        {R"("0.5")", false}, {R"(" 7x")", true}, {R"("")", false},   {R"("y")", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const auto model = map(QByteArray("{\"flag\":") + c.value + ",\"success\":" + c.value + "}");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->flag, c.flag);
        // success is mapped by the base class and must follow the same rules as a flag declared in
        // the model.
        EXPECT_EQ(model->success, c.flag);
    }
}

TEST(JsonModelMapper, ListsOfRecordsAndNestedRecords)
{
    const auto model = map(R"({"success":true,
        "row":{"bkId":"B0","num":"4"},
        "data":[{"bkId":"B1","num":2,"isInCar":true},null,{"bkId":"B2","num":"3","success":"yes"}],
        "names":["a",7,null,1.5]})");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->success);
    ASSERT_TRUE(model->row);
    EXPECT_EQ(model->row->bkId, "B0");
    EXPECT_EQ(model->row->num, 4);
    ASSERT_EQ(model->data.size(), 2);   // the null row is dropped
    EXPECT_EQ(model->data[0]->bkId, "B1");
    EXPECT_EQ(model->data[0]->num, 2);
    EXPECT_FALSE(model->data[0]->isInCar);
    EXPECT_EQ(model->data[1]->bkId, "B2");
    EXPECT_EQ(model->data[1]->num, 3);
    EXPECT_TRUE(model->data[1]->success);
    // Unlike a null record in data, a null text keeps its place, so later elements do not shift.
    EXPECT_EQ(model->names, (std::vector<QString>{"a", "7", QString(), "1.5"}));

    const auto empty = map(R"({"data":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.isEmpty());
}

TEST(JsonModelMapper, AValueThatCannotConvertGivesNoModel)
{
    // One object or array where a single value belongs, or the reverse, fails everything around
    // it. The failure climbs out of nested records and lists too: a good first row does not save a
    // list whose second element is a plain text.
    const char *cases[] = {
        R"({"text":{"a":1}})",
        R"({"text":["a"]})",
        R"({"wide":[1]})",
        R"({"small":{}})",
        R"({"real":[]})",
        R"({"flag":{}})",
        R"({"msg":["expired"]})",
        R"({"data":{"bkId":"B1"}})",
        R"({"data":"B1"})",
        R"({"data":3})",
        R"({"data":[{"bkId":"B1"},"B2"]})",
        R"({"data":[{"bkId":["B1"]}]})",
        R"({"names":[["a"]]})",
        R"({"row":"B0"})",
        R"({"row":[{"bkId":"B0"}]})",
        R"({"row":{"num":{}}})",
    };
    for (const char *json : cases) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(map(json));
    }
}

TEST(JsonModelMapper, ABodyThatIsNotAJsonObjectGivesNoModel)
{
    // "{}" would give a model, so these fail on their outer form alone. The unclosed object is
    // refused whole, although its success could already be read.
    for (const QByteArray &body : {QByteArray(), QByteArray("not json"), QByteArray("[{\"success\":true}]"),
                                  QByteArray("\"text\""), QByteArray("42"), QByteArray("null"),
                                  QByteArray("{\"success\":true"), QByteArray("<html>500</html>")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(JsonModelMapper::fromJson<BaseModel>(body));
    }
}

TEST(JsonModelMapper, TheDriverInfoReplyCarriesTheDriverAndHisBalance)
{
    const auto info = JsonModelMapper::fromJson<DriInfoModel>(
        R"({"success":true,"code":0,"status":"1","msg":"","driver_name":"王师傅","mobile":13800138000,)"
        R"("seats":"6","recType":1,"radio":5000,"line":"郑州-洛阳","token":"T1","total":"123.45","tx":7})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 1);
    EXPECT_EQ(info->driver_name, "王师傅");
    // Sent as a number too large for 32 bits; the text must show all its digits.
    EXPECT_EQ(info->mobile, "13800138000");
    EXPECT_EQ(info->seats, 6);
    EXPECT_EQ(info->recType, 1);
    EXPECT_EQ(info->radio, 5000);
    EXPECT_EQ(info->line, "郑州-洛阳");
    EXPECT_EQ(info->token, "T1");
    // The total "123.45" comes back in hundredths as an integer: 123.45 * 100 = 12345.
    EXPECT_EQ(info->totalFen(), 12345);
    EXPECT_FLOAT_EQ(info->tx, 7.0f);
}
