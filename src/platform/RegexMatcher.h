#pragma once

#include <QString>

#include <memory>

namespace vantro {

// A compiled ICU regular expression (ICU's Unicode meaning of \d, \w, ^ and $).
// Compiled once; matching is safe from any thread.
class RegexMatcher {
public:
    explicit RegexMatcher(const QString &pattern);
    ~RegexMatcher();
    RegexMatcher(RegexMatcher &&) noexcept;
    RegexMatcher &operator=(RegexMatcher &&) noexcept;
    RegexMatcher(const RegexMatcher &) = delete;
    RegexMatcher &operator=(const RegexMatcher &) = delete;

    // False when the pattern did not compile; such a matcher matches nothing.
    bool isValid() const;
    // A match of the pattern somewhere in the text.
    bool find(const QString &text) const;
    // The pattern matches the text from its first to its last character.
    bool matches(const QString &text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace vantro
