#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace vantro {

class ImageView;
class TextField;

// The pieces the top-up and withdrawal screens share.
class WalletKit {
public:
    // The white panel at the top of a wallet screen ("vTopBg"), in a half-point
    // separator border.
    static QWidget *topPanel();

    // The amount field: empty, 15 pt, the number pad, a 1-point theme border with
    // corners of 10 and a blank 10 x 10 margin always at its left.
    static TextField *amountField();

    // A green note mark (10 x 10) and its grey 15-pt note of as many lines as needed,
    // added to parent: the mark 20 from the left and `gap` below `above`, the note 5
    // right of it, its top 5 above the mark's, 20 from the right edge.
    static QLabel *addNote(QWidget *parent, QWidget *above, qreal gap, const QString &text, const char *markName,
                           const char *noteName);

    // The whole yuan typed into an amount field: its leading integer ("12.9" -> 12,
    // "abc" -> 0), held to the 32-bit limits.
    static int typedYuan(const QString &text);

    // The customer-service note under a top-up or withdrawal ("充值" or "提现").
    static QString helpNote(const QString &what);
};

} // namespace vantro
