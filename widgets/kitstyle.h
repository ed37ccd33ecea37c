#pragma once
// Small helpers the skinned widgets share: the configured font at the current UI scale, the
// theme colour and paths of skin pictures. Everything is read afresh on every call, so a change
// of the settings file, the language or the scale shows at the next paint.

#include <QColor>
#include <QFont>
#include <QString>

// The configured font of the language in force with its size lowered by sizeDecrease before it
// is multiplied by the UI scale. A resulting pixel size of 0 or less is not applied.
QFont kitFont(int sizeDecrease = 0);

// The accent colour: the theme colour row of "Config/GColorID".
QColor kitThemeColor();
// The light accent colour of the same row.
QColor kitLightThemeColor();

// The application directory followed by relative (for example "/skin/dlg.png").
QString skinPath(const QString& relative);
