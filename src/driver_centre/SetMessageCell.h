#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class ImageView;

// A settings row: a title, a time, an unread badge and an arrow.
class SetMessageCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(SetMessageCell)
public:
    SetMessageCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~SetMessageCell() override;

    // The time hides when empty, the badge when the count is 0; the badge is as wide as
    // its text, and at least as wide as it is high (18).
    void updateWith(const QString &title, const QString &time, int unread);

    QLabel *lbTitle();
    QLabel *lbTime();
    QLabel *lbUnread();
    ImageView *ivArrow();

private:
    void sizeBadge();

    QLabel *m_lbTitle = nullptr;
    QLabel *m_lbTime = nullptr;
    QLabel *m_lbUnread = nullptr;
    ImageView *m_ivArrow = nullptr;
};

} // namespace vantro
