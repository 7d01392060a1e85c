#pragma once

#include <QString>
#include <QStringList>

namespace vantro {

// The program's files are the user's alone, as an app's files are on the phone: the
// log holds passengers' numbers and addresses, the preferences the push identifier.
class PrivateFiles {
public:
    // From now on every file and folder this process makes is private (umask 077),
    // whichever code makes it.
    static void restrictNewFiles();

    // Makes what is already there private: each folder, with everything below it,
    // folders 0700 and files 0600; each file 0600. Paths that do not exist are
    // skipped; symbolic links are neither followed nor changed.
    static void tighten(const QStringList &folders, const QStringList &files);
};

} // namespace vantro
