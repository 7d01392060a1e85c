#include "support/FakeImageSource.h"

#include <gtest/gtest.h>

namespace vantro::test {

void FakeImageSource::pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled)
{
    requests.push_back({kind, window, std::move(picked), std::move(cancelled)});
    m_waiting = true;
}

void FakeImageSource::choose(const PickedImage &image)
{
    ASSERT_TRUE(m_waiting) << "no photo was asked for";
    m_waiting = false;
    if (const Picked picked = requests.back().picked)
        picked(image);
}

void FakeImageSource::cancel()
{
    ASSERT_TRUE(m_waiting) << "no photo was asked for";
    m_waiting = false;
    if (const Cancelled cancelled = requests.back().cancelled)
        cancelled();
}

} // namespace vantro::test
