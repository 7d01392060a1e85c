#pragma once

class QUrl;

namespace vantro {

// Hands URLs to other applications: the telephone, navigation apps, the store page,
// the payment apps. Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether an application that handles the URL is installed.
    virtual bool canOpen(const QUrl &url) const = 0;
    // Hands the URL on; false when no application took it.
    virtual bool open(const QUrl &url) = 0;
};

} // namespace vantro
