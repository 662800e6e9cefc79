/*
 * Reads and writes the value file beside the program. Each function finds the file under any case
 * of its name in the program folder and opens a TIniFile for that one call. Writes go through
 * writeValueFile, so a failure is shown and the file stays as it was. TTechnikDaten turns
 * TechnischeSektionen, whose zeta keys come from SlotTable grouped by section, into flat parallel
 * lists that the read and write loops walk by index. At start, SBWerteBeimStart settles the file's
 * spelling and then deciphers the enciphered copy; at close, SBWerteBeimEnde enciphers the plain
 * file. Each cipher step deletes its input only after its output was written.
 */
#include "app/SBWert.h"
#include "app/ProjektDatei.h"
#include "app/Teilstrecke.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "support/FileCipher.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <utility>

// ---- names -----------------------------------------------------------------

QString WertDateiPfad() { return FindFileNoCase(ProgramFolder(), QString::fromLatin1(WertDateiName)); }
QString WertDateiDecPfad() { return FindFileNoCase(ProgramFolder(), QString::fromLatin1(WertDateiNameDec)); }
// isFile is false both for a path that does not exist and for one that names a folder.
bool WertDateiVorhanden() { return QFileInfo(WertDateiPfad()).isFile(); }

// ---- message texts ---------------------------------------------------------

namespace {
// A function-local static, so the provider exists on first use whatever order file-scope objects
// are set up in.
TMessageTextProvider& messageProvider()
{
    static TMessageTextProvider provider;
    return provider;
}
}  // namespace

// An empty function makes every text fall back to the German defaults; the main window's
// destructor installs one so that no call reaches a window being torn down.
void SetWertDateiMessageTexts(TMessageTextProvider provider) { messageProvider() = std::move(provider); }

// The provider answers first; an empty answer, or no provider, falls through to the switch. The
// switch knows only items 3 and 8 and gives an empty text for any other index.
QString WertDateiMessageText(int index)
{
    if (messageProvider()) {
        const QString text = messageProvider()(index);
        if (!text.isEmpty()) return text;
    }
    switch (index) {
    case 3: return QStringLiteral("Fehler beim Löschen der Datei:");
    case 8: return QStringLiteral("Zetawerte nicht vorhanden");
    default: return QString();
    }
}

void MeldeZetawerteFehlen() { MessageDlg(WertDateiMessageText(8), mtInformation, mbOK); }

// ---- sections and keys ----------------------------------------------------

const std::vector<TWertSektion>& TechnischeSektionen()
{
    // Built once by the lambda: "Material" with its fixed keys, then the seven zeta sections with
    // empty key lists, which the slot loop fills. A slot whose section is "Zeta-Red-Konisch" lands
    // in "Zeta-Red-konisch" because the compare ignores case. A slot naming none of the eight
    // sections is dropped.
    static const std::vector<TWertSektion> sections = [] {
        std::vector<TWertSektion> s;
        s.push_back({QString::fromLatin1(SektionMaterial),
                     {"EBlech", "EFlex", "EEGemauert", "EHolz", "EBeton", "EFaserzement", "EtaVentilator"}});
        for (const char* name : {SektionBogen, SektionFlachH, SektionFlachV, SektionAbzweig, SektionRedScharf,
                                 SektionRedKonisch, SektionEinbauten})
            s.push_back({QString::fromLatin1(name), {}});
        // The zeta keys in slot order are the dialog's write order.
        for (const TSlotInfo& slot : SlotTable()) {
            const QString section = QString::fromLatin1(slot.section);
            for (TWertSektion& t : s)
                if (t.name.compare(section, Qt::CaseInsensitive) == 0) {
                    t.keys << QString::fromLatin1(slot.key);
                    // A slot's key goes into the first matching section only, never into two.
                    break;
                }
        }
        return s;
    }();
    return sections;
}

const QStringList& UserdatenSchluessel()
{
    static const QStringList keys = {"Firma", "Nutzer", "Strasse", "PLZ",     "Ort", "Telefon",
                                     "Fax",   "EMail",  "Vortext", "Sprache", "Tip"};
    return keys;
}

