#pragma once

#include "platform/SoundPlayer.h"

#include <QMetaObject>

#include <memory>

class QSoundEffect;

namespace vantro {

// One shipped WAV as a Qt sound effect.
class QtSoundEffectPlayer : public SoundPlayer::Player {
public:
    QtSoundEffectPlayer(const QString &name, const QString &path);
    ~QtSoundEffectPlayer() override;

    void play() override;
    QString name() const override { return m_name; }

private:
    QString m_name;
    std::unique_ptr<QSoundEffect> m_effect;
    QMetaObject::Connection m_waiting;
};

} // namespace vantro
