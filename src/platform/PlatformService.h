#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>

namespace vantro {

// One service of the platform's registry: put in place by the installation (or a test),
// read by everyone else. Using one that was never installed stops the program with the
// service's name, so a missing installation shows at once instead of every caller
// guarding against it.
template <class T>
class PlatformService {
public:
    explicit PlatformService(const char *name) : m_name(name) {}

    PlatformService &operator=(std::shared_ptr<T> service)
    {
        m_service = std::move(service);
        return *this;
    }

    T *operator->() const { return &get(); }
    T &operator*() const { return get(); }

    // For those who keep the service beyond the call (weak references, casts).
    const std::shared_ptr<T> &shared() const
    {
        get();
        return m_service;
    }
    operator std::shared_ptr<T>() const { return shared(); }

    bool isInstalled() const { return m_service != nullptr; }
    // Takes the service out again (tests, and the shutdown).
    void reset() { m_service.reset(); }

private:
    T &get() const
    {
        if (!m_service)
            qFatal("The platform's %s service is used but was never installed", m_name);
        return *m_service;
    }

    const char *m_name;
    std::shared_ptr<T> m_service;
};

} // namespace vantro
