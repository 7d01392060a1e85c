/*
 * Pushes the contact screen onto the launched home screen's stack and taps its rows and its call
 * bar, with a fake URL opener recording what would be dialled. Each case sets the service number
 * and the URL schemes the device can open, then compares the shown texts and the opened addresses.
 */
#include "driver_centre/ContactUSVC.h"
#include "driver_centre/SetTextSubCell.h"
#include "home/HomeScreenTest.h"
#include "platform/Platform.h"
#include "support/FakeUrlOpener.h"

#include <QUrl>

namespace vantro::test {
namespace {

// The contact screen pushed onto the home screen's stack with its plain creation.
class ContactScreen : public HomeScreen {
protected:
    void open()
    {
        screen = std::make_shared<ContactUSVC>();
        delegate->ncRoot()->pushViewController(screen, false);
        settle();
        layoutIfNeeded(screen->view());
    }

    // The cast holds because the tests run with the fake in the platform's place for the URL
    // opener.
    FakeUrlOpener &urls() const { return static_cast<FakeUrlOpener &>(*Platform::get().urls); }

    QString rowText(int row) const
    {
        auto *cell = static_cast<SetTextSubCell *>(screen->tableView()->cellForRowAtIndexPath({0, row}));
        // A row without a cell gives a null text, so the comparison fails instead of the test
        // crashing.
        return cell ? cell->lbTitle()->text() + "|" + cell->lbSubTitle()->text() : QString();
    }

    std::shared_ptr<ContactUSVC> screen;
};

TEST_F(ContactScreen, TheCallBarCallsTheServiceAtOnceWhereATelephoneIsAndNothingElseDoes)
{
    struct Case {
        const char *name;
        QString number;
        QStringList schemes;
        QList<QUrl> opened;
        // Whether the opener is asked at all if it can dial. With no digit in the number there is
        // nothing to dial, and the question is never put.
        bool probed;
    } cases[] = {
        {"a telephone", "0371-65550100", {"tel"}, {QUrl("tel:037165550100")}, true},
        {"a short number", "10086", {"tel", "http"}, {QUrl("tel:10086")}, true},
        {"no telephone", "0371-65550100", {"http", "https"}, {}, true},
        {"no digit", "客服", {"tel"}, {}, false},
        {"no number", "", {"tel"}, {}, false},
    };
    launch();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The number is shown as configured but dialled without its separators: 0371-65550100
        // opens tel:037165550100.
        AppSettings::current().ServicePhoneNumber = c.number;
        AppSettings::current().ServiceQQNumber = "800060001";
        urls().setInstalledSchemes(c.schemes);
        // Both records are emptied so that each case sees only its own calls.
        urls().opened.clear();
        urls().probed.clear();
        open();
        EXPECT_EQ(screen->view()->objectName(), "ContactUSVC");
        EXPECT_EQ(screen->title(), "联系我们");
        EXPECT_EQ(screen->lbCall()->text(), "客服电话  " + c.number);
        EXPECT_EQ(rowText(0), "客服电话|" + c.number);
        EXPECT_EQ(rowText(1), "QQ客服|800060001");

        for (int row = 0; row < 2; ++row)   // the rows do nothing
            tap(screen->tableView()->cellForRowAtIndexPath({0, row}));
        EXPECT_TRUE(urls().opened.isEmpty());

        tap(screen->vBottom());
        tap(screen->lbCall());
        // The bar and the label are tapped once each and both dial, so the expected list is
        // doubled; where nothing is opened it stays empty.
        QList<QUrl> twice = c.opened;
        twice += c.opened;
        EXPECT_EQ(urls().opened, twice);
        EXPECT_EQ(!urls().probed.isEmpty(), c.probed);
        EXPECT_FALSE(QTAlertViewUtil::instance().isShowing()) << "no confirmation";
        EXPECT_EQ(top(), screen);
        // Back to the home screen, so that the next open() starts from the same stack.
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace
} // namespace vantro::test
