#pragma once

#include "platform/ImageSource.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace vantro::test {

// The camera and the album for tests: each pick waits until the test hands over a
// photo or cancels.
class FakeImageSource : public ImageSource {
public:
    struct Request {
        Kind kind;
        QPointer<QWidget> window;
        Picked picked;
        Cancelled cancelled;
    };

    void pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled) override;

    // The driver takes or chooses the photo of a request (the latest by default), or cancels it.
    void choose(const PickedImage &image, int request = -1);
    void cancel(int request = -1);

    void clear();                       // forgets every request

    std::vector<Request> requests;      // every pick, oldest first

private:
    Request *take(int request);
    std::vector<bool> m_answered;
};

} // namespace vantro::test
