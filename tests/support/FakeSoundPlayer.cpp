/*
 * Hands out players that make no sound and write what happens to them into a record shared with
 * the fake. A request is logged first, then answered with a player only for a shipped name; that
 * player logs its plays and, on destruction, its stop.
 */
#include "support/FakeSoundPlayer.h"

namespace vantro::test {

namespace {

class RecordingPlayer : public SoundPlayer::Player {
public:
    RecordingPlayer(const QString &name, std::shared_ptr<FakeSoundPlayer::Record> record)
        : m_name(name), m_record(std::move(record))
    {
    }
    ~RecordingPlayer() override
    {
        // A player that was made but never played leaves no stop entry.
        if (m_played)
            m_record->stopped << m_name;
    }
    void play() override
    {
        m_played = true;
        m_record->played << m_name;
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
    std::shared_ptr<FakeSoundPlayer::Record> m_record;
    bool m_played = false;
};

} // namespace

std::unique_ptr<SoundPlayer::Player> FakeSoundPlayer::playerForResource(const QString &name, const QString &type)
{
    m_record->requested << name + QLatin1Char('.') + type;
    if (!shipped.contains(name))
        return nullptr;
    return std::make_unique<RecordingPlayer>(name, m_record);
}

} // namespace vantro::test
