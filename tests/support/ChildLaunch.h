#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <functional>

namespace vantro::test {

// What a launch loads before its first frame, seen from a child process that nothing
// another test did has touched: the parent runs one disabled test of its own binary in
// the child, and the child launches the program there.

// Whether a file whose path holds name is mapped into this process.
bool isMapped(const char *name);

// In the child: the program launched as at start, until its first frame is painted;
// then firstFrame runs, and the program and its platform go.
void launchToFirstFrame(const std::function<void()> &firstFrame);

// In the parent: runs the test of that full name (a DISABLED_ one) in a child with a
// home of its own and extra in its environment; passes when the child printed its first
// frame and its test passed.
void expectChildPasses(const QString &test, const QProcessEnvironment &extra = {},
                       const QStringList &removed = {});

} // namespace vantro::test
