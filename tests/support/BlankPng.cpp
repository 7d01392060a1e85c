/*
 * Writes a PNG of zero pixels byte by byte, without an image library. blankPng works out the size
 * of the raw data, zlibOfZeros writes the compressed form of that many zeros directly through
 * BitWriter, and appendChunk frames each part with its length and checksum. This works because
 * filter type 0 is a zero byte as well, so the raw data is zeros throughout.
 */
#include "support/BlankPng.h"

#include <QtEndian>

#include <array>

namespace vantro::test {

namespace {

// The usual table-driven CRC-32, lowest bit first, with the register inverted at the start and the
// end. The table is built once, on the first call.
quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(value, out.data());
    return out;
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    // The checksum covers the type and the data, while the length counts the data alone.
    const QByteArray typed = QByteArray(type) + data;
    png += bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

// Deflate's bits go in from the least significant end; Huffman codes most significant bit first.
class BitWriter {
public:
    // value must have no bits set above count. Fewer than 8 bits are pending between calls, so the
    // codes of up to 8 bits used here fit easily.
    void bits(quint32 value, int count)
    {
        m_pending |= value << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out += char(m_pending & 0xFF);
            m_pending >>= 8;
            m_count -= 8;
        }
    }
    void code(quint32 code, int length)
    {
        // Turns the code round for bits(), which sends the lowest bit first: 11000101 becomes
        // 10100011.
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    QByteArray finish()
    {
        // The last byte is filled up with zero bits. Call this once, after the last code, as the
        // pending bits are not cleared.
        if (m_count > 0)
            m_out += char(m_pending & 0xFF);
        return m_out;
    }

private:
    QByteArray m_out;
    quint32 m_pending = 0;
    int m_count = 0;
};

// A zlib stream of count zero bytes: one literal, then copies of 258 at distance 1.
QByteArray zlibOfZeros(qint64 count)
{
    // count must be at least 1, as the first literal is written regardless. For 600 bytes: one
    // literal, two copies (516) and 83 more literals.
    BitWriter deflate;
    deflate.bits(1, 1);             // the last block
    deflate.bits(1, 2);             // fixed codes
    const auto zeroLiteral = [&] { deflate.code(0x30, 8); };
    zeroLiteral();
    qint64 left = count - 1;
    for (; left >= 258; left -= 258) {
        deflate.code(0xC5, 8);      // length 258
        deflate.code(0, 5);         // distance 1
    }
    for (; left > 0; --left)
        zeroLiteral();
    deflate.code(0, 7);             // end of block
    // Adler-32 of zeros: the low half stays 1, and the high half adds that 1 for each byte, giving
    // count modulo 65521.
    const quint32 adler = (quint32(count % 65521) << 16) | 1u;
    return QByteArray("\x78\x01", 2) + deflate.finish() + bigEndian(adler);
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

} // namespace

QByteArray blankPng(int width, int height, int colourType, int bitDepth)
{
    // The bits are rounded up to whole bytes: 640 RGB pixels at 8 bits take 1 + 1920 = 1921 bytes,
    // 3 grey pixels at 1 bit take 2. The 64-bit type keeps large sizes from overflowing.
    const qint64 rowBytes = 1 + (qint64(width) * channelsOf(colourType) * bitDepth + 7) / 8;   // filter byte first
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0');      // deflate, adaptive filtering, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlibOfZeros(rowBytes * height));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace vantro::test
