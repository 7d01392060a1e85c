#include "DriverCentreTest.h"

#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/OMHelpMenuData.h"
#include "platform/AppSettings.h"
#include "platform/ui/ArticleView.h"
#include "sandbox/HelpPicture.h"
#include "sandbox/HelpService.h"
#include "support/ConsoleCapture.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace vantro;
using namespace vantro::test;

namespace {

// The article page over a picture host of its own (the stand-in's help pictures) and a
// second host that must never be asked.
class HelpArticle : public DriverCentreTest {
protected:
    void SetUp() override
    {
        DriverCentreTest::SetUp();
        pictures.install(pictureHost);
        ASSERT_TRUE(pictureHost.start());
        ASSERT_TRUE(otherHost.start());
        AppSettings::current().ServerImageBaseURL = pictureHost.baseUrl() + QStringLiteral("img/");
    }

    void TearDown() override
    {
        page.reset();
        DriverCentreTest::TearDown();
        pictureHost.stop();
        otherHost.stop();
    }

    void open(const QString &html, const QString &title = QStringLiteral("如何开始接单"))
    {
        page = std::make_shared<HelpDetailVC>();
        page->strTitle = title;
        page->helpData = std::make_shared<OMHelpMenuData>();
        page->helpData->content = html;
        push(page);
    }

    std::vector<QString> picturePaths() const
    {
        std::vector<QString> paths;
        for (const auto &request : pictureHost.requests())
            paths.push_back(request.path);
        return paths;
    }

    sandbox::StandIn pictureHost;
    sandbox::StandIn otherHost;
    sandbox::HelpService pictures;
    std::shared_ptr<HelpDetailVC> page;
};

TEST_F(HelpArticle, OnlyTheServicesPathUnderImagesIsLedToThePictureAddress)
{
    const QString base = QStringLiteral("https://pic.example.org/img/");
    struct Case {
        QString content, html;
    } cases[] = {
        {R"(<img src="/images/a.png">)", R"(<img src="https://pic.example.org/img/a.png">)"},
        {R"(<p><img src="/images/x/b.jpg" width="9"><img src="/images/c.png"></p>)",
         R"(<p><img src="https://pic.example.org/img/x/b.jpg" width="9"><img src="https://pic.example.org/img/c.png"></p>)"},
        {R"(<img src="http://other.example/images/a.png">)", R"(<img src="http://other.example/images/a.png">)"},
        {R"(<img src="/img/a.png">)", R"(<img src="/img/a.png">)"},
        {R"(<img src='/images/a.png'>)", R"(<img src='/images/a.png'>)"},
        {R"(<img  src="/images/a.png">)", R"(<img  src="/images/a.png">)"},
        {R"(<IMG SRC="/images/a.png">)", R"(<IMG SRC="/images/a.png">)"},
        {R"(<a href="/images/a.png">)", R"(<a href="/images/a.png">)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HelpDetailVC::articleHtml(c.content, base), c.html);
}

TEST_F(HelpArticle, ThePageShowsTheArticleWithTheServicesPictureAndNothingElse)
{
    // A picture on the disk, where a plain browser view would read it from.
    const QString localPicture = QDir(paths().libraryDir()).filePath(QStringLiteral("local.png"));
    ASSERT_TRUE(QImage::fromData(sandbox::HelpPicture::png("fee.png")).save(localPicture));
    const QString localSheet = QDir(paths().libraryDir()).filePath(QStringLiteral("sheet.css"));
    {
        QFile sheet(localSheet);
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("p { color: #ff0000; }");
    }
    const QString other = otherHost.baseUrl();
    const QString html = QStringLiteral(
                             "<html><head><link rel=\"stylesheet\" href=\"%1\"><link rel=\"stylesheet\" href=\"%2sheet.css\">"
                             "<script>document.title = 'ran';</script></head><body>"
                             "<p>上线接单</p><p><img src=\"/images/help/duty.png\"></p>"
                             "<p><a href=\"%2page.html\">更多说明</a></p>"
                             "<p><img src=\"%3\"><img src=\"%2img/help/grab.png\"></p></body></html>")
                             .arg(QUrl::fromLocalFile(localSheet).toString(), other,
                                  QUrl::fromLocalFile(localPicture).toString());
    open(html);
    EXPECT_EQ(page->title(), "如何开始接单");
    ArticleView *view = page->webView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "webView");
    EXPECT_EQ(view->geometry(), page->view()->rect()) << "it fills the page";

    const QUrl picture(pictureHost.baseUrl() + QStringLiteral("img/help/duty.png"));
    ASSERT_TRUE(waitUntil([&] { return view->picturesLoading() == 0 && !picturePaths().empty(); }));
    EXPECT_EQ(picturePaths(), std::vector<QString>{"/img/help/duty.png"});
    EXPECT_EQ(otherHost.requestCount(), 0);
    EXPECT_TRUE(console().notes().contains(QStringLiteral("content:") + HelpDetailVC::articleHtml(html, AppSettings::current().ServerImageBaseURL)));

    // The service's picture is drawn; nothing local was read.
    const QImage drawn = view->document()->resource(QTextDocument::ImageResource, picture).value<QImage>();
    EXPECT_EQ(drawn.size(), sandbox::HelpPicture::size);
    EXPECT_TRUE(view->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(localPicture)).value<QImage>().isNull());
    EXPECT_TRUE(view->document()->resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(localSheet)).toString().isEmpty());
    EXPECT_FALSE(view->toPlainText().contains("document.title")) << "the script is neither run nor shown";
    const QTextCursor paragraph = view->document()->find(QStringLiteral("上线接单"));
    ASSERT_FALSE(paragraph.isNull());
    EXPECT_NE(paragraph.charFormat().foreground().color(), QColor(255, 0, 0)) << "the local style sheet was not applied";

    // A tap on the link goes nowhere.
    const QString before = view->toHtml();
    QTextCursor link = view->document()->find(QStringLiteral("更多说明"));
    ASSERT_FALSE(link.isNull());
    link.setPosition(link.selectionStart() + 1);
    const QPoint at = view->cursorRect(link).center();
    EXPECT_EQ(view->anchorAt(at), other + "page.html") << "the tap lands on the link";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->source().isEmpty());
    EXPECT_EQ(view->toHtml(), before);
    EXPECT_EQ(otherHost.requestCount(), 0);
    EXPECT_EQ(top(), page);
}

} // namespace
