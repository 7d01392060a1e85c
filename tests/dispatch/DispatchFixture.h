#pragma once

#include "support/StandInFixture.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace vantro {
class SqliteSystemNoteStore;
}

namespace vantro::test {

class FakeAppState;
class FakeMapClient;
class FakeSoundPlayer;

// The stand-in service and the platform fakes, plus what push dispatch and the
// position report reach: the application object (active), the sound player, the
// map client and a real system-note database in the test's library folder. Every
// post of the app's four notifications is recorded in order.
class DispatchFixture : public StandInFixture {
protected:
    struct Posted {
        QString name;
        QVariantMap userInfo;
    };

    DispatchFixture();
    ~DispatchFixture() override;

    void SetUp() override;
    void TearDown() override;

    // A payload as the push client delivers it: "from" holds the JSON text.
    static QVariantMap payload(const QString &from);
    QStringList postedNames() const;

    // Replaces the note database with a new one on the same file, as a new run would.
    void reopenNotes();

    std::shared_ptr<FakeAppState> appState;
    std::shared_ptr<FakeSoundPlayer> sound;
    std::shared_ptr<FakeMapClient> map;
    std::shared_ptr<SqliteSystemNoteStore> notes;

    QList<Posted> posted;
    // Runs inside each recorded post, as an observer of the app would.
    std::function<void(const Posted &)> onPost;

private:
    QObject m_observer;
};

} // namespace vantro::test
