/*
 * Draws small PNG pictures from a table of looks and keeps the encoded bytes for the life of the
 * process. A picture's name is its look's name with ".png" added, built the same way when listing
 * and when looking up, so a new row in the table is enough to add a picture.
 */
#include "sandbox/HelpPicture.h"

#include "sandbox/PngFile.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <mutex>

namespace sandbox {

namespace {

struct Look {
    const char *name;
    QColor accent;
    int buttons;    // how many round buttons the drawn screen shows
};

const Look kLooks[] = {
    {"duty", QColor(45, 193, 165), 1},
    {"grab", QColor(255, 105, 0), 2},
    {"fee", QColor(221, 70, 62), 3},
};

QByteArray draw(const Look &look)
{
    QImage image(HelpPicture::size, QImage::Format_RGB32);
    image.fill(QColor(238, 237, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = image.width();
    // The sizes below are fitted to 300 by 180: the phone is then 90 wide and 160 high, with its
    // left edge at 105.
    const int h = image.height();
    // A phone with its bar and a few rows.
    const QRectF phone(w * 0.35, 10, w * 0.3, h - 20);
    p.setPen(QPen(QColor(80, 80, 80), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(phone, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 193, 165));
    p.drawRect(QRectF(phone.left() + 4, phone.top() + 12, phone.width() - 8, 16));
    p.setBrush(QColor(209, 209, 209));
    for (int row = 0; row < 4; ++row)
        p.drawRect(QRectF(phone.left() + 10, phone.top() + 40 + row * 18, phone.width() - 20, 8));
    p.setBrush(look.accent);
    // Centres the row of buttons on the phone, 24 apart: two sit at -12 and +12, three at -24, 0
    // and +24. With a radius of 9 that leaves a gap of 6 between them.
    for (int i = 0; i < look.buttons; ++i)
        p.drawEllipse(QPointF(phone.center().x() + (i - (look.buttons - 1) / 2.0) * 24, phone.bottom() - 22), 9, 9);
    // A finger's tap beside it.
    p.setBrush(QColor(look.accent.red(), look.accent.green(), look.accent.blue(), 90));
    p.drawEllipse(QPointF(w * 0.78, h * 0.6), 26, 26);
    // The painter has to finish with the image before it is encoded.
    p.end();
    return PngFile::of(image);
}

} // namespace

QStringList HelpPicture::names()
{
    QStringList names;
    for (const Look &look : kLooks)
        names << QString::fromLatin1(look.name) + QStringLiteral(".png");
    return names;
}

QByteArray HelpPicture::png(const QString &name)
{
    static std::mutex mutex;
    static std::map<QString, QByteArray> drawn;
    // Held while drawing too, so threads asking for the same new picture draw it once and the
    // others wait.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = drawn.find(name); it != drawn.end())
        return it->second;
    for (const Look &look : kLooks) {
        // Only names from the table enter the cache, so requests for unknown names don't make it
        // grow.
        if (name == QString::fromLatin1(look.name) + QStringLiteral(".png"))
            return drawn[name] = draw(look);
    }
    return {};
}

} // namespace sandbox
