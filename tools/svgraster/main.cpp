// vantro-svg-raster [--png] <out-folder> <picture.svg>...: the build's drawing of the
// program's SVG pictures, each at every ratio the program finds drawn
// (SvgRaster::builtRatios), as "<name>@<ratio>x.vpic" (a PackedPicture) in the folder;
// with --png as "<name>@<ratio>x.png" instead, for programs that read pictures with Qt's
// image reader. It draws in the program's font, offscreen, so that the pixels are those
// the program would draw itself.
#include "platform/ui/Fonts.h"
#include "platform/ui/PackedPicture.h"
#include "platform/ui/SvgRaster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

bool write(const QImage &image, const QString &path, bool png)
{
    if (image.isNull())
        return false;
    if (png)
        return image.save(path);
    const QByteArray packed = vantro::PackedPicture::encode(image);
    QFile file(path);
    return !packed.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(packed) == packed.size() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    const bool png = !args.isEmpty() && args.first() == QLatin1String("--png");
    if (png)
        args.removeFirst();
    if (args.size() < 2) {
        std::fputs("usage: vantro-svg-raster [--png] <out-folder> <picture.svg>...\n", stderr);
        return 2;
    }
    QGuiApplication::setFont(vantro::Fonts::applicationFont());
    const QDir out(args.first());
    if (!QDir().mkpath(out.path()))
        return 1;
    for (const QString &svg : args.mid(1)) {
        for (const int ratio : vantro::SvgRaster::builtRatios) {
            const QString name = QStringLiteral("%1@%2x.%3")
                                     .arg(QFileInfo(svg).completeBaseName())
                                     .arg(ratio)
                                     .arg(png ? QStringLiteral("png") : QStringLiteral("vpic"));
            if (!write(vantro::SvgRaster::render(svg, ratio), out.filePath(name), png)) {
                std::fprintf(stderr, "vantro-svg-raster: cannot draw %s\n", qPrintable(svg));
                return 1;
            }
        }
    }
    return 0;
}
