#pragma once

#include "platform/Preferences.h"

#include <QVariantMap>

namespace vantro::test {

// Preferences held in memory. Values that were written but not yet synced are
// told apart, so that a test can check that the program wrote them through.
class MemoryPreferences : public Preferences {
public:
    QVariant value(const QString &key, const QVariant &fallback = {}) const override
    {
        return m_values.value(key, fallback);
    }
    void setValue(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
        m_unsynced = true;
    }
    void remove(const QString &key) override
    {
        m_values.remove(key);
        m_unsynced = true;
    }
    void sync() override
    {
        ++m_syncs;
        m_unsynced = false;
    }

    bool contains(const QString &key) const { return m_values.contains(key); }
    const QVariantMap &values() const { return m_values; }
    int syncs() const { return m_syncs; }
    bool hasUnsyncedChanges() const { return m_unsynced; }

private:
    QVariantMap m_values;
    int m_syncs = 0;
    bool m_unsynced = false;
};

} // namespace vantro::test
