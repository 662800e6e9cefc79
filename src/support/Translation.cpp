/*
 * Keeps one process-wide translation core that finds the .lng language files of a folder, opens
 * the chosen one and applies its sections to forms, with managers and per-form translators that
 * pass requests to it. Setting the folder rescans it and picks the remembered language again.
 * Choosing a language opens its file, indexes its ResourceStrings section and has each registered
 * manager translate its translators, and each translator translates its parent form. A form takes
 * the section named after its class: the kept German values are put back first, then each key is
 * converted to the property's present kind and set. The German value it replaced is kept, and a
 * key that fails is listed as skipped. m_langLock guards the language state and the kept values,
 * and m_managerLock guards the manager list.
 */
#include "support/Translation.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/PropertyPath.h"
#include "support/LangIniFile.h"
#include "support/TransStrUtils.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <algorithm>

namespace {

// The one live core, set by the constructor and cleared by the destructor, and returned by
// GetTranslationCore.
TTranslationCore* g_core = nullptr;

// The first entry of every language list, present even without a file of that name; its file, if
// the folder has one, is opened like any other.
const QString kDeutsch = QStringLiteral("Deutsch");
const QString kResourceStrings = QStringLiteral("ResourceStrings");

// The language file's text as a value of the kind the property has now.
bool valueOfKind(DfmValue::Kind kind, const QString& key, const QString& text, CharCodes codes, DfmValue& out,
                 QString& why)
{
    // The kind of the property's present value picks the conversion, so a file cannot change a
    // property's kind.
    switch (kind) {
    case DfmValue::Integer: {
        bool ok = false;
        // Surrounding blanks are dropped, so " 12 " gives 12, while "12px" or "1.5" fails.
        const qint64 n = text.trimmed().toLongLong(&ok, 10);
        if (!ok) {
            why = QStringLiteral("'%1' is no whole number").arg(text);
            return false;
        }
        out = DfmValue::fromInt(n);
        return true;
    }
    case DfmValue::Float: {
        double d = 0;
        bool ok = TryStrToFloat(text, d);
        // When TryStrToFloat gives nothing, the text is read again with the C locale, which takes
        // a point as the decimal separator, as in "1.5".
        if (!ok) d = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok) {
            why = QStringLiteral("'%1' is no number").arg(text);
            return false;
        }
        out = DfmValue();
        out.kind = DfmValue::Float;
        out.number = d;
        return true;
    }
    case DfmValue::String: out = DfmValue::fromString(DecodeQuotedLiteral(text, codes)); return true;
    case DfmValue::Identifier: out = DfmValue::fromIdent(text.trimmed()); return true;
    case DfmValue::List: {
        // Only keys such as "Memo1.Lines.Strings" may replace a list; a list under any other key
        // falls through to "cannot be translated".
        if (!key.endsWith(QLatin1String(".Strings"), Qt::CaseInsensitive)) break;
        QStringList items;
        if (!SplitQuotedList(text, items)) {
            why = QStringLiteral("'%1' is no list of quoted entries").arg(text);
            return false;
        }
        out = DfmValue::emptyList();
        // Each quoted entry becomes one string item, so "'a','b'" gives a list of two.
        for (const QString& item : items) out.items.append(DfmValue::fromString(item));
        return true;
    }
    default: break;
    }
    why = QStringLiteral("'%1' cannot be translated").arg(key);
    return false;
}

// What "#nnn" below 256 means in the file's texts: a file in the code page
// (one that nothing shows as UTF-8, plain ASCII among them) means that code
// page's character.
CharCodes charCodesOf(const TLangIniFile& file)
{
    // Only a file marked as UTF-8 reads "#128" as U+0080; any other file reads it as the code
    // page's euro sign.
    return file.MarkedAsUtf8() ? CharCodes::Unicode : CharCodes::Windows1252;
}

// "Font.Size" of the form or "<path>.Font.Size".
bool isFontSize(const QString& key)
{
    // The '.' test keeps "MyFont.Size" out while "Label1.Font.Size" matches; when the key is
    // longer than "Font.Size" and ends with it, the index before the suffix is always in range.
    static const QString size = QStringLiteral("Font.Size");
    return key.compare(size, Qt::CaseInsensitive) == 0
           || (key.endsWith(size, Qt::CaseInsensitive) && key.at(key.size() - size.size() - 1) == QLatin1Char('.'));
}

}  // namespace

// ---- core -------------------------------------------------------------------

