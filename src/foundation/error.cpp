/*
 * Maps each storage failure kind to the Hungarian sentence the user reads, which says what
 * happened and what to do. fromStorage() builds an Error from that sentence and the storage's own
 * text. The Error keeps the storage's text a second time on its own, so a caller can show the
 * expert text apart from the explanation.
 */
#include "foundation/error.h"

namespace kalmira {

QString storageErrorExplanation(Error::Kind kind)
{
    // Other, and any value the cases do not list, leaves the switch and gets the general sentence
    // at the end: an unexpected database error, so the operation cannot be carried out.
    switch (kind) {
    case Error::Kind::Busy:
        return QStringLiteral("Az adatbázist most egy másik program vagy egy másik számítógép "
                              "használja, ezért a művelet nem hajtható végre. Várjon egy kicsit, "
                              "majd próbálja újra.");
    case Error::Kind::ReadOnly:
        return QStringLiteral("Az adatbázis csak olvasható, ezért a változás nem menthető. "
                              "Ellenőrizze, hogy van-e írási joga az adatbázis mappájához és "
                              "fájljához.");
    case Error::Kind::CannotOpen:
        return QStringLiteral("Az adatbázis nem nyitható meg. Ellenőrizze, hogy az adatbázis "
                              "mappája (vagy kiszolgálója) létezik és elérhető-e, hálózaton a "
                              "kapcsolatot is.");
    case Error::Kind::NotADatabase:
        return QStringLiteral("Az adatbázis fájlja nem Kalmira adatbázis, vagy nem olvasható. "
                              "Ellenőrizze a beállított adatbázis mappát, vagy állítsa vissza az "
                              "adatbázist a legutóbbi archívumból.");
    // The text sends the user to the maintenance command of the kalmira_upd program or to the
    // latest archive. It does not offer a retry, unlike Busy, DiskFull and Io.
    case Error::Kind::Corrupt:
        return QStringLiteral("Az adatbázis sérült. Futtassa a kalmira_upd program Karbantartás "
                              "parancsát, vagy állítsa vissza az adatbázist a legutóbbi "
                              "archívumból.");
    case Error::Kind::DiskFull:
        return QStringLiteral("Elfogyott a hely a lemezen, ezért a változás nem menthető. "
                              "Szabadítson fel helyet, majd próbálja újra.");
    case Error::Kind::Io:
        return QStringLiteral("Az adatbázis fájljának olvasása vagy írása nem sikerült (lemez- "
                              "vagy hálózati hiba). Ellenőrizze a kapcsolatot, majd próbálja "
                              "újra.");
    case Error::Kind::Constraint:
        return QStringLiteral("Az adatbázis nem fogadta el a változtatást, mert ütközik a már "
                              "rögzített adatokkal (például egy sorszám kétszer szerepelne). "
                              "A változtatás nem került mentésre.");
    case Error::Kind::BadValue:
        return QStringLiteral("Az adatbázis nem fogadta el az értéket, mert nem fér el a "
                              "mezőjében, vagy nem megfelelő formájú (például túl hosszú szöveg). "
                              "A változtatás nem került mentésre.");
    case Error::Kind::Password:
        return QStringLiteral("Az adatbázis-kiszolgáló jelszót kér, vagy nem fogadta el a "
                              "megadott jelszót.");
    case Error::Kind::Other:
        break;
    }
    return QStringLiteral("Váratlan adatbázishiba történt, a művelet nem hajtható végre.");
}

Error Error::fromStorage(Kind kind, const QString &engineText)
{
    QString text = storageErrorExplanation(kind);
    // The storage's text is added under its own label after a blank line, using "\r\n" line ends.
    // An empty engine text leaves only the explanation, with no empty label.
    if (!engineText.isEmpty())
        text += QStringLiteral("\r\n\r\nAz adatbázis üzenete: ") + engineText;
    return Error(kind, text, engineText);
}

} // namespace kalmira
