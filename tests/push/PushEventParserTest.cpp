/*
 * Checks that the events read from a stream do not depend on how its bytes arrive: one fixed
 * stream is fed whole, cut in two at every offset, and byte by byte, against one expected list. A
 * second test takes the parser over its size limit and shows reset() making it usable again.
 */
#include "platform/linux/PushEventParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantro;

namespace {

struct Seen {
    std::string type, data, id;
    bool operator==(const Seen &) const = default;
};

std::vector<Seen> collect(const std::vector<PushEventParser::Event> &events)
{
    std::vector<Seen> seen;
    for (const auto &e : events)
        seen.push_back({e.type.toStdString(), e.data.toStdString(), e.id.toStdString()});
    return seen;
}

// The cuts must be ascending offsets, or cut - from goes negative. One parser takes all the
// pieces, so a half-read line has to survive from one feed to the next.
std::vector<Seen> feedInPieces(const QByteArray &stream, const std::vector<qsizetype> &cuts)
{
    PushEventParser parser;
    std::vector<Seen> seen;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        for (auto &s : collect(parser.feed(QByteArrayView(stream).sliced(from, cut - from))))
            seen.push_back(s);
        from = cut;
    }
    for (auto &s : collect(parser.feed(QByteArrayView(stream).sliced(from))))
        seen.push_back(s);
    return seen;
}

} // namespace

// Every line ending, a multi-line event, comments, named and id'd events, a field
// without a colon, a data line without its space, and an unfinished last event.
TEST(PushEventParser, ReadsTheSameEventsHoweverTheStreamIsCut)
{
    const QByteArray stream = "\xEF\xBB\xBF: connected\n\n"
                              "data: {\"aps\":{},\r\n"
                              "data:  \"from\":\"x\"}\r\n\r\n"
                              ": keep-alive\r\r"
                              "event: other\rid: 7\rdata: 1\r\r"
                              "data\n\n"
                              "data:{\"n\":\"\xE6\x96\xB0\"}\n\n"
                              "data: unfinished\n";
    // One space after the colon is dropped, so the line sent with two keeps one here. The id 7 is
    // sent once and stays on the later events.
    const std::vector<Seen> expected = {
        {"message", "{\"aps\":{},\n \"from\":\"x\"}", ""},
        {"other", "1", "7"},
        {"message", "", "7"},
        {"message", "{\"n\":\"\xE6\x96\xB0\"}", "7"},
    };

    EXPECT_EQ(feedInPieces(stream, {}), expected);
    // Some of these cuts fall inside the byte order mark, between a CR and its LF, or within the
    // three bytes of the Chinese character.
    for (qsizetype cut = 1; cut < stream.size(); ++cut)
        ASSERT_EQ(feedInPieces(stream, {cut}), expected) << "cut at " << cut;
    std::vector<qsizetype> everyByte;
    for (qsizetype i = 1; i < stream.size(); ++i)
        everyByte.push_back(i);
    EXPECT_EQ(feedInPieces(stream, everyByte), expected);
}

TEST(PushEventParser, AnOversizedEventBreaksTheStreamAndResetStartsAfresh)
{
    PushEventParser parser;
    // One such line fits and two do not: with a limit of 100, each would carry 51 bytes, together
    // 102.
    const QByteArray big(PushEventParser::kMaxEventBytes / 2 + 1, 'x');
    EXPECT_TRUE(parser.feed("data: " + big + "\n").empty());
    EXPECT_FALSE(parser.failed());
    EXPECT_TRUE(parser.feed("data: " + big + "\n\ndata: after\n\n").empty());
    EXPECT_TRUE(parser.failed());

    parser.reset();
    EXPECT_FALSE(parser.failed());
    EXPECT_EQ(collect(parser.feed("data: again\n\n")), (std::vector<Seen>{{"message", "again", ""}}));
}
