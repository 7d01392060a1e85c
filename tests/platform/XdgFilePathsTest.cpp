/*
 * Checks that the library and documents folders exist, can be written to, differ from each other
 * and lie below the application's local data folder.
 */
#include "platform/linux/XdgFilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TEST(XdgFilePaths, MakesTwoSeparateWritableFoldersUnderTheAppDataFolder)
{
    const vantro::XdgFilePaths paths;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    for (const QString &dir : {paths.libraryDir(), paths.documentsDir()}) {
        const QFileInfo info(dir);
        EXPECT_TRUE(info.isDir() && info.isWritable()) << dir.toStdString();
        // The added slash rules out the base folder itself and any sibling whose name merely
        // starts the same.
        EXPECT_TRUE(dir.startsWith(base + QLatin1Char('/'))) << dir.toStdString();
    }
    EXPECT_NE(paths.libraryDir(), paths.documentsDir());
}
