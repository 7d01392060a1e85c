/*
 * Plays a sound loaded from the Qt resources, at once when it is ready or a single time later when
 * loading ends.
 */
#include "platform/linux/media/QtSoundEffectPlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace vantro {

QtSoundEffectPlayer::QtSoundEffectPlayer(const QString &name, const QString &path)
    : m_name(name)
    , m_effect(std::make_unique<QSoundEffect>())
{
    // QSoundEffect takes a URL, so a resource path like ":/a.wav" becomes "qrc:/a.wav".
    m_effect->setSource(QUrl(QStringLiteral("qrc") + path));
}

QtSoundEffectPlayer::~QtSoundEffectPlayer() = default;

void QtSoundEffectPlayer::play()
{
    // The sample loads in the background; play it once it is there.
    if (m_effect->status() == QSoundEffect::Ready) {
        m_effect->play();
        return;
    }
    // Further calls during loading add no second connection: three early calls give one sound.
    if (m_waiting)
        return;
    m_waiting = QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_effect.get(), [this] {
        if (m_effect->status() == QSoundEffect::Loading)
            return;
        QObject::disconnect(m_waiting);
        if (m_effect->status() == QSoundEffect::Ready)
            m_effect->play();
    });
}

} // namespace vantro
