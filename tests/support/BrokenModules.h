#pragma once

#include <QString>

#include <vector>

namespace vantro::test {

// The two ways a module can fail to load, for a table: a path with nothing there, and a
// file of the module's name in folder that is no library.
struct BrokenModule {
    const char *what;
    QString path;
};
std::vector<BrokenModule> brokenModules(const QString &folder, const char *fileName);

} // namespace vantro::test
