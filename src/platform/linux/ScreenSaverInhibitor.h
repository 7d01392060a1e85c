#pragma once

#include <QObject>

#include <optional>

namespace vantro {

// Holds off the desktop's screen saver over D-Bus (org.freedesktop.ScreenSaver on the
// session bus) while asked to; does nothing where there is no session bus or no such
// service. Inhibit and UnInhibit do not wait for the service to answer; the first
// inhibition waits for the first frame, as reaching the bus takes round trips.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool inhibited);
    bool isInhibited() const { return m_wanted; }
    // The service's cookie while it holds the inhibition.
    std::optional<uint> cookie() const { return m_cookie; }

private:
    void inhibit();
    void sendInhibit();
    void release();

    bool m_wanted = false;
    bool m_inhibitScheduled = false;
    bool m_requestPending = false;
    std::optional<uint> m_cookie;
};

} // namespace vantro
