#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace vantro {

class OMHelpMenu;

// The help menu's kinds of text.
enum class HelpType { Agreement = 0, Help = 1 };
// What an id asks for: the entries below a topic, or an entry's article.
enum class HelpLevel { Entries = 1, Article = 2 };

// The one request of the help texts, "sys/getNewHelp.shtml": the topics (no id, no
// level), a topic's entries, an entry's article, or the user agreement (type 0, id 7,
// level 2). The session's token goes with it when a driver is logged in.
class HelpRequest {
public:
    using Ok = std::function<void(std::shared_ptr<OMHelpMenu> reply)>;
    using Failure = std::function<void(const QString &message)>;

    static constexpr qint64 kAgreementId = 7;

    static void send(HelpType type, std::optional<qint64> id, std::optional<HelpLevel> level, Ok ok, Failure ng);
};

} // namespace vantro
