#include "orders/AdLoader.h"

#include "net/HttpUtil.h"
#include "orders/OMAd.h"
#include "platform/AppSettings.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "ui/Theme.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

namespace vantro {

void AdLoader::load(ImageView *banner, std::function<void(double height)> heightChanged)
{
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<OMAd>(
        AppSettings::current().ServerBaseURL + QStringLiteral("sys/getAd.shtml"), {},
        [banner = QPointer<ImageView>(banner), heightChanged](std::shared_ptr<OMAd> reply) {
            ProgressOverlay::dismiss();
            // Without a path the first picture stays: there is nothing to load.
            if (!reply || !reply->success || reply->ad.isEmpty() || !banner)
                return;
            const QUrl url(AppSettings::current().ServerImageBaseURL + reply->ad);
            ImageLoader::shared().setImage(banner, url, QPixmap(), [heightChanged](const QImage &image) {
                if (image.width() <= 0 || image.height() <= 0)
                    return;
                heightChanged(Theme::screenWidth() * double(image.height()) / double(image.width()));
            });
        },
        [](const QString &message) { ProgressOverlay::showError(message); }, HttpRequestType::Post, true);
}

} // namespace vantro
