/*
 * Reads the product description DefaultProfile.bin and turns it into counts, button matrices, a
 * full DefaultProfileDescription and factory-fresh profiles. Each reader opens its own
 * SettingsSnapshot, so calls share no state and may come in any order. Readers that return -1 use
 * readPresentDescription, which also requires the file to exist. The other readers fall back to 0,
 * 1 or an empty string. makeDefaultProfile builds a ProfileRecord from the description, or from
 * built-in tables when it is absent, and resetDeviceSettings applies it to every profile of a
 * ConfigBlock.
 */
#include "storage/productdesc.h"

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/settingsfilecache.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Stored forms of the two counts: combined by exclusive-or of three keys.
int combinedButtonCount(const SettingsSnapshot& s)
{
    // A missing key reads as 0, so a file without both keys gives 0. Example: ButtonCount 14 and
    // MouseDpi 3 give 14 ^ 3 = 13.
    return s.value(QStringLiteral("PROFILE/ButtonCount"), 0).toInt()
        ^ s.value(QStringLiteral("PROFILE/MouseDpi"), 0).toInt();
}

int clampButtonCount(int count)
{
    // Keeps the count usable as a bound over kButtonMatrixSize entries: a combined -5 becomes 0,
    // and anything above kButtonMatrixSize becomes kButtonMatrixSize.
    return std::clamp(count, 0, kButtonMatrixSize);
}

uint8_t byteValue(const SettingsSnapshot& s, const QString& key)
{
    // Missing or non-numeric values give 0; the cast keeps only the low eight bits, so a stored
    // 300 reads as 44.
    return static_cast<uint8_t>(s.value(key, 0).toInt());
}

QColor colourValue(const SettingsSnapshot& s, const QString& key)
{
    return s.value(key).value<QColor>();
}

// DefaultProfile.bin is screened like the stored files before its settings are read: a file that
// fails the screen reads as a missing one (built-in defaults, -1 where a missing file gives -1).
bool readDescription(SettingsSnapshot& s)
{
    return readSettingsFileCached(productDescriptionPath(), s);
}

bool readPresentDescription(SettingsSnapshot& s)
{
    // The existence check lets callers tell a missing file (-1) from a present file whose keys are
    // absent (zeros).
    return QFileInfo::exists(productDescriptionPath()) && readDescription(s);
}

constexpr uint32_t kBuiltinSteps[kDpiStageCount] = {8, 12, 16, 24, 50, 75, 0, 0};
// Entries past the seventh are zero; makeDefaultProfile copies all 20 into buttons 0 to 19.
constexpr int32_t kBuiltinButtonFuns[20] = {1, 2, 3, 4, 5, 4, 5};

} // namespace

QString productDescriptionPath()
{
    return appDirPath() + QStringLiteral("/DefaultProfile.bin");
}

QString readProductName()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return QString();
    return s.value(QStringLiteral("PROFILE/ProductName")).toString();
}

int readButtonCount()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return 0;
    return clampButtonCount(combinedButtonCount(s));
}

int readDpiStageCount()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return 0;
    // The third key is mixed into the button combination: ButtonCount 6, MouseDpi 2 and DPICount 2
    // give (6 ^ 2) ^ 2 = 6. No clamp is applied here.
    return combinedButtonCount(s) ^ s.value(QStringLiteral("PROFILE/DPICount"), 0).toInt();
}

int effectiveDpiStageCount()
{
    const int count = readDpiStageCount();
    // A count of 0 (no file) or one beyond kDpiStageCount is replaced by the full kDpiStageCount.
    return (count >= 1 && count <= kDpiStageCount) ? count : kDpiStageCount;
}

int readButtonMatrix(uint8_t (&matrix)[kButtonMatrixSize])
{
    SettingsSnapshot s;
    if (!readPresentDescription(s))
        return -1;
    // An absent key writes 0 into its byte; on -1 the array is left untouched.
    for (int i = 0; i < kButtonMatrixSize; ++i)
        matrix[i] = byteValue(s, QStringLiteral("PROFILE/BUTTON_INFO_%1_Matrix").arg(i));
    return 0;
}

