// The main window's Tab chain against the emulated mouse: from the first focus of the window, on
// each tab, in a language that hides GUN SET and in one that shows it, at two scales, Tab stops
// only on widgets a person can see on the screen, GUN SET excepted where it is shown (the
// keyboard is its only way in); the wheel's entries on the button page are among the stops.

#include "app/languages.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/presence.h"
#include "app/views.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "storage/settings.h"
#include "support/languagefiles.h"
#include "support/tabchain.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

QString describe(const QWidget* w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    if (const auto* b = qobject_cast<const MivoPushButton*>(w))
        text += QStringLiteral(" \"%1\"").arg(b->text());
    return text;
}

}  // namespace

class TestTabChain : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyShownWidgetsTakeTab_data();
    void onlyShownWidgetsTakeTab();

private:
    std::unique_ptr<WindowFixture> m_fix;
};

void TestTabChain::init()
{
    m_fix = std::make_unique<WindowFixture>();
    QVERIFY(m_fix->seeded());
    m_fix->mouse().addReceiver();
    warningPending = false;
    QVERIFY(copyLanguageFiles(m_fix->env().appDir(), {"en", "de"}));
}

void TestTabChain::cleanup()
{
    m_fix.reset();
    MivoMessageBox::clearTestAnswers();
    MivoMessageBox::takeShownForTest();
}

void TestTabChain::onlyShownWidgetsTakeTab_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("gunSetShown");
    QTest::addColumn<int>("scaleIndex");
    QTest::newRow("English, 1.0") << 0 << false << 0;
    QTest::newRow("English, 1.5") << 0 << false << 2;
    QTest::newRow("German, 1.0") << 2 << true << 0;
    QTest::newRow("German, 1.5") << 2 << true << 2;
}

void TestTabChain::onlyShownWidgetsTakeTab()
{
    QFETCH(int, language);
    QFETCH(bool, gunSetShown);
    QFETCH(int, scaleIndex);

    MousecfgWidget w;
    MivoBtnWindow* buttons = w.buttonPage();
    MacroDialog* macros = w.macroDialog();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // The language as a person chooses it from the language menu.
    QAction* choice = w.ui().languageMenu->actions().value(language);
    QVERIFY(choice);
    choice->trigger();
    QCOMPARE(currentLanguageIndex, language);
    auto* gunSet = macros->findChild<MivoPushButton*>(QStringLiteral("macroGunSet"));
    QVERIFY(gunSet);
    QCOMPARE(gunSet->isVisibleTo(macros), gunSetShown);

    // The window as a screen of that scale shows it: its size, then its layout.
    const double s = scaleForIndex(scaleIndex);
    w.resize(scaled(kBaseWindowWidth, s), scaled(kBaseWindowHeight, s));
    w.applyScaleIndex(scaleIndex);
    QCOMPARE(uiScale(), s);

    for (int tab = 0; tab < TabCount; ++tab) {
        w.switchTab(tab);
        const QList<QWidget*> stops = walkTabChain(&w);
        QVERIFY2(stops.size() > 4, qPrintable(QStringLiteral("tab %1: %2 stops").arg(tab).arg(stops.size())));
        QStringList unseen;
        for (QWidget* stop : stops) {
            if (stop == gunSet && gunSet->isVisible())
                continue;
            if (!stop->isVisible() || shownRect(stop).isEmpty())
                unseen << describe(stop);
        }
        QVERIFY2(unseen.isEmpty(),
                 qPrintable(QStringLiteral("tab %1 stops on: %2").arg(tab).arg(unseen.join(QStringLiteral(", ")))));
        // GUN SET is the macro page's keyboard-only control where it is shown; the wheel's
        // entries are in the button page's column.
        QCOMPARE(stops.contains(gunSet), tab == TabMacro && gunSetShown);
        QCOMPARE(stops.contains(buttons->entryButton(40)), tab == TabCustomize);
        QCOMPARE(stops.contains(buttons->entryButton(41)), tab == TabCustomize);
        if (tab == TabMacro)
            QVERIFY(stops.contains(macros->findChild<QLineEdit*>(QStringLiteral("macroNameEdit"))));
    }
}

QTEST_MAIN(TestTabChain)
#include "tst_tabchain.moc"
