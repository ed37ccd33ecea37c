#include "widgets/mivofiledialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>

namespace {

// One file dialog of the program: Qt's widgets, no parent widget (so no style sheet of the asking
// page reaches it), owned by the asking widget's window for its place and stacking, and modal for
// the whole program while it runs.
class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QWidget* owner, const QString& caption, const QString& dir, const QString& filter)
        : QFileDialog(nullptr, caption, dir, filter), m_owner(owner ? owner->window() : nullptr)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setWindowModality(Qt::ApplicationModal);
        // The window system keeps the dialog above its owner's window, as it would a child's.
        if (m_owner && m_owner->windowHandle()) {
            winId();
            if (QWindow* handle = windowHandle())
                handle->setTransientParent(m_owner->windowHandle());
        }
    }

    void setRequiredSuffix(const QString& suffix)
    {
        m_suffix = suffix;
        // The name typed without any dot; the rest is left to accept().
        setDefaultSuffix(suffix);
    }

    QString firstSelected() const { return selectedFiles().value(0); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        // Centred over the owner's window rather than the screen, unless moved already.
        if (m_owner && !event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(m_owner);
            setAttribute(Qt::WA_Moved, false);
        }
    }

    void accept() override
    {
        appendRequiredSuffix();
        QFileDialog::accept();
    }

private:
    // Gives the typed name the required suffix before Qt's own accept() checks it: that check
    // (a directory opens, an existing file is asked about) then sees the name that is written.
    // The default suffix covers names without a dot; names with another ending ("my.config")
    // get the suffix here.
    void appendRequiredSuffix()
    {
        if (m_suffix.isEmpty() || acceptMode() != QFileDialog::AcceptSave)
            return;
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit || edit->text().isEmpty())
            return;
        const QString chosen = firstSelected();
        if (chosen.isEmpty() || QFileInfo(chosen).isDir())
            return;
        const QString ending = QLatin1Char('.') + m_suffix;
        if (!chosen.endsWith(ending, Qt::CaseInsensitive))
            edit->setText(edit->text() + ending);
    }

    const QPointer<QWidget> m_owner;
    QString m_suffix;
};

QVector<QStringList>& testAnswers()
{
    static QVector<QStringList> answers;
    return answers;
}

QVector<MivoFileDialog::Shown>& shownForTest()
{
    static QVector<MivoFileDialog::Shown> shown;
    return shown;
}

// Takes the next queued answer, recording the dialog; false when none is queued.
bool takeTestAnswer(MivoFileDialog::Kind kind, const QString& caption, const QString& dir,
                    const QString& filter, QStringList& answer)
{
    if (testAnswers().isEmpty())
        return false;
    shownForTest().append(MivoFileDialog::Shown{kind, caption, dir, filter});
    answer = testAnswers().takeFirst();
    return true;
}

} // namespace

QString MivoFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    QStringList answer;
    if (takeTestAnswer(OpenFile, caption, dir, filter, answer))
        return answer.value(0);
    ProgramFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.firstSelected() : QString();
}

QStringList MivoFileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                             const QString& dir, const QString& filter)
{
    QStringList answer;
    if (takeTestAnswer(OpenFiles, caption, dir, filter, answer))
        return answer;
    ProgramFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString MivoFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, const QString& suffix)
{
    QStringList answer;
    if (takeTestAnswer(SaveFile, caption, dir, filter, answer))
        return answer.value(0);
    ProgramFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setRequiredSuffix(suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.firstSelected() : QString();
}

QString MivoFileDialog::getExistingDirectory(QWidget* parent, const QString& caption,
                                             const QString& dir, QFileDialog::Options options)
{
    QStringList answer;
    if (takeTestAnswer(ExistingDirectory, caption, dir, QString(), answer))
        return answer.value(0);
    ProgramFileDialog dialog(parent, caption, dir, QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(options | QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted ? dialog.firstSelected() : QString();
}

void MivoFileDialog::queueTestAnswer(const QStringList& answer)
{
    testAnswers().append(answer);
}

void MivoFileDialog::clearTestAnswers()
{
    testAnswers().clear();
    shownForTest().clear();
}

int MivoFileDialog::pendingTestAnswers()
{
    return testAnswers().size();
}

QVector<MivoFileDialog::Shown> MivoFileDialog::takeShownForTest()
{
    QVector<Shown> shown;
    shown.swap(shownForTest());
    return shown;
}
