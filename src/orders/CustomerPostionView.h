#pragma once

#include <QWidget>

class QLabel;

namespace vantro {

class ImageView;

// The address bar of a map screen: the driver's and the passenger's positions, each
// with its icon and text, and a call icon whose tap the screen attaches. "Postion" is
// the system's own spelling, kept on purpose.
class CustomerPostionView : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPostionView(QWidget *parent = nullptr);
    ~CustomerPostionView() override;

    // Made on first use, then kept.
    ImageView *ivBg();
    ImageView *ivDriver();
    ImageView *ivClient();
    QLabel *lbDriver();
    QLabel *lbClient();
    ImageView *ivCall();

private:
    void layoutSubviews();

    ImageView *m_ivBg = nullptr;
    ImageView *m_ivDriver = nullptr;
    ImageView *m_ivClient = nullptr;
    QLabel *m_lbDriver = nullptr;
    QLabel *m_lbClient = nullptr;
    ImageView *m_ivCall = nullptr;
};

} // namespace vantro
