/*
 * Builds a new, empty set of books inside one transaction: each schema table and its indexes are
 * created, starter tax and contribution types are seeded, the settings row is tied to two of those
 * types, and an administrator is added. Commit is reached only after every step has run, so a step
 * that throws leaves nothing committed.
 */
#include "foundation/new_database.h"

#include "foundation/database.h"
#include "foundation/password_hash.h"
#include "foundation/schema.h"

namespace kalmira {
namespace {

// One starter catalogue row: its name, its rate and the one-letter fix flag, stored as given.
struct StarterType
{
    const char *name;
    double rate;
    const char *fixed;
};

// Types a sole trader under EVA meets first; the user edits them freely.
// Each name fits the 25 characters of its field.
constexpr StarterType kTaxTypes[] = {
    {"EVA", 15, "N"},
    {"Iparűzési adó", 2, "N"},
    {"Gépjárműadó", 0, "I"},
};
constexpr StarterType kContributionTypes[] = {
    {"Nyugdíjjárulék", 9.5, "N"},
    {"Egészségbizt. járulék", 4, "N"},
    {"Vállalkozói járulék", 4, "N"},
    {"Egészségügyi hozzájárulás", 0, "I"},
};

// Adds each type to the table named, whose name column is that name plus _nev (adotip gives
// adotip_nev); both other rates start at zero, and one prepared statement serves every row.
template <size_t N>
void insertTypes(Database &db, const QString &table, const StarterType (&types)[N])
{
    QSqlQuery insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%1_nev, mertek, csokkmertek, fix, novmertek) "
                                  "VALUES (:nev, :mertek, 0, :fix, 0)")
                       .arg(table));
    for (const StarterType &type : types) {
        insert.bindValue(QStringLiteral(":nev"), QString::fromUtf8(type.name));
        insert.bindValue(QStringLiteral(":mertek"), type.rate);
        insert.bindValue(QStringLiteral(":fix"), QString::fromLatin1(type.fixed));
        db.execPrepared(insert);
    }
}

} // namespace

void createNewDatabase(Database &db)
{
    Transaction transaction(db);
    db.prepareLayout();
    for (const schema::Table &table : schema::tables()) {
        db.exec(db.createTableSql(table));
        for (const schema::Index &index : table.indexes)
            db.exec(db.createIndexSql(table, index));
    }
    insertTypes(db, QStringLiteral("adotip"), kTaxTypes);
    insertTypes(db, QStringLiteral("jarulektip"), kContributionTypes);

    // The settings row points at types by their generated keys, so both are found by the names
    // seeded above; renaming those entries without changing these lookups leaves the settings
    // without those keys.
    const QVariant eva =
        db.scalar(QStringLiteral("SELECT adotip FROM adotip WHERE adotip_nev='EVA'"));
    const QVariant business =
        db.scalar(QStringLiteral("SELECT adotip FROM adotip WHERE adotip_nev=:nev"),
                  {{QStringLiteral("nev"), QStringLiteral("Iparűzési adó")}});
    db.exec(
        QStringLiteral("INSERT INTO beallit (vanbelep, evaszorzo, adoszam, cegnev, eva, tarsasagi) "
                       "VALUES ('N', 15, '', '', :eva, :tarsasagi)"),
        {{QStringLiteral("eva"), eva}, {QStringLiteral("tarsasagi"), business}});

    // The administrator's login is also its first password, stored only as a hash.
    const QString admin = QString::fromLatin1(AdminLogin);
    db.exec(
        QStringLiteral("INSERT INTO felhasznalo VALUES (:kod, 'Rendszergazda', :jelszo, 'I', 'I')"),
        {{QStringLiteral("kod"), admin}, {QStringLiteral("jelszo"), hashPassword(admin)}});
    transaction.commit();
}

} // namespace kalmira
