#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace vantro {

// Shows an HTML text from a peer, safely: no script runs, a tapped link goes nowhere,
// and nothing is read but the pictures of one origin (scheme, host and port), fetched
// through the image loader and drawn as each arrives. Style sheets, local files and
// pictures from anywhere else are never asked for.
class ArticleView : public QTextBrowser {
    Q_OBJECT

public:
    explicit ArticleView(QWidget *parent = nullptr);
    ~ArticleView() override;

    // Pictures are taken from the origin of this address only.
    void setPictureOrigin(const QUrl &address);
    QUrl pictureOrigin() const { return m_origin; }

    // Replaces the text; pictures asked for by the last text go on arriving.
    void showHtml(const QString &html);

    QVariant loadResource(int type, const QUrl &name) override;

    // Pictures asked for and not yet drawn.
    int picturesLoading() const { return m_loading; }

Q_SIGNALS:
    // A picture arrived (empty when it could not be had) and the text was laid out again.
    void pictureArrived(const QUrl &url);

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    bool isOfOrigin(const QUrl &url) const;
    void arrived(const QUrl &url, const QImage &image);
    void layOutArrivals();

    QUrl m_origin;
    QHash<QUrl, QImage> m_pictures;   // each picture is fetched once per view; null until it came
    int m_loading = 0;
    QList<QUrl> m_arrivals;           // come since the last layout; laid out together

};

} // namespace vantro
