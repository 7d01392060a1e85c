/*
 * Turns request fields into a form body and makes URL texts fit to send. encode() gets each
 * value's text from valueText() and escapes names and values through appendEncoded(), which
 * percentEncode() shares. escapeUrl() follows a looser rule, because the characters that give a
 * URL its structure must survive.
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

const char kHex[] = "0123456789ABCDEF";

void appendEscaped(QByteArray &out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// Appends text as UTF-8, percent-encoded but for the unreserved characters (and the
// brackets of a name), writing into room made once.
void appendEncoded(QByteArray &out, const QString &text, bool isName)
{
    const QByteArray utf8 = text.toUtf8();
    const qsizetype start = out.size();
    // Each UTF-8 byte takes at most three characters, so the raw pointer below cannot run past the
    // end. "a车" is 4 bytes: room for 12 is made, 10 are used, and the last resize drops the rest.
    out.resize(start + utf8.size() * 3);
    char *p = out.data() + start;
    for (const char c : utf8) {
        if (isUnreserved(c) || (isName && (c == '[' || c == ']'))) {
            *p++ = c;
        } else {
            // Where char is signed, a byte such as 0xE8 would be negative and index outside kHex
            // without this cast.
            const auto byte = static_cast<unsigned char>(c);
            *p++ = '%';
            *p++ = kHex[byte >> 4];
            *p++ = kHex[byte & 0xF];
        }
    }
    out.resize(p - out.constData());
}

} // namespace

QByteArray FormEncoding::percentEncode(const QString &text, bool isName)
{
    QByteArray out;
    appendEncoded(out, text, isName);
    return out;
}

QString FormEncoding::valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // QVariant's own text for a flag would be "true" or "false".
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
        // An invalid variant gives an empty text here, so its field still travels as "name=".
        return value.toString();
    }
}

QByteArray FormEncoding::encode(const QVariantMap &fields)
{
    QByteArray out;
    out.reserve(256);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // Every pair adds at least "=", so out is empty only before the first one, even if that
        // has an empty name.
        if (!out.isEmpty())
            out += '&';
        appendEncoded(out, it.key(), true);
        out += '=';
        appendEncoded(out, valueText(it.value()), false);
    }
    return out;
}

QByteArray FormEncoding::escapeUrl(const QString &url)
{
    // "%" is kept so that a URL already escaped is not escaped twice: "%20" stays, and a plain
    // space becomes "%20".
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
