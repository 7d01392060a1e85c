/*
 * Checks that the files and folders the program writes are open to their owner alone: 0700 for
 * folders and 0600 for files. FreshHome moves the data, cache and preference locations into a
 * temporary folder under umask 022, so a file made without care would come out as 0644 and be
 * noticed. The fixture then puts the real Linux file services on top of that home. One test runs a
 * whole session, one starts from folders that were left open, and one looks at the photos of a
 * registration during and after their upload. FreshHome has to exist before any path is looked up
 * and must outlive the program.
 */
#include "StandInProgramTest.h"

#include "account/DocumentUpload.h"
#include "platform/FilePaths.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/SettingsPreferences.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "platform/linux/SsePushClient.h"
#include "platform/linux/XdgFilePaths.h"
#include "platform/ui/ImageLoader.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/UserAction.h"
#include "support/FilledPng.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>

using namespace vantro;
using namespace vantro::test;

namespace {

// Permission bits of the entry itself: lstat does not follow a link, and the mask drops the file
// type, so 0100644 becomes 0644. A path that cannot be read gives mode_t(-1), which equals none of
// the expected modes.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Makes one entry with an exact mode. chmod sets it afterwards because the umask narrows what
// creation asks for: 0666 under 022 would give 0644. A file's folder must exist already, while
// mkpath also makes the missing parents of a folder.
void makeWithMode(const QString &path, mode_t mode, bool folder)
{
    if (folder) {
        ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        // Valid INI text, since one of these files is the preferences file, which is later read
        // and rewritten.
        file.write("[General]\nleft=by an earlier run\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A fresh home for the program's data, cache and preferences, under the common
// umask 022; everything is put back afterwards.
class FreshHome {
public:
    FreshHome()
    {
        // umask returns the value it replaces, which the destructor puts back.
        m_umask = ::umask(022);
        // Read before XDG_CONFIG_HOME changes, because this location follows that variable and the
        // old value is needed for restoring.
        m_configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            m_env.emplace_back(name, qgetenv(name));
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_CACHE_HOME", path("cache").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        // Qt settles the folder of QSettings once per process, so a changed variable alone might
        // come too late for it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("config"));
    }
    // Puts the settings path, the variables and the umask back; the temporary folder goes
    // afterwards with m_dir. A variable that was unset returns as an empty one, which the XDG
    // rules treat as unset.
    ~FreshHome()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configDir);
        for (const auto &[name, value] : m_env)
            qputenv(name, value);
        ::umask(m_umask);
    }

    QString root() const { return m_dir.path(); }
    QString path(const char *name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    // What below the home is not a folder of 0700 or a file of 0600.
    QStringList wider() const
    {
        // Walks everything below the home, hidden entries included, and lists each mismatch as
        // octal mode and path, for example 644 and the file's path. An empty list is the pass. A
        // link would be listed too, since lstat reports 0777 for it on Linux.
        QStringList found;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const mode_t wanted = QFileInfo(entry).isDir() ? 0700 : 0600;
            if (modeOf(entry) != wanted)
                found << QStringLiteral("%1 %2").arg(QString::number(modeOf(entry), 8), entry);
        }
        return found;
    }

private:
    QTemporaryDir m_dir;
    mode_t m_umask;
    QString m_configDir;
    // The names are string literals, so the stored pointers stay valid for the whole run.
    std::vector<std::pair<const char *, QByteArray>> m_env;
};

// The program with this machine's files, preferences and note database, against the
// stand-in's sample service, push service and a picture.
class PrivateFiles : public StandInProgramTest {
protected:
    void SetUp() override
    {
        StandInProgramTest::SetUp();
        home.emplace();
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] {
            // Any path below /img/ gets the same small red picture, so the file name asked for by
            // the test does not matter.
            standIn.mount("/img/", [](const sandbox::RecordedRequest &) {
                sandbox::Reply reply;
                reply.contentType = "image/png";
                reply.body = filledPng(QSize(4, 4), Qt::red);
                return reply;
            });
        }));

        installProgramServices();
        installLinuxFiles();
        // Needs the library folder that installLinuxFiles provides. The fixture and the platform
        // share this one store, so the test reads the notes that the program writes.
        notes = std::make_shared<SqliteSystemNoteStore>(Platform::get().paths->libraryDir());
        Platform::get().notes = notes;
        installPushClient();
        UserAction::instance().setUserLoginInfo(nullptr);
    }

    void TearDown() override
    {
        // The program is taken down while its folders and variables are still there; after that
        // the home is removed.
        StandInProgramTest::TearDown();
        home.reset();
    }

    // Optional, so that SetUp and TearDown decide when the environment changes and not the
    // fixture's construction.
    std::optional<FreshHome> home;
};

