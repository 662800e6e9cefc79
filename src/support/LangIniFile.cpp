/*
 * Holds an INI-style file in memory as an ordered list of sections, each an ordered list of
 * key/value pairs, with section and key names compared without regard to case. The constructor
 * reads and parses the file; reads and writes then act on the lists only, and the destructor
 * writes the whole text back when something changed, or when a file that did not exist has gained
 * sections. A file that was read as Windows-1252 is written back in it when every character fits.
 */
#include "support/LangIniFile.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The bytes as text, read as every file of the program is (DecodeFileText).
// `ansi`: they are not valid UTF-8.  `utf8Marked`: anything shows the file
// as UTF-8, the mark or characters beyond ASCII.
QString decode(const QByteArray& bytes, bool& ansi, bool& utf8Marked)
{
    bool utf8 = false;
    QString text = DecodeFileText(bytes, &utf8);
    utf8Marked = utf8 || StartsWithUtf8Mark(bytes);
    // Plain ASCII is valid UTF-8 as well.
    ansi = !utf8 && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    return text;
}

}  // namespace

TLangIniFile::TLangIniFile(const QString& fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    // A missing file is no error: the object starts empty, and the destructor creates the file
    // once a section is written.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        // An existing file that cannot be read is marked, so neither the destructor nor UpdateFile
        // overwrites it with the empty lists.
        m_readFailed = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_readFailed = true;
        return;
    }
    parse(decode(bytes, m_ansi, m_utf8Marked));
}

TLangIniFile::~TLangIniFile()
{
    if (m_readFailed) return;
    const QFileInfo info(m_fileName);
    if (info.exists()) {
        // An existing file is rewritten only after a change, and never without write permission;
        // then only a message is shown.
        if (!m_modified) return;
        if (LacksWritePermission(info)) {
            ShowMessage(QStringLiteral("File \"%1\" is read-only").arg(m_fileName));
            return;
        }
        UpdateFile();
    } else if (!m_sections.isEmpty()) {
        UpdateFile();
    }
}

void TLangIniFile::parse(const QString& text)
{
    Section* current = nullptr;
    // Trimming each line also removes the '\r' of CR LF line ends.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        // Blank lines and ';' comments are dropped, so they are missing from the text written
        // back.
        if (line.isEmpty() || line.front() == u';') continue;
        if (line.front() == u'[' && line.back() == u']') {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            // A section named twice, in any case, is merged into the first one.
            current = findSection(name);
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Key lines before the first section, without '=', or starting with '=' are skipped; the
        // value is everything after the first '=', so "a=b=c" gives key a and value "b=c".
        if (!current || eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toString();
        if (key.isEmpty()) continue;
        bool known = false;
        for (const TKeyValue& kv : current->keys)
            if (sameName(kv.first, key)) { known = true; break; }
        // For a key repeated within a section the first value wins.
        if (!known) current->keys.append({key, line.mid(eq + 1).trimmed().toString()});
    }
}

TLangIniFile::Section* TLangIniFile::findSection(const QString& name)
{
    for (Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

const TLangIniFile::Section* TLangIniFile::findSection(const QString& name) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

QStringList TLangIniFile::ReadSections() const
{
    QStringList names;
    for (const Section& s : m_sections) names.append(s.name);
    return names;
}

QStringList TLangIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const TKeyValue& kv : s->keys) keys.append(kv.first);
    return keys;
}

QList<TLangIniFile::TKeyValue> TLangIniFile::SectionValues(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? s->keys : QList<TKeyValue>();
}

bool TLangIniFile::SectionExists(const QString& section) const { return findSection(section) != nullptr; }

bool TLangIniFile::ValueExists(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section))
        for (const TKeyValue& kv : s->keys)
            if (sameName(kv.first, key)) return true;
    return false;
}

QString TLangIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = findSection(section))
        for (const TKeyValue& kv : s->keys)
            if (sameName(kv.first, key)) return kv.second;
    return def;
}

void TLangIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        m_sections.append(Section{section.trimmed(), {}});
        s = &m_sections.last();
    }
    m_modified = true;
    // An existing key keeps its spelling and place and only takes the new value; the file counts
    // as changed even when the value is the same.
    for (TKeyValue& kv : s->keys)
        if (sameName(kv.first, key)) {
            kv.second = value;
            return;
        }
    s->keys.append({key.trimmed(), value});
}

void TLangIniFile::EraseSection(const QString& section)
{
    // Marked as changed even when no section matches.
    m_modified = true;
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (sameName(m_sections.at(i).name, section)) {
            m_sections.removeAt(i);
            return;
        }
}

void TLangIniFile::DeleteKey(const QString& section, const QString& key)
{
    m_modified = true;
    if (Section* s = findSection(section))
        for (qsizetype i = 0; i < s->keys.size(); ++i)
            if (sameName(s->keys.at(i).first, key)) {
                s->keys.removeAt(i);
                return;
            }
}

QString TLangIniFile::Text() const
{
    QString out;
    for (const Section& s : m_sections) {
        // Sections are separated by an empty line and every line ends in CR LF, e.g.
        // "[A]\r\nx=1\r\n\r\n[B]\r\n".
        if (!out.isEmpty()) out += QLatin1String("\r\n");
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const TKeyValue& kv : s.keys) out += kv.first + QLatin1Char('=') + kv.second + QLatin1String("\r\n");
    }
    return out;
}

bool TLangIniFile::UpdateFile()
{
    if (m_readFailed) return false;
    const QString text = Text();
    QByteArray bytes;
    // A file read as Windows-1252 that now holds a character outside that code page is written as
    // UTF-8.
    if (!m_ansi || !TryEncodeCp1252(text, bytes)) bytes = text.toUtf8();
    if (!ReplaceFileContents(m_fileName, bytes)) return false;  // the file is as it was
    // Only a successful write clears the change mark.
    m_modified = false;
    return true;
}
