#pragma once
// The user's profile list of one product: the names of profiles kept beside the five onboard
// slots, each naming a profile file of the profile directory. It lives in the group PROFILE_LIST
// ("Count", then "1" to "Count") of the Config.ini in the product's own directory under the
// per-user Configs directory. Keys above Count are neither read nor removed.
//
// The product name becomes a directory name and passes isValidFileName; with no product (no
// device) or an invalid one the list is empty and nothing is written. The list holds at most
// kMaxListedProfiles names; stored names that cannot name a profile (judged as stored names,
// isUsableProfileName with NameUse::Stored) are left out when read.

#include <QString>
#include <QStringList>

constexpr int kMaxListedProfiles = 200;

// "<configDirPath>/<product>/Config.ini", or an empty string when the product name fails the
// file-name rule.
QString productConfigIniPath(const QString& product);

// The stored list of the product, in list order: at most kMaxListedProfiles names (a larger or
// negative Count is bounded), without names that isUsableProfileName refuses. A missing or
// refused file reads as an empty list.
QStringList readProfileList(const QString& product);
// Stores the names as the product's list (Count and the keys 1 to Count; other groups and keys
// stay). Writes nothing and returns false for an invalid product, more than kMaxListedProfiles
// names, or a file that cannot be written.
bool writeProfileList(const QString& product, const QStringList& names);
