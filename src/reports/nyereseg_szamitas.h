#pragma once

#include <QString>

namespace kalmira {

class Database;

// Fills tmp_nyereseg for the periods from tol to ig (both included, compared
// as text): per period with any data, the income tax base, the taxes and
// contributions paid and the expenses, each empty when the period has none
// of it, and the profit, empty sums counting as 0. The table holds nothing
// else afterwards. One transaction: a failure leaves the table as it was.
void NyeresegSzamitas(Database &db, const QString &tol, const QString &ig);

} // namespace kalmira
