/*
 * Exercises the message list against the note store: which notes it lists and in what order, the
 * ribbon on new ones, deletion by swipe, the empty state, row heights and the time shown. Tests
 * put notes in the store under an owner's token, open the list, act on it, and then compare the
 * controller's own array with what the store holds. A note can be added silently or announced by a
 * notification, which is how an open list learns of it. Leaving the list is a step of its own,
 * because that is when the listed notes stop being new.
 */
#include "DriverCentreTest.h"

#include "driver_centre/MessageListCell.h"
#include "driver_centre/MessageListVC.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "session/NoteNames.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/RibbonLabel.h"

#include <QFontMetrics>
#include <QPushButton>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

using namespace vantro;
using namespace vantro::test;

namespace {

class MessageCentre : public DriverCentreTest {
protected:
    void SetUp() override
    {
        DriverCentreTest::SetUp();
        logIn(QStringLiteral("T-A"));
    }

    // Adds a note without announcing it, so it suits notes that exist before the list opens. The
    // returned id is what removal from the store takes.
    qint64 store(const QString &token, qint64 pk, const QString &msg)
    {
        SystemNoteModel note;
        note.token = token;
        note.pk = pk;
        note.msg = msg;
        return notes->add(note);
    }

    // As the push handler does once a note is stored.
    qint64 arrive(qint64 pk, const QString &msg)
    {
        // The note is stored before the notification is posted, so an observer that reads the
        // store in response finds it there.
        const qint64 id = store(QStringLiteral("T-A"), pk, msg);
        Platform::get().notifications->post(kNoteSystemNote, {{QStringLiteral("op"), QStringLiteral("sysNotify")}});
        return id;
    }

    // Must run before listed(), cell() or swipeDelete(), which go through the pointer set here.
    std::shared_ptr<MessageListVC> open()
    {
        list = push<MessageListVC>();
        return list;
    }

    void leave()
    {
        // The screen is released after the pop has settled, so it lives through its own
        // disappearance. From here until the next open() the pointer is null.
        nav->popToRootViewControllerAnimated(false);
        settle();
        list.reset();
    }

    // Reads the controller's array rather than the cells, so rows out of sight count too. The
    // order is the list's own, newest first.
    QStringList listed() const
    {
        QStringList out;
        for (const SystemNoteModel &note : list->arrMessages)
            out << note.msg;
        return out;
    }

    // Reads the store directly, so it can show what happened to notes the list doesn't hold, such
    // as another owner's. With newOnly it keeps the notes not yet marked as read.
    QStringList stored(const QString &token, bool newOnly = false) const
    {
        QStringList out;
        for (const SystemNoteModel &note : notes->notesFor(token)) {
            if (!newOnly || note.isNew)
                out << note.msg;
        }
        return out;
    }

    // A note is a section with a single row, hence row 0. The cast is unchecked and relies on the
    // list's rows being MessageListCell; callers test the result for null before using it.
    MessageListCell *cell(int section) const
    {
        return static_cast<MessageListCell *>(list->tableView()->cellForRowAtIndexPath({section, 0}));
    }

    // The swipe's delete action on a row, tapped.
    void swipeDelete(int section)
    {
        // Ends with the confirmation still showing: the caller must tap Done or Cancel. A failed
        // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        list->tableView()->showDeleteConfirmationForRowAtIndexPath({section, 0}, false);
        QPushButton *button = list->tableView()->deleteConfirmationButton();
        ASSERT_TRUE(button && button->isVisible());
        EXPECT_EQ(button->text(), "删除");
        clickOn(button);
        ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
        EXPECT_EQ(alertText(), "确定删除此条系统消息?");
        EXPECT_TRUE(alertHasCancel());
    }

