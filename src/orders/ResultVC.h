#pragma once

#include "ui/BaseViewController.h"

#include <QList>
#include <QString>

#include <memory>

class QLabel;

namespace vantro {

class Button;
class ImageView;
class MainVC;
class OMClientListData;

// The arrival screen at the end of a trip: the trip's addresses, the ride tickets
// scanned and redeemed one by one, and the two ways back to the home screen (end the
// shift, or take bookings again). It has no back button.
class ResultVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ResultVC)
public:
    ResultVC();
    ~ResultVC() override;

    // Every row of the trip, picked up or not; set by the opener before it is shown.
    QList<std::shared_ptr<OMClientListData>> clientDatas;

    // Redeems a scanned ticket against the booking; the service's answer is shown.
    void tryFetchClientCode(const QString &text, const QString &withBkId);

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    void setupUI();
    // The buttons act only from the top of the stack (isTopOfStack): a second tap
    // lands after the first has pushed or left.
    void btnScanOnClicked();
    void btnStopOnClicked();
    void btnContinueOnClicked();

    // The first picked-up row, or the first row when none is; null for no rows.
    std::shared_ptr<OMClientListData> firstRow() const;
    // The home screen: the first screen of this screen's stack; null off the stack.
    std::shared_ptr<MainVC> homeScreen() const;

    // Made on first use, then kept.
    QWidget *vBg();
    ImageView *ivFrom();
    ImageView *ivTo();
    QLabel *lbFrom();
    QLabel *lbTo();
    QWidget *vLine1();
    QWidget *vLineL();
    QWidget *vLineR();
    QLabel *lbScanTitle();
    Button *btnScan();
    Button *btnStop();
    Button *btnContinue();

    QWidget *m_vBg = nullptr;
    ImageView *m_ivFrom = nullptr;
    ImageView *m_ivTo = nullptr;
    QLabel *m_lbFrom = nullptr;
    QLabel *m_lbTo = nullptr;
    QWidget *m_vLine1 = nullptr;
    QWidget *m_vLineL = nullptr;
    QWidget *m_vLineR = nullptr;
    QLabel *m_lbScanTitle = nullptr;
    Button *m_btnScan = nullptr;
    Button *m_btnStop = nullptr;
    Button *m_btnContinue = nullptr;
};

} // namespace vantro
