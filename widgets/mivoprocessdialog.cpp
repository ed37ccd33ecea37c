/*
 * Builds a fixed 128 x 128 frameless, translucent dialog whose label plays the busy animation,
 * placed over its owner's centre. The worker's end arrives through slotProcessDlg, which marks the
 * worker done and posts accept() to the event loop. Until that mark is set, Escape, reject() and
 * close events are all swallowed. exec() checks the mark first, so an end signalled before the
 * dialog opened returns Accepted without showing the dialog.
 */
#include "widgets/mivoprocessdialog.h"

#include "widgets/widgetslog.h"
#include "widgets/windowmask.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QShowEvent>
#include <QTimer>

MivoProcessDialog::MivoProcessDialog(QWidget* owner, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent)
{
    Q_UNUSED(flags)
    setFixedSize(128, 128);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (owner) {
        const QRect g = owner->geometry();
        // Owner's centre less half the dialog: an owner at x 100 that is 400 wide puts the
        // dialog's left edge at 100 + 200 - 64 = 236.
        move(g.x() + g.width() / 2 - 64, g.y() + g.height() / 2 - 64);
    }
    m_label = new QLabel(this);
    m_label->setGeometry(0, 0, 128, 128);
    m_movie = new QMovie(QStringLiteral(":/skin/loading.gif"), QByteArray(), this);
    m_label->setMovie(m_movie);
    m_movie->start();
    // Checked after start(): an unreadable file leaves the label empty, and the dialog still
    // blocks until the worker ends.
    if (!m_movie->isValid())
        qCWarning(lcWidgets) << "The busy animation" << m_movie->fileName()
                             << "cannot be read; were the skin resources initialised?";
}

int MivoProcessDialog::exec()
{
    if (m_workerDone) {  // the worker ended before the dialog was shown
        setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }
    return QDialog::exec();
}

void MivoProcessDialog::reject()
{
    // Only the worker's end closes the dialog.
}

void MivoProcessDialog::slotProcessDlg()
{
    m_workerDone = true;
    // The accept runs from the event loop once this slot has returned, so it ends the modal loop
    // that exec() entered; the mark set first lets a later exec() return at once.
    QTimer::singleShot(0, this, SLOT(updateProgress()));
}

void MivoProcessDialog::updateProgress() { accept(); }

void MivoProcessDialog::closeEvent(QCloseEvent* event)
{
    if (m_workerDone)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void MivoProcessDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The animation turns inside a still disc: the first frame's outline holds for every frame.
    applyTranslucencyMask(this, m_movie->currentPixmap());
}

void MivoProcessDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}
