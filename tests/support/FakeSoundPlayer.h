#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

#include <memory>

namespace vantro::test {

// Sounds for tests: the shipped ones are those the test lists ("alert" at first);
// every player asked for, every play and every stop is recorded.
class FakeSoundPlayer : public SoundPlayer {
public:
    struct Record {
        QStringList requested;      // "alert.wav", including missing ones
        QStringList played;         // names, one per play
        QStringList stopped;        // names of played sounds whose player went away
    };

    std::unique_ptr<Player> playerForResource(const QString &name, const QString &type) override;

    QStringList shipped{QStringLiteral("alert")};
    const Record &record() const { return *m_record; }

private:
    std::shared_ptr<Record> m_record = std::make_shared<Record>();     // outlives the players
};

} // namespace vantro::test
