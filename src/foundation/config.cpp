/*
 * Moves settings between Kalmira.ini and the process-wide Beall record. LoadIni reads each key
 * with a default and works out the books location, then checks the folders and puts the default
 * folders from locations() in place of missing ones. SaveIni loads the existing file first, so
 * keys it does not write survive, and then writes Beall's values and the window bounds passed to
 * it. booksLocationFromIni, booksLocation and setBooksLocation translate between the Adatbazis
 * section, Beall's fields and BooksLocation. In each of them Motor decides between a folder and a
 * server.
 */
#include "foundation/config.h"

#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/codes.h"
#include "foundation/font_size.h"
#include "foundation/ini_file.h"
#include "foundation/locations.h"
#include "foundation/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace kalmira {
namespace {

const QString kAlapertek = QStringLiteral("Alapertek");
const QString kAdatbazis = QStringLiteral("Adatbazis");
const QString kArchiv = QStringLiteral("Archiv");

bool isFolder(const QString &path)
{
    // An empty path is never taken as a folder, so an unset value falls back to its default.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString folderValue(const IniFile &ini, const QString &section, const QString &key)
{
    return folderFromIni(ini.value(section, key));
}

const QString kMotor = QStringLiteral("Motor");
const QString kKiszolgalo = QStringLiteral("Kiszolgalo");
const QString kPort = QStringLiteral("Port");
const QString kAdatbazisNev = QStringLiteral("AdatbazisNev");
const QString kFelhasznalo = QStringLiteral("Felhasznalo");
const QString kPostgreSQL = QStringLiteral("PostgreSQL");

bool isServerEngine(const QString &motor)
{
    // Motor is compared trimmed and ignoring case. Any other value, empty or "SQLite" included,
    // means a data folder.
    return motor.trimmed().compare(kPostgreSQL, Qt::CaseInsensitive) == 0;
}

} // namespace

BooksLocation booksLocationFromIni(const IniFile &ini)
{
    if (!isServerEngine(ini.value(kAdatbazis, kMotor)))
        return BooksLocation::inFolder(folderValue(ini, kAdatbazis, QStringLiteral("Utvonal")));
    // Server values are trimmed. The port falls back to DefaultPort, given here as the default.
    return BooksLocation::onServer(ini.value(kAdatbazis, kKiszolgalo).trimmed(),
                                   ini.readInteger(kAdatbazis, kPort, BooksLocation::DefaultPort),
                                   ini.value(kAdatbazis, kAdatbazisNev).trimmed(),
                                   ini.value(kAdatbazis, kFelhasznalo).trimmed());
}

BooksLocation booksLocation()
{
    if (!isServerEngine(Beall.Motor))
        return BooksLocation::inFolder(Beall.Utvonal);
    return BooksLocation::onServer(Beall.Kiszolgalo, Beall.Port, Beall.AdatbazisNev,
                                   Beall.Felhasznalo);
}

void setBooksLocation(const BooksLocation &where)
{
    if (!where.isServer()) {
        // Motor is rewritten only when it named a server. An empty Motor stays empty, so SaveIni
        // does not add the key to a file that never had it. The server fields are left as they
        // were.
        if (isServerEngine(Beall.Motor))
            Beall.Motor = QStringLiteral("SQLite");
        Beall.Utvonal = where.folder;
        return;
    }
    // The server's Motor is stored in one spelling; Beall.Utvonal is left untouched.
    Beall.Motor = kPostgreSQL;
    Beall.Kiszolgalo = where.host;
    Beall.Port = where.port;
    Beall.AdatbazisNev = where.database;
    Beall.Felhasznalo = where.user;
}

QString folderFromIni(const QString &value)
{
    // An absolute path comes back as given, with "/" separators. A relative one is resolved
    // against the folder of the ini file: "adat" next to "/x/Kalmira.ini" gives "/x/adat".
    const QString folder = QDir::fromNativeSeparators(value);
    if (folder.isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    return QDir::cleanPath(
        QFileInfo(locations().IniUtvonal).absoluteDir().absoluteFilePath(folder));
}

void LoadIni()
{
    const Locations &where = locations();
    IniFile ini(where.IniUtvonal);
    ini.load();
    // today feeds the default period and the default archive date ten days earlier.
    const QDate today = Clock::today();

    // 0 or 72 in the file would give unreadable text or windows past the screen.
    Beall.BetuMeret = BetuKorlat(ini.readInteger(kAlapertek, QStringLiteral("BetuMeret"), 9));
    Beall.TeljesKep = ini.readBool(kAlapertek, QStringLiteral("TeljesKep"), true);
    Beall.Bal = ini.readInteger(kAlapertek, QStringLiteral("Bal"), 5);
    Beall.Felul = ini.readInteger(kAlapertek, QStringLiteral("Felul"), 5);
    Beall.Magas = ini.readInteger(kAlapertek, QStringLiteral("Magas"), 400);
    Beall.Szeles = ini.readInteger(kAlapertek, QStringLiteral("Szeles"), 640);
    Beall.Idoszak = ini.value(kAlapertek, QStringLiteral("Idoszak"), idoszakOf(today));
    Beall.Utvonal = folderValue(ini, kAdatbazis, QStringLiteral("Utvonal"));
    Beall.HtmlUt = folderValue(ini, kAdatbazis, QStringLiteral("HtmlUt"));
    const BooksLocation books = booksLocationFromIni(ini);
    // Motor is kept trimmed as written. The server fields are copied only for a server; for a
    // folder, Beall.Utvonal was already read above.
    Beall.Motor = ini.value(kAdatbazis, kMotor).trimmed();
    if (books.isServer())
        setBooksLocation(books);
    Beall.MentesUtvonal = folderValue(ini, kArchiv, QStringLiteral("MentesUtvonal"));
    Beall.MentesDatum = ini.readDate(kArchiv, QStringLiteral("MentesDatum"), today.addDays(-10));

    // Only a configured folder that is gone is reported: the default folder
    // of a new installation is made when the books are first opened.
    if (Beall.Utvonal.isEmpty())
        Beall.Utvonal = where.dataFolder();
    else if (!isFolder(Beall.Utvonal)) {
        // Both the message and the replacement apply only to a folder that was configured and is
        // gone.
        HibaBox(QStringLiteral("Nem létező adatbázis mappa, alapértelmezés visszaállítva."));
        Beall.Utvonal = where.dataFolder();
    }
    // A missing archive folder is replaced without a message.
    if (!isFolder(Beall.MentesUtvonal))
        Beall.MentesUtvonal = where.archiveFolder();
    if (Beall.HtmlUt.isEmpty())
        Beall.HtmlUt = where.htmlFolder();
    if (!isFolder(Beall.HtmlUt))
        QDir().mkpath(Beall.HtmlUt); // a folder that cannot be made is reported by the export
}

bool SaveIni(int left, int top, int height, int width)
{
    // The file is loaded before writing so that sections and keys not written here stay as they
    // were.
    IniFile ini(locations().IniUtvonal);
    ini.load();
    // Keys are written in this order; a section or key new to the file is
    // appended, which gives a fresh file Alapertek, Adatbazis, Archiv.
    ini.writeInteger(kAlapertek, QStringLiteral("BetuMeret"), Beall.BetuMeret);
    ini.setValue(kAdatbazis, QStringLiteral("Utvonal"), Beall.Utvonal);
    ini.setValue(kAdatbazis, QStringLiteral("HtmlUt"), Beall.HtmlUt);
    // A data folder's Kalmira.ini stays as it always was: the server's keys
    // are written once a server was chosen (and Motor alone after a return
    // to the data folder).
    if (!Beall.Motor.isEmpty() || ini.contains(kAdatbazis, kMotor))
        ini.setValue(kAdatbazis, kMotor,
                     Beall.Motor.isEmpty() ? QStringLiteral("SQLite") : Beall.Motor);
    // Server keys are written only while Motor names a server. After a return to a folder they
    // stay in the file unchanged, ready for a later switch back.
    if (isServerEngine(Beall.Motor)) {
        ini.setValue(kAdatbazis, kKiszolgalo, Beall.Kiszolgalo);
        ini.writeInteger(kAdatbazis, kPort, Beall.Port);
        ini.setValue(kAdatbazis, kAdatbazisNev, Beall.AdatbazisNev);
        ini.setValue(kAdatbazis, kFelhasznalo, Beall.Felhasznalo);
    }
    ini.writeBool(kAlapertek, QStringLiteral("TeljesKep"), Beall.TeljesKep);
    ini.setValue(kAlapertek, QStringLiteral("Idoszak"), Beall.Idoszak);
    ini.setValue(kArchiv, QStringLiteral("MentesUtvonal"), Beall.MentesUtvonal);
    ini.writeDate(kArchiv, QStringLiteral("MentesDatum"), Beall.MentesDatum);
    // The window bounds come from the caller, not from Beall's Bal, Felul, Magas and Szeles.
    ini.writeInteger(kAlapertek, QStringLiteral("Bal"), left);
    ini.writeInteger(kAlapertek, QStringLiteral("Felul"), top);
    ini.writeInteger(kAlapertek, QStringLiteral("Magas"), height);
    ini.writeInteger(kAlapertek, QStringLiteral("Szeles"), width);
    // The only failure reported is the save itself.
    return ini.save();
}

} // namespace kalmira
