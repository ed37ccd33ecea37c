#pragma once
// The OSD program's diagnostics on stderr. Warnings always appear (a normal start prints none);
// debug lines only when the category "mousecfg.osd" is switched on with the same rules as the
// configuration program's categories, for example QT_LOGGING_RULES="mousecfg.*.debug=true".

// printf-style; a line feed is added.
void osdDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void osdWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether `rules` (as in QT_LOGGING_RULES: "pattern[.level]=true|false" separated by ";" or line
// feeds, "*" at either end of a pattern, the last matching rule winning) switch on the debug
// level of `category`. Read once from the environment for osdDebug.
bool osdDebugEnabledBy(const char* rules, const char* category);
