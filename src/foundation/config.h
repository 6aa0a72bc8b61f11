#pragma once

#include <QString>

namespace kalmira {

// A folder as Kalmira.ini gives it, with "/" separators; one written relative
// is taken relative to the file's own folder, so both programs, and the
// archive, mean the same folder whatever the working directory.
QString folderFromIni(const QString &value);

// Reads Kalmira.ini (locations().IniUtvonal) into Beall and checks the
// folders; a data folder that does not exist is reported and replaced by
// the default one.
void LoadIni();

// Writes Beall's configuration values and the main window's bounds; false
// when the file cannot be written.
bool SaveIni(int left, int top, int height, int width);

} // namespace kalmira