// ---- value source ------------------------------------------------------------

TWertDateiStand::TWertDateiStand() : m_available(WertDateiVorhanden())
{
    // Opened only when the file exists at construction. Otherwise m_ini stays null, and every
    // ReadValue answers empty.
    if (m_available) m_ini = std::make_unique<TIniFile>(WertDateiPfad());
}

TWertDateiStand::~TWertDateiStand() = default;

QString TWertDateiStand::ReadValue(const QString& section, const QString& key) const
{
    return m_ini ? m_ini->ReadString(section, key, QString()) : QString();
}

QStringList TWertDateiStand::ReadValues(const QList<QPair<QString, QString>>& sectionKeys) const
{
    QStringList out;
    out.reserve(sectionKeys.size());
    // One entry per pair, in the pairs' order, so out[i] always belongs to sectionKeys[i]. A
    // missing key gives an empty entry rather than a shorter list.
    for (const auto& sk : sectionKeys) out << ReadValue(sk.first, sk.second);
    return out;
}

// ---- user data ------------------------------------------------------------

namespace {
const QString kUser = QString::fromLatin1(SektionUserdaten);

// One write operation on the value file (created when missing): `fill`
// sets the keys, then the file is saved whole.  A failure is shown and the
// file stays as it was.
bool writeValueFile(const std::function<void(TIniFile&)>& fill)
{
    // The catch covers opening the file, every write done by `fill` and the final save alike. Any
    // of them ends with the message and false.
    try {
        TIniFile ini(WertDateiPfad());
        fill(ini);
        ini.UpdateFile();
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

// The user texts "Firma" to "Sprache" of the section "Userdaten", into the
// record (each cut to its field) or into the settings dialog's whole texts.
template <class User>
void readUserTexts(const TIniFile& ini, User& u)
{
    // A key missing from the file reads as empty text. The template serves both TUserdaten and
    // TUserEingaben, which share these member names.
    const auto get = [&](const char* key) { return ini.ReadString(kUser, QString::fromLatin1(key), QString()); };
    u.Firma = get("Firma");
    u.Nutzer = get("Nutzer");
    u.Strasse = get("Strasse");
    u.PLZ = get("PLZ");
    u.Ort = get("Ort");
    u.Telefon = get("Telefon");
    u.Fax = get("Fax");
    u.EMail = get("EMail");
    // Turns the escaped pairs back into line breaks; WriteUserEingaben escapes the same text on
    // the way out.
    u.Vortext = UnescapeLineBreaks(get("Vortext"));
    u.Sprache = get("Sprache");
}
}  // namespace

bool ReadUserdaten(TUserdaten& u, bool melden)
{
    // Reset first, so a false return leaves nothing from an earlier read.
    u = TUserdaten{};
    if (!WertDateiVorhanden()) {
        if (melden) MeldeZetawerteFehlen();
        return false;
    }
    const TIniFile ini(WertDateiPfad());
    readUserTexts(ini, u);
    // The frame text comes from its own section "HL", not from "Userdaten".
    u.HL = ini.ReadString(QString::fromLatin1(SektionHL), QString::fromLatin1(SchluesselHL), QString());
    return true;
}

bool ReadTip(bool& tip, bool melden)
{
    tip = false;
    if (!WertDateiVorhanden()) {
        if (melden) MeldeZetawerteFehlen();
        return false;
    }
    const TIniFile ini(WertDateiPfad());
    // A missing key counts as no tip.
    tip = ini.ReadBool(kUser, QString::fromLatin1(SchluesselTip), false);
    return true;
}

bool WriteTip(bool tip)
{
    // Only the "Tip" key is set; the file is loaded first and saved whole, so all its other keys
    // remain.
    return writeValueFile([&](TIniFile& ini) { ini.WriteBool(kUser, QString::fromLatin1(SchluesselTip), tip); });
}

bool ReadUserEingaben(TUserEingaben& e)
{
    e = TUserEingaben{};
    // Unlike ReadUserdaten and ReadTip, this shows no message when the file is missing.
    if (!WertDateiVorhanden()) return false;
    const TIniFile ini(WertDateiPfad());
    readUserTexts(ini, e);
    e.Tip = ini.ReadBool(kUser, QString::fromLatin1(SchluesselTip), false);
    return true;
}

bool WriteUserEingaben(const TUserEingaben& e)
{
    return writeValueFile([&](TIniFile& ini) {
        const auto put = [&](const char* key, const QString& value) {
            ini.WriteString(kUser, QString::fromLatin1(key), value);
        };
        put("Firma", e.Firma);
        put("Nutzer", e.Nutzer);
        put("Strasse", e.Strasse);
        put("PLZ", e.PLZ);
        put("Ort", e.Ort);
        put("Telefon", e.Telefon);
        put("Fax", e.Fax);
        put("EMail", e.EMail);
        put("Vortext", EscapeLineBreaks(e.Vortext));
        put("Sprache", e.Sprache);
        // "Tip" is written as a bool, the other keys as text.
        ini.WriteBool(kUser, QString::fromLatin1(SchluesselTip), e.Tip);
    });
}

// ---- technical data --------------------------------------------------------

TTechnikDaten::TTechnikDaten()
{
    for (const TWertSektion& s : TechnischeSektionen())
        for (const QString& k : s.keys) {
            // Every key gets one index into the three parallel lists, and the hash maps the
            // lower-cased key to that index. For example, "EBlech", the first key of "Material",
            // becomes index 0 under "eblech".
            m_index.insert(k.toLower(), int(m_keys.size()));
            m_sections << s.name;
            m_keys << k;
            m_values << QString();
        }
}

QString TTechnikDaten::Value(const QString& key) const
{
    // Lower-cased lookup, so "EBLECH" and "eblech" both find index 0; -1 means the key is unknown.
    const int i = m_index.value(key.toLower(), -1);
    return i < 0 ? QString() : m_values.at(i);
}

bool TTechnikDaten::SetValue(const QString& key, const QString& text)
{
    const int i = m_index.value(key.toLower(), -1);
    if (i < 0) return false;
    SetValue(i, text);
    return true;
}

void TTechnikDaten::Clear()
{
    // Keys, sections and their order stay as they are; only the texts are emptied.
    for (QString& v : m_values) v.clear();
}

bool ReadTechnikdaten(TTechnikDaten& daten)
{
    if (!WertDateiVorhanden()) return false;
    const TIniFile ini(WertDateiPfad());
    // Each value is read from its own section by index. A key missing from the file reads empty
    // and replaces whatever `daten` held.
    for (int i = 0; i < daten.Count(); ++i) daten.SetValue(i, ini.ReadString(daten.Section(i), daten.Key(i), QString()));
    return true;
}

bool WriteTechnikdaten(const TTechnikDaten& daten)
{
    return writeValueFile([&](TIniFile& ini) {
        // Written in table order, so a fresh file receives the sections and keys in the order of
        // TechnischeSektionen.
        for (int i = 0; i < daten.Count(); ++i)
            ini.WriteString(daten.Section(i), daten.Key(i), daten.Value(i));
    });
}

// ---- enciphering at rest ------------------------------------------------------

namespace {
TWertDateiEntferner& entferner()
{
    // Empty until SetWertDateiEntferner installs a function; empty means QFile::remove.
    static TWertDateiEntferner remove;
    return remove;
}

// Removes the file `path`, or says that it could not be removed.
void entfernen(const QString& path)
{
    // When removal fails, message 3 is shown with the path in native separators. The caller goes
    // on either way.
    const bool removed = entferner() ? entferner()(path) : QFile::remove(path);
    if (!removed) MessageDlg(WertDateiMessageText(3) + QDir::toNativeSeparators(path), mtError, mbOK);
}
}  // namespace

TWertDateiEntferner SetWertDateiEntferner(TWertDateiEntferner remove)
{
    // The previous remover is returned, so whoever replaced it can put it back.
    return std::exchange(entferner(), std::move(remove));
}

bool SBWerte_ent_und_verschluesseln(TFileCipher& cipher, int mode)
{
    // Any other mode returns before a file or the cipher is touched.
    if (mode != 0 && mode != 1) return false;
    const QString folder = ProgramFolder();
    const QString dec = FindFileNoCase(folder, QString::fromLatin1(WertDateiNameDec));
    const QString dat = WertDateiPfad();
    // Mode 0 reads the enciphered file and writes the plain one; mode 1 does the reverse.
    const QString& input = mode == 0 ? dec : dat;
    const QString& output = mode == 0 ? dat : dec;

    // A missing input is reported as an error with item 8 and changes nothing.
    if (!QFileInfo(input).isFile()) {
        MessageDlg(WertDateiMessageText(8), mtError, mbOK);
        return false;
    }
    // Output, input and password are set anew for every run, so nothing of the cipher's previous
    // use carries over except its integer key.
    cipher.SetOutfile(output);
    cipher.SetInfile(input);
    cipher.SetPassword(QString::fromLatin1(WertDateiPasswort));
    const bool written = mode == 0 ? cipher.Decrypt() : cipher.Encrypt();
    // The input goes only once its counterpart stands whole on disk.
    if (!written) return false;
    entfernen(input);
    return true;
}

void WertDateiNamenAngleichen()
{
    const QString name = QString::fromLatin1(WertDateiName);
    const QDir folder(ProgramFolder());
    QFileInfoList spellings;
    // Hidden and system files are listed too, so a spelling with those attributes is also found.
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) spellings << f;
    // Nothing is done when no spelling exists, or when the only one is already the shipped name.
    if (spellings.isEmpty() || (spellings.size() == 1 && spellings.first().fileName() == name)) return;

    // The one written last wins; at the same time the shipped spelling.
    const QFileInfo* latest = &spellings.first();
    for (const QFileInfo& f : spellings) {
        const bool later = f.lastModified() > latest->lastModified();
        const bool sameTime = f.lastModified() == latest->lastModified();
        // For example, with "SBWert.dat" written at 10:05 and "SBWert.Dat" at 10:00, the first
        // becomes `latest` and is renamed onto "SBWert.Dat". The list is not changed in the loop,
        // so the pointer stays valid.
        if (later || (sameTime && f.fileName() == name)) latest = &f;
    }
    const QString target = folder.filePath(name);
    // A rename replaces a file of the shipped spelling in one step, so the
    // folder never lacks its values.
    if (latest->fileName() != name) {
        // encodeName gives the path in the local 8-bit encoding that std::rename expects.
        const QByteArray from = QFile::encodeName(latest->absoluteFilePath());
        const QByteArray to = QFile::encodeName(target);
        if (std::rename(from.constData(), to.constData()) != 0) return;  // used under its own name
    }
    for (const QFileInfo& f : spellings) {
        // Removes every spelling that is neither the shipped name nor the name `latest` had. After
        // the rename, that name no longer exists on disk.
        if (f.fileName() != name && f.fileName() != latest->fileName()) entfernen(f.absoluteFilePath());
    }
}

void SBWerteBeimStart(TFileCipher& cipher, bool andereInstanzLaeuft)
{
    // The running instance owns the value files.
    if (andereInstanzLaeuft) return;
    // The name is settled first, so the deciphered values and every later read meet a single
    // spelling of the plain file.
    WertDateiNamenAngleichen();
    if (QFileInfo(WertDateiDecPfad()).isFile()) SBWerte_ent_und_verschluesseln(cipher, 0);
}

void SBWerteBeimEnde(TFileCipher& cipher)
{
    // Only an existing plain file is enciphered; SBWerte_ent_und_verschluesseln would otherwise
    // report it as missing.
    if (WertDateiVorhanden()) SBWerte_ent_und_verschluesseln(cipher, 1);
}
