#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class RibbonLabel;

// A system note as the message centre lists it: its time above, its text in as many
// lines as it needs, and a red "New" ribbon across the top-right corner while unread.
class MessageListCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(MessageListCell)
public:
    MessageListCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~MessageListCell() override;

    void updateWith(const QString &time, const QString &message, bool isNew);

    // Made on first use, then kept.
    QLabel *lbTime();
    QLabel *lbMessage();
    RibbonLabel *lbNew();

private:
    QLabel *m_lbTime = nullptr;
    QLabel *m_lbMessage = nullptr;
    RibbonLabel *m_lbNew = nullptr;
};

} // namespace vantro