TTranslationCore::TTranslationCore()
{
    // A second core would make the global pointer and the resource-string hook point at two
    // objects.
    if (g_core)
        throw Exception(QStringLiteral("Core Multi Lang is single instance class. Please use GetTranslationCore "
                                       "class function to obtain an instance."));
    g_core = this;
    m_watcher = std::make_unique<QObject>();
    // The hook answers only while m_redirect is set and the open file has the id; the hook it
    // replaces is kept so that the destructor can put it back.
    m_previousHook = SetResStringHook([this](int id, QString& text) { return m_redirect && FindResourceString(id, text); });
}

TTranslationCore::~TTranslationCore()
{
    // The earlier hook is put back first, so that no lookup reaches this object while it is being
    // taken apart.
    SetResStringHook(std::move(m_previousHook));
    // Dropping the watcher ends every destroyed() connection that Keep made, so a form destroyed
    // later cannot reach this object.
    m_watcher.reset();
    m_file.reset();
    if (g_core == this) g_core = nullptr;
}

TTranslationCore* TTranslationCore::GetTranslationCore() { return g_core; }

QString TTranslationCore::ResolvedFolder(const QString& folder) const
{
    // An empty folder stays empty, which the callers take as "no language folder".
    if (folder.isEmpty()) return QString();
    // A relative folder is taken below the program's folder; cleanPath removes "." and ".." parts,
    // and the closing '/' is added for the callers.
    const QString path = QDir::isAbsolutePath(folder) ? folder : ProgramFolder() + folder;
    return QDir::cleanPath(path) + QLatin1Char('/');
}

void TTranslationCore::SetLangsDir(const QString& folder)
{
    QString remembered;
    {
        QMutexLocker lock(&m_langLock);
        // The language is remembered before the rescan clears it.
        remembered = m_currentLang;
        QString dir = folder;
        // Backslashes become slashes, so that "Langs\" and "Langs/" compare equal.
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!dir.isEmpty()) {
            if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
            // The same folder in other letter case changes nothing and keeps the open file; an
            // empty folder is always taken and rescanned.
            if (dir.compare(m_langsDir, Qt::CaseInsensitive) == 0) return;
        }
        m_langsDir = dir;
        // ScanLanguageFiles takes m_langLock again while it is held here, and clears the current
        // language and the open file.
        ScanLanguageFiles();
    }
    // SelectLang runs after the lock is released because it may translate every form; a name
    // missing from the new list leaves the language empty.
    SelectLang(remembered);
    // The language is gone from the new folder: the forms go back to German.
    if (!remembered.isEmpty() && CurrentLang().isEmpty()) TranslateAllManagers();
}

void TTranslationCore::ScanLanguageFiles()
{
    QMutexLocker lock(&m_langLock);
    m_currentLang.clear();
    m_file.reset();
    m_resourceStrings.clear();
    m_langs.clear();
    m_langFiles.clear();
    // With no folder the list stays empty, "Deutsch" included.
    if (m_langsDir.isEmpty()) return;

    QStringList names;
    const QFileInfoList entries =
        QDir(ResolvedFolder(m_langsDir)).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        const QString file = fi.fileName();
        if (!fi.isFile() || !file.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive)) continue;
        // The ".lng" ending is removed, so "English.lng" lists as "English"; a file named only
        // ".lng" gives an empty name and is passed over.
        const QString name = file.chopped(4);
        if (name.isEmpty()) continue;
        const QString key = name.toLower();
        if (m_langFiles.contains(key)) {
            // Two files that differ in case only: the first in sort order counts.
            if (QString::compare(file, QFileInfo(m_langFiles.value(key)).fileName()) >= 0) continue;
            // The name of the file that lost is taken off the list before the winner's name is
            // added.
            names.removeIf([&](const QString& n) { return n.toLower() == key; });
        }
        m_langFiles.insert(key, fi.absoluteFilePath());
        // A "Deutsch" file is recorded so that it can be opened, but its name is not added twice
        // because the list starts with kDeutsch.
        if (key != kDeutsch.toLower()) names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // For "Polski.lng", "english.lng" and "Deutsch.lng" the list is Deutsch, english, Polski.
    m_langs = QStringList{kDeutsch} + names;
}

void TTranslationCore::SelectLang(const QString& name) { SetCurrentLang(name); }

