#include "net/LogMessage.h"

#include <QStringBuilder>

#include <string_view>

namespace vantro {

QString qualifiedFunctionName(const char *prettyFunction)
{
    const std::string_view text(prettyFunction);
    // The name ends at the first "(" outside template brackets and starts after the
    // last blank before it outside them (the return type's end).
    int depth = 0;
    std::size_t start = 0;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0 && c == ' ') {
            start = i + 1;
        } else if (depth == 0 && c == '(') {
            end = i;
            break;
        }
    }
    std::string_view name = text.substr(start, end - start);
    constexpr std::string_view ours = "vantro::";
    if (name.substr(0, ours.size()) == ours)
        name.remove_prefix(ours.size());
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QString logMessage(const char *prettyFunction, int line, const QString &text)
{
    return logMessage(qualifiedFunctionName(prettyFunction), line, text);
}

QString logMessage(const QString &operation, int line, const QString &text)
{
    // Joined, not arg(): the text may hold "%1" of its own.
    return operation % QLatin1String(" [Line ") % QString::number(line) % QLatin1String("] ") % text;
}

} // namespace vantro
