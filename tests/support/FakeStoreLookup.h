#pragma once

#include "platform/StoreLookup.h"

#include <QString>

namespace vantro::test {

// The store as a test sees it: lookups are counted and wait until the test answers.
class FakeStoreLookup : public StoreLookup {
public:
    void lookup(Completion completion) override
    {
        ++lookups;
        m_pending = std::move(completion);
    }
    bool openStorePage() override
    {
        ++pagesOpened;
        return false;
    }
    void answer(const QString &text)
    {
        if (Completion completion = std::exchange(m_pending, {}))
            completion(text);
    }

    int lookups = 0;
    int pagesOpened = 0;

private:
    Completion m_pending;
};

} // namespace vantro::test
