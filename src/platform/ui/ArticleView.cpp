#include "platform/ui/ArticleView.h"

#include "platform/ui/ImageLoader.h"

#include <QImage>
#include <QTextDocument>
#include <QTimer>

#include <utility>

namespace vantro {

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

ArticleView::ArticleView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    // Links take no keyboard focus either: nothing here navigates.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

ArticleView::~ArticleView() = default;

void ArticleView::setPictureOrigin(const QUrl &address)
{
    m_origin = address;
}

void ArticleView::showHtml(const QString &html)
{
    setHtml(html);
}

bool ArticleView::isOfOrigin(const QUrl &url) const
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !m_origin.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return scheme == m_origin.scheme().toLower() && url.host().compare(m_origin.host(), Qt::CaseInsensitive) == 0
        && portOf(url) == portOf(m_origin);
}

QVariant ArticleView::loadResource(int type, const QUrl &name)
{
    // Whatever is answered must be a value: an empty answer lets the document read
    // local files itself.
    if (type != QTextDocument::ImageResource || !isOfOrigin(name))
        return type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant(QString());
    const auto known = m_pictures.constFind(name);
    if (known != m_pictures.constEnd())
        return QVariant(*known);
    m_pictures.insert(name, QImage());
    ++m_loading;
    ImageLoader::shared().load(name, this, [this, name](const QImage &image) { arrived(name, image); });
    return QVariant(QImage());
}

void ArticleView::arrived(const QUrl &url, const QImage &image)
{
    if (!image.isNull()) {
        m_pictures.insert(url, image);
        document()->addResource(QTextDocument::ImageResource, url, image);
    }
    // Pictures that come together are laid out once, at the next turn.
    if (m_arrivals.isEmpty())
        QTimer::singleShot(0, this, &ArticleView::layOutArrivals);
    m_arrivals.append(url);
}

void ArticleView::layOutArrivals()
{
    const QList<QUrl> arrivals = std::exchange(m_arrivals, {});
    m_loading -= int(arrivals.size());
    // The pictures' places take their sizes now.
    document()->markContentsDirty(0, document()->characterCount());
    for (const QUrl &url : arrivals)
        Q_EMIT pictureArrived(url);
}

void ArticleView::doSetSource(const QUrl &, QTextDocument::ResourceType)
{
    // Never follows a link or loads an address.
}

} // namespace vantro
