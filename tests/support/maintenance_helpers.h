/*
 * RecordingProgress turns each progress call into one line of text, so a test can compare the
 * whole sequence at once. Probe opens a connection of its own on the books and renders their index
 * layout, rows, schema and integrity as string lists. It reads the SQLite catalogue, or
 * PostgreSQL's when the books are on a server. describedIndexLayout builds index strings of the
 * same form from the schema description, so stored and described indexes can be compared. The free
 * functions name the books as the tool shows them, hash or locate the database file, and overwrite
 * a table's or index's root page to damage the file on purpose.
 */
#pragma once

// Shared by the maintenance tests: a progress recorder and readings of a
// database file taken on a connection of their own.

#include "foundation/database.h"
#include "foundation/schema.h"
#include "maintenance/maintenance_progress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace kalmira::test {

// Each override appends one line to events in call order; setMaximum(3) then stepIt() gives "max
// 3", "step". Nothing is checked here: the test compares the list.
class RecordingProgress final : public MaintenanceProgress
{
public:
    void setMaximum(int maximum) override { events << QStringLiteral("max %1").arg(maximum); }
    void stepIt() override { events << QStringLiteral("step"); }
    void setStatus(const QString &text) override { events << QStringLiteral("status ") + text; }
    void reset() override { events << QStringLiteral("reset"); }
    QStringList events;
};

// Opens a second connection on the books for the test's own reading.
class Probe
{
public:
    // Missing::Fail is passed so the probe reads books that already exist; every reading below
    // goes through this one connection.
    explicit Probe(const BooksLocation &books) : m_db(QStringLiteral("TestProbe"))
    {
        m_db.open(books, Database::Missing::Fail);
    }
    explicit Probe(const QString &folder) : Probe(BooksLocation::inFolder(folder)) {}
    Database &db() { return m_db; }
    // Decides, for every reading below, whether the PostgreSQL or the SQLite catalogue is queried.
    bool onServer() const { return m_db.where().isServer(); }

    // "name ON table(field COLLATION) [UNIQUE]" for every index with SQL of its own
    // (on a server: every index but the keys', without the row identity).
    QStringList indexLayout()
    {
        if (onServer())
            return serverIndexLayout();
        QStringList layout;
        // sql IS NOT NULL leaves out the indexes SQLite makes by itself for PRIMARY KEY and UNIQUE
        // constraints, which carry no SQL.
        QSqlQuery indexes = m_db.exec(QStringLiteral(
            "SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"));
        while (indexes.next()) {
            const QString name = indexes.value(0).toString();
            QStringList columns;
            QSqlQuery info = m_db.exec(QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(name));
            while (info.next()) {
                // index_xinfo also lists auxiliary columns such as the rowid, with key 0; skipping
                // them keeps only the declared columns. A descending column x with the default
                // collation gives "x BINARY DESC".
                if (info.value(QStringLiteral("key")).toInt() == 0)
                    continue;
                columns << QStringLiteral("%1 %2%3").arg(
                    info.value(QStringLiteral("name")).toString(),
                    info.value(QStringLiteral("coll")).toString(),
                    info.value(QStringLiteral("desc")).toInt() ? QStringLiteral(" DESC")
                                                               : QString());
            }
            // "unique" is quoted because it is a keyword. The flag is set for a unique index or a
            // partial one, so both print as UNIQUE/PARTIAL.
            const QVariant unique = m_db.scalar(
                QStringLiteral(
                    "SELECT \"unique\" OR partial FROM pragma_index_list(:t) WHERE name=:n"),
                {{QStringLiteral("t"), indexes.value(1)}, {QStringLiteral("n"), name}});
            layout << QStringLiteral("%1 ON %2(%3)%4")
                          .arg(name, indexes.value(1).toString(),
                               columns.join(QStringLiteral(", ")),
                               unique.toInt() ? QStringLiteral(" UNIQUE/PARTIAL") : QString());
        }
        // Sorting makes the result independent of the order of sqlite_master, so two files compare
        // equal whatever order their indexes were made in.
        layout.sort();
        return layout;
    }

