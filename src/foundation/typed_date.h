#pragma once

#include <QDate>
#include <QString>

// Dates as the user types them and as every date field shows them.
namespace kalmira {

// Reads a date typed the Hungarian way: the year, the month and the day with
// dots between them ("2026.05.31", "2026.5.31", "2026. 05. 31.", a closing
// dot or none), or the eight digits alone ("20260531"). A dash or a slash
// may stand for the dot. The year has four digits and lies after 1899. False,
// and date untouched, for anything else and for a day the calendar lacks
// ("2026.02.30"): such a text is refused, never turned into a near date.
bool readTypedDate(const QString &text, QDate &date);

// The one form every date field shows: "2026.05.31.".
QString typedDateText(QDate date);

// Which part of the typed text holds the position: 0 the year, 1 the month,
// 2 the day; -1 when the text is no date.
int typedDateSection(const QString &text, int position);

// What refuses a text that is no date, naming it; an empty text when a date
// is required is told so.
QString dateRefusal(const QString &typed);

} // namespace kalmira
