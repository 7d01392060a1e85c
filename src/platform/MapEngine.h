#pragma once

#include <QObject>
#include <QString>

namespace vantro {

// The map client's engine: started once with the access key, it runs for the
// rest of the run. Connect to networkStateChanged before start(); the report
// comes on a later turn of the event loop.
class MapEngine : public QObject {
    Q_OBJECT

public:
    static constexpr int NetworkConnected = 0;
    static constexpr int NetworkUnreachable = 2;

    using QObject::QObject;

    // Answers whether the start was accepted (false for an empty key).
    virtual bool start(const QString &accessKey) = 0;

Q_SIGNALS:
    void networkStateChanged(int state);   // NetworkConnected, or why not
};

} // namespace vantro
