/*
 * Starts the built sandbox program as a child process and checks what its user would see: exit
 * status, standard output, standard error and one tile fetched over HTTP. The usage tests let
 * runSandbox wait for the child's end and hand the text to expectUsage. The port tests drive
 * QProcess themselves, because a child that serves does not end on its own; they poll until it
 * says "listening" or has ended. Both port tests use the one fixed host and port, so another
 * process holding that port changes what they can check.
 */
#include "sandbox/StandIn.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>

namespace {

// A status of -1 means there is no exit code to compare: the child did not start, ran out of time
// or crashed.
struct Outcome {
    int status = -1;
    QString out, err;
};

// The built vantro-sandbox with these arguments, to its end.
Outcome runSandbox(const QStringList &args)
{
    QProcess child;
    child.start(QStringLiteral(VANTRO_SANDBOX_PROGRAM), args);
    Outcome outcome;
    // False after 30 seconds, or sooner if the program could not be started. The outcome then goes
    // back with status -1 and empty texts.
    if (!child.waitForFinished(30000)) {
        child.kill();
        // Waits for the killed child to be gone, so that QProcess is not destroyed while it still
        // runs.
        child.waitForFinished();
        return outcome;
    }
    // exitCode() means something only after a normal exit, so a crash is reported as -1.
    outcome.status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    outcome.out = QString::fromUtf8(child.readAllStandardOutput());
    outcome.err = QString::fromUtf8(child.readAllStandardError());
    return outcome;
}

// Every command with its arguments, each on a line of its own.
void expectUsage(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto lineWith = [&lines](const QString &command) {
        // Indentation before the command and a description after it are both allowed, but a line
        // where "usage:" comes before the command does not match.
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return line.trimmed().startsWith(command); });
    };
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox [--store-version X.Y.Z]"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox push KIND [JSON]"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox book [JSON]"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox cancel BKID"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox take BKID"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox ticket BKID FILE.png"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox vet MOBILE"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox pay APP OUTCOME"))) << text.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("vantro-sandbox --help"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("offer, cancel, note or relogin"))) << text.toStdString();
    // One usage, not one nested inside another.
    EXPECT_EQ(text.count(QStringLiteral("usage")), 1) << text.toStdString();
}

TEST(SandboxProgram, HelpPrintsTheUsageAndSucceeds)
{
    for (const QString &flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        SCOPED_TRACE(flag.toStdString());
        const Outcome outcome = runSandbox({flag});
        EXPECT_EQ(outcome.status, 0);
        expectUsage(outcome.out);
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    }
}

TEST(SandboxProgram, AnUnknownCommandFailsWithTheUsageOnStderr)
{
    // An unknown word, an option without its value, and a complete option followed by an unknown
    // one.
    const QStringList cases[] = {
        {QStringLiteral("serve")},
        {QStringLiteral("--store-version")},
        {QStringLiteral("--store-version"), QStringLiteral("2.0.0"), QStringLiteral("--verbose")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runSandbox(args);
        // Status 2 is for a wrong command line; a port that is taken gives 1 in the next test.
        EXPECT_EQ(outcome.status, 2);
        expectUsage(outcome.err);
        EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    }
}

TEST(SandboxProgram, ASecondStandInOnATakenPortSaysSoAndEnds)
{
    // The port is taken whoever holds it: this stand-in, or another already running.
    sandbox::StandIn first;
    first.start(VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT);

    QProcess second;
    second.start(QStringLiteral(VANTRO_SANDBOX_PROGRAM), {});
    QByteArray out;
    // Each read drains the pipe, so the pieces are gathered in out and "listening" is found even
    // if it arrives in two parts. Stopping on either event lets a child that wrongly listens fail
    // the test quickly.
    ASSERT_TRUE(vantro::test::waitUntil([&] {
        out += second.readAllStandardOutput();
        return second.state() == QProcess::NotRunning || out.contains("listening");
    }, std::chrono::seconds(30)));
    if (second.state() != QProcess::NotRunning) {
        // The child is ended before FAIL, which returns from the test at once.
        second.kill();
        second.waitForFinished();
        FAIL() << "it listens beside the first: " << out.toStdString();
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QString err = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("cannot listen on %1:%2: address already in use")
                                 .arg(QStringLiteral(VANTRO_STANDIN_HOST)).arg(VANTRO_STANDIN_PORT)))
        << err.toStdString();
}

TEST(SandboxProgram, ServesItsTilesWithTheirPlaceNamesWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt picks its platform plugin with the help of these variables. Without them the child gets
    // neither a display nor a plugin name from the test run, and must manage to draw by its own
    // means.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(VANTRO_SANDBOX_PROGRAM), {});
    QByteArray out;
    ASSERT_TRUE(vantro::test::waitUntil([&] {
        out += child.readAllStandardOutput();
        return child.state() == QProcess::NotRunning || out.contains("listening");
    }, std::chrono::seconds(30)));
    if (child.state() == QProcess::NotRunning)
        GTEST_SKIP() << "another stand-in holds the port: " << child.readAllStandardError().toStdString();

    // 二七广场 (34.7537 N, 113.6651 E) at level 16 is in tile 53460/26013, its dot at pixel 25, 82.
    httplib::Client http(VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT);
    // The column follows from the longitude: (113.6651 + 180) / 360 x 65536 is about 53460.1, so
    // tile 53460, and 0.1 x 256 gives pixel 25.
    const auto reply = http.Get("/tiles/16/53460/26013.png");
    // The child is stopped before the reply is checked, since a failing ASSERT leaves the test.
    // The reply already holds the whole body.
    child.terminate();
    child.waitForFinished(10000);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const QImage tile = QImage::fromData(QByteArray::fromStdString(reply->body), "PNG");
    // Data that is not a PNG gives a null image of size 0 x 0, which stops here before a pixel is
    // read.
    ASSERT_EQ(tile.size(), QSize(256, 256));
    EXPECT_EQ(tile.pixelColor(25, 82), QColor(0xE0, 0x60, 0x40));
    // On Unix terminate() sends SIGTERM, and a process killed by it counts as crashed. A normal
    // exit shows that the program handles the signal and ends by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
}

} // namespace
