/*
 * Plays sounds from the program's resources with QSoundEffect. playerForResource returns null
 * unless the name leads to an existing resource, and otherwise a player that starts loading its
 * sample on construction. Since play may be called before loading is done, it either plays at once
 * or leaves a connection that plays later.
 */
#include "platform/linux/LinuxSoundPlayer.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace vantro {

namespace {

class EffectPlayer : public SoundPlayer::Player {
public:
    EffectPlayer(const QString &name, const QString &path) : m_name(name)
    {
        // The path starts with ":/", so the prefix makes it the URL form "qrc:/sounds/...".
        m_effect.setSource(QUrl(QStringLiteral("qrc") + path));
    }

    void play() override
    {
        // The sample loads in the background; play it once it is there.
        if (m_effect.status() == QSoundEffect::Ready) {
            m_effect.play();
            return;
        }
        // Several calls during loading share one connection and lead to a single playback.
        if (m_waiting)
            return;
        m_waiting = QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect, [this] {
            if (m_effect.status() == QSoundEffect::Loading)
                return;
            // Disconnected on failure as well as success, so a later status change does not play
            // the sound again.
            QObject::disconnect(m_waiting);
            if (m_effect.status() == QSoundEffect::Ready)
                m_effect.play();
        });
    }

    QString name() const override { return m_name; }

private:
    QString m_name;
    QSoundEffect m_effect;
    QMetaObject::Connection m_waiting;
};

} // namespace

QString LinuxSoundPlayer::resourcePath(const QString &name, const QString &type)
{
    return QStringLiteral(":/sounds/%1.%2").arg(name, type.toLower());
}

std::unique_ptr<SoundPlayer::Player> LinuxSoundPlayer::playerForResource(const QString &name, const QString &type)
{
    const QString path = resourcePath(name, type);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(path))
        return nullptr;
    return std::make_unique<EffectPlayer>(name, path);
}

} // namespace vantro
