#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vantro {

// The form encoding of request fields, as the service reads them.
class FormEncoding {
public:
    // "name=value" pairs joined by "&", in the order of a plain, case-sensitive
    // comparison of the names (QVariantMap's own order).
    static QByteArray encode(const QVariantMap &fields);

    // UTF-8, every byte but A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); names
    // also keep "[" and "]".
    static QByteArray percentEncode(const QString &text, bool isName);

    // The text a value travels as: texts as they are, numbers in their wire form,
    // flags as 1 or 0.
    static QString valueText(const QVariant &value);

    // A URL text made fit to send: UTF-8, and every byte that may not stand in a
    // URL as %XX; everything else, "%" included, left as it is.
    static QByteArray escapeUrl(const QString &url);
};

} // namespace vantro
