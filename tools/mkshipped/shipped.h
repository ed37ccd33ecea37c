#pragma once
#include <QString>

// The product this installation describes.
extern const char* const kShippedProductName;

// Writes DefaultProfile.bin and Configs/ (Config.ini, LangConfig.ini) into appDir, replacing
// earlier copies. Returns false when a file cannot be written.
bool writeShippedFiles(const QString& appDir);
