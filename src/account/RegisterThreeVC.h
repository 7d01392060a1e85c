#pragma once

#include "ui/BaseViewController.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace vantro {

class Button;
class PickerToolbar;
class PickerView;
class RegisterStepView;
class TextField;

// The registration's third step: the driver's name, his vehicle's area picked from the
// city list and its plate, a prefix picked from two lists and the typed rest. The
// keyboard manager is off while this step shows.
class RegisterThreeVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(RegisterThreeVC)
public:
    RegisterThreeVC();
    ~RegisterThreeVC() override;

    QString mobile;
    QString smsCode;
    QString password;

    void btnNextOnClicked();
    // The field is about to be edited: the picker shows its list from the first row.
    bool textFieldShouldBeginEditing(QLineEdit *field);
    void onDone();
    void onCancel();

    TextField *tfHidden();
    RegisterStepView *vStep();
    TextField *tfName();
    TextField *tfArea();
    TextField *tfCarNumber();
    QLabel *lbCarNumberPrefix();
    Button *btnNext();
    PickerToolbar *toolbar();
    PickerView *pv();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void updateViewConstraints() override;

private:
    // Gives the field its picker: the area field and the hidden one take turns with it.
    TextField *pickerField(TextField *field);
    void endPicking();

    TextField *m_tfHidden = nullptr;
    RegisterStepView *m_vStep = nullptr;
    TextField *m_tfName = nullptr;
    TextField *m_tfArea = nullptr;
    TextField *m_tfCarNumber = nullptr;
    QLabel *m_lbCarNumberPrefix = nullptr;
    Button *m_btnNext = nullptr;
    PickerToolbar *m_toolbar = nullptr;
    PickerView *m_pv = nullptr;
};

} // namespace vantro
