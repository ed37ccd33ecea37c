/*
 * Parses the markdown table of folder rules into IncludeRules and checks a source tree against it.
 * parseIncludeRules finds the exact header row, then reads rows until the first line that is not a
 * row. sourceFolders picks the tree's top-level source folders. checkIncludes compares those
 * folders with the table's keys in both directions, then scans each .h and .cpp file line by line,
 * asking IncludeRules::allows about every quoted include whose first component is a known folder;
 * all problems are gathered as text and sorted at the end.
 */
#include "tools/includerules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The cells of a table row "| a | b |", trimmed; empty for a line that is no row.
QStringList tableCells(const QString& line)
{
    const QString row = line.trimmed();
    // The size check rejects a lone "|", which both starts and ends with a bar; "||" still passes
    // and gives one empty cell.
    if (!row.startsWith(QLatin1Char('|')) || !row.endsWith(QLatin1Char('|')) || row.size() < 2)
        return {};
    // Example: "| `low` | `a/b.h` |" gives the two cells "`low`" and "`a/b.h`".
    QStringList cells = row.mid(1, row.size() - 2).split(QLatin1Char('|'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

// The `quoted` names of a cell.
QStringList quotedNames(const QString& cell)
{
    // Only backquoted spans count and the words around them are dropped, so "only `low/shared.h`"
    // gives low/shared.h and "nothing else" gives no name at all.
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QStringList names;
    for (auto it = quoted.globalMatch(cell); it.hasNext();)
        names.append(it.next().captured(1).trimmed());
    return names;
}

bool isSourceFile(const QString& name)
{
    return name.endsWith(QLatin1String(".h")) || name.endsWith(QLatin1String(".cpp"));
}

bool isBuildTree(const QString& dir)
{
    return QFileInfo::exists(dir + QStringLiteral("/CMakeCache.txt"));
}

bool holdsSources(const QString& dir)
{
    if (QFileInfo::exists(dir + QStringLiteral("/CMakeLists.txt")))
        return true;
    // Without QDir::Hidden, hidden files are not matched; one .h or .cpp anywhere below is enough,
    // as hasNext() is true at the first match.
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext();
}

}  // namespace

// A whole-folder entry is matched by the first component, a single-header entry by the full path:
// with plain allowing `low/shared.h`, "low/shared.h" passes and "low/other.h" does not. A folder
// with no row may include only its own paths.
bool IncludeRules::allows(const QString& folder, const QString& includePath) const
{
    const QString target = includePath.section(QLatin1Char('/'), 0, 0);
    if (target == folder)
        return true;
    const auto row = allowed.constFind(folder);
    return row != allowed.constEnd() && (row->contains(target) || row->contains(includePath));
}

bool parseIncludeRules(const QString& markdown, IncludeRules& rules, QString* error)
{
    rules.allowed.clear();
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    int row = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // The header must match these two trimmed cells exactly, so a table with other headings is
        // passed over; the line after it is skipped unchecked.
        if (tableCells(lines[i]) == QStringList{QStringLiteral("folder"), QStringLiteral("may include")}) {
            row = i + 2;  // past the header and its rule
            break;
        }
    }
    if (row < 0) {
        *error = QStringLiteral("no table \"| folder | may include |\"");
        return false;
    }
    for (; row < lines.size(); ++row) {
        const QStringList cells = tableCells(lines[row]);
        // The first line that is not a row ends the table, so rows after a blank line are never
        // read.
        if (cells.isEmpty())
            break;
        // A row needs exactly two cells and exactly one quoted name in the first; anything else
        // fails the whole parse.
        const QStringList folder = cells.size() == 2 ? quotedNames(cells[0]) : QStringList();
        if (folder.size() != 1) {
            *error = QStringLiteral("line %1: a row is \"| `folder` | `allowed`, ... |\"").arg(row + 1);
            return false;
        }
        // operator[] creates the entry even when the second cell names nothing, so low with
        // "nothing else" is still a known folder with an empty set; a repeated folder merges its
        // names.
        QSet<QString>& allowed = rules.allowed[folder.first()];
        for (const QString& name : quotedNames(cells[1]))
            allowed.insert(name);
    }
    // Reached when the line after the header's separator is already no row, or the text ends
    // there.
    if (rules.allowed.isEmpty()) {
        *error = QStringLiteral("the table \"| folder | may include |\" has no rows");
        return false;
    }
    return true;
}

QStringList sourceFolders(const QString& root)
{
    QStringList folders;
    const QDir dir(root);
    // Hidden directories are skipped because QDir::Hidden is not requested; QDir::Name gives the
    // sorted order the header promises.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!isBuildTree(path) && holdsSources(path))
            folders.append(name);
    }
    return folders;
}

QStringList checkIncludes(const QString& root, const IncludeRules& rules)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList problems;
    const QStringList folders = sourceFolders(root);
    // The set answers the folder lookups below in both directions: tree against table and table
    // against tree.
    const QSet<QString> known(folders.begin(), folders.end());
    for (const QString& folder : folders) {
        if (!rules.allowed.contains(folder))
            problems.append(QStringLiteral("folder %1 is not in the table").arg(folder));
    }
    for (auto it = rules.allowed.constBegin(); it != rules.allowed.constEnd(); ++it) {
        if (!known.contains(it.key()))
            problems.append(QStringLiteral("folder %1 of the table is not in the tree").arg(it.key()));
    }

    const QDir top(root);
    for (const QString& folder : folders) {
        QDirIterator it(top.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The iterator here has no name filter, so files other than .h and .cpp are skipped by
            // suffix.
            if (!isSourceFile(path))
                continue;
            QFile file(path);
            // An unreadable file is reported and the scan goes on with the next one.
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                problems.append(QStringLiteral("%1: cannot be read").arg(top.relativeFilePath(path)));
                continue;
            }
            int lineNumber = 0;
            while (!file.atEnd()) {
                ++lineNumber;
                const QString line = QString::fromUtf8(file.readLine());
                const QRegularExpressionMatch m = include.match(line);
                if (!m.hasMatch())
                    continue;
                const QString included = m.captured(1);
                // Includes without a slash, such as a moc file, or whose first component is no
                // source folder of this tree are left unchecked.
                if (!included.contains(QLatin1Char('/')) || !known.contains(included.section(QLatin1Char('/'), 0, 0)))
                    continue;
                if (!rules.allows(folder, included))
                    problems.append(QStringLiteral("%1:%2: %3 may not include \"%4\"")
                                        .arg(top.relativeFilePath(path))
                                        .arg(lineNumber)
                                        .arg(folder, included));
            }
        }
    }
    // Plain string order: messages starting with "folder " sort among the file paths by their
    // first letters, independent of directory iteration.
    problems.sort();
    return problems;
}
