#include "net/LogFileCut.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <vector>

namespace vantro {

namespace {

constexpr qint64 pieceBytes = 1 << 20;

bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// UTF-16 units of whole UTF-8 sequences: one for each lead byte, two for a
// four-byte sequence's lead.
qint64 utf16Units(QByteArrayView bytes)
{
    qint64 units = 0;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return units;
}

// How much of a piece ends on a whole sequence; the rest waits for the next piece.
qsizetype wholeSequences(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype i = size - 1; i >= 0 && i >= size - 4; --i) {
        if (continues(bytes[i]))
            continue;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const qsizetype width = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        return i + width <= size ? size : i;
    }
    return size;    // no lead in reach: not UTF-8, which the check finds
}

// A byte offset on a character boundary and the UTF-16 units before it.
struct Mark {
    qint64 offset;
    qint64 unitsBefore;
};

// One pass over the file: whether it is UTF-8, its length in UTF-16 units and a
// mark at the start of each piece. False when it is not UTF-8 or cannot be read.
bool survey(QFile &file, QByteArray &buffer, qint64 &units, std::vector<Mark> &marks)
{
    qsizetype carried = 0;     // the start of a sequence that the last piece cut
    qint64 offset = 0;         // of the piece's first byte in the file
    units = 0;
    for (;;) {
        const qint64 read = file.read(buffer.data() + carried, pieceBytes);
        if (read < 0)
            return false;
        if (read == 0)
            return carried == 0;    // a sequence cut by the file's end is not UTF-8
        const QByteArrayView piece(buffer.constData(), carried + read);
        const QByteArrayView whole = piece.first(wholeSequences(piece));
        if (!whole.isValidUtf8())
            return false;
        marks.push_back({offset, units});
        units += utf16Units(whole);
        offset += whole.size();
        carried = piece.size() - whole.size();
        std::memmove(buffer.data(), piece.data() + whole.size(), size_t(carried));
    }
}

// The offset of the first character boundary with at least `units` UTF-16 units
// before it, reading from the last mark before it.
qint64 offsetOfUnit(QFile &file, QByteArray &buffer, const std::vector<Mark> &marks, qint64 units)
{
    auto mark = marks.begin();
    for (auto next = marks.begin(); next != marks.end() && next->unitsBefore <= units; ++next)
        mark = next;
    if (!file.seek(mark->offset))
        return -1;
    qint64 offset = mark->offset;
    qint64 before = mark->unitsBefore;
    for (;;) {
        const qint64 read = file.read(buffer.data(), pieceBytes);
        if (read < 0)
            return -1;
        if (read == 0)
            return offset;
        for (const char byte : QByteArrayView(buffer.constData(), read)) {
            if (!continues(byte)) {
                if (before >= units)
                    return offset;
                before += 1 + (static_cast<unsigned char>(byte) >= 0xF0);
            }
            ++offset;
        }
    }
}

} // namespace

void LogFileCut::keepSecondHalf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QFile::remove(path);
        return;
    }
    QByteArray buffer(pieceBytes + 4, Qt::Uninitialized);     // room for a cut sequence carried over
    qint64 units = 0;
    std::vector<Mark> marks;
    if (!survey(file, buffer, units, marks)) {
        // Nothing of a file that does not read as UTF-8 is kept.
        file.close();
        QFile::remove(path);
        return;
    }
    const qint64 start = marks.empty() ? 0 : offsetOfUnit(file, buffer, marks, units / 2);
    if (start < 0 || !file.seek(start))
        return;
    // The kept half goes to a new file that then takes the old one's place, so a
    // crash in between leaves the whole old log rather than none.
    QSaveFile kept(path);
    if (!kept.open(QIODevice::WriteOnly))
        return;
    for (;;) {
        const qint64 read = file.read(buffer.data(), pieceBytes);
        if (read == 0)
            break;
        if (read < 0 || kept.write(buffer.constData(), read) != read) {
            kept.cancelWriting();
            return;
        }
    }
    kept.commit();
}

} // namespace vantro
