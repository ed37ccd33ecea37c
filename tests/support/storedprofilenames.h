#pragma once
// The profile names that the files on disk hold, read from the disk and not through Qt's settings
// cache (which keeps what it could not write for later settings objects): the names of a product's
// profile list and the slot names of the per-user Config.ini. For tests that no step leaves a
// stored name without its profile file.

#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingssnapshot.h"

#include <QFile>
#include <QStringList>

struct StoredProfileNames {
    QStringList listed;     // "PROFILE_LIST/1" to "PROFILE_LIST/<Count>" of the product's Config.ini
    QStringList slotNames;  // "Config/Profile1" to "Config/Profile5" of the per-user Config.ini

    QStringList all() const { return listed + slotNames; }

    // The stored names that have no profile file, the listed ones first; empty when each has one.
    QStringList withoutFile() const
    {
        QStringList missing;
        for (const QString& name : all()) {
            if (!QFile::exists(profileFilePath(name)))
                missing << name;
        }
        return missing;
    }
};

// A file that cannot be read stores no names.
inline StoredProfileNames readStoredProfileNames(const QString& product)
{
    StoredProfileNames names;
    SettingsSnapshot list;
    if (list.load(productConfigIniPath(product))) {
        const int count = list.intValue(QStringLiteral("PROFILE_LIST/Count"), 0);
        for (int i = 1; i <= count; ++i)
            names.listed << list.value(QStringLiteral("PROFILE_LIST/%1").arg(i)).toString();
    }
    SettingsSnapshot config;
    if (config.load(userConfigIniPath())) {
        for (int i = 1; i <= kSlotCount; ++i)
            names.slotNames << config.value(QStringLiteral("Config/Profile%1").arg(i)).toString();
    }
    return names;
}
