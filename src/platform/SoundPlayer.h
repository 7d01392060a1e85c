#pragma once

#include <QString>

#include <memory>

namespace vantro {

// Plays short sounds shipped with the application. Main thread only.
class SoundPlayer {
public:
    // One sound, played by play(); destroying the player stops it.
    class Player {
    public:
        virtual ~Player() = default;
        virtual void play() = 0;
        virtual QString name() const = 0;
    };

    virtual ~SoundPlayer() = default;

    // A player for the shipped sound of that name and type ("alert", "wav"); nullptr
    // when there is none.
    virtual std::unique_ptr<Player> playerForResource(const QString &name, const QString &type) = 0;
};

} // namespace vantro
