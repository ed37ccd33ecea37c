#include "widgets/mivofiledialog.h"

namespace {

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
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList MivoFileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                             const QString& dir, const QString& filter)
{
    QStringList answer;
    if (takeTestAnswer(OpenFiles, caption, dir, filter, answer))
        return answer;
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString MivoFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    QStringList answer;
    if (takeTestAnswer(SaveFile, caption, dir, filter, answer))
        return answer.value(0);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString MivoFileDialog::getExistingDirectory(QWidget* parent, const QString& caption,
                                             const QString& dir, QFileDialog::Options options)
{
    QStringList answer;
    if (takeTestAnswer(ExistingDirectory, caption, dir, QString(), answer))
        return answer.value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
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
