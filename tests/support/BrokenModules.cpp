/*
 * Supplies two paths at which loading a module must fail, each with a label: one where no file
 * exists, one where the file holds plain text.
 */
#include "support/BrokenModules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vantro::test {

std::vector<BrokenModule> brokenModules(const QString &folder, const char *fileName)
{
    QDir().mkpath(folder);
    QFile junk(QDir(folder).filePath(QLatin1String(fileName)));
    EXPECT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared library");
    junk.close();
    // The folder "nosuch" is not created here, so nothing is found under it.
    return {{"missing", QDir(folder).filePath(QStringLiteral("nosuch/") + QLatin1String(fileName))},
            {"not a library", junk.fileName()}};
}

} // namespace vantro::test
