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
class NewOrderView : public QWidget {
    Q_OBJECT
public:
    explicit NewOrderView(QWidget *parent = nullptr);
    ~NewOrderView() override;

    // Called with true after a successful grab, never with false.
    std::function<void(bool)> onGetOrderSucceed;

    void setData(std::shared_ptr<OMPushOrder> data);
    std::shared_ptr<OMPushOrder> data() const { return m_data; }

    // The result view with its message; the grab cannot be repeated from it.
    void showFailedWithMessage(const QString &message);

private:
    std::shared_ptr<OMPushOrder> m_data;
};

} // namespace vantro
