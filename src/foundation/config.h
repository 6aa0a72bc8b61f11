#pragma once

#include "foundation/books_location.h"

#include <QString>

namespace kalmira {

// A folder as Kalmira.ini gives it, with "/" separators; one written relative
// is taken relative to the file's own folder, so both programs, and the
// archive, mean the same folder whatever the working directory.
QString folderFromIni(const QString &value);

class IniFile;

// Where the books are, as Kalmira.ini's section Adatbazis says: the data
// folder Utvonal, or with Motor=PostgreSQL the database AdatbazisNev on the
// server Kiszolgalo (Port, Felhasznalo). Both programs read it this way.
BooksLocation booksLocationFromIni(const IniFile &ini);
// The books Beall names.
BooksLocation booksLocation();
// Puts a location into Beall (the folder stays Beall.Utvonal's for SQLite).
void setBooksLocation(const BooksLocation &where);

// Reads Kalmira.ini (locations().IniUtvonal) into Beall and checks the
// folders; a data folder that does not exist is reported and replaced by
// the default one.
void LoadIni();

// Writes Beall's configuration values and the main window's bounds; false
// when the file cannot be written.
bool SaveIni(int left, int top, int height, int width);

} // namespace kalmira
