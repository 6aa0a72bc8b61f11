#include "reports/registers.h"

#include "foundation/clock.h"
#include "foundation/database.h"
#include "foundation/edit_mask.h"

namespace kalmira {
namespace {

QString lines(std::initializer_list<const char *> texts)
{
    QStringList all;
    for (const char *text : texts)
        all << QString::fromUtf8(text);
    return all.join(QLatin1Char('\n'));
}

// Result fields of an obligation register in the order its export offers them.
QStringList obligationOrder(const QString &typeField)
{
    return {typeField,
            QStringLiteral("sorszam"),
            QStringLiteral("dat_esedekes"),
            QStringLiteral("idoszak"),
            QStringLiteral("adoalap"),
            QStringLiteral("mertek"),
            QStringLiteral("csokkento"),
            QStringLiteral("fizetendo"),
            QStringLiteral("dat_kifizet"),
            QStringLiteral("dat_bevall"),
            typeField + QStringLiteral("_nev"),
            QStringLiteral("kifizetve"),
            QStringLiteral("bevallva"),
            QStringLiteral("novelo"),
            QStringLiteral("ft_fizetve"),
            QStringLiteral("ft_hatralek"),
            QStringLiteral("amertek"),
            QStringLiteral("acsokkmertek"),
            QStringLiteral("anovmertek")};
}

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
        {lines({"SELECT ", " ado.*,", " adotip.adotip_nev,", " adotip.mertek AS amertek,",
                " adotip.csokkmertek AS acsokkmertek,", " adotip.novmertek AS anovmertek",
                "FROM ado INNER JOIN adotip ON (ado.adotip = adotip.adotip)",
                "WHERE (ado.idoszak BETWEEN :pido1 AND :pido2) AND (ado.adotip = :padotip)",
                "ORDER BY 1;"}),
         QStringLiteral("padotip"),
         {QStringLiteral("ado"), QStringLiteral("adotip")},
         obligationOrder(QStringLiteral("adotip")),
         QStringLiteral("ado.csv"),
         report::adoLayout()},
        {lines({"SELECT", " jarulek.*,", " jarulektip.jarulektip_nev,",
                " jarulektip.mertek AS amertek,", " jarulektip.csokkmertek AS acsokkmertek,",
                " jarulektip.novmertek AS anovmertek",
                "FROM jarulek INNER JOIN jarulektip ON (jarulek.jarulektip = "
                "jarulektip.jarulektip)",
                "WHERE (jarulek.idoszak BETWEEN :pido1 AND :pido2) AND (jarulek.jarulektip = "
                ":pjarulektip)",
                "ORDER BY 1;"}),
         QStringLiteral("pjarulektip"),
         {QStringLiteral("jarulek"), QStringLiteral("jarulektip")},
         obligationOrder(QStringLiteral("jarulektip")),
         QStringLiteral("jarulek.csv"),
         report::jarulekLayout()},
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
    static const QList<RegisterDescription> all = describeAll();
    return all[int(kind)];
}

QSqlQuery openRegister(Database &db, RegisterKind kind, const QString &tol, const QString &ig,
                       std::optional<int> tipus)
{
    const RegisterDescription &described = registerOf(kind);
    QSqlQuery query = db.prepare(described.sql);
    if (kind != RegisterKind::Nyereseg) {
        query.bindValue(QStringLiteral(":pido1"), tol);
        query.bindValue(QStringLiteral(":pido2"), ig);
    }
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
    if (firm.next()) {
        values.firmName = firm.value(0).toString();
        const QString adoszam = firm.value(1).toString().trimmed();
        if (!adoszam.isEmpty())
            values.taxNumber =
                EditMask::parse(QStringLiteral("AAAAAAAA-A-AA;0;_")).display(adoszam);
    }
    values.printedAt = Clock::now();
    return values;
}

} // namespace kalmira