    // Every row of every table, as sorted text: the same set of rows whatever
    // the row ids (or, with withIds, the same rows under the same ids).
    QStringList rows(bool withIds = false)
    {
        QStringList all;
        for (const QString &table : m_db.tableNames()) {
            // SQLite's own tables, such as sqlite_sequence, are left out of the comparison.
            if (table.startsWith(QLatin1String("sqlite_")))
                continue;
            QSqlQuery query = m_db.exec((withIds ? QStringLiteral("SELECT rowid AS _id, * FROM %1")
                                                 : QStringLiteral("SELECT * FROM %1"))
                                            .arg(table));
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i) {
                    const QVariant v = query.value(i);
                    // Each value is tagged with its type name, so an integer 3 and the text "3"
                    // give different entries; NULL stays untagged.
                    values << (v.isNull() ? QStringLiteral("NULL")
                                          : QString::fromLatin1(v.typeName()) + QLatin1Char(':') +
                                                v.toString());
                }
                all << table + QLatin1Char('|') + values.join(QLatin1Char('|'));
            }
        }
        // Sorting drops the scan order. Without withIds, the same rows stored under different row
        // ids therefore give equal lists.
        all.sort();
        return all;
    }

    QStringList schemaText()
    {
        if (onServer())
            return serverSchemaText();
        QStringList text;
        // One line per catalogue entry, "type name sql", ordered by name. An entry without SQL,
        // such as an automatic index, ends in empty text.
        QSqlQuery query =
            m_db.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (query.next())
            text << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() +
                        QLatin1Char(' ') + query.value(2).toString();
        return text;
    }

    // "ok" for sound books; on a server what the storage's own check finds.
    QString integrity()
    {
        if (!onServer())
            return m_db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        const StorageCheck check = m_db.checkStorage();
        return check.state == StorageCheck::State::Sound ? QStringLiteral("ok")
                                                         : check.findings.join(QLatin1Char('\n'));
    }

private:
    QStringList serverIndexLayout()
    {
        // One row per indexed column of the current schema, in column order (k.n), with primary
        // keys left out. unnest pairs each key column with its collation, and the low bit of
        // indoption marks a descending column.
        QSqlQuery columns = m_db.exec(QStringLiteral(
            "SELECT i.relname, t.relname, a.attname, coalesce(c.collname, ''), "
            "(x.indoption[k.n - 1] & 1) = 1, x.indisunique OR x.indpred IS NOT NULL "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "JOIN pg_class t ON t.oid = x.indrelid "
            "JOIN pg_namespace s ON s.oid = t.relnamespace AND s.nspname = current_schema() "
            "CROSS JOIN LATERAL unnest(x.indkey::int2[], x.indcollation::oid[]) "
            "WITH ORDINALITY AS k(att, coll, n) "
            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.att "
            "LEFT JOIN pg_collation c ON c.oid = k.coll "
            "WHERE NOT x.indisprimary ORDER BY 1, k.n"));
        // Keyed by index name; QMap keeps the keys sorted, and the table and unique flag are
        // rewritten with the same values for each column row.
        QMap<QString, QString> tables;
        QMap<QString, QStringList> fields;
        QMap<QString, bool> unique;
        while (columns.next()) {
            const QString index = columns.value(0).toString();
            tables[index] = columns.value(1).toString();
            unique[index] = columns.value(5).toBool();
            // The skip comes after table and flag are recorded, so an index whose only column is
            // rowid still appears, with empty parentheses: "ix ON t()".
            if (columns.value(2).toString() == QLatin1String("rowid"))
                continue;
            // hu_ci is shown as HU_CI, and any other collation or none as BINARY, to match
            // SQLite's form; a descending hu_ci column "name" gives "name HU_CI DESC".
            fields[index] << QStringLiteral("%1 %2%3").arg(
                columns.value(2).toString(),
                columns.value(3).toString() == QLatin1String("hu_ci") ? QStringLiteral("HU_CI")
                                                                      : QStringLiteral("BINARY"),
                columns.value(4).toBool() ? QStringLiteral(" DESC") : QString());
        }
        QStringList layout;
        for (auto it = tables.cbegin(); it != tables.cend(); ++it)
            layout << QStringLiteral("%1 ON %2(%3)%4")
                          .arg(it.key(), it.value(), fields.value(it.key()).join(u", "),
                               unique.value(it.key()) ? QStringLiteral(" UNIQUE/PARTIAL")
                                                      : QString());
        layout.sort();
        return layout;
    }

    QStringList serverSchemaText()
    {
        // One line per table, listing its columns in ordinal order with type and length, plus one
        // line per index with its definition, all ordered by the line text. A table t with id
        // integer and name character varying(40) gives "table t id integer, name character
        // varying(40)"; coalesce leaves the length off types that have none.
        QSqlQuery query = m_db.exec(QStringLiteral(
            "SELECT 'table ' || table_name || ' ' || string_agg(column_name || ' ' || data_type "
            "|| coalesce('(' || character_maximum_length || ')', ''), ', ' ORDER BY "
            "ordinal_position) FROM information_schema.columns WHERE table_schema = "
            "current_schema() GROUP BY table_name UNION ALL SELECT 'index ' || indexname || ' ' "
            "|| indexdef FROM pg_indexes WHERE schemaname = current_schema() ORDER BY 1"));
        QStringList text;
        while (query.next())
            text << query.value(0).toString();
        return text;
    }

    Database m_db;
};

