// The lighting page: the effect list and the controls each effect shows, which record fields the
// page reads and writes (loading writes nothing but values brought into range), the colour
// dialog's result, the product quirk, the sleep row, and menus rebuilt without leaks.

#include "lightingfixture.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "support/languagefiles.h"
#include "support/testenv.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/uiscale.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// isHidden rather than isVisible, since the page is never shown and isVisible would be false for
// every widget; this reads what the page itself set.
bool shown(QWidget* w)
{
    return !w->isHidden();
}

// Expected rects at scale 1.0, given as plain coordinates.
QRect base(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

}  // namespace

class TestLighting : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new TestEnv for each test, dropped again in cleanup().
        m_env.reset(new TestEnv);
        setUiScale(1.0);
        // liveConfig is shared state that the page reads and writes; resetting and refilling it
        // gives each test the same records.
        liveConfig = ConfigBlock{};
        fillLighting(liveConfig);
        // The default product is not the one whose lighting lives on profile 0, see
        // productWithLightingOnProfile0.
        writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    }
    void cleanup()
    {
        // Cleared again so that no record outlives the test's environment.
        liveConfig = ConfigBlock{};
        m_env.reset();
    }

    void effectControls_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("brightness");
        QTest::addColumn<bool>("speed");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("upper");
        // Per effect: brightness shown, speed shown, colour shown, and speed laid out on the upper
        // row; row e is effect e.
        const bool table[kLedEffectCount][4] = {
            {false, false, false, false}, {true, false, true, false}, {false, true, true, true},
            {false, true, false, true},   {true, true, false, false}, {true, true, false, false},
            {true, true, false, false},   {true, true, false, false}, {true, true, false, false},
            {true, true, false, false},   {true, true, false, false}, {true, false, false, false},
            {true, true, false, false},   {true, true, false, false},
        };
        for (int e = 0; e < kLedEffectCount; ++e)
            QTest::addRow("%d %s", e, kEffectNames[e]) << e << table[e][0] << table[e][1] << table[e][2] << table[e][3];
    }
    // Loaded from a record (5 to 8 included, which the menu never offers) and, where the menu
    // offers it, chosen from the menu: the same name and controls.
    void effectControls()
    {
        QFETCH(int, effect);
        QFETCH(bool, brightness);
        QFETCH(bool, speed);
        QFETCH(bool, colour);
        QFETCH(bool, upper);
        MivoColorWindow page(nullptr, 1.0);
        // upper swaps the speed and brightness rows: speed takes y 97 and brightness y 156,
        // otherwise the other way round.
        const auto check = [&] {
            QCOMPARE(page.effectButton()->text(), QString::fromLatin1(kEffectNames[effect]));
            QCOMPARE(page.shownEffect(), effect);
            QCOMPARE(shown(page.brightnessTitle()), brightness);
            QCOMPARE(shown(page.brightnessSlider()), brightness);
            QCOMPARE(shown(page.speedTitle()), speed);
            QCOMPARE(shown(page.speedSlider()), speed);
            QCOMPARE(shown(page.colorTitle()), colour);
            QCOMPARE(shown(page.colorSwatch()), colour);
            QCOMPARE(page.speedSlider()->geometry(), upper ? base(30, 97, 228, 25) : base(30, 156, 228, 25));
            QCOMPARE(page.speedTitle()->geometry(), upper ? base(30, 78, 201, 18) : base(30, 137, 201, 18));
            QCOMPARE(page.brightnessSlider()->geometry(), upper ? base(30, 156, 228, 25) : base(30, 97, 228, 25));
        };
        // The effect is written to the record before loading, so the first check covers the load
        // path.
        liveConfig.profiles[0].LedMode = uint8_t(effect);
        page.setProfileData(&liveConfig.profiles[0]);
        check();
        // Effects 5 to 8 are not in the menu, so only loading is checked for them.
        if (effect >= 5 && effect <= 8) {
            QVERIFY(!page.effectMenu()->actions().contains(page.effectAction(effect)));
            return;
        }
        // Loads a different effect first, 2 when testing 1 and 1 otherwise, so triggering the
        // action is a real change of effect.
        liveConfig.profiles[0].LedMode = effect == 1 ? 2 : 1;
        page.setProfileData(&liveConfig.profiles[0]);
        page.effectAction(effect)->trigger();
        check();
        // Triggering writes the chosen code back into the record the page was given.
        QCOMPARE(int(liveConfig.profiles[0].LedMode), effect);
        // A relayout keeps the effect's controls.
        page.setScale(1.0);
        check();
    }

    void menuOrder()
    {
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[0]);
        QStringList texts;
        for (QAction* a : page.effectMenu()->actions())
            texts << a->text();
        QStringList expected;
        // The menu order is not numeric: 9 comes before 11 and 10, OFF (0) comes last, and 5 to 8
        // are left out, ten actions in all.
        for (int e : {1, 2, 3, 4, 9, 11, 10, 12, 13, 0})
            expected << QString::fromLatin1(kEffectNames[e]);
        QCOMPARE(texts, expected);
        // Width at scale 1.0; sleepRow checks it at other scales.
        QCOMPARE(page.effectMenu()->width(), 175);
        // The effect button opens this very menu.
        QCOMPARE(page.effectButton()->menu(), page.effectMenu());
    }

    // Loading any profile, with any effect, leaves every record as it was.
    void loadingWritesNothing()
    {
        MivoColorWindow page(nullptr, 1.0);
        const ConfigBlock before = liveConfig;
        // Every profile slot with every effect code, each load followed by a text update and a
        // relayout, neither of which may write.
        for (int p = 0; p < kSlotCount; ++p) {
            for (int e = 0; e < kLedEffectCount; ++e) {
                liveConfig.ProfileID = uint8_t(p);
                liveConfig.profiles[p].LedMode = uint8_t(e);
                page.setProfileData(&liveConfig.profiles[p]);
                page.updateTexts();
                page.setScale(1.0);
                // Undoes the two fields the loop itself set, so the comparison catches only what
                // the page wrote.
                liveConfig.ProfileID = before.ProfileID;
                liveConfig.profiles[p].LedMode = before.profiles[p].LedMode;
                QVERIFY2(liveConfig == before, qPrintable(QStringLiteral("profile %1 effect %2").arg(p).arg(e)));
            }
        }
    }

    void loadBringsShownValuesIntoRange_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("bright");
        QTest::addColumn<int>("breath");
        QTest::addColumn<int>("sleep");
        QTest::addColumn<int>("moveOff");
        QTest::addColumn<int>("shownBright");
        QTest::addColumn<int>("storedBright");
        QTest::addColumn<int>("shownSpeed");
        QTest::addColumn<int>("storedBreath");
        QTest::addColumn<int>("storedSleep");
        QTest::addColumn<int>("storedMoveOff");
        // Brightness shows 1 to 3, speed 1 to 5 and sleep 1 to 9, so each 0 here is raised to 1; a
        // move-off of 0 stays and any other value, here 7, becomes 255.
        QTest::newRow("RAINBOW: both low, sleep 0, move-off 7") << 4 << 0 << 0 << 0 << 7 << 1 << 1 << 1 << 1 << 1 << 255;
        // 0x103 is clamped to brightness's 3, speed 9 to 5 and sleep 12 to 9; move-off 0 leaves
        // the box checked.
        QTest::newRow("RAINBOW: both high, sleep 12") << 4 << 0x103 << 9 << 12 << 0 << 3 << 3 << 5 << 5 << 9 << 0;
        // Effect 11 hides speed: the slider shows 5 but breath 9 stays in the record, while the
        // shown brightness 7 is stored as 3.
        QTest::newRow("REACTIVE: hidden speed stays") << 11 << 7 << 9 << 5 << 255 << 3 << 3 << 5 << 9 << 5 << 255;
        // Effect 2 hides brightness: bright 0 stays 0 in the record though the slider shows 1.
        QTest::newRow("BREATHING: hidden brightness stays") << 2 << 0 << 6 << 5 << 1 << 1 << 0 << 5 << 5 << 5 << 255;
        // Effect 8 reads and writes entry 9, where bright 4 becomes 3 and breath 0 becomes 1.
        QTest::newRow("Raindrop: entry 9") << 8 << 4 << 0 << 1 << 255 << 3 << 3 << 1 << 1 << 1 << 255;
    }
    void loadBringsShownValuesIntoRange()
    {
        QFETCH(int, effect);
        QFETCH(int, bright);
        QFETCH(int, breath);
        QFETCH(int, sleep);
        QFETCH(int, moveOff);
        QFETCH(int, shownBright);
        QFETCH(int, storedBright);
        QFETCH(int, shownSpeed);
        QFETCH(int, storedBreath);
        QFETCH(int, storedSleep);
        QFETCH(int, storedMoveOff);
        // Another profile is current: the values live in profile 0 all the same.
        liveConfig.ProfileID = 3;
        ProfileRecord& p0 = liveConfig.profiles[0];
        // Effects 5 to 8 share entry 9 of profile 0; every other effect uses the entry of its own
        // number.
        const int entry = effect >= 5 && effect <= 8 ? 9 : effect;
        p0.leds[entry].bright = uint32_t(bright);
        p0.leds[entry].breath = uint32_t(breath);
        p0.LedSleepTime = uint8_t(sleep);
        p0.LedMoveOFF = uint8_t(moveOff);
        liveConfig.profiles[3].LedMode = uint8_t(effect);
        // expected is the block as set up, changed only in the corrected fields; anything else the
        // page writes fails the final comparison.
        ConfigBlock expected = liveConfig;
        expected.profiles[0].leds[entry].bright = uint32_t(storedBright);
        expected.profiles[0].leds[entry].breath = uint32_t(storedBreath);
        expected.profiles[0].LedSleepTime = uint8_t(storedSleep);
        expected.profiles[0].LedMoveOFF = uint8_t(storedMoveOff);

        MivoColorWindow page(nullptr, 1.0);
        // The effect is read from profile 3's record, while the sliders read profile 0.
        page.setProfileData(&liveConfig.profiles[3]);
        QCOMPARE(page.brightnessSlider()->value(), shownBright);
        QCOMPARE(page.speedSlider()->value(), shownSpeed);
        QCOMPARE(page.sleepSlider()->value(), storedSleep);
        QCOMPARE(page.minutesLabel()->m_Text, QStringLiteral("%1 MINUTE").arg(storedSleep));
        // The box is checked exactly when the stored move-off is 0.
        QCOMPARE(page.moveOffBox()->isChecked(), storedMoveOff == 0);
        QVERIFY(liveConfig == expected);
    }

    // With another profile current, every edit lands in the field that Apply sends.
    void editsLandInTheSentFields()
    {
        liveConfig.ProfileID = 2;
        liveConfig.profiles[2].LedMode = 4;  // RAINBOW
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[2]);
        ConfigBlock expected = liveConfig;

        // For a stored value in 1 to 3, adding one with wrap-around gives a different one (2
        // becomes 3, 3 becomes 1), so the slider reports a change; speed does the same over 1 to
        // 5.
        const int bright = int(liveConfig.profiles[0].leds[4].bright) % 3 + 1;
        const int speed = int(liveConfig.profiles[0].leds[4].breath) % 5 + 1;
        page.brightnessSlider()->setValue(bright);
        expected.profiles[0].leds[4].bright = uint32_t(bright);
        page.speedSlider()->setValue(speed);
        expected.profiles[0].leds[4].breath = uint32_t(speed);
        page.sleepSlider()->setValue(7);
        expected.profiles[0].LedSleepTime = 7;
        QCOMPARE(page.minutesLabel()->m_Text, QStringLiteral("7 MINUTE"));
        // A click toggles the box; checked stores 0 and unchecked 255, whichever state it starts
        // in.
        page.moveOffBox()->click();
        expected.profiles[0].LedMoveOFF = page.moveOffBox()->isChecked() ? 0 : 255;
        QVERIFY(liveConfig == expected);
        page.moveOffBox()->click();
        // The second click restores the first state, and the stored value follows it.
        QCOMPARE(int(liveConfig.profiles[0].LedMoveOFF), page.moveOffBox()->isChecked() ? 0 : 255);
        expected.profiles[0].LedMoveOFF = liveConfig.profiles[0].LedMoveOFF;

        // Choosing an effect writes the current profile's effect and shows profile 0's entry.
        page.effectAction(11)->trigger();
        // The chosen effect lands in profile 2's record, the one the page was given, and nothing
        // in profile 0 changes.
        expected.profiles[2].LedMode = 11;
        QVERIFY(liveConfig == expected);
        // After the switch, brightness is read from profile 0's entry 11.
        QCOMPARE(page.brightnessSlider()->value(), int(liveConfig.profiles[0].leds[11].bright));
        page.effectAction(1)->trigger();
        // Effect 1 shows a colour, taken from profile 0's entry 1.
        QCOMPARE(page.colorSwatch()->color(), liveConfig.profiles[0].leds[1].RGB);
    }

    void effectsFiveToEightUseEntryNine()
    {
        // Entries 6 and 9 get different values, so it is plain which one the page reads and
        // writes.
        ProfileRecord& p0 = liveConfig.profiles[0];
        p0.LedMode = 6;
        p0.leds[9].bright = 2;
        p0.leds[9].breath = 4;
        p0.leds[6].bright = 3;
        p0.leds[6].breath = 1;
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&p0);
        // Effect 6 still shows its own name on the button.
        QCOMPARE(page.effectButton()->text(), QStringLiteral("Horizontal WAVE"));
        QCOMPARE(page.brightnessSlider()->value(), 2);
        QCOMPARE(page.speedSlider()->value(), 4);
        page.brightnessSlider()->setValue(1);
        page.speedSlider()->setValue(5);
        QCOMPARE(int(p0.leds[9].bright), 1);
        QCOMPARE(int(p0.leds[9].breath), 5);
        // Entry 6 keeps its values: the edits went to entry 9 only.
        QCOMPARE(int(p0.leds[6].bright), 3);
        QCOMPARE(int(p0.leds[6].breath), 1);
    }

    // A code above 13 (only possible when set behind the loaders' back) indexes nothing and is
    // not written back.
    void effectAbove13()
    {
        // 200 lies beyond the 14 codes the effect tables cover.
        liveConfig.profiles[0].LedMode = 200;
        const ConfigBlock before = liveConfig;
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[0]);
        page.updateTexts();
        page.setScale(1.25);
        // Such a code shows as OFF with no controls, while the record keeps 200.
        QCOMPARE(page.effectButton()->text(), QStringLiteral("OFF"));
        QVERIFY(!shown(page.brightnessSlider()) && !shown(page.colorSwatch()));
        // Neither the text update nor the relayout at 1.25 writes a code back.
        QVERIFY(liveConfig == before);
    }

    void productWithLightingOnProfile0_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("written");
        // Only the exact name "6190" selects profile 0; the page is given profile 0's record for
        // it and the current profile's record otherwise.
        QTest::newRow("6190: profile 0") << "6190" << 0;
        QTest::newRow("other: current profile") << "VELDRAKE2" << 2;
        // A trailing space is enough to miss the match.
        QTest::newRow("similar name: current profile") << "6190 " << 2;
    }
    void productWithLightingOnProfile0()
    {
        QFETCH(QString, product);
        QFETCH(int, written);
        writeCurrentProductName(product);
        liveConfig.ProfileID = 2;
        MivoColorWindow page(nullptr, 1.0);
        // written is both the record the page gets and the profile whose effect changes besides
        // the current one.
        page.setProfileData(&liveConfig.profiles[written]);
        ConfigBlock expected = liveConfig;
        page.effectAction(13)->trigger();
        // The page's record, and the current profile, whose effect the mouse is sent.
        expected.profiles[written].LedMode = 13;
        // For the other products written is also 2, so both lines set the same field.
        expected.profiles[2].LedMode = 13;
        QVERIFY(liveConfig == expected);
    }

    void colourDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void colourDialog()
    {
        QFETCH(bool, accept);
        // Profile 4 is current, but the colour lives in profile 0's entry 2.
        liveConfig.ProfileID = 4;
        liveConfig.profiles[4].LedMode = 2;  // BREATHING, with colour
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[4]);
        const QColor old = liveConfig.profiles[0].leds[2].RGB;
        QCOMPARE(page.colorSwatch()->color(), old);
        ConfigBlock expected = liveConfig;
        QColor opened;
        // withColourDialog runs the lambda while the dialog is open.
        withColourDialog(page, [&](MivoColorArea* d) {
            opened = d->preview()->m_newColor;
            // Swatch 4 is yellow, the colour that OK stores.
            QTest::mousePress(d->presetSwatch(4), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(accept ? d->okButton() : d->cancelButton(), Qt::LeftButton);
        });
        // The dialog opens on the swatch's colour.
        QCOMPARE(opened, old);
        if (accept)
            expected.profiles[0].leds[2].RGB = QColor(255, 255, 0);
        QVERIFY(liveConfig == expected);
        QCOMPARE(page.colorSwatch()->color().toRgb(), liveConfig.profiles[0].leds[2].RGB.toRgb());
        // The dialog is gone once closed, whichever button ended it.
        QVERIFY(!page.findChild<MivoColorArea*>());
    }

    // The page is refreshed to another effect while the dialog is open: the result still goes to
    // the entry that was being edited when it opened, and the swatch shows the new effect's entry.
    void colourDialogResultKeepsItsEntry()
    {
        liveConfig.profiles[0].LedMode = 1;
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[0]);
        withColourDialog(page, [&](MivoColorArea* d) {
            // Reloading while the dialog is open switches the page to effect 2.
            liveConfig.profiles[0].LedMode = 2;
            page.setProfileData(&liveConfig.profiles[0]);
            QTest::mousePress(d->presetSwatch(0), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // Swatch 0's red went to entry 1, the entry being edited when the dialog opened, and not
        // to entry 2.
        QCOMPARE(liveConfig.profiles[0].leds[1].RGB.toRgb(), QColor(255, 0, 0));
        QVERIFY(liveConfig.profiles[0].leds[2].RGB.toRgb() != QColor(255, 0, 0));
        QCOMPARE(page.colorSwatch()->color(), liveConfig.profiles[0].leds[2].RGB);
    }

    void sleepRow_data()
    {
        QTest::addColumn<int>("showSleep");
        QTest::addColumn<double>("scale");
        QTest::newRow("shown at 1.0") << 1 << 1.0;
        QTest::newRow("shown at 1.25") << 1 << 1.25;
        QTest::newRow("no area") << 0 << 1.0;
    }
    void sleepRow()
    {
        QFETCH(int, showSleep);
        QFETCH(double, scale);
        // ShowSleep is read from the product description file; 0 gives the sleep row no area.
        QSettings(productDescriptionPath(), QSettings::IniFormat).setValue(QStringLiteral("PROFILE/ShowSleep"), showSleep);
        setUiScale(scale);
        MivoColorWindow page(nullptr, scale);
        page.setProfileData(&liveConfig.profiles[0]);
        // A second relayout at the same scale must give the same rects.
        page.setScale(scale);
        const auto at = [scale](int x, int y, int w, int h) {
            return QRect(scaled(x, scale), scaled(y, scale), scaled(w, scale), scaled(h, scale));
        };
        QCOMPARE(page.effectButton()->geometry(), at(30, 40, 210, 28));
        QCOMPARE(page.colorSwatch()->geometry(), at(30, 215, 64, 64));
        // An all-zero rect, what the row gets when it is not laid out.
        const QRect none(0, 0, 0, 0);
        QCOMPARE(page.sleepTitle()->geometry(), showSleep ? at(30, 300, 201, 18) : none);
        QCOMPARE(page.sleepSlider()->geometry(), showSleep ? at(30, 320, 228, 25) : none);
        QCOMPARE(page.minutesLabel()->geometry(), showSleep ? at(265, 323, 100, 18) : none);
        QCOMPARE(page.moveOffBox()->geometry(), showSleep ? at(30, 360, 200, 25) : none);
        // Without area, but not hidden, and still holding profile 0's values.
        QVERIFY(shown(page.sleepSlider()) && shown(page.moveOffBox()));
        QCOMPARE(page.sleepSlider()->value(), int(liveConfig.profiles[0].LedSleepTime));
        // The menu width is scaled like the rest.
        QCOMPARE(page.effectMenu()->width(), scaled(175, scale));
        // Resets the global scale; init() does so as well.
        setUiScale(1.0);
    }

    // The check box's text fits its 200 x 25 box in every language however large the desktop's
    // font: it is drawn in the language's translation and shipped font.
    void moveOffTextFitsWithALargeDesktopFont_data()
    {
        QTest::addColumn<int>("language");  // index in the shipped list
        QTest::addColumn<QString>("file");
        int n = 0;
        for (const char* file : {"en", "zh_CN", "de", "ja", "ru"})
            QTest::newRow(file) << n++ << QString::fromLatin1(file);
    }
    void moveOffTextFitsWithALargeDesktopFont()
    {
        QFETCH(int, language);
        // Makes sure the sleep row, and with it the check box, is laid out.
        QSettings(productDescriptionPath(), QSettings::IniFormat).setValue(QStringLiteral("PROFILE/ShowSleep"), 1);
        QFETCH(QString, file);
        LanguageList languages;
        readLanguageList(languages);
        QCOMPARE(languages.files[language], file);
        QTranslator translation;
        QVERIFY(translation.load(builtLanguageFile(file)));
        // The translated text the box must show, read straight from the built file.
        const QString text = translation.translate("QObject", "MOVE TO LIGHT OFF");
        QVERIFY(!text.isEmpty());

        // The language as the program puts it in force, on a desktop of a large font.
        struct Restore {
            // The desktop font before the test, put back on exit.
            QFont desktop = QApplication::font();
            // A failing QCOMPARE returns from the test early; the destructor still resets the
            // language index and the font.
            ~Restore()
            {
                currentLanguageIndex = 0;
                QApplication::setFont(desktop);
            }
        } restore;
        // 14 points in the desktop's own family stands for a large desktop font.
        QApplication::setFont(QFont(restore.desktop.family(), 14));
        currentLanguageIndex = language;
        QCoreApplication::installTranslator(&translation);
        // The family the program is configured to draw in; the box must use it rather than the
        // desktop font.
        const QString family = readConfiguredFontFamily();
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[0]);
        page.setScale(1.0);
        QCOMPARE(page.moveOffBox()->text(), text);
        QCOMPARE(QFontInfo(page.moveOffBox()->font()).family(), family);
        // sizeHint is the room the text needs in the box's own font, which must fit inside the
        // laid-out 200 × 25.
        const QSize needed = page.moveOffBox()->sizeHint();
        const QSize box = page.moveOffBox()->size();
        QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    }

    // Every load replaces the menu's actions; the old ones are gone and the menu holds ten.
    void menuRebuildFreesOldActions()
    {
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[0]);
        // QPointer becomes null when the action is deleted, which shows that the reload freed it.
        QPointer<MivoAction> old = page.effectAction(3);
        QVERIFY(old);
        page.setProfileData(&liveConfig.profiles[1]);
        QVERIFY(!old);
        // Ten actions, the same count as after the first load, not twenty.
        QCOMPARE(page.effectMenu()->actions().size(), 10);
        QVERIFY(page.effectAction(3));
        page.effectAction(3)->trigger();
        // The rebuilt action for effect 3 still writes code 3 to profile 0's effect.
        QCOMPARE(int(liveConfig.profiles[0].LedMode), 3);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestLighting)
#include "tst_lighting.moc"
