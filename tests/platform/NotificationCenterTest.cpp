/*
 * Checks that a post reaches the observers of its name within the call and in the order they were
 * added. Removal works for one name or for all names of an observer, and observers may leave or
 * die while a post is under way.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

using namespace vantro;

TEST(NotificationCenter, DeliversToObserversOfTheNameUntilRemoved)
{
    NotificationCenter centre;
    QObject a, b;
    QStringList seen;
    centre.addObserver(&a, "kNoteLogout", [&](const QVariantMap &info) { seen << "a:" + info.value("op").toString(); });
    centre.addObserver(&b, "kNoteLogout", [&](const QVariantMap &) { seen << "b"; });
    centre.addObserver(&b, "kNoteReceOrder", [&](const QVariantMap &) { seen << "b-order"; });

    centre.post("kNoteLogout", {{"op", "relogin"}});
    EXPECT_EQ(seen, (QStringList{"a:relogin", "b"}));

    seen.clear();
    centre.removeObserver(&b, "kNoteLogout");
    centre.post("kNoteLogout");
    centre.post("kNoteReceOrder");
    // The second post carries no info, so the missing "op" reads as an empty string and leaves
    // just "a:".
    EXPECT_EQ(seen, (QStringList{"a:", "b-order"}));

    seen.clear();
    // Without a name, every subscription of the observer goes.
    centre.removeObserver(&a);
    centre.post("kNoteLogout");
    EXPECT_TRUE(seen.isEmpty());
}

TEST(NotificationCenter, SurvivesObserversThatDieOrUnsubscribeWhilePosting)
{
    NotificationCenter centre;
    auto dying = std::make_unique<QObject>();
    QObject stays;
    int calls = 0;
    centre.addObserver(&stays, "n", [&](const QVariantMap &) {
        ++calls;
        centre.removeObserver(&stays);     // removes itself mid-post
        dying.reset();                     // and kills the next observer
    });
    centre.addObserver(dying.get(), "n", [&](const QVariantMap &) { ADD_FAILURE() << "dead observer called"; });
    centre.post("n");
    // A second post shows that the removal made during the first one lasted: calls stays at 1.
    centre.post("n");
    EXPECT_EQ(calls, 1);
}
