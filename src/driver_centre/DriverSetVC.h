#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

class Button;

// The driver settings, opened from the home screen's right bar button; for now
// only the logout.
class DriverSetVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(DriverSetVC)
public:
    DriverSetVC();
    ~DriverSetVC() override;

    // Ends the session and returns the stack to its root.
    void btnLogoutOnClicked();

protected:
    void viewDidLoad() override;

private:
    Button *btnLogout();

    Button *m_btnLogout = nullptr;
};

} // namespace vantro