void TTranslationCore::SetCurrentLang(const QString& name)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_langLock);
        QString target;
        if (!name.isEmpty()) {
            // The name is matched without regard to case, and the list's spelling is stored, so
            // "ENGLISH" selects "English".
            const auto it = std::find_if(m_langs.cbegin(), m_langs.cend(), [&](const QString& l) {
                return l.compare(name, Qt::CaseInsensitive) == 0;
            });
            // An unknown name changes nothing, reports nothing and translates nothing.
            if (it == m_langs.cend()) return;
            target = *it;
        }
        // Picking the same language again neither reopens the file nor translates the forms.
        if (target != m_currentLang) {
            m_currentLang = target;
            OpenLanguageFile();
            changed = true;
        }
    }
    // A read error is shown only after the lock is released, because the message box waits for the
    // user.
    ReportPendingReadError();
    if (changed) TranslateAllManagers();
}

void TTranslationCore::OpenLanguageFile()
{
    QMutexLocker lock(&m_langLock);
    // Any earlier file and its index are dropped first, so on an empty language, a missing file or
    // a read error no file stays open and the forms show German.
    m_file.reset();
    m_resourceStrings.clear();
    if (m_currentLang.isEmpty()) return;
    const QString path = m_langFiles.value(m_currentLang.toLower());
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    auto file = std::make_unique<TLangIniFile>(path);
    if (file->ReadFailed()) {
        // The failure is only recorded here; ReportPendingReadError shows it after the lock is
        // released.
        m_pendingReadError = path;
        return;
    }
    // Resource strings are asked for often: the section is indexed once.
    const CharCodes codes = charCodesOf(*file);
    for (const TLangIniFile::TKeyValue& kv : file->SectionValues(kResourceStrings)) {
        // The id is the key's text before the first '_', trimmed, so "1234_Caption" gives "1234";
        // a key without '_' is its own id.
        const QString id = kv.first.section(QLatin1Char('_'), 0, 0).trimmed();
        // When two keys share an id, the first in the section counts.
        if (!id.isEmpty() && !m_resourceStrings.contains(id))
            m_resourceStrings.insert(id, DecodeQuotedLiteral(kv.second, codes));
    }
    // The file is stored only after its index is complete.
    m_file = std::move(file);
}

void TTranslationCore::ReportPendingReadError()
{
    QString path;
    {
        QMutexLocker lock(&m_langLock);
        // The swap empties the pending error, so each failure is shown once.
        path.swap(m_pendingReadError);
    }
    if (!path.isEmpty()) MessageDlg(FmtLoadResString(SIniFileReadError, {QDir::toNativeSeparators(path)}), mtWarning, mbOK);
}

QString TTranslationCore::CurrentLang() const
{
    QMutexLocker lock(&m_langLock);
    return m_currentLang;
}

QString TTranslationCore::LangsDir() const
{
    QMutexLocker lock(&m_langLock);
    return m_langsDir;
}

QString TTranslationCore::LangsFolder() const
{
    QMutexLocker lock(&m_langLock);
    return ResolvedFolder(m_langsDir);
}

int TTranslationCore::LangsCount() const
{
    QMutexLocker lock(&m_langLock);
    return int(m_langs.size());
}

QString TTranslationCore::Langs(int index) const
{
    QMutexLocker lock(&m_langLock);
    // An index outside the list gives an empty text instead of failing.
    return index >= 0 && index < m_langs.size() ? m_langs.at(index) : QString();
}

void TTranslationCore::TranslateForm(QObject* form)
{
    if (!form) return;
    // The lock stays held through the translation, so the language cannot change while the form is
    // half translated.
    QMutexLocker lock(&m_langLock);
    TranslateComponent(form);
}

void TTranslationCore::RestoreKept(QObject* container)
{
    const auto it = m_kept.constFind(container);
    if (it == m_kept.constEnd()) return;
    // Each kept German value is set again, which takes the form back to its designed state before
    // another language is applied.
    for (const TKept& kept : *it) SetPropertyPath(container, kept.path, kept.value, PropertyPolicy::Translation);
}

