/*
 * Runs a table of JSON values through both NullGuard calls, so a row fixes the integer and the
 * element count of the same value.
 */
#include "ui/NullGuard.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantro {
namespace {

TEST(NullGuard, NullReadsAsAnEmptyListAndZero)
{
    const QJsonObject reply = QJsonDocument::fromJson(
        R"({"list": null, "count": null, "rows": [1, 2, 3], "info": {"a": 1}, "num": 12.9, "neg": -0.5,
            "text": "12.9元", "word": "abc", "big": 4611686018427387904, "yes": true})").object();
    // Fractions are cut toward zero (12.9 gives 12, -0.5 gives 0) and text gives its leading
    // number. The non-zero counts come from an array and an object.
    struct Case {
        const char *key;
        qint64 intValue;
        qsizetype count;
    } cases[] = {
        {"list", 0, 0}, {"count", 0, 0}, {"missing", 0, 0},
        {"rows", 0, 3}, {"info", 0, 1},
        {"num", 12, 0}, {"neg", 0, 0}, {"text", 12, 0}, {"word", 0, 0},
        {"big", 4611686018427387904LL, 0}, {"yes", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // An absent key yields an Undefined value, not Null, so "missing" covers a different JSON
        // type than "list".
        const QJsonValue value = reply.value(QLatin1String(c.key));
        EXPECT_EQ(NullGuard::intValue(value), c.intValue);
        EXPECT_EQ(NullGuard::count(value), c.count);
    }
}

} // namespace
} // namespace vantro
