#pragma once

#include <gtest/gtest.h>

namespace vantro::test {

// Ends every service request still in flight, without running its callbacks.
void endRequestsInFlight();

// Puts the process back as it was before the first test: after every test, once its
// fixture has gone, so that no test sees what another left behind, in any order.
void resetProcessState();

// Runs resetProcessState() after each test; TestMain.cpp registers it.
class ProcessReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo &) override;
};

} // namespace vantro::test
