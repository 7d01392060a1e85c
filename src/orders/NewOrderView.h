#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace vantro {

class Button;
class ImageView;
class OMPushOrder;

// The full-screen card of one offered booking, on which the driver grabs it. Its
// creator pins it to the four edges of the view it covers and sets the booking once.
// A grabbed card leaves its parent, hidden, and stays with whoever owns it until the
// owner lets it go (onFinished).
class NewOrderView : public QWidget {
    Q_OBJECT
public:
    explicit NewOrderView(QWidget *parent = nullptr);
    ~NewOrderView() override;

    // Called with true after a successful grab, never with false; at most once.
    std::function<void(bool)> onGetOrderSucceed;
    // Called once when the card has left the screen for good and nothing waits on it
    // any more: closed with no grab out, closed and its grab answered, or grabbed.
    std::function<void()> onFinished;

    void setData(std::shared_ptr<OMPushOrder> data);
    std::shared_ptr<OMPushOrder> data() const { return m_data; }

    // The grab: one request at a time, none after a result or a grab.
    void btnCatchOrderOnClicked();
    // Hides the card; nothing shows it again. A grab still out answers on the hidden card.
    void btnCloseOnClicked();

    // The result view with its message; the grab cannot be repeated from it.
    void showFailedWithMessage(const QString &message);

    // "%d米" up to 1000 m (the fraction dropped), "%.2f公里" beyond.
    static QString distanceText(double metres);

private:
    void layoutSubviews();
    void grabAnswered(bool success, const QString &failure);
    QString distanceToPickUp() const;
    void finishIfIdle();

    // Made on first use, then kept; added in this order, later ones on top.
    ImageView *ivBg();
    Button *btnClose();
    QLabel *lbDistance();
    ImageView *ivFrom();
    ImageView *ivTo();
    QLabel *lbFrom();
    QLabel *lbTo();
    ImageView *ivPerson();
    QLabel *lbMembers();
    Button *btnCatchOrder();
    ImageView *ivCenterIcon();
    QLabel *lbResult();
    QLabel *lbResultDriver();

    std::shared_ptr<OMPushOrder> m_data;

    ImageView *m_ivBg = nullptr;
    Button *m_btnClose = nullptr;
    QLabel *m_lbDistance = nullptr;
    ImageView *m_ivFrom = nullptr;
    ImageView *m_ivTo = nullptr;
    QLabel *m_lbFrom = nullptr;
    QLabel *m_lbTo = nullptr;
    ImageView *m_ivPerson = nullptr;
    QLabel *m_lbMembers = nullptr;
    Button *m_btnCatchOrder = nullptr;
    ImageView *m_ivCenterIcon = nullptr;
    QLabel *m_lbResult = nullptr;
    QLabel *m_lbResultDriver = nullptr;

    bool m_grabRunning = false;   // a grab request is out
    bool m_grabOver = false;      // grabbed, or the result view shows
    bool m_grabbed = false;       // the grab succeeded
    bool m_closed = false;        // closed by the driver
    bool m_finished = false;      // onFinished has run
};

} // namespace vantro
