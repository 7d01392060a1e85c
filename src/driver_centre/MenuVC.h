#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

class Button;

// The driver's personal centre, opened from the home screen's left bar button: eight
// image buttons in a grid of two columns, each opening one screen of the driver's own
// affairs.
class MenuVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MenuVC)
public:
    MenuVC();
    ~MenuVC() override;

    // The space above each row on a screen of that height: (H - 64 - 460) / 5, at least 0.
    static qreal rowGap(qreal screenHeight);
    // Places the buttons for a screen of W x H points (the window's when the view loads).
    void layoutGrid(qreal screenWidth, qreal screenHeight);

    void btnAuthProfileOnClicked();
    void btnSystemSettingOnClicked();   // the wallet
    void btnRecommendOnClicked();
    void btnSystemMessageOnClicked();
    void btnUpdatePasswordOnClicked();
    void btnUpdateMobileOnClicked();
    void btnFeedbackOnClicked();
    void btnGuideOnClicked();

    // Made on first use, then kept.
    Button *btnAuthProfile();
    Button *btnSystemSetting();
    Button *btnRecommend();
    Button *btnSystemMessage();
    Button *btnUpdatePassword();
    Button *btnUpdateMobile();
    Button *btnFeedback();
    Button *btnGuide();

protected:
    void viewDidLoad() override;

private:
    Button *entry(Button *&button, const char *name, const char *image, void (MenuVC::*action)());

    Button *m_btnAuthProfile = nullptr;
    Button *m_btnSystemSetting = nullptr;
    Button *m_btnRecommend = nullptr;
    Button *m_btnSystemMessage = nullptr;
    Button *m_btnUpdatePassword = nullptr;
    Button *m_btnUpdateMobile = nullptr;
    Button *m_btnFeedback = nullptr;
    Button *m_btnGuide = nullptr;
};

} // namespace vantro
