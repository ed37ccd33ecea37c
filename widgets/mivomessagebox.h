#pragma once
// The program's modal message box: a skinned, frameless, translucent dialog with a picture, a
// heading, a wrapped message and one or two text buttons in the theme colour. Type 1 asks Yes/No,
// types 2 and 3 inform, type 4 shows the receiver picture; any other type has no picture and one
// "Ok" button. Used as a local object: construct, then exec(). It opens centred over its
// parent's window (placeDialog), on the screen without one.
//
// The message lies in the text area of the box's picture: below the heading band, left of the
// corner mark at the top right, above the buttons. A box that names files is given their paths
// apart from the message: it shows them one a line after it (MivoPathLabel), shortened to fit,
// and never grows for them.
//
// A box given an arrival check waits for a device: every 100 ms (through the delay seam of
// platform/timers.h) it asks the check, and accepts itself once the check answers true. A box
// without one never closes by itself. The check must stay callable while the box lives.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class MivoLabel;
class QLabel;
class QToolButton;

// The box types.
enum MessageBoxType {
    MessageBoxQuestion = 1,  // "Yes" and "No"
    MessageBoxWarning = 2,   // "Ok"
    MessageBoxNotice = 3,    // "Ok", the same look as a warning
    MessageBoxReceiver = 4,  // the receiver picture and "Ok"; with the wait flag, the no-device notice
};

class MivoMessageBox : public QDialog {
    Q_OBJECT

public:
    // True once a device has arrived; the box closes itself then.
    using ArrivalCheck = std::function<bool()>;

    MivoMessageBox(int type, const QString& windowTitle, const QString& heading,
                   const QString& text, QWidget* parent = nullptr, ArrivalCheck deviceArrived = nullptr,
                   Qt::WindowFlags flags = Qt::FramelessWindowHint);
    // A box whose message is about the files at `paths`.
    MivoMessageBox(int type, const QString& windowTitle, const QString& heading, const QString& text,
                   const QStringList& paths, QWidget* parent = nullptr, ArrivalCheck deviceArrived = nullptr,
                   Qt::WindowFlags flags = Qt::FramelessWindowHint);

    int exec() override;

    int type() const { return m_iType; }
    QLabel* pictureLabel() const { return m_pPictureLabel; }
    MivoLabel* headingLabel() const { return m_pHeadingLabel; }
    // The message; a MivoPathLabel when the box names files.
    MivoLabel* textLabel() const { return m_pTextLabel; }
    const QStringList& paths() const { return m_Paths; }
    QToolButton* firstButton() const { return m_pFirstButton; }
    QToolButton* secondButton() const { return m_pSecondButton; }
    QColor accentColor() const { return m_AccentColor; }

    // Style sheet of the text buttons for an accent colour.
    static QString buttonStyleSheet(const QColor& accent);

    // Test seam: while answers are queued, exec() shows nothing, records the box and returns the
    // next answer at once. The program itself never queues answers.
    struct Shown {
        int type = 0;
        QString heading;
        QString text;
        QStringList paths;        // the files the message is about
        bool waitPlugIn = false;  // given an arrival check
    };
    static void queueTestAnswer(int answer);
    // While on, a box met with no answer queued is recorded as well, logged with its message and
    // answered at once with QDialog::Rejected (No to a question), so that a test that did not
    // expect it fails at its checks instead of waiting for a box that nobody closes.
    static void setAnswerUnqueuedForTest(bool on);
    // Called for each box the seam answers, after it was recorded and before exec() returns: the
    // moment the box would be on the screen. An empty call removes it.
    static void setWhileUpForTest(std::function<void()> call);
    static void clearTestAnswers();
    static int pendingTestAnswers();
    // The boxes answered from the queue since the last call, oldest first.
    static QVector<Shown> takeShownForTest();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void GetPlugInSignal();

private:
    void checkForArrivalLater();

    QPixmap m_Background;
    QLabel* m_pPictureLabel = nullptr;
    MivoLabel* m_pHeadingLabel = nullptr;
    MivoLabel* m_pTextLabel = nullptr;
    QToolButton* m_pFirstButton = nullptr;
    QToolButton* m_pSecondButton = nullptr;
    int m_iType = 0;
    ArrivalCheck m_deviceArrived;
    QString m_Heading;
    QString m_Message;
    QStringList m_Paths;
    QColor m_AccentColor;
};
