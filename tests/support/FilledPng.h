#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace vantro::test {

// A PNG file of one colour, as a picture service would send it.
QByteArray filledPng(QSize size, QColor colour);

} // namespace vantro::test
