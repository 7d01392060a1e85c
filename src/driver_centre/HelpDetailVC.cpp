/*
 * Renders one article's HTML in a view that fills the page. On loading, it takes the title and
 * entry set by the screen that pushed it, points the pictures at the image server through
 * articleHtml, and gives the result to the ArticleView.
 */
#include "driver_centre/HelpDetailVC.h"

#include "driver_centre/OMHelpMenuData.h"
#include "platform/AppSettings.h"
#include "platform/Console.h"
#include "platform/ui/ArticleView.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QUrl>

namespace vantro {

HelpDetailVC::HelpDetailVC() = default;

HelpDetailVC::~HelpDetailVC() = default;

QString HelpDetailVC::articleHtml(const QString &content, const QString &imageBaseUrl)
{
    QString html = content;
    // With a base of "BASE/", `<img src="/images/a.png` becomes `<img src="BASE/a.png`. The slash
    // after "images" is swallowed, so the base must end in one. Tags written differently are left
    // alone.
    return html.replace(QStringLiteral("<img src=\"/images/"), QStringLiteral("<img src=\"") + imageBaseUrl);
}

void HelpDetailVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(strTitle);
    addSubview(view(), webView());
    makeConstraints(webView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });

    const QString imageBase = AppSettings::current().ServerImageBaseURL;
    // Without an entry the page loads empty.
    const QString html = articleHtml(helpData ? helpData->content : QString(), imageBase);
    consoleNote(QStringLiteral("content:") + html);
    webView()->setPictureOrigin(QUrl(imageBase));
    webView()->showHtml(html);
}

ArticleView *HelpDetailVC::webView()
{
    if (!m_webView) {
        m_webView = new ArticleView;
        m_webView->setObjectName(QStringLiteral("webView"));
    }
    return m_webView;
}

} // namespace vantro
