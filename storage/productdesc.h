#pragma once
// The product description DefaultProfile.bin (an INI file in the application directory that the
// program only reads), the factory-fresh profile built from it, and the reset of a configuration.
// The file is screened (screenSettingsFile) before every read: one that fails the screen reads as
// a missing file.

#include "storage/records.h"

#include <QColor>
#include <QString>
#include <cstdint>

struct DefaultProfileDescription {
    uint8_t dpi = 0;
    uint32_t xy[kDpiStageCount] = {};
    int32_t pollrate = 0;
    uint8_t LedMode = 0;
    uint8_t Style = 0;
    uint8_t FontSize[4] = {};
    uint8_t ButtonCount = 0;
    QString FontName[4];
    QColor Font_RGB;
    QString BackPic;
    QString CompanyName;
    QString ProductName;
    QString FolderPath;
    uint8_t Lang[4] = {};
    struct Led {
        QColor colour;
        uint32_t bright = 0;
        uint32_t breath = 0;
    } leds[kLedEffectCount];
    struct Button {
        int32_t ID = 0;
        int32_t Fun = 0;
        int32_t LoopNumber = 0;
        int32_t KeyNumber = 0;
        uint8_t Res1 = 0;
        uint8_t Res2 = 0;
        uint8_t Res3 = 0;
        uint8_t Res4 = 0;
    } buttons[kButtonMatrixSize];
};

QString productDescriptionPath();  // <application directory>/DefaultProfile.bin

QString readProductName();  // "PROFILE/ProductName"
// Button count, brought into 0-16 (the tables it indexes hold 16 buttons).
int readButtonCount();
// DPI stage count as stored; users take anything outside 1-8 as 8 (see effectiveDpiStageCount).
int readDpiStageCount();
int effectiveDpiStageCount();
int readButtonMatrix(uint8_t (&matrix)[kButtonMatrixSize]);   // 0, or -1 without the file
int readButtonMatrix2(uint8_t (&matrix)[kButtonMatrixSize]);  // button count, or -1 without the file
QString readProductVersion();
int readDisableMacro();
int readShowSleep();  // 1 when missing
int readDefaultProfileDescription(DefaultProfileDescription& desc);  // 0, or -1 without the file

void makeDefaultProfile(ProfileRecord& record);
void resetDeviceSettings(ConfigBlock& block);
