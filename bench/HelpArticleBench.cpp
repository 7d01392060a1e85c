// A help article of a few screens with five pictures, from its HTML until it is laid out
// and painted: on the article view, a new one each time as each article page makes
// one, its pictures from the image loader's cache (read and decoded again); beside a
// bare QTextBrowser given the same HTML with the same pictures as decoded resources.
// A and B in turn in the same run; the counters give both medians and their ratio.
#include "platform/Platform.h"
#include "platform/linux/QtClock.h"
#include "platform/ui/ArticleView.h"
#include "platform/ui/ImageLoader.h"
#include "sandbox/PngFile.h"
#include "sandbox/StandIn.h"

#include "Measures.h"
#include "OffscreenWidgetsMain.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include <chrono>
#include <vector>

namespace {

using namespace vantro;
using bench::median;
using bench::turnUntil;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 5;

QByteArray picturePng(int n)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(n * 60, 120, 230));
    QPainter p(&image);
    p.setBrush(QColor(45, 193, 165));
    p.drawEllipse(QPoint(60 + n * 40, 100), 40, 40);
    p.end();
    return sandbox::PngFile::of(image);
}

QString pictureUrl(const sandbox::StandIn &host, int n)
{
    return host.baseUrl() + QStringLiteral("img/bench/p%1.png").arg(n);
}

// Some fifteen paragraphs with a picture after every third.
QString articleHtml(const sandbox::StandIn &host)
{
    QString html = QStringLiteral("<h3>接单与结算说明</h3>");
    for (int i = 0; i < 15; ++i) {
        html += QStringLiteral("<p>第%1段:登录后点击首页中间的按钮即可上线接单。上线后系统会按您的位置、线路和座位数推送订单,"
                               "新订单以卡片的形式出现在首页,点击抢单按钮即可抢单。乘客上车验票成功后,系统从您的账户中扣除信息费。</p>")
                    .arg(i + 1);
        if (i % 3 == 2)
            html += QStringLiteral("<p><img src=\"%1\"></p>").arg(pictureUrl(host, i / 3));
    }
    return html;
}

void BM_HelpArticleShown_AndBareBrowserWithResources(benchmark::State &state)
{
    Platform::get().clock = std::make_shared<QtClock>();   // the loader's deadlines
    sandbox::StandIn host;
    std::vector<QByteArray> pngs;
    for (int n = 0; n < kPictures; ++n) {
        pngs.push_back(picturePng(n));
        const QByteArray png = pngs.back();
        host.server().Get(QStringLiteral("/img/bench/p%1.png").arg(n).toStdString(),
                          [png](const httplib::Request &, httplib::Response &response) {
                              response.set_content(png.constData(), std::size_t(png.size()), "image/png");
                          });
    }
    if (!host.start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    const QUrl origin(host.baseUrl() + QStringLiteral("img/"));
    const QString html = articleHtml(host);

    // Every picture in the loader's cache first; the bare browser's decoded once.
    int cached = 0;
    std::vector<QImage> decoded;
    for (int n = 0; n < kPictures; ++n) {
        ImageLoader::shared().load(QUrl(pictureUrl(host, n)), nullptr, [&](const QImage &image) { cached += !image.isNull(); });
        decoded.push_back(QImage::fromData(pngs[n]));
    }
    if (!turnUntil([&] { return cached == kPictures; })) {
        state.SkipWithError("the pictures did not come");
        return;
    }

    QPixmap canvas(375, 603);
    std::vector<double> article, bare;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            ArticleView view;
            view.resize(canvas.size());
            view.setPictureOrigin(origin);
            view.showHtml(html);
            benchmark::DoNotOptimize(view.document()->size());   // lays it out: the pictures are asked for
            if (!turnUntil([&] { return view.picturesLoading() == 0; })) {
                state.SkipWithError("a picture did not come from the cache");
                break;
            }
            view.render(&canvas);
        }
        article.push_back(std::chrono::duration<double>(Clock::now() - start).count());

        start = Clock::now();
        {
            QTextBrowser browser;
            browser.resize(canvas.size());
            for (int n = 0; n < kPictures; ++n)
                browser.document()->addResource(QTextDocument::ImageResource, QUrl(pictureUrl(host, n)), decoded[n]);
            browser.setHtml(html);
            browser.render(&canvas);
        }
        bare.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(canvas);
    }
    host.stop();
    Platform::get() = Platform{};
    state.counters["article_ms"] = median(article) * 1000;
    state.counters["bare_ms"] = median(bare) * 1000;
    state.counters["ratio"] = median(bare) > 0 ? median(article) / median(bare) : 0;
}
BENCHMARK(BM_HelpArticleShown_AndBareBrowserWithResources)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    // A cache of the benchmark's own, gone with it.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    return bench::runOffscreenWidgets(argc, argv);
}
