/*
 * Checks how a saved login follows a change of password or mobile number. The number and the
 * automatic login flag are in the preferences, the password in the credential store; save() fills
 * both, and each test calls SavedLogin and reads them back. A change applies only if it concerns
 * the saved number, and the store's write counter shows whether the password was written at all.
 */
#include "session/SavedLogin.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

using namespace vantro;

namespace {

class SavedLoginChange : public test::PlatformTest {
protected:
    void save(const QString &mobile, const QString &password)
    {
        prefs().setValue("Username", mobile);
        prefs().setValue("AutoLogin", true);
        // This counts as a write itself, so tests compare with a count that includes it.
        credentials().setPassword(password);
    }
};

} // namespace

TEST_F(SavedLoginChange, ANewPasswordReplacesOnlyTheSavedOneOfThatNumber)
{
    // An empty saved password means there is none, and a change must not create one. Two empty
    // numbers are equal, yet do not count as a match.
    struct Case {
        const char *name;
        QString savedMobile;
        QString savedPassword;
        QString changedMobile;
        QString expected;
    } cases[] = {
        {"the saved number", "13800138000", "123456", "13800138000", "654321"},
        {"another number", "13800138001", "123456", "13800138000", "123456"},
        {"none saved after a logout", "13800138000", "", "13800138000", ""},
        {"no number saved", "", "123456", "", "123456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        save(c.savedMobile, c.savedPassword);
        const int writes = credentials().writes();
        SavedLogin::passwordChanged(c.changedMobile, "654321");
        EXPECT_EQ(credentials().password(), c.expected);
        // Only the first case expects a write. In the others even writing the same password again
        // would fail.
        EXPECT_EQ(credentials().writes(), writes + (c.expected == c.savedPassword ? 0 : 1));
        EXPECT_EQ(prefs().value("Username").toString(), c.savedMobile);
        EXPECT_TRUE(prefs().value("AutoLogin").toBool());
    }
}

TEST_F(SavedLoginChange, ANewPasswordWaitsForTheStoresReadAtLaunch)
{
    save("13800138000", "123456");
    // While loading is held, it is not known whether a password is saved, so the change has to
    // wait until endLoading().
    credentials().holdLoading();
    SavedLogin::passwordChanged("13800138000", "654321");
    EXPECT_EQ(credentials().writes(), 1) << "nothing written before the saved one is known";
    credentials().endLoading();
    EXPECT_EQ(credentials().password(), "654321");
}

TEST_F(SavedLoginChange, ANewNumberReplacesTheSavedOneOnlyWhereItWasTheOld)
{
    // The change is from 13800138000 in each case; an empty saved number must stay empty.
    struct Case {
        const char *name;
        QString saved;
        QString expected;
    } cases[] = {
        {"the old number", "13800138000", "13900139000"},
        {"another number", "13800138001", "13800138001"},
        {"none", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        save(c.saved, "123456");
        SavedLogin::mobileChanged("13800138000", "13900139000");
        EXPECT_EQ(prefs().value("Username").toString(), c.expected);
        EXPECT_EQ(credentials().password(), "123456");
        EXPECT_TRUE(prefs().value("AutoLogin").toBool());
    }
}
