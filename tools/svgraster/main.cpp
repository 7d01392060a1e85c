// vantro-svg-raster <out-folder> <picture.svg>...: the build's drawing of the program's SVG
// pictures, each at every ratio the program finds drawn (SvgRaster::builtRatios), as
// "<name>@<ratio>x.png" in the folder. It draws in the program's font, offscreen, so
// that the pixels are those the program would draw itself.
#include "platform/ui/Fonts.h"
#include "platform/ui/SvgRaster.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: vantro-svg-raster <out-folder> <picture.svg>...\n", stderr);
        return 2;
    }
    QGuiApplication::setFont(vantro::Fonts::applicationFont());
    const QDir out(args.first());
    if (!QDir().mkpath(out.path()))
        return 1;
    for (const QString &svg : args.mid(1)) {
        for (const int ratio : vantro::SvgRaster::builtRatios) {
            const QImage image = vantro::SvgRaster::render(svg, ratio);
            const QString name = QStringLiteral("%1@%2x.png").arg(QFileInfo(svg).completeBaseName()).arg(ratio);
            if (image.isNull() || !image.save(out.filePath(name))) {
                std::fprintf(stderr, "vantro-svg-raster: cannot draw %s\n", qPrintable(svg));
                return 1;
            }
        }
    }
    return 0;
}
