#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class ImageView;
class TextField;

// The top-up amount: one of six tiles or a typed amount, 1 to 200 yuan.
class ChargeVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ChargeVC)
public:
    ChargeVC();
    ~ChargeVC() override;

    int currChargeIndex = 0;    // the chosen tile's yuan; 0 for none

    // Lights the chosen tile.
    void updateUI();
    // Checks the amount and opens the confirmation.
    void btnChargeOnClicked();
    // A tap on the tile of that many yuan.
    void tileTapped(int yuan);

    TextField *tfOther();
    Button *btnCharge();
    ImageView *tile(int yuan);     // iv10 ... iv300

protected:
    void viewDidLoad() override;

private:
    void otherEdited();
    QWidget *vTopBg();

    QWidget *m_vTopBg = nullptr;
    TextField *m_tfOther = nullptr;
    Button *m_btnCharge = nullptr;
    ImageView *m_tiles[6] = {};
};

} // namespace vantro
