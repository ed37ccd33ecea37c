#pragma once
// The folders of a source tree and which of them each may include, read from the table
// "| folder | may include |" of docs/architecture.md, and the check of a tree's sources against
// that table. A folder may always include its own headers; a table entry with a slash allows that
// one header, one without a slash the whole folder.
//
// Only `#include "x/..."` lines count whose first component x is a source folder of the tree (a
// top-level directory holding a CMakeLists.txt or a .h or .cpp file, except hidden directories
// and build trees, which hold a CMakeCache.txt); other quoted includes are paths of the folder's
// own (a moc file, a test's fixture). An include is a line that starts with `#include`: one inside
// a block comment counts, one behind `//` or inside a string does not.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

struct IncludeRules {
    // Folder -> the folders and single headers it may include besides its own.
    QMap<QString, QSet<QString>> allowed;

    bool allows(const QString& folder, const QString& includePath) const;
};

// Reads the table from the text of docs/architecture.md. False, with the reason in *error, when
// the text has no such table or a row names no folder.
bool parseIncludeRules(const QString& markdown, IncludeRules& rules, QString* error);

// The source folders of the tree at root, sorted.
QStringList sourceFolders(const QString& root);

// Everything in the tree that breaks the rules, one line each, sorted: a source folder missing
// from the table, a row of the table whose folder is not in the tree, and every forbidden include
// as "<file>:<line>: <folder> may not include \"<path>\"" (the file relative to root).
QStringList checkIncludes(const QString& root, const IncludeRules& rules);
