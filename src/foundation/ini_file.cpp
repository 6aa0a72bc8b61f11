/*
 * Keeps an INI file as a list of sections, each a list of lines holding key, value and raw text,
 * so that save can write back what load read. Index 0 is always a nameless section for lines
 * before the first header, and name lookups skip it. Lookups go through sectionAt and then lineAt,
 * and each takes the first case-insensitive match. setValue adds a missing section at the end and
 * puts a new key ahead of trailing blank lines. Until load runs, every lookup finds nothing and
 * the readers return their defaults.
 */
#include "foundation/ini_file.h"

#include "foundation/schema.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

namespace kalmira {
namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

void IniFile::load()
{
    // Clearing first lets load run again, and the nameless section gives last() below something to
    // append to even before any header.
    m_sections.clear();
    m_sections.append(Section{});
    QFile file(m_path);
    // A file that cannot be opened leaves only the empty nameless section, which save writes out
    // as an empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        const QString line = raw.trimmed();
        // A header keeps its name without brackets or surrounding spaces, so "[ Beall ]" opens
        // section "Beall".
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_sections.append(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // The line is already trimmed, so the key gets trimmed but the value keeps its spaces
        // after '='. For example, "Meret = 9" gives key "Meret" and value " 9".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line needs '=' after its first character and no leading ';' to hold a key. "=x", ";
        // a=b" and blank lines are kept only as raw text.
        if (eq > 0 && !line.startsWith(QLatin1Char(';')))
            m_sections.last().lines.append({line.left(eq).trimmed(), line.mid(eq + 1), raw});
        else
            m_sections.last().lines.append({{}, {}, raw});
    }
}

bool IniFile::save() const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const Section &section : m_sections) {
        // The nameless section gets no header, so the lines before the first header come back
        // where they were.
        if (!section.name.isEmpty())
            out << '[' << section.name << "]\n";
        // A keyed line is rebuilt from key and value, so its original spacing is lost. For
        // example, "Meret = 9" is saved as "Meret= 9".
        for (const Line &line : section.lines)
            out << (line.key.isEmpty() ? line.raw : line.key + QLatin1Char('=') + line.value)
                << '\n';
    }
    out.flush();
    return file.commit();
}

qsizetype IniFile::sectionAt(const QString &name) const
{
    // Only the first section with a matching name is found, so a section that appears twice is
    // read and written through its first copy.
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (!m_sections[i].name.isEmpty() && sameName(m_sections[i].name, name))
            return i;
    return -1;
}

qsizetype IniFile::lineAt(const Section &section, const QString &key)
{
    for (qsizetype i = 0; i < section.lines.size(); ++i)
        if (!section.lines[i].key.isEmpty() && sameName(section.lines[i].key, key))
            return i;
    return -1;
}

const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    const qsizetype s = sectionAt(section);
    if (s < 0)
        return nullptr;
    const qsizetype l = lineAt(m_sections[s], key);
    return l < 0 ? nullptr : &m_sections[s].lines[l];
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const Line *line = findLine(section, key);
    return line ? line->value : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    qsizetype s = sectionAt(section);
    if (s < 0) {
        m_sections.append(Section{section, {}});
        s = m_sections.size() - 1;
    }
    Section &target = m_sections[s];
    // An existing key keeps its place and its spelling; only the value changes.
    if (const qsizetype l = lineAt(target, key); l >= 0) {
        target.lines[l].value = value;
        return;
    }
    // A new key goes after the section's last key, ahead of trailing blank lines.
    qsizetype at = target.lines.size();
    // Only blank lines without a key are stepped over, so a comment line stops the walk. For
    // example, with a key followed by two blank lines, at goes from 3 to 1.
    while (at > 0 && target.lines[at - 1].key.isEmpty() &&
           target.lines[at - 1].raw.trimmed().isEmpty())
        --at;
    // raw stays empty because save builds a keyed line from key and value alone.
    target.lines.insert(at, Line{key, value, {}});
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // Trimming lets " 9" read as 9; an empty or non-numeric value gives the default.
    const int result = value(section, key).trimmed().toInt(&ok);
    return ok ? result : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    bool ok = false;
    // Any integer other than 0 is true; words such as "true" do not parse and give the default.
    const int result = value(section, key).trimmed().toInt(&ok);
    return ok ? result != 0 : defaultValue;
}

QDate IniFile::readDate(const QString &section, const QString &key, QDate defaultValue) const
{
    const QString text = value(section, key).trimmed();
    // Kalmira.ini writes dates as the books store them.
    QDate date = schema::dateOfStored(text);
    // When the stored form does not parse, the locale's short date format is tried next.
    if (!date.isValid())
        date = QLocale().toDate(text, QLocale::ShortFormat);
    return date.isValid() ? date : defaultValue;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    // Written as 1 or 0, the form readBool parses back.
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDate(const QString &section, const QString &key, QDate value)
{
    setValue(section, key, schema::storedDate(value).toString());
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &section : m_sections)
        if (!section.name.isEmpty())
            names << section.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const qsizetype s = sectionAt(section); s >= 0)
        for (const Line &line : m_sections[s].lines)
            if (!line.key.isEmpty())
                names << line.key;
    return names;
}

} // namespace kalmira
