/*
 * Tests MivoMessageBox: its fixed size and child geometry at each UI scale, the picture and
 * buttons chosen by type, answers by mouse and Escape, and the arrival check driven through
 * ManualTimers. It also tests the theme colour in the frame, lists of paths kept inside the skin's
 * text area, the logging done by showPathNotice, and the queue of test answers that lets exec()
 * return without showing anything. init writes solid-colour skin pictures into a fresh application
 * directory, so pixel checks can tell which picture is drawn. Both init and cleanup clear the
 * queued answers, so none leaks into another test.
 */
#include "widgets/mivomessagebox.h"

#include "kittest.h"
#include "platform/timers.h"
#include "support/capturedlog.h"
#include "support/languagefiles.h"
#include "support/pathnotice.h"
#include "support/skinborders.h"
#include "support/testenv.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopathlabel.h"
#include "widgets/pathnotice.h"
#include "widgets/uiscale.h"
#include "widgets/widgetslog.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs fn once the event loop of the next exec() has started.
template <typename Fn>
void whenShown(QDialog* box, Fn fn)
{
    // With the box as context the timer is dropped if the box is destroyed first. A zero delay
    // runs the lambda once the exec() loop is processing events.
    QTimer::singleShot(0, box, [box, fn] {
        QVERIFY(box->isVisible());
        fn();
    });
}

