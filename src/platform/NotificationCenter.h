#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace vantro {

// The in-app notification centre: observe a name with a callback and an owner,
// post with user information, remove an owner's observations. Main thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(const QVariantMap &userInfo)>;

    virtual ~NotificationCenter() = default;

    virtual void addObserver(const QObject *owner, const QString &name, Handler handler);
    virtual void removeObserver(const QObject *owner);
    virtual void removeObserver(const QObject *owner, const QString &name);
    virtual void post(const QString &name, const QVariantMap &userInfo = {});

private:
    struct Observation {
        quint64 id;
        QPointer<const QObject> owner;
        const QObject *key;     // for removal even after the owner is gone
        QString name;
        Handler handler;
    };
    std::vector<Observation> m_observations;
    quint64 m_nextId = 1;
};

} // namespace vantro
