#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class ImageView;

// The driver's wallet: his balance, read again each time the screen comes into view,
// and the ways to top up, withdraw and see both histories.
class MyBagMainVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MyBagMainVC)
public:
    MyBagMainVC();
    ~MyBagMainVC() override;

    // Asks for the driver's info; its reply is stored in the session and, when
    // accepted, shows the balance. Only the latest request's reply counts.
    void updateChucheState();

    void btnChargeOnClicked();
    void btnWithdrawOnClicked();
    void btnOrdersOnClicked();
    void btnChargeHistOnClicked();

    // Made on first use, then kept.
    ImageView *ivTop();
    QLabel *lbAccountAmount();
    Button *btnCharge();
    Button *btnWithdraw();
    Button *btnOrders();
    Button *btnChargeHist();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QWidget *vLineH();
    QWidget *vLineV();
    QWidget *vMask();

    ImageView *m_ivTop = nullptr;
    QLabel *m_lbAccountAmount = nullptr;
    Button *m_btnCharge = nullptr;
    Button *m_btnWithdraw = nullptr;
    Button *m_btnOrders = nullptr;
    Button *m_btnChargeHist = nullptr;
    QWidget *m_vLineH = nullptr;
    QWidget *m_vLineV = nullptr;
    QWidget *m_vMask = nullptr;
    quint64 m_request = 0;      // counts the info requests; an older one's reply is dropped
};

} // namespace vantro
