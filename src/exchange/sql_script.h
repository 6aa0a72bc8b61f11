#pragma once

#include <QString>
#include <QStringList>

// The free SQL window's reading of a typed script.
namespace kalmira {

// The statements of a script in order, each trimmed and with its closing ";"
// when it had one. A ";" inside a quoted text or name ('...', "...", `...`,
// [...]) or inside a comment (-- to the line's end, /* ... */) ends nothing,
// nor does one inside the BEGIN ... END body of a CREATE TRIGGER. Text after
// the last ";" is a statement too; pieces of only blanks and comments are not.
QStringList SqlStatements(const QString &script);

// True for a statement that returns rows: its first word, past blanks and
// comments and in any letter case, is SELECT, WITH, PRAGMA, EXPLAIN or VALUES.
bool ReturnsRows(const QString &statement);

} // namespace kalmira
