#pragma once

#include <QImage>
#include <QString>

namespace vantro {

// The application's SVG pictures in pixels. Drawing an SVG's text loads the font
// database, which the first frame should not wait for: the build draws each picture at
// the usual pixel ratios into the resources (":/rendered/<name>@<ratio>x.vpic", a
// PackedPicture), and the program draws at start only what it finds nothing drawn for.
class SvgRaster {
public:
    // The ratios the build draws for.
    static constexpr int builtRatios[] = {1, 2, 3};

    // The picture at its size in points times ratio, on transparency; null when the
    // file is no SVG of a size.
    static QImage render(const QString &path, qreal ratio);
    // Where the build put the picture of that file name ("bt_con.svg") at that ratio.
    static QString builtPath(const QString &fileName, int ratio);
};

} // namespace vantro
