#include "app/notices.h"

#include "widgets/mivomessagebox.h"

int showWindowNotice(QWidget* window, int type, const QString& text)
{
    MivoMessageBox box(type, QString(), QObject::tr("Warning"), text, window, nullptr, Qt::FramelessWindowHint);
    return box.exec();
}
