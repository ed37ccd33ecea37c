/*
 * Writes the OSD's diagnostics to stderr and decides from rule text whether debug lines are shown.
 * osdDebugEnabledBy splits the rules on ";" or line feeds and trims each one. It skips a rule
 * without "=" or without an exact true/false value, strips any level suffix, and matches the
 * pattern against the category. osdDebug evaluates the environment's rules once, on its first
 * call, and keeps that answer. osdWarning prints unconditionally.
 */
#include "osd/osdlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr char kCategory[] = "mousecfg.osd";

std::string_view trimmed(std::string_view text)
{
    // A carriage return is trimmed too, so rules written with CR LF line ends still compare equal.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A category pattern with an optional "*" at its start, its end, or both.
bool patternMatches(std::string_view pattern, std::string_view category)
{
    // A lone "*" leaves an empty pattern with only anyStart set, and endsWith with an empty end is
    // true, so it matches every category. Example: "mousecfg.*" sets anyEnd and compares the
    // prefix "mousecfg." against "mousecfg.osd", which matches.
    const bool anyStart = !pattern.empty() && pattern.front() == '*';
    if (anyStart)
        pattern.remove_prefix(1);
    const bool anyEnd = !pattern.empty() && pattern.back() == '*';
    if (anyEnd)
        pattern.remove_suffix(1);
    if (anyStart && anyEnd)
        return category.find(pattern) != std::string_view::npos;
    if (anyStart)
        return endsWith(category, pattern);
    if (anyEnd)
        return category.substr(0, pattern.size()) == pattern;
    return category == pattern;
}

void print(const char* prefix, const char* format, va_list args)
{
    std::fputs(prefix, stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

}  // namespace

bool osdDebugEnabledBy(const char* rules, const char* category)
{
    bool enabled = false;
    std::string_view rest = rules ? rules : "";
    while (!rest.empty()) {
        // Without a separator, end is npos, so substr takes the whole remainder and rest becomes
        // empty, ending the loop.
        const std::size_t end = rest.find_first_of(";\n");
        std::string_view rule = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t equals = rule.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view pattern = trimmed(rule.substr(0, equals));
        const std::string_view value = trimmed(rule.substr(equals + 1));
        // Values such as "1" or "TRUE" are ignored, not treated as true.
        if (value != "true" && value != "false")
            continue;
        // A level names one level; without one the rule covers all levels, debug among them.
        bool coversDebug = true;
        // Example: in "mousecfg.*.debug=true" the ".debug" is stripped and "mousecfg.*" matches
        // "mousecfg.osd", so debug is switched on. "mousecfg.osd.info=false" covers another level
        // and leaves the result alone.
        for (const std::string_view level : {".debug", ".info", ".warning", ".critical"}) {
            if (endsWith(pattern, level)) {
                coversDebug = level == ".debug";
                pattern.remove_suffix(level.size());
                break;
            }
        }
        // Each matching rule overwrites the result, so the last matching rule wins.
        if (coversDebug && patternMatches(pattern, category))
            enabled = value == "true";
    }
    return enabled;
}

void osdDebug(const char* format, ...)
{
    // The static is initialised once, on the first call; changing the environment afterwards has
    // no effect.
    static const bool enabled = osdDebugEnabledBy(std::getenv("QT_LOGGING_RULES"), kCategory);
    if (!enabled)
        return;
    va_list args;
    va_start(args, format);
    print("mousecfg.osd: ", format, args);
    va_end(args);
}

void osdWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print("OSD: ", format, args);
    va_end(args);
}
