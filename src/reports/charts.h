#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kalmira {

class Database;

// The three charts and what each reads: its query, bound with the period
// range (":pido1", ":pido2", both ends included), and the file name its
// "Adatexport" proposes.
enum class ChartKind
{
    Bevetel,          // income per month
    BevetelMegoszlas, // income per description
    Nyereseg          // the profit table per month
};

QString chartSql(ChartKind kind);
QString chartFileName(ChartKind kind);
// The tables the query reads, which give its fields their labels.
QStringList chartTables(ChartKind kind);
QVariantMap chartParams(const QString &tol, const QString &ig);

// One bar or slice: its label and value.
struct ChartValue
{
    QString label;
    double value = 0;
};

// The income per period code in the range, in period order; a month
// without income has no entry.
QList<ChartValue> incomeByPeriod(Database &db, const QString &tol, const QString &ig);
// The income per description in the range. An empty description, stored
// as empty text or as nothing, is one entry with an empty label.
QList<ChartValue> incomeByDescription(Database &db, const QString &tol, const QString &ig);

// A month of the profit table as the profit chart draws it: taxes,
// contributions and expenses negated, nothing counted as 0.
struct ProfitMonth
{
    QString idoszak;
    double bevetel = 0;
    double ado = 0;
    double jarulek = 0;
    double kiadas = 0;
    double haszon = 0;
};
QList<ProfitMonth> profitByPeriod(Database &db, const QString &tol, const QString &ig);

} // namespace kalmira
