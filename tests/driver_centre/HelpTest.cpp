#include "DriverCentreTest.h"

#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/HelpRequest.h"
#include "driver_centre/OMHelpMenu.h"
#include "driver_centre/OMHelpMenuData.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserAction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFontMetrics>
#include <QJsonObject>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kPath = QStringLiteral("sys/getNewHelp.shtml");

QJsonObject entry(qint64 id, const QString &content, qint64 ord = 0)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("content"), content}, {QStringLiteral("ord"), ord}};
}

Reply menu(const QList<QJsonObject> &entries, bool success = true, std::optional<qint64> count = std::nullopt)
{
    QJsonArray data;
    for (const QJsonObject &e : entries)
        data.append(e);
    return Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), success},
                                                 {QStringLiteral("count"), count.value_or(entries.size())},
                                                 {QStringLiteral("data"), data}})
                           .toJson(QJsonDocument::Compact));
}

// The help path of the test's stand-in: a reply for each question ("1" the topics,
// "1/5/1" topic 5's entries, "1/51/2" entry 51's article), some held until released.
class HelpReplies {
public:
    explicit HelpReplies(sandbox::StandIn &service)
    {
        service.handle(kPath, [&service, state = m_state](const RecordedRequest &r) {
            QString key = r.field(QStringLiteral("type"));
            if (r.hasField(QStringLiteral("id")))
                key += QLatin1Char('/') + r.field(QStringLiteral("id")) + QLatin1Char('/') + r.field(QStringLiteral("level"));
            while (state->isHeld(key) && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return state->reply(key);
        });
    }
    ~HelpReplies() { m_state->releaseAll(); }

    void answer(const QString &key, Reply reply) { m_state->set(key, std::move(reply)); }
    void hold(const QString &key) { m_state->setHeld(key, true); }
    void release(const QString &key) { m_state->setHeld(key, false); }

private:
    struct State {
        std::mutex mutex;
        std::map<QString, Reply> replies;
        std::map<QString, bool> held;
        void set(const QString &key, Reply reply)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            replies[key] = std::move(reply);
        }
        Reply reply(const QString &key)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            const auto it = replies.find(key);
            return it == replies.end() ? menu({}, false) : it->second;
        }
        bool isHeld(const QString &key)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return held[key];
        }
        void setHeld(const QString &key, bool on)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held[key] = on;
        }
        void releaseAll()
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held.clear();
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class HelpCentre : public DriverCentreTest {
protected:
    void SetUp() override
    {
        DriverCentreTest::SetUp();
        logIn();
        replies = std::make_unique<HelpReplies>(service());
        replies->answer("1", menu({entry(5, "接单指南"), entry(6, "<b>x</b>")}));
        // Listed in the service's order, whatever their ord says.
        replies->answer("1/5/1", menu({entry(51, "如何开始接单", 2), entry(52, "<b>x</b>", 1)}));
        replies->answer("1/51/2", menu({entry(510, "<p>上线</p>")}));
        replies->answer("1/52/2", menu({entry(520, "<p>markup</p>")}));
    }

    void TearDown() override
    {
        replies.reset();
        help.reset();
        DriverCentreTest::TearDown();
    }

    std::vector<RecordedRequest> sent() const { return service().requestsTo(kPath); }

    // A new help centre, its topics listed.
    void open(int sections = 2)
    {
        service().clearRequests();
        help = push<HelpMainVC>();
        ASSERT_TRUE(waitUntil([&] { return help->firstLevelMenu || ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        settle();
        ASSERT_EQ(help->tableView()->numberOfSections(), sections);
    }

    QWidget *header(int section) const { return help->tableView()->headerViewForSection(section); }
    QString arrow(int section) const
    {
        auto *view = header(section) ? header(section)->findChild<ImageView *>() : nullptr;
        return view ? view->objectName() : QString();
    }

    // A tap on a topic's header; with the count of questions it makes sent, waits until
    // the last of them is answered.
    void tapHeader(int section, int sentAfter = -1)
    {
        clickOn(header(section));
        if (sentAfter >= 0) {
            ASSERT_TRUE(waitUntil([&] {
                return int(sent().size()) == sentAfter && ProgressOverlay::mode() != ProgressOverlay::Mode::Spinner;
            }));
        }
        settle();
    }

    void tapRow(int section, int row)
    {
        clickOn(help->tableView()->cellForRowAtIndexPath({section, row}));
    }

    int rows(int section) const { return help->tableView()->numberOfRowsInSection(section); }

    std::unique_ptr<HelpReplies> replies;
    std::shared_ptr<HelpMainVC> help;
};

TEST_F(HelpCentre, EachQuestionGoesWithItsOwnFields)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(help->title(), "帮助");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].method, "POST");
    EXPECT_EQ(sent()[0].body, "token=T-SESSION&type=1");

    ASSERT_NO_FATAL_FAILURE(tapHeader(0, 2));
    EXPECT_EQ(sent()[1].body, "id=5&level=1&token=T-SESSION&type=1");

    tapRow(0, 0);
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<HelpDetailVC>(top()) != nullptr; }));
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(sent()[2].body, "id=51&level=2&token=T-SESSION&type=1");

    // The user agreement, before any login.
    UserAction::instance().setUserLoginInfo(nullptr);
    bool answered = false;
    HelpRequest::send(HelpType::Agreement, HelpRequest::kAgreementId, HelpLevel::Article,
                      [&](std::shared_ptr<OMHelpMenu>) { answered = true; }, [&](const QString &) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_EQ(sent().back().body, "id=7&level=2&type=0");
}