int readButtonMatrix2(uint8_t (&matrix)[kButtonMatrixSize])
{
    SettingsSnapshot s;
    if (!readPresentDescription(s))
        return -1;
    for (int i = 0; i < kButtonMatrixSize; ++i)
        matrix[i] = byteValue(s, QStringLiteral("PROFILE/BUTTON_INFO_%1_Matrix2").arg(i));
    // Unlike readButtonMatrix, success returns the clamped combined button count, which is never
    // negative, so -1 still marks a missing file.
    return clampButtonCount(combinedButtonCount(s));
}

QString readProductVersion()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return QString();
    return s.value(QStringLiteral("PROFILE/Version")).toString();
}

int readDisableMacro()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return 0;
    return s.value(QStringLiteral("PROFILE/DisableMacro"), 0).toInt();
}

int readShowSleep()
{
    SettingsSnapshot s;
    if (!readDescription(s))
        return 1;
    return s.value(QStringLiteral("PROFILE/ShowSleep"), 1).toInt();
}

int readDefaultProfileDescription(DefaultProfileDescription& d)
{
    SettingsSnapshot s;
    // On success every field is overwritten, with 0, an empty string or an invalid colour for
    // absent keys; on -1 the description keeps whatever it held.
    if (!readPresentDescription(s))
        return -1;
    const QString p = QStringLiteral("PROFILE/");
    d.dpi = byteValue(s, p + QStringLiteral("dpi"));
    for (int i = 0; i < kDpiStageCount; ++i)
        d.xy[i] = s.value(p + QStringLiteral("DPI_INFO_%1_xy").arg(i), 0).toUInt();
    d.BackPic = s.value(p + QStringLiteral("BackPic")).toString();
    d.CompanyName = s.value(p + QStringLiteral("CompanyName")).toString();
    d.ProductName = s.value(p + QStringLiteral("ProductName")).toString();
    d.FolderPath = s.value(p + QStringLiteral("FolderPath")).toString();
    d.pollrate = s.value(p + QStringLiteral("pollrate"), 0).toInt();
    d.LedMode = byteValue(s, p + QStringLiteral("LedMode"));
    for (int i = 0; i < 4; ++i) {
        d.Lang[i] = byteValue(s, p + QStringLiteral("Lang_%1").arg(i));
        d.FontSize[i] = byteValue(s, p + QStringLiteral("FontSize_%1").arg(i));
        d.FontName[i] = s.value(p + QStringLiteral("FontName_%1").arg(i)).toString();
    }
    d.Font_RGB = colourValue(s, p + QStringLiteral("Font_RGB"));
    d.Style = byteValue(s, p + QStringLiteral("Style"));
    // The raw stored ButtonCount byte, not the exclusive-or combination that readButtonCount
    // returns.
    d.ButtonCount = byteValue(s, p + QStringLiteral("ButtonCount"));
    for (int i = 0; i < kButtonMatrixSize; ++i) {
        const QString b = p + QStringLiteral("BUTTON_INFO_%1_").arg(i);
        auto& btn = d.buttons[i];
        btn.ID = s.value(b + QStringLiteral("ID"), 0).toInt();
        btn.Fun = s.value(b + QStringLiteral("Fun"), 0).toInt();
        btn.LoopNumber = s.value(b + QStringLiteral("LoopNumber"), 0).toInt();
        btn.KeyNumber = s.value(b + QStringLiteral("KeyNumber"), 0).toInt();
        btn.Res1 = byteValue(s, b + QStringLiteral("Res1"));
        btn.Res2 = byteValue(s, b + QStringLiteral("Res2"));
        btn.Res3 = byteValue(s, b + QStringLiteral("Res3"));
        btn.Res4 = byteValue(s, b + QStringLiteral("Res4"));
    }
    for (int m = 0; m < kLedEffectCount; ++m) {
        // Effect keys sit in the nested group PROFILE/LedMode/, beside the plain key
        // PROFILE/LedMode read above.
        const QString l = p + QStringLiteral("LedMode/LED_MODE_%1_").arg(m);
        d.leds[m].colour = colourValue(s, l + QStringLiteral("RGB"));
        d.leds[m].bright = s.value(l + QStringLiteral("bright"), 0).toUInt();
        d.leds[m].breath = s.value(l + QStringLiteral("breath"), 0).toUInt();
    }
    return 0;
}