void TTranslationCore::TranslateComponent(QObject* container)
{
    // The section of the language file is the form's class name.
    const QString section = QString::fromLatin1(container->metaObject()->className());
    // The keys skipped for this section are dropped before the form is translated again, so only
    // the last run's skipped keys stay listed.
    m_skipped.removeIf([&](const TSkippedKey& s) { return s.section == section; });
    RestoreKept(container);
    // Without an open file the form keeps the German values just restored.
    if (!m_file) return;

    // Every German value is read before the first key is set: two keys may
    // change one thing (Label1.ClientWidth and Label1.Width, Font.Height and
    // Font.Size), and the second must keep the German value, not the one
    // the first key has just set.
    struct TGerman {
        bool found = false;
        // The value the key names; its kind picks how the file's text is converted.
        DfmValue value;       // the value the key names, telling its kind
        // The path that is restored later, which differs from the key only for a font size.
        QString keepPath;     // what is put back for it
        DfmValue keepValue;
    };
    const QList<TLangIniFile::TKeyValue> keys = m_file->SectionValues(section);
    // One entry per key, in the section's order, so that both passes can share an index.
    QList<TGerman> german(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i).first;
        TGerman& g = german[i];
        g.found = GetPropertyPath(container, key, g.value);
        if (!g.found) continue;
        g.keepPath = key;
        g.keepValue = g.value;
        // A font given in points comes back exactly only through its pixel
        // height, which the designer stores: the height is kept instead.
        if (isFontSize(key)) {
            // "Label1.Font.Size" loses "Size" and becomes "Label1.Font.Height".
            const QString heightPath = key.chopped(4) + QStringLiteral("Height");
            DfmValue height;
            if (GetPropertyPath(container, heightPath, height)) {
                g.keepPath = heightPath;
                g.keepValue = height;
            }
        }
    }

    const CharCodes codes = charCodesOf(*m_file);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i).first;
        const TGerman& g = german.at(i);
        if (!g.found) {
            // A key that names no property of the form is listed as skipped and changes nothing.
            m_skipped.append({section, key, QStringLiteral("'%1' names nothing").arg(key)});
            continue;
        }
        QString why;
        DfmValue value;
        // Conversion and setting share one reason text: whichever fails first fills it.
        if (!valueOfKind(g.value.kind, key, keys.at(i).second, codes, value, why)
            || !SetPropertyPath(container, key, value, PropertyPolicy::Translation, &why)) {
            m_skipped.append({section, key, why});
            continue;
        }
        // The German value is kept only after the new value was set, so that a key that failed
        // leaves nothing to restore.
        Keep(container, g.keepPath, g.keepValue);
    }
}

void TTranslationCore::Keep(QObject* container, const QString& path, const DfmValue& value)
{
    QList<TKept>& kept = m_kept[container];
    // The destroyed() connection is made only with a container's first kept value, so each
    // container has one connection, and its entries are dropped with it.
    if (kept.isEmpty())
        QObject::connect(container, &QObject::destroyed, m_watcher.get(), [this, container] {
            QMutexLocker l(&m_langLock);
            m_kept.remove(container);
        });
    const bool known = std::any_of(kept.cbegin(), kept.cend(), [&](const TKept& k) {
        return k.path.compare(path, Qt::CaseInsensitive) == 0;
    });
    // Only the first value kept for a path counts, compared without regard to case, because that
    // is the German one.
    if (!known) kept.append({path, value});
}

void TTranslationCore::RegisterManager(TTranslationManager* manager)
{
    QMutexLocker lock(&m_managerLock);
    // A null manager or one already on the list is not added again.
    if (manager && !m_managers.contains(manager)) m_managers.append(manager);
}

void TTranslationCore::UnregisterManager(TTranslationManager* manager)
{
    QMutexLocker lock(&m_managerLock);
    m_managers.removeAll(manager);
}

QList<TTranslationManager*> TTranslationCore::Managers() const
{
    QMutexLocker lock(&m_managerLock);
    return m_managers;
}

void TTranslationCore::TranslateAllManagers()
{
    QMutexLocker lock(&m_managerLock);
    // The loop walks a copy, and each manager is checked against the live list, so that one
    // unregistered during the loop is passed over.
    const QList<TTranslationManager*> managers = m_managers;
    for (TTranslationManager* m : managers)
        if (m_managers.contains(m)) m->TranslateAll();
}

bool TTranslationCore::FindResourceString(int id, QString& text) const
{
    QMutexLocker lock(&m_langLock);
    if (!m_file) return false;
    // Ids are stored as decimal text, so the id 1234 is looked up as "1234".
    const auto it = m_resourceStrings.constFind(QString::number(id));
    if (it == m_resourceStrings.constEnd()) return false;
    text = *it;
    return true;
}

QList<TTranslationCore::TSkippedKey> TTranslationCore::SkippedKeys() const
{
    QMutexLocker lock(&m_langLock);
    return m_skipped;
}

// ---- manager -------------------------------------------------------------------

