/*
 * Keeps each request for a photo until the test answers it through choose() or cancel(). Both go
 * through take(), which finds the request and lets it be answered once; misuse becomes a test
 * failure.
 */
#include "support/FakeImageSource.h"

#include <gtest/gtest.h>

namespace vantro::test {

void FakeImageSource::pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled)
{
    // requests and m_answered grow and are cleared together, so one index serves both.
    requests.push_back({kind, window, std::move(picked), std::move(cancelled)});
    m_answered.push_back(false);
}

void FakeImageSource::clear()
{
    requests.clear();
    m_answered.clear();
}

FakeImageSource::Request *FakeImageSource::take(int request)
{
    // With three requests, -1 gives index 2; with none it gives -1, which the next check rejects.
    const int index = request < 0 ? int(requests.size()) - 1 : request;
    if (index < 0 || index >= int(requests.size())) {
        ADD_FAILURE() << "no photo was asked for";
        return nullptr;
    }
    if (m_answered[size_t(index)]) {
        ADD_FAILURE() << "request " << index << " was answered before";
        return nullptr;
    }
    // Marked before the callback runs, and even if the request has no callback.
    m_answered[size_t(index)] = true;
    return &requests[size_t(index)];
}

void FakeImageSource::choose(const PickedImage &image, int request)
{
    // A copy: the callback may ask for the next photo, which moves the list.
    if (Request *r = take(request); r && r->picked) {
        const Picked picked = r->picked;
        picked(image);
    }
}

void FakeImageSource::cancel(int request)
{
    if (Request *r = take(request); r && r->cancelled) {
        const Cancelled cancelled = r->cancelled;
        cancelled();
    }
}

} // namespace vantro::test
