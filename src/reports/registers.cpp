/*
 * Describes each printed register once and opens it against the database. A description holds the
 * register's query, parameters, export settings and layout. describeAll builds the list in
 * RegisterKind order, and registerOf indexes it. openRegister binds the range and type key before
 * executing, and frameValues supplies the page frame's range line, firm, tax number and print
 * time.
 */
#include "reports/registers.h"

#include "foundation/clock.h"
#include "foundation/database.h"
#include "foundation/edit_mask.h"
#include "foundation/kotelezettseg_oldal.h"

namespace kalmira {
namespace {

// Joins the given UTF-8 pieces with line breaks into one query text.
QString lines(std::initializer_list<const char *> texts)
{
    QStringList all;
    for (const char *text : texts)
        all << QString::fromUtf8(text);
    return all.join(QLatin1Char('\n'));
}

// The register of one tax or contribution type; its export offers the
// fields in the order the register's rows were always read.
RegisterDescription obligationRegister(const KotelezettsegOldal &side)
{
    return {side.registerSql,
            side.registerTypeParameter,
            {side.table, side.typeTable},
            {side.typeField, QStringLiteral("sorszam"), QStringLiteral("dat_esedekes"),
             QStringLiteral("idoszak"), QStringLiteral("adoalap"), QStringLiteral("mertek"),
             QStringLiteral("csokkento"), QStringLiteral("fizetendo"),
             QStringLiteral("dat_kifizet"), QStringLiteral("dat_bevall"), side.typeNameField,
             QStringLiteral("kifizetve"), QStringLiteral("bevallva"), QStringLiteral("novelo"),
             QStringLiteral("ft_fizetve"), QStringLiteral("ft_hatralek"), QStringLiteral("amertek"),
             QStringLiteral("acsokkmertek"), QStringLiteral("anovmertek")},
            side.registerCsvName,
            report::obligationLayout(side)};
}

// The entries must stay in RegisterKind's order, because registerOf picks one by the enum's
// integer value.
QList<RegisterDescription> describeAll()
{
    return {
        {lines({"SELECT * FROM bevetel", "WHERE idoszak BETWEEN :pido1 AND :pido2", "ORDER BY 1;"}),
         {},
         {QStringLiteral("bevetel")},
         {},
         QStringLiteral("bevetelek.csv"),
         report::bevetelLayout()},
        {lines({"SELECT * FROM kiadas", "WHERE idoszak BETWEEN :pido1 AND :pido2", "ORDER BY 1;"}),
         {},
         {QStringLiteral("kiadas")},
         {},
         QStringLiteral("kiadasok.csv"),
         report::kiadasLayout()},
        obligationRegister(KotelezettsegOldal::ado()),
        obligationRegister(KotelezettsegOldal::jarulek()),
        {lines({"SELECT * FROM tmp_nyereseg", "ORDER BY 1;"}),
         {},
         {QStringLiteral("tmp_nyereseg")},
         {},
         QStringLiteral("nyereseg.csv"),
         report::nyeresegLayout()},
    };
}

} // namespace

const RegisterDescription &registerOf(RegisterKind kind)
{
    // Built once on first use, with every layout in it, and kept for the program's life, so
    // returned references stay valid.
    static const QList<RegisterDescription> all = describeAll();
    return all[int(kind)];
}

QSqlQuery openRegister(Database &db, RegisterKind kind, const QString &tol, const QString &ig,
                       std::optional<int> tipus)
{
    const RegisterDescription &described = registerOf(kind);
    QSqlQuery query = db.prepare(described.sql);
    // The profit query alone has no range parameters, so binding them is skipped for it only.
    if (kind != RegisterKind::Nyereseg) {
        query.bindValue(QStringLiteral(":pido1"), tol);
        query.bindValue(QStringLiteral(":pido2"), ig);
    }
    // Registers with a type parameter get it bound as ':' plus its name; when no tipus is given,
    // the key is bound as 0.
    if (!described.typeParameter.isEmpty())
        query.bindValue(QLatin1Char(':') + described.typeParameter, tipus.value_or(0));
    db.execPrepared(query);
    return query;
}

report::FrameValues frameValues(Database &db, const QString &tol, const QString &ig)
{
    report::FrameValues values;
    values.range = tol + QStringLiteral(" - ") + ig;
    QSqlQuery firm = db.exec(QStringLiteral("SELECT cegnev, adoszam FROM beallit"));
    // Only the first beallit row is read; when there is none, the firm name and tax number stay
    // empty.
    if (firm.next()) {
        values.firmName = firm.value(0).toString();
        const QString adoszam = firm.value(1).toString().trimmed();
        // A tax number that is blank after trimming is not put through the edit mask and stays
        // empty.
        if (!adoszam.isEmpty())
            values.taxNumber =
                EditMask::parse(QStringLiteral("AAAAAAAA-A-AA;0;_")).display(adoszam);
    }
    values.printedAt = Clock::now();
    return values;
}

} // namespace kalmira