// What the schema description says the indexes are, in Probe::indexLayout's form.
inline QStringList describedIndexLayout()
{
    QStringList layout;
    // Text fields get HU_CI unless the index is exact; every other field gets BINARY. No DESC or
    // UNIQUE/PARTIAL is ever added, so only indexes without those match Probe::indexLayout. A
    // non-exact index over text "name" and integer "year" gives "idx ON t(name HU_CI, year
    // BINARY)".
    for (const schema::Table &table : schema::tables())
        for (const schema::Index &index : table.indexes) {
            QStringList columns;
            for (const QString &field : index.columns(table))
                columns << field + (table.field(field)->isText() && !index.exact
                                        ? QStringLiteral(" HU_CI")
                                        : QStringLiteral(" BINARY"));
            layout << QStringLiteral("%1 ON %2(%3)")
                          .arg(schema::storedIndexName(table, index), table.name,
                               columns.join(QStringLiteral(", ")));
        }
    layout.sort();
    return layout;
}

// What the maintenance tool's path box holds for the books.
inline QString pathText(const BooksLocation &books)
{
    // For file books this is the folder, not the file inside it.
    return books.isServer() ? books.toText() : books.folder;
}

// How the tool's messages name the books: the database file, or the server's.
inline QString shownBooks(const BooksLocation &books)
{
    // The file path uses the platform's separators, as the tool's messages show it.
    return books.isServer()
               ? books.describe()
               : QDir::toNativeSeparators(
                     QDir(books.folder).filePath(QString::fromLatin1(Database::FileName)));
}

inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so two missing files hash equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QString databaseFile(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(Database::FileName));
}

// How a page of the file is spoilt: bytes that are no page at all, or a
// well-formed page that holds nothing (an empty leaf of its kind).
enum class Spoil
{
    Garbage,
    Emptied,
};

// Overwrites the root page of a table or index in the folder's database file,
// as a failing disk or a torn write would.
inline bool spoilRootPage(const QString &folder, const QString &object, Spoil spoil)
{
    // These values are read inside a block whose Probe is gone before the file is opened for
    // writing.
    qint64 root = 0;
    qint64 pageSize = 0;
    bool isIndex = false;
    {
        Probe probe(folder);
        QSqlQuery row = probe.db().exec(
            QStringLiteral("SELECT rootpage, type FROM sqlite_master WHERE name=:n"),
            {{QStringLiteral("n"), object}});
        // An unknown object name writes nothing and gives false.
        if (!row.next())
            return false;
        root = row.value(0).toLongLong();
        isIndex = row.value(1).toString() == QLatin1String("index");
        pageSize = probe.db().scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QByteArray page;
    if (spoil == Spoil::Garbage) {
        // Only 64 bytes are overwritten at the page's start; the rest of the page keeps its old
        // bytes.
        page = QByteArray(64, '\xff');
    } else {
        page = QByteArray(int(pageSize), '\0');
        page[0] = char(isIndex ? 0x0a : 0x0d);  // leaf page, no cells
        // The content start is big-endian at offsets 5 and 6: a 4096-byte page gives 0x10 and
        // 0x00. For 65536 both bytes become 0, which the SQLite format reads as 65536.
        page[5] = char((pageSize >> 8) & 0xff); // cell content starts at the page's end
        page[6] = char(pageSize & 0xff);
    }
    QFile file(databaseFile(folder));
    // Pages are numbered from 1, so root 3 with 4096-byte pages starts at offset 8192. root > 1
    // keeps page 1, with the file header and schema, untouched, and rejects the rootpage 0 of
    // objects without storage such as views, before the file is opened.
    return root > 1 && file.open(QIODevice::ReadWrite) && file.seek((root - 1) * pageSize) &&
           file.write(page) == page.size();
}

} // namespace kalmira::test
