#pragma once

#include "ui/BaseViewController.h"

#include <QImage>
#include <QString>

#include <array>

namespace vantro {

class Button;
class ImageView;
class RegisterStepView;

// The registration's last step: a photo of each of the driver's four documents, then
// "注册完成" sends the whole registration as one document-photo upload to
// "usr/addDriver.shtml". Accepted, the wizard ends at its stack's first screen; nobody
// is logged in by it.
class RegisterFourVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(RegisterFourVC)
public:
    RegisterFourVC();
    ~RegisterFourVC() override;

    QString mobile;
    QString smsCode;
    QString password;
    QString realname;
    QString area;
    QString carno;
    // The documents' photos in their order (img1 to img4); null until picked.
    std::array<QImage, 4> images;

    void btnDoneOnClicked();
    // Picks the photo of document n (0 to 3).
    void pickPhoto(int n);
    // Shows document n's photo in its view, cut to the view's rounded corners.
    void showPhoto(int n);
    // The registration's fields as they are sent.
    QVariantMap registrationFields() const;

    RegisterStepView *vStep();
    QWidget *vBg();
    QWidget *vLine1();
    QWidget *vLine2();
    ImageView *ivJiaZhao();
    ImageView *ivXinshiZhen();
    ImageView *ivId();
    ImageView *ivJiaoQiangXian();
    ImageView *photoView(int n);
    ImageView *arrow(int n);
    Button *btnDone();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    void updateStyle(ImageView *view, int n);
    void uploadEnded(const QString &error, const QVariantMap &reply);

    bool m_sending = false;     // from the tap on "注册完成" to the reply or the failure

    RegisterStepView *m_vStep = nullptr;
    QWidget *m_vBg = nullptr;
    QWidget *m_vLine1 = nullptr;
    QWidget *m_vLine2 = nullptr;
    std::array<ImageView *, 4> m_photoViews{};
    std::array<ImageView *, 4> m_arrows{};
    Button *m_btnDone = nullptr;
};

} // namespace vantro
