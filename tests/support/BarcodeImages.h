#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <utility>
#include <vector>

namespace vantro::test {

// Bar codes drawn by ZXing's writer, black on white, with a quiet zone.
QImage qrCodeImage(const QString &text, int side = 240);
QImage code128Image(const QString &text, QSize size = QSize(480, 160));

// A grey camera frame with the images laid on it at their top-left points.
QImage cameraFrame(const std::vector<std::pair<QImage, QPoint>> &images = {}, QSize size = QSize(1280, 720));

} // namespace vantro::test
