/*
 * Checks the settings screen, the usage guide it doesn't lead to, and two kinds of settings cell
 * on their own. The screens are pushed on the navigation stack and driven by taps on their table
 * rows, and the results are read from the stack, the selection and the login state. The fixture
 * supplies the two table helpers that the screen tests share. The cells are created without a
 * table, filled through updateWith() and measured after a forced layout.
 */
#include "DriverCentreTest.h"

#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/SetMainVC.h"
#include "driver_centre/SetMessageCell.h"
#include "driver_centre/SetSwitchCell.h"
#include "driver_centre/SetTextCell.h"
#include "driver_centre/ShareUserVC.h"
#include "driver_centre/UseGuideVC.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "session/NoteNames.h"
#include "session/UserAction.h"

#include <QFontMetrics>

#include <functional>

using namespace vantro;
using namespace vantro::test;

namespace {

class Settings : public DriverCentreTest {
protected:
    // A row that is missing or of another cell class adds "?" instead of being skipped, so the
    // titles after it keep their positions in the comparison.
    QStringList rowTitles(TableView *table) const
    {
        QStringList titles;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto *cell = dynamic_cast<SetTextCell *>(table->cellForRowAtIndexPath({0, row}));
            titles << (cell ? cell->lbTitle()->text() : QStringLiteral("?"));
            if (cell) {
                // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a
                // function returning a list can't do.
                EXPECT_TRUE(cell->ivArrow()->isVisible());
            }
        }
        return titles;
    }

    void tapRow(TableView *table, int row) { clickOn(table->cellForRowAtIndexPath({0, row})); }
};