TEST_F(PrivateFiles, EverythingTheProgramWritesIsTheUsersAlone)
{
    ASSERT_TRUE(finishLaunching());
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));

    // A login, a system note by push, a picture in the cache.
    ASSERT_NO_FATAL_FAILURE(logInByTheLoginScreen(QStringLiteral("13800138000"), QStringLiteral("123456")));
    std::string error;
    const std::string note = sandbox::PushCommand::payload("note", {}, error);
    ASSERT_TRUE(pushService.send(client->registrationID().toStdString(), note)) << error;
    ASSERT_TRUE(waitUntil([&] { return notes->notesFor(UserAction::currUser()->token).size() == 1; }));
    ImageLoader images(ImageLoader::defaultCacheDirectory());
    const QUrl picture(standIn.baseUrl() + QStringLiteral("img/red.png"));
    // Stays empty until the callback has run, which tells a load still under way from one that
    // ended with a null image.
    std::optional<QImage> loaded;
    images.load(picture, nullptr, [&](const QImage &image) { loaded = image; });
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    ASSERT_TRUE(images.isCached(picture));
    closeApp();

    const QString library = Platform::get().paths->libraryDir();
    const auto prefs = std::dynamic_pointer_cast<SettingsPreferences>(Platform::get().preferences.shared());
    ASSERT_TRUE(prefs);
    // Guards the check below against passing on an empty home: each of these must exist, and must
    // lie inside the temporary home and not in the user's real folders.
    for (const QString &written : {QDir(library).filePath(QStringLiteral("log/y_log.txt")), notes->filePath(),
                                   prefs->fileName(), ImageLoader::defaultCacheDirectory()}) {
        EXPECT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        EXPECT_TRUE(written.startsWith(home->root())) << written.toStdString();
    }
    EXPECT_EQ(home->wider(), QStringList());
}

TEST_F(PrivateFiles, WhatAnEarlierRunLeftOpenIsMadePrivateAtStartAndNothingElse)
{
    // The application's own folders and preferences file, as a run without the
    // umask left them, and a neighbour's file beside them.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString cache = XdgFilePaths::cacheDir();
    const QString settingsFile = SettingsPreferences().fileName();
    // Asserted before anything is created or changed, since the steps below would otherwise alter
    // the modes of real user files.
    ASSERT_TRUE(data.startsWith(home->root()) && cache.startsWith(home->root()) &&
                settingsFile.startsWith(home->root()));
    const QString log = QDir(data).filePath(QStringLiteral("Library/log"));
    const QString images = QDir(cache).filePath(QStringLiteral("images/data8"));
    // A sibling of the application's data folder. Its modes have to stay 0755 and 0644, which
    // shows that the tightening keeps to the application's own folders.
    const QString neighbour = QDir(QFileInfo(data).path()).filePath(QStringLiteral("other-app"));
    struct Entry {
        QString path;
        mode_t before;
        bool folder;
        mode_t after;
    };
    // Folders come before what lies in them, because makeWithMode opens a file without making its
    // folder. The columns are path, mode before, folder or not, and mode expected after.
    const std::vector<Entry> entries = {
        {data, 0755, true, 0700},
        {QDir(data).filePath(QStringLiteral("Library")), 0755, true, 0700},
        {log, 0755, true, 0700},
        {QDir(log).filePath(QStringLiteral("y_log.txt")), 0644, false, 0600},
        {QDir(data).filePath(QStringLiteral("Library/default.sqlite")), 0666, false, 0600},
        {QDir(data).filePath(QStringLiteral("Documents")), 0775, true, 0700},
        {cache, 0755, true, 0700},
        {images, 0755, true, 0700},
        {QDir(images).filePath(QStringLiteral("x.d")), 0644, false, 0600},
        {settingsFile, 0644, false, 0600},
        {neighbour, 0755, true, 0755},
        {QDir(neighbour).filePath(QStringLiteral("file")), 0644, false, 0644},
    };
    // The folder of the preferences file is not an entry in the list, so it is made here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
    for (const Entry &e : entries)
        makeWithMode(e.path, e.before, e.folder);
    // A link out of the application's folder. If the tightening followed it, the neighbour's file
    // would turn from 0644 to 0600 and the check below would fail.
    const QString link = QDir(data).filePath(QStringLiteral("Documents/link"));
    ASSERT_TRUE(QFile::link(QDir(neighbour).filePath(QStringLiteral("file")), link));

    installLinuxFiles();
    for (const Entry &e : entries)
        EXPECT_EQ(modeOf(e.path), e.after) << e.path.toStdString();

    // The preferences' own rewrite, through a new file that replaces the old one, keeps it private.
    Platform::get().preferences->setValue(QStringLiteral("Username"), QStringLiteral("13800138000"));
    Platform::get().preferences->sync();
    EXPECT_EQ(modeOf(settingsFile), 0600u);
}

TEST_F(PrivateFiles, ARegistrationsPhotosAreTheUsersAloneWhileSentAndGoneAfter)
{
    installLinuxFiles();
    // Without the process umask too: the photos are made private on their own.
    ::umask(022);
    sandbox::Reply slow = sandbox::Reply::json(R"({"success":1,"message":"注册成功"})");
    // The late answer holds the upload open for 300 ms, which leaves time to look at the photos on
    // disk.
    slow.delay = std::chrono::milliseconds(300);
    standIn.reply(QStringLiteral("usr/addDriver.shtml"), slow);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // Success is reported as an empty error text, so an optional is needed to tell success from
    // not finished yet.
    std::optional<QString> ended;
    DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), {{QStringLiteral("mobile"), QStringLiteral("13900139000")}},
                         {image, image, image, image}, [&](const QString &error, const QVariantMap &) { ended = error; });
    // The program is not launched in this test, so the one request counted is the upload, and its
    // photos are still on disk while the answer is held back.
    ASSERT_TRUE(waitUntil([&] { return standIn.requestCount() == 1; }));

    const QString folder = Platform::get().paths->temporaryDir();
    ASSERT_TRUE(folder.startsWith(home->root())) << folder.toStdString();
    const QStringList photos = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(photos.size(), 4);
    EXPECT_EQ(home->wider(), QStringList()) << "while the upload runs";

    ASSERT_TRUE(waitUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(*ended, QString());
    // Lists folders as well as files, so a leftover empty subfolder would fail too.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(home->wider(), QStringList());
}

} // namespace
