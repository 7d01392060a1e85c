#include "platform/NotificationCenter.h"

#include <algorithm>

namespace vantro {

void NotificationCenter::addObserver(const QObject *owner, const QString &name, Handler handler)
{
    m_observations.push_back({m_nextId++, owner, owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const QObject *owner)
{
    std::erase_if(m_observations, [owner](const Observation &o) { return o.key == owner; });
}

void NotificationCenter::removeObserver(const QObject *owner, const QString &name)
{
    std::erase_if(m_observations, [&](const Observation &o) { return o.key == owner && o.name == name; });
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    // Handlers may add or remove observations: run over a snapshot of the ids, and
    // skip any that have been removed or whose owner has died in the meantime.
    std::vector<quint64> ids;
    for (const Observation &o : m_observations)
        if (o.name == name)
            ids.push_back(o.id);
    for (quint64 id : ids) {
        auto it = std::find_if(m_observations.begin(), m_observations.end(),
                               [id](const Observation &o) { return o.id == id; });
        if (it == m_observations.end())
            continue;
        if (it->key && !it->owner) {
            m_observations.erase(it);
            continue;
        }
        Handler handler = it->handler;  // the observation may go away while it runs
        handler(userInfo);
    }
}

} // namespace vantro
