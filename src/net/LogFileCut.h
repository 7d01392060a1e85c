#pragma once

#include <QString>

namespace vantro {

// Cuts a UTF-8 text file to its second half, counted in UTF-16 units as the text
// would be held in memory: the kept text starts at unit length / 2, or just after
// the character that the middle falls into. The file is read in pieces, never
// whole, so a file far beyond the log's limit costs no more memory than a small one.
// A file that cannot be opened or is not UTF-8 is deleted; a failed read or write
// later on leaves the file as it was.
class LogFileCut {
public:
    static void keepSecondHalf(const QString &path);
};

} // namespace vantro
