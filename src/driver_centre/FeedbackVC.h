#pragma once

#include "ui/BaseViewController.h"

class QLabel;
class QWidget;

namespace vantro {

class Button;
class TextView;

// The driver's opinion to the service, at most 500 characters; sent once per tap,
// and not again while it is on its way.
class FeedbackVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(FeedbackVC)
public:
    FeedbackVC();
    ~FeedbackVC() override;

    void btnDoneOnClicked();
    bool isSending() const { return m_sending; }

    // Made on first use, then kept.
    QWidget *vBg();
    QLabel *lbPlacehold();
    TextView *tvInput();
    QLabel *lbCount();
    Button *btnDone();

protected:
    void viewDidLoad() override;

private:
    void textChanged();

    QWidget *m_vBg = nullptr;
    QLabel *m_lbPlacehold = nullptr;
    TextView *m_tvInput = nullptr;
    QLabel *m_lbCount = nullptr;
    Button *m_btnDone = nullptr;
    bool m_sending = false;
};

} // namespace vantro
