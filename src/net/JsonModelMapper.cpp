/*
 * Turns reply bytes into a top-level JSON object and single JSON values into the scalar fields of
 * reply models. The header's templates walk a model's fields and call the read overloads here; a
 * false result travels back through them and the whole model is dropped. The int and float
 * overloads go through the qint64 and double ones, so the rules for text and flags are kept once
 * for both widths.
 */
#include "net/JsonModelMapper.h"

#include "platform/NumberText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantro {

namespace {

// A JSON number cut to an integer, stopping at the limits of 64 bits.
qint64 truncated(const QJsonValue &value)
{
    // A number held as an integer comes out as LongLong and keeps digits a double would lose, such
    // as 9007199254740993.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double d = std::trunc(value.toDouble());
    // As a double this constant rounds up to 2^63, one past the largest qint64, so equality must
    // count as too large: converting such a double to an integer is undefined.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

} // namespace

bool JsonModelMapper::parseObject(const QByteArray &bytes, QJsonObject &object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    object = document.object();
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, qint64 &field)
{
    switch (value.type()) {
    case QJsonValue::Double:
        field = truncated(value);
        return true;
    case QJsonValue::String:
        field = leadingInteger(value.toString());
        return true;
    case QJsonValue::Bool:
        field = value.toBool() ? 1 : 0;
        return true;
    // Arrays, objects and null end here with the field untouched.
    default:
        return false;
    }
}

bool JsonModelMapper::read(const QJsonValue &value, int &field)
{
    qint64 wide = 0;
    if (!read(value, wide))
        return false;
    // Clamped before narrowing, so 3000000000 gives 2147483647 rather than a wrapped negative
    // number.
    field = int(std::clamp<qint64>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, double &field)
{
    switch (value.type()) {
    case QJsonValue::Double:
        field = value.toDouble();
        return true;
    case QJsonValue::String:
        field = leadingDouble(value.toString());
        return true;
    case QJsonValue::Bool:
        field = value.toBool() ? 1.0 : 0.0;
        return true;
    default:
        return false;
    }
}

bool JsonModelMapper::read(const QJsonValue &value, float &field)
{
    double wide = 0;
    if (!read(value, wide))
        return false;
    field = float(wide);
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, QString &field)
{
    switch (value.type()) {
    case QJsonValue::String:
        field = value.toString();
        return true;
    case QJsonValue::Double: {
        const QVariant exact = value.toVariant();
        field = exact.typeId() == QMetaType::LongLong ? numberText(exact.toLongLong()) : numberText(value.toDouble());
        return true;
    }
    case QJsonValue::Bool:
        field = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    default:
        return false;
    }
}

bool JsonModelMapper::read(const QJsonValue &value, bool &field)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        field = value.toBool();
        return true;
    case QJsonValue::Double:
        // Not cut to an integer first: the number 0.5 is true, while the text "0.5" goes by its
        // leading integer 0 and is false.
        field = value.toDouble() != 0.0;
        return true;
    case QJsonValue::String: {
        const QString text = value.toString();
        field = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
            || leadingInteger(text) != 0;
        return true;
    }
    default:
        return false;
    }
}

} // namespace vantro
