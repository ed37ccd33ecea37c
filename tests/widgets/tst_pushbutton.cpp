#include "widgets/mivopushbutton.h"

#include "kittest.h"
#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

void enter(QWidget* w)
{
    QEvent e(QEvent::Enter);
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Once the menu shows (inside the press that opens it), the pointer goes to `pointer` and the
// menu's first entry is chosen, which closes the menu.
void chooseWhenShown(QMenu* menu, QPoint pointer)
{
    QTimer::singleShot(0, menu, [menu, pointer] {
        if (!menu->isVisible()) {
            chooseWhenShown(menu, pointer);
            return;
        }
        QCursor::setPos(pointer);
        menu->close();
        menu->actions().first()->trigger();
    });
}

}  // namespace

class TestPushButton : public QObject {
    Q_OBJECT

    TestEnv* m_env = nullptr;
    QVector<QString> m_three;

    QVector<QString> pictures(int count) const { return m_three.mid(0, count); }

private slots:
    void init()
    {
        m_env = new TestEnv;
        setUiScale(1.0);
        currentLanguageIndex = 0;
        m_three = {writeSkinPicture(m_env->appDir(), "n.png", {40, 20}, QColor(10, 10, 10)),
                   writeSkinPicture(m_env->appDir(), "h.png", {40, 20}, QColor(0, 200, 0)),
                   writeSkinPicture(m_env->appDir(), "p.png", {40, 20}, QColor(0, 0, 200))};
    }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    // Each event letter: E enter, P left press, R left release, L leave, r right press and
    // release. The expected text holds the state after each event.
    void stateMachine_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("pictureCount");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("states");
        QTest::newRow("checkable, three pictures") << true << 3 << "EPRLEPRL" << "12111010";
        QTest::newRow("plain, three pictures: every second press shows normal")
            << false << 3 << "EPRLEPRL" << "12101010";
        QTest::newRow("two pictures: a press never changes the state")
            << false << 2 << "EPRL" << "1110";
        QTest::newRow("one picture: only the leave shows the checked look") << true << 1 << "EPRL" << "0001";
        QTest::newRow("checked one-picture button loses the look while hovered")
            << true << 1 << "EPRLEL" << "000101";
        QTest::newRow("right button changes nothing") << true << 3 << "ErL" << "110";
    }
    void stateMachine()
    {
        QFETCH(bool, checkable);
        QFETCH(int, pictureCount);
        QFETCH(QString, events);
        QFETCH(QString, states);
        MivoPushButton b(pictures(pictureCount));
        b.resize(40, 20);
        b.setCheckable(checkable);
        QString seen;
        for (QChar e : events) {
            switch (e.toLatin1()) {
            case 'E': enter(&b); break;
            case 'L': leave(&b); break;
            case 'P': QTest::mousePress(&b, Qt::LeftButton); break;
            case 'R': QTest::mouseRelease(&b, Qt::LeftButton); break;
            case 'r':
                QTest::mousePress(&b, Qt::RightButton);
                QTest::mouseRelease(&b, Qt::RightButton);
                break;
            }
            seen += QString::number(b.curIndex());
        }
        QCOMPARE(seen, states);
    }

    // A left press (or Space) opens the button's menu and a choice closes it with the pointer
    // off the button, which gets no leave for that, or still on it. Away, the button is at once
    // given the leave it missed: the look a leave gives, with the checked flag the press left, and
    // the leave's report unless a left press came; on it, it keeps another look until the pointer
    // leaves. The next visit's enter and leave are both reported. Reports: e enter, l leave.
    void lookOnceItsMenuHasClosed_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("pointerStays");
        QTest::addColumn<int>("leftLook");
        QTest::addColumn<QString>("reports");
        QTest::newRow("checkable, checked by the press, pointer away: selected")
            << true << false << false << false << 1 << "el";
        QTest::newRow("checkable, unchecked by the press, pointer away: normal")
            << true << true << false << false << 0 << "el";
        QTest::newRow("plain, pointer away: normal") << false << false << false << false << 0 << "el";
        QTest::newRow("plain, pointer on it: normal once it leaves") << false << false << false << true << 0 << "el";
        QTest::newRow("opened by Space, pointer away: normal, the leave reported")
            << false << false << true << false << 0 << "lel";
    }
    void lookOnceItsMenuHasClosed()
    {
        QFETCH(bool, checkable);
        QFETCH(bool, checkedBefore);
        QFETCH(bool, byKey);
        QFETCH(bool, pointerStays);
        QFETCH(int, leftLook);
        QFETCH(QString, reports);
        MivoPushButton b(pictures(3));
        b.setGeometry(100, 100, 40, 20);
        b.setCheckable(checkable);
        b.setChecked(checkedBefore);
        QMenu menu;
        menu.addAction(QStringLiteral("A"));
        b.setMenu(&menu);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QSignalSpy chosen(menu.actions().first(), &QAction::triggered);
        const bool checkedAfter = byKey ? checkedBefore : !checkedBefore;

        enter(&b);
        // The reports from the press on; with the pointer on the button, from the menu's close
        // on (the window then reports the pointer's return onto the button).
        auto over = std::make_unique<QSignalSpy>(&b, &MivoPushButton::OverSignal);
        chooseWhenShown(&menu, b.mapToGlobal(pointerStays ? QPoint(20, 10) : QPoint(20, 200)));
        if (byKey)
            QTest::keyClick(&b, Qt::Key_Space);
        else
            QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QCOMPARE(chosen.count(), 1);
        QVERIFY(!menu.isVisible());
        QCOMPARE(b.isButtonChecked(), checkedAfter);
        if (pointerStays)
            QVERIFY(b.curIndex() != leftLook);
        else
            QCOMPARE(b.curIndex(), leftLook);

        if (pointerStays) {
            over = std::make_unique<QSignalSpy>(&b, &MivoPushButton::OverSignal);
            leave(&b);
        }
        QCOMPARE(b.curIndex(), leftLook);
        enter(&b);
        leave(&b);
        QString seen;
        for (const auto& args : *over)
            seen += args.at(1).toBool() ? QLatin1Char('e') : QLatin1Char('l');
        QCOMPARE(seen, reports);
        QCOMPARE(b.isButtonChecked(), checkedAfter);
    }

    void checkedFlagTogglesOnEveryLeftPress()
    {
        MivoPushButton b(pictures(3));
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(b.isButtonChecked());
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(!b.isButtonChecked());
    }

    void setCheckedOnPlainButton()
    {
        MivoPushButton b(pictures(3));
        b.setChecked(true);
        QCOMPARE(b.curIndex(), 1);
        leave(&b);
        QCOMPARE(b.curIndex(), 0);
    }

    void setButtonEnabled_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("disabledState");
        QTest::newRow("plain") << false << false << 3;
        QTest::newRow("checked but not checkable") << false << true << 3;
        QTest::newRow("checkable and checked keeps the selected look") << true << true << 1;
    }
    void setButtonEnabled()
    {
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(int, disabledState);
        MivoPushButton b(pictures(3));
        b.setCheckable(checkable);
        b.setChecked(checked);
        b.setButtonEnabled(false);
        QCOMPARE(b.curIndex(), disabledState);
        QCOMPARE(b.textColor(b.curIndex()),
                 disabledState == 1 ? QColor(225, 225, 225) : QColor(100, 100, 100));
        QVERIFY(!b.isEnabled());
        b.setButtonEnabled(true);
        QCOMPARE(b.curIndex(), checkable && checked ? 1 : 0);
        QVERIFY(b.isEnabled());
    }

    void disabledButtonReportsHoverOnly()
    {
        MivoPushButton b(pictures(3));
        b.setButtonEnabled(false);
        QSignalSpy over(&b, &MivoPushButton::OverSignal);
        QSignalSpy pressed(&b, &MivoPushButton::EnterSignal);
        QSignalSpy clicked(&b, &QPushButton::clicked);
        enter(&b);
        QCOMPARE(b.curIndex(), 3);
        // Input reaches the handlers even where Qt would hold it back from a disabled widget.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        b.QWidget::setEnabled(true);  // let the events through to the overrides
        QCoreApplication::sendEvent(&b, &press);
        QCoreApplication::sendEvent(&b, &release);
        leave(&b);
        QCOMPARE(over.count(), 2);
        QCOMPARE(over.at(0).at(1).toBool(), true);
        QCOMPARE(over.at(1).at(1).toBool(), false);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!b.isButtonChecked());
        QCOMPARE(b.curIndex(), 3);
    }

    void leaveAfterPressIsNotReported()
    {
        MivoPushButton b(pictures(3));
        QSignalSpy over(&b, &MivoPushButton::OverSignal);
        enter(&b);
        QTest::mousePress(&b, Qt::LeftButton);
        QTest::mouseRelease(&b, Qt::LeftButton);
        leave(&b);
        enter(&b);
        leave(&b);
        QList<bool> kinds;
        for (const auto& args : over)
            kinds << args.at(1).toBool();
        QCOMPARE(kinds, (QList<bool>{true, true, false}));
    }

    void enterSignalComesBeforePressedAndClicked()
    {
        MivoPushButton b(pictures(3));
        QStringList order;
        connect(&b, &MivoPushButton::EnterSignal, this, [&](MivoPushButton* from) {
            QCOMPARE(from, &b);
            order << "enter";
        });
        connect(&b, &QPushButton::pressed, this, [&] { order << "pressed"; });
        connect(&b, &QPushButton::clicked, this, [&] { order << "clicked"; });
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(order, (QStringList{"enter", "pressed", "clicked"}));
    }

    void setImagesFadesTheFirstPicture()
    {
        MivoPushButton b(pictures(3));
        const QImage faded = b.picture(0).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(qAbs(qAlpha(faded.pixel(3, 3)) - 200) <= 1);
        QCOMPARE(b.picture(1).toImage().convertToFormat(QImage::Format_ARGB32).pixel(3, 3),
                 QColor(0, 200, 0).rgba());

        b.setImages({});
        QCOMPARE(b.pictureCount(), 3);
        QCOMPARE(b.sizeHint(), QSize(40, 20));

        b.setImages({m_env->appDir() + "/skin/missing.png", m_three.at(1)});
        QCOMPARE(b.pictureCount(), 2);
        QVERIFY(b.picture(0).isNull());
        QVERIFY(b.picture(5).isNull());
    }

    // The hover and pressed pictures are read when first drawn: each state still draws its own
    // picture, and a new set of pictures is drawn from the new files.
    void eachStateDrawsItsOwnPicture()
    {
        MivoPushButton b(pictures(3));
        b.resize(40, 20);
        const QPoint probe(3, 3);
        enter(&b);
        QCOMPARE(b.grab().toImage().pixelColor(probe), QColor(0, 200, 0));
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(b.grab().toImage().pixelColor(probe), QColor(0, 0, 200));
        QTest::mouseRelease(&b, Qt::LeftButton);

        const QString red = writeSkinPicture(m_env->appDir(), "r.png", {40, 20}, QColor(200, 0, 0));
        b.setImages({m_three.at(0), red});
        enter(&b);
        QCOMPARE(b.grab().toImage().pixelColor(probe), QColor(200, 0, 0));
    }

    // The normal picture too is read when the button first needs it (painted or measured), so a
    // button built on a page not shown yet reads nothing.
    void normalPictureIsReadWhenFirstNeeded()
    {
        const QString later = m_env->appDir() + QStringLiteral("/skin/later.png");
        MivoPushButton b({later});
        writeSkinPicture(m_env->appDir(), "later.png", {30, 10}, QColor(0, 0, 200));
        QCOMPARE(b.sizeHint(), QSize(30, 10));
        const QRgb normal = b.picture(0).toImage().convertToFormat(QImage::Format_ARGB32).pixel(3, 3);
        QCOMPARE(qAlpha(normal), 200);  // kept faded
        QCOMPARE(qBlue(normal), 200);
    }

    void sizeHintPrefersTheSinglePicture()
    {
        const QString single = writeSkinPicture(m_env->appDir(), "s.png", {64, 12}, Qt::red);
        MivoPushButton b(pictures(3), nullptr, single);
        QCOMPARE(b.sizeHint(), QSize(64, 12));
        MivoPushButton empty({});
        QVERIFY(empty.sizeHint().isValid());
    }

    void curIndexOutsideTheTableIsIgnored()
    {
        MivoPushButton b(pictures(3));
        QVERIFY(b.setProperty("curIndex", 2));
        QCOMPARE(b.property("curIndex").toInt(), 2);
        b.setCurIndex(7);
        b.setCurIndex(-1);
        QCOMPARE(b.curIndex(), 2);
        QCOMPARE(b.textColor(9), QColor(200, 200, 200));
    }

    void missingPictureForStateDrawsNothing()
    {
        // A checkable one-picture button that is checked asks for picture 1.
        MivoPushButton b(pictures(1));
        b.resize(40, 20);
        b.setCheckable(true);
        b.setChecked(true);
        QCOMPARE(b.curIndex(), 1);
        QVERIFY(!b.grab().isNull());
    }

    void indexMark_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("five") << 5 << QStringLiteral("  5");
        QTest::newRow("up") << 0xFD << QStringLiteral("  \u2191");
        QTest::newRow("down") << 0xFE << QStringLiteral("  \u2193");
        QTest::newRow("255") << 0xFF << QStringLiteral("  255");
    }
    void indexMark()
    {
        QFETCH(int, mark);
        QFETCH(QString, text);
        QCOMPARE(MivoPushButton::indexMarkText((unsigned char)mark), text);
    }

    void setTextSetsTheToolTip()
    {
        MivoPushButton b(pictures(3));
        b.setText("APPLY");
        QCOMPARE(b.text(), QStringLiteral("APPLY"));
        QCOMPARE(b.toolTip(), QStringLiteral("APPLY"));
        QVERIFY(b.QPushButton::text().isEmpty());
    }

    void themeColourIsReadAtEveryPaint()
    {
        const QString black = writeSkinPicture(m_env->appDir(), "k.png", {220, 160}, Qt::black);
        MivoPushButton b({black, black, black});
        b.resize(220, 160);
        b.setThemed(true);
        b.setChecked(true);  // state 1: the overlay
        QCOMPARE(b.curIndex(), 1);
        const QPoint probe(210, 150);  // beyond the 0.4 stop: the full theme colour at alpha 150

        setShippedKey("Config/GColorID", 0);  // red
        QColor c = b.grab().toImage().pixelColor(probe);
        QVERIFY2(c.red() > 100 && c.blue() < 30, qPrintable(c.name()));

        setShippedKey("Config/GColorID", 2);  // blue
        c = b.grab().toImage().pixelColor(probe);
        QVERIFY2(c.blue() > 100 && c.red() < 30, qPrintable(c.name()));

        setShippedKey("Config/GColorID", 42);  // out of range falls back to the first row
        c = b.grab().toImage().pixelColor(probe);
        QVERIFY2(c.red() > 100 && c.blue() < 30, qPrintable(c.name()));

        // State 0 has no overlay.
        b.setChecked(false);
        c = b.grab().toImage().pixelColor(probe);
        QVERIFY2(c.red() < 60 && c.blue() < 60, qPrintable(c.name()));
    }

    void partialRepaintKeepsTheLayout()
    {
        // A gradient picture shows whether a strip is drawn from the same place as a full paint.
        QImage gradient(100, 30, QImage::Format_ARGB32);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 30; ++y)
                gradient.setPixel(x, y, qRgb(x * 2, 255 - x * 2, y * 8));
        const QString path = m_env->appDir() + "/skin/g.png";
        QDir().mkpath(m_env->appDir() + "/skin");
        gradient.save(path);
        MivoPushButton b({path, path, path});
        b.resize(200, 60);
        b.setText("CAPTION");
        enter(&b);  // state 1: drawn as loaded

        QImage full(b.size(), QImage::Format_ARGB32);
        full.fill(Qt::transparent);
        b.render(&full, QPoint(), QRegion(b.rect()), QWidget::DrawChildren);
        const QRect strip(150, 0, 30, 60);
        QImage part(b.size(), QImage::Format_ARGB32);
        part.fill(Qt::transparent);
        b.render(&part, strip.topLeft(), QRegion(strip), QWidget::DrawChildren);
        QCOMPARE(part.copy(strip), full.copy(strip));
    }

    void fontFollowsSettingsAndScale()
    {
        MivoPushButton b(pictures(3));
        b.resize(120, 30);
        b.setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        const QImage small = b.grab().toImage();
        setUiScale(2.0);
        const QImage big = b.grab().toImage();
        QVERIFY(small != big);
        // A missing size key keeps Qt's default size and still paints.
        removeShippedKey("FONT_LIST/FONT_SIZE_0");
        QVERIFY(!b.grab().isNull());
    }
};

QTEST_MAIN(TestPushButton)
#include "tst_pushbutton.moc"
