#include "net/JsonModelMapper.h"

#include "platform/NumberText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>
#include <limits>

namespace vantro {

namespace {

// A JSON number cut to an integer, or nothing beyond 64 bits.
std::optional<qint64> truncated(const QJsonValue &value)
{
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double d = std::trunc(value.toDouble());
    // 2^63 is the first double beyond; -2^63 is the last one within.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return std::nullopt;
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

bool JsonModelMapper::readInteger(const QJsonValue &value, qint64 lowest, qint64 highest,
                                  std::optional<qint64> &result)
{
    switch (value.type()) {
    case QJsonValue::Double:
        result = truncated(value);
        break;
    case QJsonValue::String:
        result = leadingIntegerIfItFits(value.toString());
        break;
    case QJsonValue::Bool:
        result = value.toBool() ? 1 : 0;
        break;
    default:
        return false;
    }
    if (result && (*result < lowest || *result > highest))
        result.reset();
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, std::optional<qint64> &field)
{
    return readInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), field);
}

bool JsonModelMapper::read(const QJsonValue &value, std::optional<int> &field)
{
    std::optional<qint64> wide;
    if (!readInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), wide))
        return false;
    field = wide ? std::optional<int>(int(*wide)) : std::nullopt;
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, qint64 &field)
{
    std::optional<qint64> wide;
    if (!read(value, wide))
        return false;
    if (wide)
        field = *wide;
    return true;
}

bool JsonModelMapper::read(const QJsonValue &value, int &field)
{
    std::optional<int> narrow;
    if (!read(value, narrow))
        return false;
    if (narrow)
        field = *narrow;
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
    if (!(std::isfinite(wide) && std::abs(wide) > std::numeric_limits<float>::max()))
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
