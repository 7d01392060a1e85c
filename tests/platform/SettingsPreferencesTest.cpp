/*
 * Checks that preferences are in their file once sync() returns, and that a removed key is gone
 * from it too. Values are set, synced and looked up in the raw bytes, then read again through a
 * second object with the same organisation and application names.
 */
#include "platform/linux/SettingsPreferences.h"

#include <gtest/gtest.h>

#include <QFile>

using vantro::SettingsPreferences;

namespace {

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the checks for saved keys fail rather than
    // crash.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SettingsPreferences, SyncWritesThroughToTheFileAtOnce)
{
    SettingsPreferences prefs(QStringLiteral("vantro-tests"), QStringLiteral("prefs-write-through"));
    prefs.setValue(QStringLiteral("autoLogin"), true);
    prefs.setValue(QStringLiteral("mobile"), QStringLiteral("13800138000"));
    prefs.setValue(QStringLiteral("name"), QStringLiteral("张师傅"));
    // QSettings may hold changes in memory for a while; sync() is what puts them in the file at
    // this point.
    prefs.sync();

    // Another QSettings in this process would share the unsaved state, so read the file itself.
    const QByteArray saved = fileContents(prefs.fileName());
    EXPECT_TRUE(saved.contains("autoLogin=true")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("mobile=13800138000")) << saved.toStdString();

    prefs.remove(QStringLiteral("mobile"));
    prefs.sync();
    EXPECT_FALSE(fileContents(prefs.fileName()).contains("mobile"));

    SettingsPreferences again(QStringLiteral("vantro-tests"), QStringLiteral("prefs-write-through"));
    EXPECT_TRUE(again.value(QStringLiteral("autoLogin")).toBool());
    EXPECT_EQ(again.value(QStringLiteral("name")).toString(), QStringLiteral("张师傅"));
    // The fallback comes back only if the key is really absent, not stored as an empty value.
    EXPECT_EQ(again.value(QStringLiteral("mobile"), QStringLiteral("none")).toString(), QStringLiteral("none"));
}
