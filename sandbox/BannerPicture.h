#pragma once

#include <QByteArray>
#include <QSize>

namespace sandbox {

// The service's advertisement banner: a road through green hills under a morning
// sky with a car on it, drawn at first use (no text, so no fonts are needed).
class BannerPicture {
public:
    static constexpr QSize size{640, 338};

    // The picture as PNG bytes, made once.
    static const QByteArray &png();
};

} // namespace sandbox
