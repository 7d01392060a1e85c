#pragma once

#include <QString>

namespace sandbox {

class StandIn;
struct RecordedRequest;
struct Reply;

// The service's help texts, "sys/getNewHelp.shtml", and their pictures under
// "/img/help/": a few topics with entries and articles, and the user agreement
// (type 0, id 7, level 2). For trying every answer as a new driver would, topic 3 is
// refused, topic 4 has no entries, and entry 202's article is refused. Anybody may
// ask: the registration shows the agreement before any login.
class HelpService {
public:
    static constexpr const char *picturePrefix = "/img/help/";
    static constexpr int refusedTopic = 3;
    static constexpr int emptyTopic = 4;
    static constexpr int refusedArticle = 202;

    // Answers the help path and the pictures on the stand-in; routes before it starts.
    void install(StandIn &standIn);

    static Reply answer(const RecordedRequest &request);
};

} // namespace sandbox
