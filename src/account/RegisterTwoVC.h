/*
 * Declares the password screen, which receives two values, adds the password and passes all three
 * to the next step.
 */
#pragma once

#include "ui/BaseViewController.h"

#include <QString>

class QLabel;

namespace vantro {

class Button;
class RegisterStepView;
class TextField;

// The registration's second step: the password, typed twice. Checked on the device only.
class RegisterTwoVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(RegisterTwoVC)
public:
    RegisterTwoVC();
    ~RegisterTwoVC() override;

    // Both are to be set before btnNext is tapped, as btnDoneOnClicked copies them on without
    // looking at them.
    QString mobile;
    QString smsCode;

    void btnDoneOnClicked();

    RegisterStepView *vStep();
    TextField *tfPwd();
    TextField *tfPwdC();
    Button *btnNext();
    QLabel *lbComment();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    // Null until the accessor of the same name first runs, so use the accessor.
    RegisterStepView *m_vStep = nullptr;
    TextField *m_tfPwd = nullptr;
    TextField *m_tfPwdC = nullptr;
    Button *m_btnNext = nullptr;
    QLabel *m_lbComment = nullptr;
};

} // namespace vantro