TEST_F(Settings, TheFourRowsOpenTheirScreensOnceForADoubleTap)
{
    const auto settings = push<SetMainVC>();
    EXPECT_EQ(settings->title(), "系统设置");
    TableView *table = settings->tableView();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(rowTitles(table), (QStringList{"使用指南", "意见反馈", "我的消息", "推荐用户"}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 40);
    // findChild searches the whole tree below the table, so a switch inside a cell would be found
    // too.
    EXPECT_FALSE(table->findChild<Switch *>()) << "no switch";

    struct Case {
        int row;
        std::function<bool(const ViewController *)> isTarget;
        const char *title;
    } cases[] = {
        {0, [](auto *vc) { return dynamic_cast<const HelpMainVC *>(vc); }, "帮助"},    // not the usage guide
        {1, [](auto *vc) { return dynamic_cast<const FeedbackVC *>(vc); }, "意见反馈"},
        {2, [](auto *vc) { return dynamic_cast<const MessageListVC *>(vc); }, "消息中心"},
        {3, [](auto *vc) { return dynamic_cast<const ShareUserVC *>(vc); }, "推荐用户"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        tapRow(table, c.row);
        // Called directly before anything settles, while the first tap's push may still be under
        // way. A stack of four would mean that both taps had opened a screen.
        settings->didSelectRowAtIndexPath(table, {0, c.row});   // the second tap of a double tap
        settle();
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        EXPECT_TRUE(c.isTarget(top().get()));
        EXPECT_EQ(top()->title(), QString::fromUtf8(c.title));
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
        // Clears a message box the opened screen may have raised, so that it can't cover the table
        // in the next pass.
        QTAlertViewUtil::instance().dismiss();
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(Settings, LogoutReturnsToTheFirstScreenUnconfirmedEvenLoggedOut)
{
    QObject observer;
    int logouts = 0;
    Platform::get().notifications->addObserver(&observer, kNoteLogout, [&](const QVariantMap &) { ++logouts; });
    // The order matters: the first pass logs in and out, so the second starts with nobody logged
    // in.
    for (bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        if (loggedIn)
            logIn();
        // An extra screen below the settings. Logout must return past it to the home screen; going
        // back a single step would leave it on top.
        push(std::make_shared<ViewController>());
        const auto settings = push<SetMainVC>();
        EXPECT_EQ(settings->btnLogout()->text(), "退出登录");
        // The counter runs on across both passes, so each compares with its own starting value.
        // One notification is expected even when there was no login to end.
        const int before = logouts;
        clickOn(settings->btnLogout());
        settle();
        EXPECT_FALSE(alertShowing());
        EXPECT_EQ(logouts, before + 1);
        EXPECT_FALSE(UserAction::isLogin());
        EXPECT_EQ(top(), home);
    }
}

TEST_F(Settings, TheMessageRowsBadgeIsAsWideAsItsCountButNoNarrowerThanHigh)
{
    // The cell has no parent, so the test owns it, sizes and shows it itself and deletes it below.
    SetMessageCell *cell = SetMessageCell::createCell();
    cell->resize(375, 40);
    cell->show();
    const auto laidOut = [&] { layoutIfNeeded(cell->contentView()); };

    // With no time and a count of 0, both the time and the badge are hidden, leaving title and
    // arrow.
    cell->updateWith(QStringLiteral("我的消息"), QString(), 0);
    laidOut();
    EXPECT_TRUE(cell->lbTitle()->isVisible());
    EXPECT_TRUE(cell->ivArrow()->isVisible());
    EXPECT_FALSE(cell->lbTime()->isVisible());
    EXPECT_FALSE(cell->lbUnread()->isVisible());

    cell->updateWith(QStringLiteral("我的消息"), QStringLiteral("07:00"), 7);
    laidOut();
    EXPECT_TRUE(cell->lbTime()->isVisible());
    EXPECT_EQ(cell->lbUnread()->text(), "7");
    // "7" is narrower than the badge is high, so the width is held at 18 and the badge is square.
    EXPECT_EQ(cell->lbUnread()->size(), QSize(18, 18));
    // QRect::right() is left + width - 1, so adding 1 gives the true edge. A badge 18 wide at 300
    // has right() 317 and ends at 318, which puts the arrow at 323.
    EXPECT_EQ(cell->lbUnread()->geometry().right() + 1, cell->ivArrow()->geometry().left() - 5);

    cell->updateWith(QStringLiteral("我的消息"), QStringLiteral("07:00"), 123);
    laidOut();
    const int textWidth = QFontMetrics(cell->lbUnread()->font()).horizontalAdvance(QStringLiteral("123"));
    // Makes sure "123" is wider than the minimum in this font; otherwise the next check couldn't
    // tell the text's width from the minimum.
    ASSERT_GT(textWidth, 18);
    EXPECT_EQ(cell->lbUnread()->width(), textWidth);
    // The time keeps 5 from the badge's left edge, so it gives way as the badge widens.
    EXPECT_EQ(cell->lbTime()->geometry().right() + 1, cell->lbUnread()->geometry().left() - 5);
    delete cell;

    SetSwitchCell *switchCell = SetSwitchCell::createCell();
    switchCell->updateWith(QStringLiteral("夜间模式"), true);
    EXPECT_EQ(switchCell->lbTitle()->text(), "夜间模式");
    EXPECT_TRUE(switchCell->uiSwitch()->isOn());
    // The same cell is filled again with the opposite value, as a reused cell would be: the switch
    // must go back to off.
    switchCell->updateWith(QStringLiteral("默认开启导航"), false);
    EXPECT_FALSE(switchCell->uiSwitch()->isOn());
    EXPECT_EQ(SetSwitchCell::cellHeight(), 40);
    delete switchCell;
}

TEST_F(Settings, TheUsageGuidesRowsOnlyAcknowledgeATap)
{
    const auto guide = push<UseGuideVC>();
    EXPECT_EQ(guide->title(), "使用指南");
    TableView *table = guide->tableView();
    EXPECT_EQ(rowTitles(table), (QStringList{"服务条款", "隐私政策"}));
    for (int row : {0, 1}) {
        tapRow(table, row);
        settle();
        // The guide is still the top screen, so the tap opened nothing, and the row doesn't stay
        // selected.
        EXPECT_EQ(top(), guide);
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    }
}

} // namespace
