#pragma once
#include <QString>

// The product this installation describes.
extern const char* const kShippedProductName;

// Writes DefaultProfile.bin and Configs/ (Config.ini, LangConfig.ini, and in Profile/ the template
// DefaultProfile.prof and the five slot files "Profile 1.prof" .. "Profile 5.prof", each the
// product's default profile) into appDir, replacing
// earlier copies. Returns false when a file cannot be written.
bool writeShippedFiles(const QString& appDir);
