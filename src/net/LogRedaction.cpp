#include "net/LogRedaction.h"

#include "platform/FormEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vantro {

namespace {

const QString hidden = QStringLiteral("***");

bool isSecretField(const QString &name)
{
    // "code" must be the whole name: "newPwd" is masked, "cityCode" is not.
    return name.contains(QLatin1String("pwd"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("token"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Index just past the string literal that starts at i (or the end of the text).
qsizetype skipString(QStringView text, qsizetype i)
{
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is passed over unseen, so an escaped quote does not end
        // the literal.
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u'"')
            return i + 1;
    }
    return text.size();
}

// Index just past the JSON value that starts at i.
qsizetype skipValue(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return i;
    if (text[i] == u'"')
        return skipString(text, i);
    if (text[i] == u'{' || text[i] == u'[') {
        int depth = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            // Strings are skipped whole, so brackets inside them do not change the depth.
            if (c == u'"') {
                i = skipString(text, i);
                continue;
            }
            if (c == u'{' || c == u'[')
                ++depth;
            else if ((c == u'}' || c == u']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return i;
    }
    // A number, true, false or null ends before the blank, comma or bracket, which is left for the
    // caller to copy.
    while (i < text.size() && !isBlank(text[i]) && text[i] != u',' && text[i] != u'}' && text[i] != u']')
        ++i;
    return i;
}

// Whether a string literal (quotes included) stands for "token" in any letter case.
bool namesToken(QStringView literal)
{
    const QLatin1String token("token");
    if (!literal.contains(u'\\'))
        return literal.mid(1, literal.size() - 2).compare(token, Qt::CaseInsensitive) == 0;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + literal.toUtf8() + "]");
    return document.array().at(0).toString().compare(token, Qt::CaseInsensitive) == 0;
}

} // namespace

QString redactedFieldListing(const QVariantMap &fields)
{
    QString out;
    out.reserve(16 * (fields.size() + 1));
    out += QLatin1Char('{');
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it != fields.cbegin())
            out += QLatin1String(", ");
        out += it.key();
        out += QLatin1Char('=');
        out += isSecretField(it.key()) ? hidden : FormEncoding::valueText(it.value());
    }
    out += QLatin1Char('}');
    return out;
}

QString redactedReplyText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // What lies before the next string literal goes over as it is.
        const qsizetype quote = text.indexOf(u'"', i);
        if (quote < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, quote - i);
        i = quote;
        const qsizetype end = skipString(text, i);
        const QStringView literal = QStringView(text).mid(i, end - i);
        out += literal;
        i = end;
        const qsizetype colon = skipBlanks(text, i);
        if (colon >= text.size() || text[colon] != u':' || !namesToken(literal))
            continue;
        const qsizetype value = skipBlanks(text, colon + 1);
        out += QStringView(text).mid(i, value - i);
        out += QLatin1Char('"') + hidden + QLatin1Char('"');
        i = skipValue(text, value);
    }
    return out;
}

} // namespace vantro
