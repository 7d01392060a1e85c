#pragma once

#include "ui/BaseViewController.h"

#include <QString>

class QLabel;

namespace vantro {

class Button;
class SegmentedControl;
class TextField;

// The driver recommends a passenger or another driver by mobile number; the service
// sends that person a text message. Sent once per tap, and not again while on its way.
class ShareUserVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ShareUserVC)
public:
    ShareUserVC();
    ~ShareUserVC() override;

    // The referral's type as sent: "0" a passenger, "1" a driver.
    static QString referralType(int segment);

    void btnDoneOnClicked();
    void updateUI();    // the segments' change
    bool isSending() const { return m_sending; }

    // Made on first use, then kept.
    SegmentedControl *segmentedControl();
    TextField *tfMobile();
    Button *btnDone();
    QLabel *lbContent();

protected:
    void viewDidLoad() override;

private:
    SegmentedControl *m_segmentedControl = nullptr;
    TextField *m_tfMobile = nullptr;
    Button *m_btnDone = nullptr;
    QLabel *m_lbContent = nullptr;
    bool m_sending = false;
};

} // namespace vantro
