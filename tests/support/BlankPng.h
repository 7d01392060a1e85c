#pragma once

#include <QByteArray>

namespace vantro::test {

// A PNG whose pixels are all zero (black, or transparent black), of any size: its
// compressed data is a run of back-references, so even 20000 x 20000 pixels take a
// few hundred kilobytes and nothing of the bitmap's size is ever held in memory.
// colourType and bitDepth as in the PNG header (0 grey, 2 RGB, 4 grey and alpha,
// 6 RGBA; 1 to 16 bits).
QByteArray blankPng(int width, int height, int colourType = 2, int bitDepth = 8);

} // namespace vantro::test
