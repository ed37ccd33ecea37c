// Writes the files the program ships into an application directory: the product description
// DefaultProfile.bin and the shipped Configs tree. The files are generated with Qt's settings
// writer so that every key carries the exact spelling and every non-ASCII text Qt's escaping.

#include "storage/paths.h"
#include "storage/settings.h"
#include "tools/mkshipped/shipped.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: mkshipped <application directory>\n";
        return 2;
    }
    const QString appDir = QDir(args.at(1)).absolutePath();
    if (!writeShippedFiles(appDir)) {
        QTextStream(stderr) << "mkshipped: could not write the shipped files into " << appDir << '\n';
        return 1;
    }
    return 0;
}