namespace {
// Used by the reading accessors; it throws when no core exists.
TTranslationCore* coreForReading()
{
    TTranslationCore* c = TTranslationCore::GetTranslationCore();
    if (!c) throw Exception(QStringLiteral("Core translation is not assigned."));
    return c;
}

// Used by the setters; it throws like coreForReading, with its own message.
TTranslationCore* coreForWriting()
{
    TTranslationCore* c = TTranslationCore::GetTranslationCore();
    if (!c) throw Exception(QStringLiteral("Core multi lang is not assigned"));
    return c;
}
}  // namespace

TTranslationManager::TTranslationManager(QObject* owner) : QObject(owner)
{
    // A manager made before the core exists is never registered, and TranslateAllManagers does not
    // reach it.
    if (TTranslationCore* c = TTranslationCore::GetTranslationCore()) c->RegisterManager(this);
}

TTranslationManager::~TTranslationManager()
{
    const QList<TFormTranslator*> translators = m_translators;
    // Each translator is detached, last first, through SetManager(nullptr), which takes it off the
    // live list while the loop walks a copy.
    for (auto it = translators.crbegin(); it != translators.crend(); ++it) (*it)->SetManager(nullptr);
    if (TTranslationCore* c = TTranslationCore::GetTranslationCore()) c->UnregisterManager(this);
}

TTranslationCore* TTranslationManager::core() const { return coreForReading(); }

QString TTranslationManager::LangsDir() const { return core()->LangsDir(); }

void TTranslationManager::SetLangsDir(const QString& folder)
{
    TTranslationCore* c = coreForWriting();
    bool cancel = false;
    // The handler is given the old and the new folder and may set cancel to keep the old one.
    if (LangsDirChanging) LangsDirChanging(this, c->LangsDir(), folder, cancel);
    if (!cancel) c->SetLangsDir(folder);
}

QString TTranslationManager::CurrentLang() const { return core()->CurrentLang(); }

void TTranslationManager::SetCurrentLang(const QString& language)
{
    TTranslationCore* c = coreForWriting();
    bool cancel = false;
    // The handler may set cancel to keep the present language.
    if (CurrentLangChanging) CurrentLangChanging(this, c->CurrentLang(), language, cancel);
    if (!cancel) c->SetCurrentLang(language);
}

bool TTranslationManager::TranslateResourceStrings() const { return core()->TranslateResourceStrings(); }

void TTranslationManager::SetTranslateResourceStrings(bool on) { coreForWriting()->SetTranslateResourceStrings(on); }

int TTranslationManager::LangsCount() const { return core()->LangsCount(); }

QString TTranslationManager::Langs(int index) const { return core()->Langs(index); }

void TTranslationManager::TranslateAll()
{
    if (BeforeAllTranslate) BeforeAllTranslate(this);
    // The loop walks a copy and checks the live list, so a translator detached during the loop is
    // passed over.
    const QList<TFormTranslator*> translators = m_translators;
    for (TFormTranslator* t : translators)
        if (m_translators.contains(t)) t->Translate();
    if (AfterAllTranslate) AfterAllTranslate(this);
}

void TTranslationManager::RegisterTranslator(TFormTranslator* translator)
{
    if (translator && !m_translators.contains(translator)) m_translators.append(translator);
}

void TTranslationManager::UnregisterTranslator(TFormTranslator* translator) { m_translators.removeAll(translator); }

// ---- translator --------------------------------------------------------------------

TFormTranslator::TFormTranslator(QObject* owner) : QObject(owner) {}

TFormTranslator::~TFormTranslator()
{
    if (m_manager) m_manager->UnregisterTranslator(this);
}

void TFormTranslator::SetManager(TTranslationManager* manager)
{
    // Setting the same manager again does nothing, which keeps a translator from being registered
    // twice.
    if (manager == m_manager) return;
    if (m_manager) m_manager->UnregisterTranslator(this);
    m_manager = manager;
    if (m_manager) m_manager->RegisterTranslator(this);
}

void TFormTranslator::Loaded() { Translate(); }

void TFormTranslator::Translate()
{
    if (BeforeTranslate) BeforeTranslate(this);
    // Only a translator that has a parent and a manager changes its form, yet both handlers run
    // either way.
    if (parent() && m_manager)
        if (TTranslationCore* c = TTranslationCore::GetTranslationCore()) c->TranslateForm(parent());
    if (AfterTranslate) AfterTranslate(this);
}
