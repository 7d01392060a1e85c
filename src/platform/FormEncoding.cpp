/*
 * Turns request fields into a form body and makes URL texts fit to send. encode() takes each
 * field's value through valueText() and then percentEncode(), while escapeUrl() works alone with a
 * wider set of kept characters.
 */
#include "platform/FormEncoding.h"

#include "platform/NumberText.h"

#include <QMetaType>

namespace vantro {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

// Takes an unsigned byte because a plain char may be negative and would index outside the digits.
// 0xC3 gives "%C3".
void appendEscaped(QByteArray &out, unsigned char byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

} // namespace

QByteArray FormEncoding::percentEncode(const QString &text, bool isName)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    // At worst every byte becomes three characters, so the buffer never has to grow.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c) || (isName && (c == '[' || c == ']')))
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

QString FormEncoding::valueText(const QVariant &value)
{
    // Signed and unsigned integers go separate ways, as an unsigned 64-bit value above the signed
    // range would not survive toLongLong().
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return numberText(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
        return numberText(value.toDouble());
    case QMetaType::Float:
        return numberText(value.toFloat());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QByteArray FormEncoding::encode(const QVariantMap &fields)
{
    QByteArray out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // Each pair adds at least "=", so an empty buffer means the first pair.
        if (!out.isEmpty())
            out += '&';
        out += percentEncode(it.key(), true);
        out += '=';
        out += percentEncode(valueText(it.value()), false);
    }
    return out;
}

QByteArray FormEncoding::escapeUrl(const QString &url)
{
    // "%" is kept, so "a%20b" is not escaped a second time, while "a b" becomes "a%20b".
    static const QByteArray allowed = QByteArrayLiteral(":/?#[]@!$&'()*+,;=%");
    const QByteArray utf8 = url.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (isUnreserved(c) || allowed.contains(c))
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

} // namespace vantro