    std::shared_ptr<MessageListVC> list;
};

TEST_F(MessageCentre, NotesOfOtherOwnersAreNeverListedMarkedOrDeleted)
{
    // Two notes of one second, and another driver's of that second.
    store("T-A", 100, "a1");
    // a2 and a3 share the second 200, so the time alone can't order them; the one stored later,
    // a3, is expected first.
    store("T-A", 200, "a2");
    store("T-A", 200, "a3");
    store("T-B", 200, "b1");
    open();
    EXPECT_EQ(list->title(), "消息中心");
    EXPECT_EQ(listed(), (QStringList{"a3", "a2", "a1"}));

    // Section 1 is a2. A delete that matched on the second would also take a3, and b1 if it
    // ignored the owner.
    ASSERT_NO_FATAL_FAILURE(swipeDelete(1));
    tapAlertDone();
    ASSERT_TRUE(waitUntil([&] { return !alertShowing(); }));
    EXPECT_EQ(listed(), (QStringList{"a3", "a1"}));
    EXPECT_EQ(stored("T-A"), (QStringList{"a3", "a1"}));
    EXPECT_EQ(stored("T-B"), QStringList{"b1"});

    // Another driver logs in before the list is left: the listed notes are read, his are not.
    logIn(QStringLiteral("T-B"), QStringLiteral("13900000009"));
    // Leaving marks notes as read while T-B is the logged-in user. Marking by the current token
    // would clear b1 and leave a3 and a1 new.
    leave();
    EXPECT_TRUE(stored("T-A", true).isEmpty());
    EXPECT_EQ(stored("T-B", true), QStringList{"b1"});
}

TEST_F(MessageCentre, ANewNoteWearsTheRibbonUntilTheListIsLeft)
{
    store("T-A", 100, "old");
    open();
    ASSERT_TRUE(cell(0));
    EXPECT_TRUE(cell(0)->lbNew()->isVisible());

    arrive(200, "arrived while open");
    EXPECT_EQ(listed(), (QStringList{"arrived while open", "old"}));
    settle();
    // Fetched again after the arrival, because the new note now holds section 0 and "old" has
    // moved to section 1.
    MessageListCell *first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->lbNew()->isVisible());
    EXPECT_EQ(first->lbNew()->text(), "New");

    // Drawn as a red band turned 45 degrees across the top-right corner, centred 13 in
    // from the right and 13 down.
    const QImage shot = first->grab().toImage();
    const int right = first->width();
    // Allows 20 either way per channel, so red may run from 202 to 240.
    const auto isRibbon = [](QColor colour) {
        return qAbs(colour.red() - 221) < 20 && qAbs(colour.green() - 70) < 20 && qAbs(colour.blue() - 62) < 20;
    };
    // With the band's centre at (right - 13, 13), this point is 12 left and 12 up, on the falling
    // diagonal. The next is 11 right and 9 down, within 2 pixels of it. The two after that lie
    // about 21 and 14 pixels from the diagonal, on either side, so they must show no red.
    EXPECT_TRUE(isRibbon(shot.pixelColor(right - 13 - 12, 13 - 12))) << "along the band, up-left of its centre";
    EXPECT_TRUE(isRibbon(shot.pixelColor(right - 2, 13 + 9))) << "along the band, down-right of its centre";
    EXPECT_FALSE(isRibbon(shot.pixelColor(right - 30, 25))) << "beside the band";
    EXPECT_FALSE(isRibbon(shot.pixelColor(right - 3, 3))) << "the corner beyond the band";

    // Leaving marks both notes as read; the second opening lists the same notes in the same order,
    // without ribbons.
    leave();
    open();
    EXPECT_EQ(listed(), (QStringList{"arrived while open", "old"}));
    for (int section : {0, 1}) {
        ASSERT_TRUE(cell(section));
        EXPECT_FALSE(cell(section)->lbNew()->isVisible());
    }
}

TEST_F(MessageCentre, TheConfirmedDeleteTakesTheSwipedNoteThoughANoteArrivedMeanwhile)
{
    store("T-A", 200, "first");
    store("T-A", 300, "second");
    open();
    ASSERT_NO_FATAL_FAILURE(swipeDelete(1));     // "first"
    // The arrival moves "first" from section 1 to section 2 while the question is open. A delete
    // that remembered the section would now take "second".
    arrive(400, "third");
    EXPECT_EQ(listed(), (QStringList{"third", "second", "first"}));
    tapAlertDone();
    ASSERT_TRUE(waitUntil([&] { return !alertShowing(); }));
    EXPECT_EQ(listed(), (QStringList{"third", "second"}));

    // The cancelled round: "third" is swiped, and the store must still hold both notes.
    ASSERT_NO_FATAL_FAILURE(swipeDelete(0));
    tapAlertCancel();
    ASSERT_TRUE(waitUntil([&] { return !alertShowing(); }));
    EXPECT_EQ(stored("T-A"), (QStringList{"third", "second"}));
}

TEST_F(MessageCentre, AnEmptyListSaysSoWhenItAppearsButNotAfterTheLastDelete)
{
    open();
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
    EXPECT_EQ(ProgressOverlay::text(), "当前没有数据");
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    leave();
    // The overlay's state is static and outlives the screen. Left alone, its text would satisfy
    // the next check even if the second opening showed nothing.
    ProgressOverlay::dismiss();

    // Logged out: no token, nothing listed, though notes are stored.
    store("T-A", 100, "only");
    UserAction::instance().setUserLoginInfo(nullptr);
    open();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(ProgressOverlay::text(), "当前没有数据");
    leave();
    ProgressOverlay::dismiss();

    logIn(QStringLiteral("T-A"));
    open();
    // One note is listed, so opening shows no overlay. Deleting it then empties the list while it
    // is on screen, which must not bring up the empty text.
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    ASSERT_NO_FATAL_FAILURE(swipeDelete(0));
    tapAlertDone();
    ASSERT_TRUE(waitUntil([&] { return !alertShowing(); }));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_NE(ProgressOverlay::text(), "当前没有数据");
}

