#include "sandbox/BannerPicture.h"

#include "sandbox/PngFile.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sandbox {

namespace {

QByteArray draw()
{
    QImage image(BannerPicture::size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = image.width();
    const int h = image.height();

    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(255, 170, 0));
    sky.setColorAt(1, QColor(255, 226, 170));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 235));
    p.drawEllipse(QPointF(w * 0.78, h * 0.28), 34, 34);

    // Two ranges of hills, the nearer darker.
    const auto hills = [&](double base, double height, const QColor &colour, double phase) {
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, base);
        for (int x = 0; x <= w; x += 80)
            path.quadTo(x + 40, base - height * ((x / 80 + int(phase)) % 2 ? 1.0 : 0.5), x + 80, base);
        path.lineTo(w, h);
        p.setBrush(colour);
        p.drawPath(path);
    };
    hills(h * 0.62, 70, QColor(120, 190, 150), 0);
    hills(h * 0.72, 50, QColor(45, 193, 165), 1);

    // The road, narrowing to the horizon, with its dashes.
    QPolygonF road;
    road << QPointF(w * 0.30, h) << QPointF(w * 0.48, h * 0.66) << QPointF(w * 0.52, h * 0.66) << QPointF(w * 0.70, h);
    p.setBrush(QColor(90, 90, 96));
    p.drawPolygon(road);
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) {
        const double top = h * (0.70 + 0.08 * i);
        const double half = 1.5 + i;
        p.drawRect(QRectF(w * 0.5 - half, top, 2 * half, 8 + 4 * i));
    }

    // The car, seen from behind-right, on the road.
    const QRectF body(w * 0.42, h * 0.80, w * 0.16, h * 0.10);
    p.setBrush(QColor(255, 105, 0));
    p.drawRoundedRect(body, 8, 8);
    p.drawRoundedRect(QRectF(body.left() + body.width() * 0.15, body.top() - body.height() * 0.55,
                             body.width() * 0.7, body.height() * 0.7), 8, 8);
    p.setBrush(QColor(200, 230, 255));
    p.drawRoundedRect(QRectF(body.left() + body.width() * 0.22, body.top() - body.height() * 0.45,
                             body.width() * 0.56, body.height() * 0.45), 4, 4);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(body.left() + 6, body.bottom() - 2, 16, 10));
    p.drawRect(QRectF(body.right() - 22, body.bottom() - 2, 16, 10));
    p.setBrush(QColor(255, 60, 60));
    p.drawRect(QRectF(body.left() + 6, body.top() + 8, 14, 7));
    p.drawRect(QRectF(body.right() - 20, body.top() + 8, 14, 7));
    p.end();

    return PngFile::of(image);
}

} // namespace

const QByteArray &BannerPicture::png()
{
    // Drawn on the first call only; the returned reference stays valid until the program exits.
    static const QByteArray bytes = draw();
    return bytes;
}

} // namespace sandbox
