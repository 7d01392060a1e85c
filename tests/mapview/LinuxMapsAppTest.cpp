/*
 * Checks what becomes of a request for directions on a Linux desktop: with a handler for geo
 * addresses it is opened there, without one it is described on the console, and in both cases the
 * app keeps it. The fixture turns the XDG variables to its own folders before a test and puts them
 * back after it. The handler is a script that runs outside the test, so its effect is polled for
 * in a file.
 */
#include "platform/linux/LinuxMapsApp.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

namespace {

// A desktop of the test's own: the XDG folders point into a temporary folder, so that
// only the handlers registered here are found. With a handler, it is a script that
// writes each address it is given as a line of a file.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The old values are saved before they are overwritten below. qgetenv gives an empty value
        // for an unset variable too, so whether it was set is kept beside it.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        QDir(root.path()).mkpath("data/applications");
        QDir(root.path()).mkpath("config");
        // An existing folder with nothing in it. Left unset or empty, the two DIRS variables would
        // fall back to the system's folders, and handlers installed there could be found.
        QDir(root.path()).mkpath("none");
        qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath("none").toUtf8());
        qputenv("XDG_CONFIG_DIRS", root.filePath("none").toUtf8());
    }

    void TearDown() override
    {
        for (const Saved &s : saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    // To be called before the request is made. The desktop entry says how to run the script and
    // that it takes geo addresses; mimeapps.list makes it the default for them.
    void registerGeoHandler()
    {
        const QString script = root.filePath("handler.sh");
        // The address is an argument of printf and not its format, so escapes such as %E9 come
        // through unchanged. Appending keeps the lines of earlier runs.
        write(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + received().toUtf8() + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(root.filePath("data/applications/test-maps.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test Maps\nExec=" + script.toUtf8()
                  + " %u\nMimeType=x-scheme-handler/geo;\n");
        write(root.filePath("config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/geo=test-maps.desktop\n");
    }

    QString received() const { return root.filePath("received.txt"); }

    QStringList receivedLines() const
    {
        // Until the handler has run there is no file, which counts as no lines, so this can be
        // polled from the start.
        QFile file(received());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The file is closed when the function returns, so its content is in place before the next
    // step relies on it.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved;
    QTemporaryDir root;
    test::ConsoleCapture console;
};

TEST_F(Desktop, OpensTheTargetsGeoAddressWithItsNameAsTheLabelThroughTheRegisteredHandler)
{
    registerGeoHandler();
    LinuxMapsApp app;
    app.openDirections({34.758, 113.7785}, QStringLiteral("郑州东站"));
    // Each request starts the script anew, so the first line is awaited before the second request;
    // otherwise the two lines could come in either order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receivedLines().size() == 1; }, 10000));
    app.openDirections({-33.8688, 151.2093}, QStringLiteral("Bed & Breakfast (North)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receivedLines().size() == 2; }, 10000));
    // Coordinates have six decimals and the name is percent-encoded. The name's own parentheses
    // become %28 and %29, which keeps them apart from the bare pair around the label.
    EXPECT_EQ(receivedLines(), (QStringList{
                                   "geo:34.758000,113.778500?q=34.758000,113.778500(%E9%83%91%E5%B7%9E%E4%B8%9C%E7%AB%99)",
                                   "geo:-33.868800,151.209300?q=-33.868800,151.209300(Bed%20%26%20Breakfast%20%28North%29)",
                               }));
    // Handled requests leave a note each as well, but not the one with the wording for directions.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.notes().size() == 2; }, 10000));
    EXPECT_FALSE(console.contains("driving directions"));
    EXPECT_EQ(app.requests().size(), 2);
}

TEST_F(Desktop, KeepsEachRequestForDirectionsAndNotesItOnTheConsoleWhereNoHandlerTakesGeo)
{
    LinuxMapsApp app;
    app.openDirections({34.7466, 113.6253}, QStringLiteral("郑州东站 & 出口"));
    // An empty name and zero coordinates make a request like any other. In its note the empty name
    // leaves two spaces before the parenthesis.
    app.openDirections({0, 0}, QString());
    ASSERT_EQ(app.requests().size(), 2);
    EXPECT_EQ(app.requests()[0].to, (Coordinate{34.7466, 113.6253}));
    EXPECT_EQ(app.requests()[0].name, "郑州东站 & 出口");
    EXPECT_EQ(app.requests()[1].name, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.notes().size() == 2; }, 10000));
    EXPECT_TRUE(console.contains("郑州东站 & 出口 (34.746600, 113.625300)")) << console.notes().join('\n').toStdString();
    EXPECT_TRUE(console.contains("driving directions with traffic from the current location to  (0.000000, 0.000000)"));
    EXPECT_TRUE(receivedLines().isEmpty());
}

} // namespace