TEST_F(MessageCentre, RowsAreAsTallAsTheirTextAndShowItAsTyped)
{
    const QString oneLine = QStringLiteral("<b>x</b>");
    const QString long_ = QStringLiteral("系统通知:今晚22:00至24:00系统维护,维护期间无法接单,请提前安排好行程,给您带来不便敬请谅解。"
                                         "维护结束后请重新登录。");
    // The long text gets the earlier second, so it is section 1 and the one-line text section 0.
    store("T-A", 100, long_);
    store("T-A", 200, oneLine);
    open();
    const QFontMetrics metrics(cell(0)->lbMessage()->font());
    EXPECT_NEAR(list->rowHeightFor(oneLine, 375), metrics.height() + 26, 1) << "one line and 26";
    // Holds the height found for the previous, wider screen. The widths must therefore run from
    // widest to narrowest.
    qreal wider = 0;
    for (qreal width : {414.0, 375.0, 320.0}) {
        SCOPED_TRACE(width);
        const qreal height = list->rowHeightFor(long_, width);
        EXPECT_GE(height, 2 * metrics.lineSpacing() + 26) << "several lines";
        EXPECT_GE(height, wider) << "a narrower screen, more lines";
        wider = height;
    }
    // The row on this screen holds the whole text.
    MessageListCell *longRow = cell(1);
    ASSERT_TRUE(longRow);
    QLabel *longText = longRow->lbMessage();
    // The text is 335 wide on a 375 screen. Its height must reach what the label needs when
    // wrapped at that width, or the last lines would be cut off.
    EXPECT_EQ(longText->width(), 375 - 40);
    EXPECT_GE(longText->height(), longText->heightForWidth(longText->width()));
    EXPECT_EQ(longRow->height(), qRound(list->rowHeightFor(long_, 375)));

    // Shown as typed, never as markup.
    QLabel *message = cell(0)->lbMessage();
    EXPECT_EQ(message->text(), oneLine);
    // QLabel's default format guesses, and would draw this string as a bold x without its tags.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 0}).height(), qRound(list->rowHeightFor(oneLine, 375)));
}

// Sets ICU's default time zone, the device's as the formats read it, and restores it.
class TimeZoneGuard {
public:
    // createDefault() returns a copy that the caller owns.
    explicit TimeZoneGuard(const char *id) : m_before(icu::TimeZone::createDefault())
    {
        // adoptDefault() takes ownership of the zone, so nothing is deleted here or in the
        // destructor. An unknown id yields a zone that behaves as GMT, not null, so a misspelt
        // name would show up as a wrong time.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    }
    ~TimeZoneGuard() { icu::TimeZone::adoptDefault(m_before); }

private:
    icu::TimeZone *m_before;
};

TEST_F(MessageCentre, TheTimeIsTheArrivalSecondInTheDevicesTimeZone)
{
    // pk counts seconds from 1970-01-01 00:00:00 UTC. In the last case 1767225600 is midnight UTC
    // on 2026-01-01; adding 13:05:09 and Shanghai's 8 hours gives 21:05:09, which a 12-hour format
    // would show as 09.
    struct Case {
        const char *zone;
        qint64 pk;
        const char *shown;
    } cases[] = {
        {"Asia/Shanghai", 0, "1970-01-01 08:00:00"},
        {"UTC", 0, "1970-01-01 00:00:00"},
        {"America/New_York", 0, "1969-12-31 19:00:00"},
        {"Asia/Shanghai", 1767225600 + 13 * 3600 + 5 * 60 + 9, "2026-01-01 21:05:09"},   // 24-hour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        // Set before the list opens, so the time is formatted in this zone. It is restored at the
        // end of the pass.
        const TimeZoneGuard zone(c.zone);
        // A note is stored and removed again by its id, then another is stored for the same
        // second; the row must show the second note.
        notes->remove(QStringLiteral("T-A"), store("T-A", c.pk, "t"));
        store("T-A", c.pk, "t");
        open();
        ASSERT_TRUE(cell(0));
        EXPECT_EQ(cell(0)->lbTime()->text(), c.shown);
        leave();
        // The store lasts for the whole test, so it is emptied here. Otherwise cell(0) could
        // belong to an earlier pass, three of which use second 0.
        for (const SystemNoteModel &note : notes->notesFor(QStringLiteral("T-A")))
            notes->remove(QStringLiteral("T-A"), note.id);
    }
}

} // namespace
