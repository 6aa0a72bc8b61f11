#pragma once

#include "reports/report_document.h"
#include "reports/report_layout.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmira {

class Database;
struct KotelezettsegOldal;

// The program's printed registers.
enum class RegisterKind
{
    Bevetel,
    Kiadas,
    Ado,
    Jarulek,
    Nyereseg
};

struct RegisterDescription
{
    QString sql;              // as issued
    QString typeParameter;    // the type key's parameter of a tax or contribution register
    QStringList sourceTables; // where the CSV export finds its labels
    QStringList exportOrder;  // fields the CSV export offers first, in this order
    QString csvFileName;      // proposed to the CSV export
    report::ReportLayout layout;
};

const RegisterDescription &registerOf(RegisterKind kind);

// The register's query with the range (and type) bound, executed. The profit
// register takes no parameters: it lists the scratch table as calculated.
QSqlQuery openRegister(Database &db, RegisterKind kind, const QString &tol, const QString &ig,
                       std::optional<int> tipus = std::nullopt);

// The page frame's values: the range line and the firm from beallit.
report::FrameValues frameValues(Database &db, const QString &tol, const QString &ig);

namespace report {
ReportLayout bevetelLayout();
ReportLayout kiadasLayout();
// The register of one tax or contribution type.
ReportLayout obligationLayout(const KotelezettsegOldal &side);
ReportLayout nyeresegLayout();
} // namespace report

} // namespace kalmira
