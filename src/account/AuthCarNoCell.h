#pragma once

#include "ui/BaseCell.h"

class QLabel;

namespace vantro {

class ImageView;
class TextField;

// The vetting profile's plate row: the two-character prefix on its badge, then the
// rest of the plate in a short text field.
class AuthCarNoCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(AuthCarNoCell)
public:
    AuthCarNoCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~AuthCarNoCell() override;

    QLabel *lbTitle();
    ImageView *ivAreaBg();
    QLabel *lbCarNoPrefix();
    TextField *tfCarNo();

private:
    QLabel *m_lbTitle = nullptr;
    ImageView *m_ivAreaBg = nullptr;
    QLabel *m_lbCarNoPrefix = nullptr;
    TextField *m_tfCarNo = nullptr;
};

} // namespace vantro
