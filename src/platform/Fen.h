#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace vantro {

// Money held exactly, in whole fen (hundredths of a yuan): a float cannot hold
// 131072.01, and a balance compared or shown must be the one the service sent.
class Fen {
public:
    // The fen of a decimal yuan text as the service sends it ("12.3", "-5", "1e2",
    // " 150.50"), the third decimal rounding half away from zero; nothing for a
    // text that is no number or beyond 64 bits of fen.
    static std::optional<qint64> fromYuanText(QStringView text);

    // "%.2f" of the yuan: 1230 -> "12.30", -5 -> "-0.05".
    static QString yuanText(qint64 fen);
};

} // namespace vantro