TEST_F(HelpCentre, TheTopicsAreListedAsTheyCame)
{
    struct Case {
        const char *name;
        Reply reply;
        int sections;
        bool error;
    } cases[] = {
        {"count above the entries", menu({entry(1, "a"), entry(2, "b")}, true, 5), 2, false},
        {"count below the entries", menu({entry(1, "a"), entry(2, "b")}, true, 1), 1, false},
        {"a negative count", menu({entry(1, "a")}, true, -7), 0, false},
        {"a refusal with two entries", menu({entry(1, "a"), entry(2, "b")}, false, 2), 2, false},
        {"not JSON", Reply::json("<html>busy</html>"), 0, false},
        {"an HTTP failure", Reply::json("{}", 500), 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressOverlay::dismiss();
        replies->answer("1", c.reply);
        service().clearRequests();
        help = push<HelpMainVC>();
        ASSERT_TRUE(waitUntil([&] { return help->firstLevelMenu || ProgressOverlay::mode() == ProgressOverlay::Mode::Error
                                           || (sent().size() == 1 && ProgressOverlay::mode() == ProgressOverlay::Mode::Hidden); }));
        settle();
        EXPECT_EQ(help->tableView()->numberOfSections(), c.sections);
        EXPECT_EQ(ProgressOverlay::mode() == ProgressOverlay::Mode::Error, c.error);
        if (c.error) {
            EXPECT_EQ(ProgressOverlay::text(), "服务器异常,请重试");
        }
        EXPECT_FALSE(alertShowing());
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HelpCentre, ATopicOpensOnceFetchedAndClosesWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(arrow(0), "bt_more");
    ASSERT_NO_FATAL_FAILURE(tapHeader(0, 2));
    EXPECT_EQ(rows(0), 2);
    EXPECT_EQ(arrow(0), "bt_more_down");
    ASSERT_NO_FATAL_FAILURE(tapHeader(0));
    EXPECT_EQ(rows(0), 0);
    EXPECT_EQ(arrow(0), "bt_more");
    ASSERT_NO_FATAL_FAILURE(tapHeader(0, 2));
    EXPECT_EQ(rows(0), 2);
    EXPECT_EQ(sent().size(), 2u) << "the entries were kept";

    // The service's titles as typed and in its order, in the rows and the header.
    ASSERT_TRUE(help->tableView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(help->tableView()->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "如何开始接单");
    auto *row = help->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->textLabel()->text(), "<b>x</b>");
    EXPECT_EQ(row->textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
    // A title too long for the row ends in "…" before the mark.
    replies->answer("1/6/1", menu({entry(61, QString(60, QChar(0x6587)))}));
    ASSERT_NO_FATAL_FAILURE(tapHeader(1, 3));
    auto *longRow = help->tableView()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(longRow);
    EXPECT_EQ(longRow->textLabel()->text(), QString(60, QChar(0x6587)));
    const QString shown = LabelElision::shownText(longRow->textLabel());
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(longRow->textLabel()->font()).horizontalAdvance(shown), longRow->textLabel()->width());
    auto *title = header(1)->findChild<QLabel *>(QStringLiteral("lbTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "<b>x</b>");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

TEST_F(HelpCentre, ATopicsRepliesLeaveItAsTheServiceSays)
{
    struct Case {
        const char *name;
        Reply reply;
        int rows;
        const char *arrow;
        QString alert;          // with its cancel button
        QString overlayError;
    } cases[] = {
        {"entries", menu({entry(61, "a"), entry(62, "b"), entry(63, "c")}), 3, "bt_more_down", {}, {}},
        {"none", menu({}), 0, "bt_more_down", {}, {}},
        {"a refusal", menu({entry(61, "a")}, false), 0, "bt_more", "没有对应数据", {}},
        {"not JSON", Reply::json("oops"), 0, "bt_more", "没有对应数据", {}},
        {"an HTTP failure", Reply::json("{}", 502), 0, "bt_more", {}, "服务器异常,请重试"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        replies->answer("1/6/1", c.reply);
        ASSERT_NO_FATAL_FAILURE(open());
        ProgressOverlay::dismiss();
        ASSERT_NO_FATAL_FAILURE(tapHeader(1, 2));
        EXPECT_EQ(rows(1), c.rows);
        EXPECT_EQ(arrow(1), c.arrow);
        EXPECT_EQ(alertText(), c.alert);
        if (!c.alert.isEmpty()) {
            EXPECT_TRUE(alertHasCancel());
            tapAlertCancel();
            ASSERT_TRUE(waitUntil([&] { return !alertShowing(); }));
        }
        EXPECT_EQ(ProgressOverlay::mode() == ProgressOverlay::Mode::Error ? ProgressOverlay::text() : QString(),
                  c.overlayError);

        // The next two taps: a kept reply only toggles; a refusal asks again at once; a
        // failure left the flag set, so the first tap only clears it.
        const bool refused = !c.alert.isEmpty();
        const bool failed = c.reply.status != 200;
        ASSERT_NO_FATAL_FAILURE(tapHeader(1, refused ? 3 : -1));
        QTAlertViewUtil::instance().dismiss();
        ASSERT_NO_FATAL_FAILURE(tapHeader(1, refused ? 4 : failed ? 3 : -1));
        EXPECT_EQ(int(sent().size()), refused ? 4 : failed ? 3 : 2);
        QTAlertViewUtil::instance().dismiss();
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HelpCentre, ATopicIsAskedForOnceWhileItsEntriesAreOnTheirWay)
{
    ASSERT_NO_FATAL_FAILURE(open());
    replies->hold("1/5/1");
    tapHeader(0);     // opens and asks
    tapHeader(0);     // closes
    tapHeader(0);     // opens again: its question is out already
    ASSERT_TRUE(waitUntil([&] { return sent().size() >= 2; }));
    replies->release("1/5/1");
    ASSERT_TRUE(waitUntil([&] { return rows(0) == 2; }));
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(HelpCentre, OneArticleIsAskedForAtATimeAndItsPageTakesItsOwnTitle)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tapHeader(0, 2));
    replies->hold("1/51/2");
    tapRow(0, 0);
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 3; }));
    tapRow(0, 1);            // meanwhile: only deselected
    settle();
    EXPECT_FALSE(help->tableView()->indexPathForSelectedRow().has_value());
    replies->release("1/51/2");
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<HelpDetailVC>(top()) != nullptr; }));
    settle();
    EXPECT_EQ(sent().size(), 3u);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    const auto page = std::dynamic_pointer_cast<HelpDetailVC>(top());
    EXPECT_EQ(page->title(), "如何开始接单");
    ASSERT_TRUE(page->helpData);
    EXPECT_EQ(page->helpData->content, "<p>上线</p>");

    // Back on the help centre, the next article may be asked for.
    nav->popViewControllerAnimated(false);
    settle();
    tapRow(0, 1);
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<HelpDetailVC>(top()) != nullptr; }));
    settle();
    EXPECT_EQ(top()->title(), "<b>x</b>");
}

