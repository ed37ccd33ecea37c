#pragma once
// The program's modal message box: a skinned, frameless, translucent dialog with a picture, a
// heading, a wrapped message and one or two text buttons in the theme colour. Type 1 asks Yes/No,
// types 2 and 3 inform, type 4 shows the receiver picture; any other type has no picture and one
// "Ok" button. Used as a local object: construct, then exec().
//
// With the wait flag set, the box checks every 100 ms (through the delay seam of platform/timers.h)
// whether a device has arrived and then accepts itself. It asks its parent: the parent offers a property "deviceArrived" (an int, or
// anything convertible to one); a parent without it never reports an arrival.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QVector>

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
    MivoMessageBox(int type, const QString& windowTitle, const QString& heading,
                   const QString& text, QWidget* parent = nullptr, bool waitPlugIn = false,
                   Qt::WindowFlags flags = Qt::FramelessWindowHint);

    int exec() override;

    int type() const { return m_iType; }
    QLabel* pictureLabel() const { return m_pPictureLabel; }
    MivoLabel* headingLabel() const { return m_pHeadingLabel; }
    MivoLabel* textLabel() const { return m_pTextLabel; }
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
        bool waitPlugIn = false;
    };
    static void queueTestAnswer(int answer);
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
    bool m_bWaitPlugIn = false;
    QString m_Heading;
    QString m_Message;
    QColor m_AccentColor;
};