// Events are sent directly and synchronously in the button's own coordinates. A releaseAt such as
// (-40, -40) lies outside the button.
void pressAndRelease(QWidget* button, QPoint releaseAt)
{
    const QPoint centre = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    // The pointer leaves the button with the button still held, then lets go outside.
    QMouseEvent move(QEvent::MouseMove, releaseAt, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

}  // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

    TestEnv* m_env = nullptr;

private slots:
    void init()
    {
        m_env = new TestEnv;
        setUiScale(1.0);
        // The dialog picture has the box's size at scale 1.0. Its colour is checked inside the
        // frame in themeColourInFrameAndButtons. The red warning picture and the green dongle
        // picture let types() tell them apart.
        writeSkinPicture(m_env->appDir(), "dlg.png", {478, 309}, QColor(20, 22, 26));
        writeSkinPicture(m_env->appDir(), "warn.png", {45, 45}, QColor(250, 0, 0));
        writeSkinPicture(m_env->appDir(), "dongle2.png", {90, 90}, QColor(0, 250, 0));
        // Clearing the answers makes exec() really run the dialog unless a test queues an answer
        // itself.
        MivoMessageBox::clearTestAnswers();
    }
    void cleanup()
    {
        MivoMessageBox::clearTestAnswers();
        delete m_env;
        m_env = nullptr;
    }

    void sizes_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QRect>("heading");
        QTest::addColumn<int>("picture");
        // Every length is scaled with the fraction dropped. At 1.25: 478 → 597, 309 → 386, 30 → 37
        // and 45 → 56. At 1.5: 309 → 463 and 45 → 67.
        QTest::newRow("1.0") << 1.0 << QSize(478, 309) << QSize(100, 30) << QRect(20, 20, 300, 20)
                             << 45;
        QTest::newRow("1.25") << 1.25 << QSize(597, 386) << QSize(125, 37)
                              << QRect(25, 25, 375, 25) << 56;
        QTest::newRow("1.5") << 1.5 << QSize(717, 463) << QSize(150, 45) << QRect(30, 30, 450, 30)
                             << 67;
    }
    void sizes()
    {
        QFETCH(double, scale);
        QFETCH(QSize, size);
        QFETCH(QSize, button);
        QFETCH(QRect, heading);
        QFETCH(int, picture);
        setUiScale(scale);
        // Type 1 is the question box, so both buttons exist to be measured.
        MivoMessageBox box(1, QString(), "Warning", "Text", nullptr, nullptr, Qt::FramelessWindowHint);
        QCOMPARE(box.size(), size);
        // Minimum and maximum equal the size, so the box cannot be resized.
        QCOMPARE(box.minimumSize(), size);
        QCOMPARE(box.maximumSize(), size);
        QCOMPARE(box.firstButton()->size(), button);
        QCOMPARE(box.secondButton()->size(), button);
        QCOMPARE(box.headingLabel()->geometry(), heading);
        QCOMPARE(box.pictureLabel()->size(), QSize(picture, picture));
        QCOMPARE(box.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(picture, picture));
        // int(14 * scale) gives 14, 17 and 21.
        QCOMPARE(box.firstButton()->font().pixelSize(), int(14 * scale));
        QCOMPARE(box.firstButton()->font().family(), QStringLiteral("Consolas"));
        QCOMPARE(box.firstButton()->font().weight(), 75);
    }

    void types_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("picture");  // invalid: no picture
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("second");
        // Types 1 to 3 show the red picture and type 4 shows the green one. Any other type shows
        // no picture and a single "Ok" button.
        QTest::newRow("1 question") << 1 << QColor(250, 0, 0) << "Yes" << true;
        QTest::newRow("2 warning") << 2 << QColor(250, 0, 0) << "Ok" << false;
        QTest::newRow("3 notice") << 3 << QColor(250, 0, 0) << "Ok" << false;
        QTest::newRow("4 receiver") << 4 << QColor(0, 250, 0) << "Ok" << false;
        QTest::newRow("0 unknown") << 0 << QColor() << "Ok" << false;
        QTest::newRow("5 unknown") << 5 << QColor() << "Ok" << false;
    }
    void types()
    {
        QFETCH(int, type);
        QFETCH(QColor, picture);
        QFETCH(QString, first);
        QFETCH(bool, second);
        // The timers are captured so the test can count those started. A box built without an
        // arrival check starts none.
        ManualTimers timers;
        MivoMessageBox box(type, QString(), "Warning", "Text", nullptr, nullptr,
                           Qt::FramelessWindowHint);
        const QPixmap shown = box.pictureLabel()->pixmap(Qt::ReturnByValue);
        if (picture.isValid()) {
            QVERIFY(!shown.isNull());
            // (20, 20) lies inside the 45 × 45 picture, so this reads the picture's solid colour.
            QCOMPARE(shown.toImage().pixelColor(20, 20), picture);
        } else {
            QVERIFY(shown.isNull());
        }
        QCOMPARE(box.firstButton()->text(), first);
        // The first button keeps the object name msgBoxYesBtn even when it reads "Ok", so
        // findChild by that name works for every type.
        QCOMPARE(box.firstButton()->objectName(), QStringLiteral("msgBoxYesBtn"));
        QCOMPARE(box.firstButton()->focusPolicy(), Qt::NoFocus);
        if (second) {
            QCOMPARE(box.secondButton()->text(), QStringLiteral("No"));
            QCOMPARE(box.secondButton()->objectName(), QStringLiteral("msgBoxNoBtn"));
        } else {
            // For single-button types the second button still exists but has zero size.
            QCOMPARE(box.secondButton()->size(), QSize(0, 0));
        }
        QCOMPARE(box.headingLabel()->objectName(), QStringLiteral("msgBoxInfoLabel1"));
        QCOMPARE(box.textLabel()->objectName(), QStringLiteral("msgBoxInfoLabel2"));
        QVERIFY(box.textLabel()->wordWrap());
        QVERIFY(!box.headingLabel()->wordWrap());
        QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(timers.pendingCount(), 0);  // no wait flag: nothing looks for a device
    }

    void missingPicturesStillWork()
    {
        // Without its pictures the box must still build and paint: the picture is null and grab()
        // still gives an image.
        QFile::remove(m_env->appDir() + "/skin/warn.png");
        QFile::remove(m_env->appDir() + "/skin/dlg.png");
        MivoMessageBox box(2, QString(), "Warning", "Text");
        QVERIFY(box.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!box.grab().isNull());
    }

    void answers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("releaseOutside");
        QTest::addColumn<int>("result");
        // The answer follows the button pressed even when it is released outside it: Yes and Ok
        // accept, No rejects.
        QTest::newRow("Yes") << 1 << "msgBoxYesBtn" << false << int(QDialog::Accepted);
        QTest::newRow("No") << 1 << "msgBoxNoBtn" << false << int(QDialog::Rejected);
        QTest::newRow("Yes released outside") << 1 << "msgBoxYesBtn" << true
                                              << int(QDialog::Accepted);
        QTest::newRow("No released outside") << 1 << "msgBoxNoBtn" << true
                                             << int(QDialog::Rejected);
        QTest::newRow("Ok") << 2 << "msgBoxYesBtn" << false << int(QDialog::Accepted);
    }
    void answers()
    {
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(bool, releaseOutside);
        QFETCH(int, result);
        MivoMessageBox box(type, QString(), "Warning", "Delete it?");
        auto* target = box.findChild<QToolButton*>(button);
        QVERIFY(target);
        whenShown(&box, [&] {
            // This runs inside exec(), so exec() returns the result that the press and release
            // give.
            pressAndRelease(target, releaseOutside ? QPoint(-40, -40) : target->rect().center());
        });
        QCOMPARE(box.exec(), result);
    }

    void escapeRejects()
    {
        MivoMessageBox box(4, QString(), "Warning", "Dongle Disconnect!");
        // Escape rejects even a type 4 box, which has no No button.
        whenShown(&box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
    }

    void arrivalCheckClosesTheBox()
    {
        ManualTimers timers;
        QWidget owner;
        bool arrived = false;
        // With a check given, construction already schedules a look 100 ms ahead.
        MivoMessageBox box(4, QString(), "Warning", "Dongle Disconnect!", &owner, [&arrived] { return arrived; });
        QCOMPARE(timers.msUntilNext(), 100);
        whenShown(&box, [&] {
            // Nothing has arrived: the check leaves the box open and looks again 100 ms later.
            timers.advance(100);
            QVERIFY(box.isVisible());
            QCOMPARE(timers.msUntilNext(), 100);
            arrived = true;
            // At 199 ms the box stays open. The step to 200 ms runs the check, which is now true
            // and accepts, ending exec().
            timers.advance(99);
            QVERIFY(box.isVisible());
            timers.advance(1);
        });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        // Once accepted, no further look is scheduled.
        QCOMPARE(timers.pendingCount(), 0);  // no more looking once accepted
    }

    // Without a check the box never closes by itself, whoever its parent is; with one, the
    // parent plays no part.
    void withoutAnArrivalCheckTheBoxStaysOpen()
    {
        ManualTimers timers;
        QWidget owner;
        MivoMessageBox box(4, QString(), "Warning", "Dongle Disconnect!", &owner);
        QCOMPARE(timers.pendingCount(), 0);
        whenShown(&box, [&] {
            // GetPlugInSignal is invoked by name. Without a check it leaves the box open, so the
            // test rejects it to end exec().
            QVERIFY(QMetaObject::invokeMethod(&box, "GetPlugInSignal"));
            QVERIFY(box.isVisible());
            box.reject();
        });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        // With a check that returns true and no parent, the same call accepts the box, even
        // without exec().
        MivoMessageBox orphan(4, QString(), "Warning", "Dongle Disconnect!", nullptr, [] { return true; });
        QVERIFY(QMetaObject::invokeMethod(&orphan, "GetPlugInSignal"));
        QCOMPARE(orphan.result(), int(QDialog::Accepted));
    }

    void themeColourInFrameAndButtons()
    {
        // The colour id is read from the shipped settings when the box is built, so it must be set
        // first. Id 3 gives the accent (219, 200, 182) used in the button style sheets and the
        // frame.
        setShippedKey("Config/GColorID", 3);
        MivoMessageBox box(1, QString(), "Warning", "Text");
        QCOMPARE(box.accentColor(), QColor(219, 200, 182));
        QCOMPARE(box.firstButton()->styleSheet(),
                 QStringLiteral("QToolButton{background: rgb(0, 0, 0); color: rgb(255, 255, 255);"
                                "                       border-radius: 3px;  border: 1px rgb(219, "
                                "200, 182);                       border-style: outset;}"));
        QCOMPARE(box.secondButton()->styleSheet(), box.firstButton()->styleSheet());
        const QImage image = box.grab().toImage();
        // Column 1 and the last row lie on the frame, which is drawn in the accent colour.
        QCOMPARE(image.pixelColor(1, 150), QColor(219, 200, 182));
        QCOMPARE(image.pixelColor(200, image.height() - 1), QColor(219, 200, 182));
        // Inside the frame the background picture shows.
        QCOMPARE(image.pixelColor(5, 150), QColor(20, 22, 26));
    }

    void longTextWrapsInsideTheLabel()
    {
        const QString text = QString("Send data failed, please try again. ").repeated(6);
        MivoMessageBox box(2, QString(), "Warning", text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect label = box.textLabel()->geometry();
        // Wrapped text must keep the label inside the box rather than grow it past its fixed size.
        QVERIFY(box.rect().contains(label));
        QVERIFY(box.textLabel()->wordWrap());
    }

    // A box that names files keeps its size and every line of its text inside the text area of
    // its picture (below the heading band, left of the corner mark, above the buttons), measured
    // by the lines it lays out and by the pixels it draws. In Russian, with a home folder of 60
    // characters: one path, six, and 200, which do not all fit, so that the last line counts those
    // not shown.
    void pathLinesStayInTheTextArea_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("allShown");
        for (double scale : {1.0, 1.5})
            for (int count : {1, 6, 200})
                QTest::addRow("%.1f, %d paths", scale, count) << scale << count << (count < 200);
    }
    void pathLinesStayInTheTextArea()
    {
        QFETCH(double, scale);
        QFETCH(int, count);
        QFETCH(bool, allShown);
        setUiScale(scale);
        LanguageInForce russian(QStringLiteral("ru"));
        LongFolder home;
        const QStringList paths = profileFilesUnder(home.path(), count);
        // The message takes the plural form for count, as in the real use.
        const QString message =
            QCoreApplication::translate("QObject", "%n file(s) could not be written:", nullptr, count);
        MivoMessageBox box(MessageBoxWarning, QString(), "Warning", message, paths);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.size(), QSize(scaled(478, scale), scaled(309, scale)));

        // area is the content rect that the skin border of dlg.png leaves inside the box.
        const QRectF area = skinContent(*skinBorder(QStringLiteral("dlg.png")), QRectF(box.rect()));
        const QRect button = box.firstButton()->geometry();
        QVERIFY(button.top() >= area.bottom());
        QVERIFY(area.top() >= box.headingLabel()->geometry().bottom());
        const auto* label = qobject_cast<const MivoPathLabel*>(box.textLabel());
        QVERIFY(label);
        // Line rects are in label coordinates. Adding this offset puts them in box coordinates,
        // like area.
        const QPointF at = label->mapTo(&box, QPoint(0, 0));
        QString shownMessage;
        int shownPaths = 0;
        // It stays -1 until the count line is reached.
        int notShown = -1;  // the count the last line gives
        qreal above = area.top();
        // drawn starts with the heading and the button. Each laid-out line is added grown by one
        // pixel on every side, so antialiased edges still fall inside.
        QVector<QRectF> drawn{QRectF(box.headingLabel()->geometry()), QRectF(button)};
        for (const MivoPathLabel::Line& line : label->lines()) {
            const QRectF r = line.rect.translated(at);
            const QString where = QStringLiteral("\"%1\" at %2,%3 to %4,%5 in %6,%7 to %8,%9")
                                      .arg(line.text)
                                      .arg(r.left())
                                      .arg(r.top())
                                      .arg(r.right())
                                      .arg(r.bottom())
                                      .arg(area.left())
                                      .arg(area.top())
                                      .arg(area.right())
                                      .arg(area.bottom());
            // Each line must lie inside the area, be non-empty, and start at or below the previous
            // line's bottom, so lines never overlap or go back up.
            QVERIFY2(area.contains(r) && r.height() > 0 && r.top() >= above, qPrintable(where));
            QVERIFY2(notShown < 0, qPrintable(where));  // the count comes last
            above = r.bottom();
            drawn << r.adjusted(-1, -1, 1, 1);
            // Message lines must all come before the first path. Joined together they must equal
            // the message.
            if (line.kind == MivoPathLabel::Line::Message) {
                QCOMPARE(shownPaths, 0);
                shownMessage += line.text;
            } else if (line.kind == MivoPathLabel::Line::Path) {
                // Each path on one line, in their order, shortened in the middle: the start of the
                // folder and the file name stay.
                const QString& path = paths.at(shownPaths++);
                // 0x2026 is the ellipsis. The text before it must begin the real path and the text
                // after it must end it.
                const int cut = line.text.indexOf(QChar(0x2026));
                QVERIFY2(cut > 0, qPrintable(where));
                QVERIFY2(path.startsWith(line.text.left(cut)) && path.endsWith(line.text.mid(cut + 1)), qPrintable(where));
                QVERIFY2(line.text.endsWith(QFileInfo(path).fileName()), qPrintable(where));
            } else {
                // Any other kind is the count line, giving the paths left out. For example, 12 of
                // 200 shown gives 188.
                notShown = count - shownPaths;
                QCOMPARE(line.text, QCoreApplication::translate("MivoPathLabel", "... and %n more", nullptr, notShown));
            }
        }
        QCOMPARE(shownMessage, message);
        QCOMPARE(shownPaths == count, allShown);
        QCOMPARE(notShown < 0, allShown);
        QVERIFY(shownPaths >= 1);

        // What was drawn: no text outside the text area, the heading and the button, and inside
        // the text area only on the lines laid out.
        const QImage image = box.grab().toImage();
        // First, no light pixel may lie outside the area, the heading and the button. Second, none
        // may lie outside the laid-out lines.
        QStringList faults = lightPixelsOutside(image, {area, drawn[0], drawn[1]}, 3);
        faults << lightPixelsOutside(image, drawn, 3);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Some light pixels outside the heading and button prove that the lines were drawn at all.
        QVERIFY(lightPixelsOutside(image, {drawn[0], drawn[1]}, 3).size() > 0);  // the lines were drawn
    }

    // A name holding a line break or a control character still takes one line.
    void aPathTakesOneLine()
    {
        // A newline, a line separator, a tab and a control byte must each become one replacement
        // character.
        const QStringList paths{QStringLiteral("/tmp/two\nlines.prof"), QStringLiteral("/tmp/a\u2028b\tc\x01.prof")};
        MivoMessageBox box(MessageBoxWarning, QString(), "Warning", "Not written:", paths);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const auto* label = qobject_cast<const MivoPathLabel*>(box.textLabel());
        QVERIFY(label);
        const QVector<MivoPathLabel::Line> lines = label->lines();
        // Three lines: the message, then one line per path.
        QCOMPARE(lines.size(), 3);
        const QChar bad = QChar::ReplacementCharacter;
        QCOMPARE(lines[1].text, QStringLiteral("/tmp/two%1lines.prof").arg(bad));
        QCOMPARE(lines[2].text, QStringLiteral("/tmp/a%1b%1c%1.prof").arg(bad));
    }

    // The notice of files shows the message and the paths apart, and logs every full path to the
    // category given, at the level given.
    void pathNoticeLogsEveryPath_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("warning") << int(QtWarningMsg);
        QTest::newRow("info") << int(QtInfoMsg);
    }
    void pathNoticeLogsEveryPath()
    {
        QFETCH(int, level);
        LongFolder home;
        const QStringList paths = profileFilesUnder(home.path(), 200);
        // The queued answer makes showPathNotice return Accepted without showing the box. The
        // box's content is still recorded for takeShownForTest.
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        CapturedLog log;
        QCOMPARE(showPathNotice(nullptr, "Not written:", paths, lcWidgets, QtMsgType(level)), int(QDialog::Accepted));
        const QVector<CapturedLog::Line> lines = log.lines();
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Not written:"));
        QCOMPARE(shown[0].paths, paths);
        // One log line carries the message, then one line per path, each with the full path in
        // double quotes: 201 lines for 200 paths.
        QCOMPARE(lines.size(), paths.size() + 1);
        QVERIFY(lines[0].text.contains(QStringLiteral("Not written:")));
        for (int i = 0; i < lines.size(); ++i) {
            // lcWidgets logs under this category name.
            QCOMPARE(lines[i].category, QStringLiteral("mousecfg.widgets"));
            QCOMPARE(int(lines[i].type), level);
            if (i > 0)
                QVERIFY2(lines[i].text.contains(QLatin1Char('"') + paths[i - 1] + QLatin1Char('"')), qPrintable(lines[i].text));
        }
    }

    void testSeamAnswersWithoutShowing()
    {
        // Answers are used in queue order: the first exec() gets Rejected and the second gets
        // Accepted.
        MivoMessageBox::queueTestAnswer(QDialog::Rejected);
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        QCOMPARE(MivoMessageBox::pendingTestAnswers(), 2);
        {
            MivoMessageBox box(1, QString(), "Warning", "Delete it?");
            QCOMPARE(box.exec(), int(QDialog::Rejected));
            // The box was never shown.
            QVERIFY(!box.isVisible());
        }
        {
            MivoMessageBox box(4, QString(), "Warning", "Dongle Disconnect!", nullptr, [] { return false; });
            // The queued answer wins even though this check never returns true.
            QCOMPARE(box.exec(), int(QDialog::Accepted));
        }
        QCOMPARE(MivoMessageBox::pendingTestAnswers(), 0);
        const auto shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).type, 1);
        QCOMPARE(shown.at(0).text, QStringLiteral("Delete it?"));
        QCOMPARE(shown.at(1).type, 4);
        QVERIFY(shown.at(1).waitPlugIn);
        // takeShownForTest empties the record, so a second call returns nothing.
        QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
