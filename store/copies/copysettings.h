#pragma once

#include <QString>

// The register's configuration file: ~/.config/blistana/blistana.conf, or
// blistana\blistana.conf under %APPDATA% on Windows. Its [kopije] section's
// drugi_folder names the second folder of the dated copies.
QString configFile();

// The second folder as the configuration file names it; empty when none is set.
QString secondCopyFolder(const QString &config = configFile());
// Sets it, keeping the rest of the file; an empty text when the file was
// written, else the system's reason.
QString setSecondCopyFolder(const QString &folder, const QString &config = configFile());
