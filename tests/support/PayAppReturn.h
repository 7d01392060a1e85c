#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace vantro::test {

// The way back from a payment app's fake to the application: a URL through the
// application's open-URL event under the payment app's name, and other answers, at
// once or after a delay on the platform's clock. Delayed answers die with it.
class PayAppReturn {
public:
    explicit PayAppReturn(QString sourceApplication) : m_sourceApplication(std::move(sourceApplication)) {}

    // Answers what the open-URL event answered (false when delayed).
    bool openUrl(const QUrl &url, int delayMs) const;
    void later(int delayMs, std::function<void()> fn) const;

private:
    QString m_sourceApplication;
    QObject m_context;
};

} // namespace vantro::test