TEST_F(HelpCentre, AnArticleThatCannotBeShownSaysSo)
{
    struct Case {
        const char *name;
        Reply reply;
        QString alert;              // with the confirm button alone
        QString overlayError;
    } cases[] = {
        {"a refusal", menu({entry(1, "<p>x</p>")}, false), "后台配置有问题, 请联系管理员", {}},
        {"a count of 0", menu({entry(1, "<p>x</p>")}, true, 0), "后台配置有问题, 请联系管理员", {}},
        {"no entry", menu({}, true, 1), "后台配置有问题, 请联系管理员", {}},
        {"not JSON", Reply::json("<p>x</p>"), "后台配置有问题, 请联系管理员", {}},
        {"an HTTP failure", Reply::json("{}", 500), {}, "服务器异常,请重试"},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tapHeader(0, 2));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressOverlay::dismiss();
        replies->answer("1/51/2", c.reply);
        const size_t before = sent().size();
        tapRow(0, 0);
        ASSERT_TRUE(waitUntil([&] { return sent().size() == before + 1 && !help->isLoadingArticle(); }));
        settle();
        EXPECT_EQ(top(), help);
        EXPECT_EQ(alertText(), c.alert);
        if (!c.alert.isEmpty()) {
            EXPECT_FALSE(alertHasCancel());
        }
        QTAlertViewUtil::instance().dismiss();
        EXPECT_EQ(ProgressOverlay::mode() == ProgressOverlay::Mode::Error ? ProgressOverlay::text() : QString(),
                  c.overlayError);
    }
}

} // namespace