void makeDefaultProfile(ProfileRecord& r)
{
    // Clears everything the caller held, spare included, so fields not set below keep their
    // value-initialised defaults.
    r = ProfileRecord{};
    r.pollrate = 1;
    r.dpi = 1;
    r.LedMode = 1;
    r.mousespeed = 10;
    r.dbclickspeed = 5;
    r.scrollispage = 0;
    r.scrollspeed = 1;
    r.accelenable = 1;
    r.acee = 1;

    DefaultProfileDescription d;
    // True only when the file exists and was read; otherwise d keeps its defaults and the built-in
    // branch runs.
    const bool haveFile = readDefaultProfileDescription(d) == 0;
    r.LedMoveOFF = 0;
    r.LedSleepTime = 1;
    if (haveFile) {
        r.pollrate = static_cast<uint8_t>(d.pollrate);
        r.dpi = d.dpi;
        r.LedMode = d.LedMode;
        for (int s = 0; s < kDpiStageCount; ++s) {
            DpiStage& st = r.dpiStages[s];
            st.used = 1;
            st.link = 1;
            // Every stage is marked used and linked, with xy, x and y all set to the one stored
            // step value.
            st.xy = st.x = st.y = d.xy[s];
        }
        // Only Fun comes from the description; the other button fields keep their cleared values.
        for (int b = 0; b < kButtonMatrixSize; ++b)
            r.buttons[b].Fun = d.buttons[b].Fun;
        for (int m = 0; m < kLedEffectCount; ++m) {
            LedEffectSettings& led = r.leds[m];
            led.RGB = d.leds[m].colour;
            led.h = 360;
            led.s = 0;
            led.v = 0;
            led.bright = d.leds[m].bright;
            led.breath = d.leds[m].breath;
        }
    } else {
        r.LedMode = 9;
        for (int s = 0; s < kDpiStageCount; ++s) {
            DpiStage& st = r.dpiStages[s];
            st.used = 1;
            st.link = 1;
            st.xy = st.x = st.y = kBuiltinSteps[s];
        }
        for (int b = 0; b < 20; ++b)
            r.buttons[b].Fun = kBuiltinButtonFuns[b];
        for (int m = 0; m < kLedEffectCount; ++m) {
            LedEffectSettings& led = r.leds[m];
            led.RGB = (m == 10) ? QColor(0, 255, 0) : QColor(255, 0, 0);
            led.h = 360;
            led.s = 0;
            led.v = 0;
            led.bright = 3;
            led.breath = (m == 4) ? 2 : (m == 9) ? 4 : (m == 10) ? 5 : (m == 12) ? 1 : 3;
        }
    }
    r.buttons[40].Fun = 52;  // wheel up: "Scroll Up"
    r.buttons[41].Fun = 53;  // wheel down: "Scroll Down"
    // A description from outside never puts the current stage or effect out of range.
    if (r.dpi >= kDpiStageCount)
        r.dpi = 0;
    if (r.LedMode >= kLedEffectCount)
        r.LedMode = 0;
}

// Rebuilds each profile of the block through makeDefaultProfile and names the slots Profile 1
// upward; Count is left unchanged.
void resetDeviceSettings(ConfigBlock& block)
{
    block.AngleValue = 0;
    block.LiftHigh = 2;
    block.ProfileID = 0;
    for (ProfileRecord& p : block.profiles)
        makeDefaultProfile(p);
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = QStringLiteral("Profile %1").arg(i + 1);
}
