/*
 * Tests TIniFile, the reader and writer for the program's INI files, against exact file bytes:
 * every test writes raw bytes into a fresh folder with put and compares the result with get.
 * Lookups match names without regard to ASCII case, trim spaces and take the first of duplicate
 * sections or keys. Writes change the file in place: a changed line is replaced, a new key goes
 * after the last line of its section, a new section goes at the end, and every other byte stays.
 * Text is saved as Windows-1252 unless it needs UTF-8, and text that cannot be stored is refused
 * before anything changes. Changes are saved by UpdateFile or when the object is destroyed, but
 * not when it is destroyed by an exception unwinding through it, after Discard, or when nothing
 * has changed.
 */
#include "PrintQString.h"
#include "common/TestSupport.h"
#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, so no test can see another test's files.
    TempFolder dir;
    QString path(const QString& name = QStringLiteral("test.ini")) const { return dir.filePath(name); }
    void put(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini")) const { dir.put(name, bytes); }
    QByteArray get(const QString& name = QStringLiteral("test.ini")) const { return dir.get(name); }
    QStringList files() const { return dir.files(); }
};

// Reading from a file that does not exist gives the defaults, does not mark the object modified,
// and leaves the folder empty even after the object is destroyed.
TEST_F(IniFileTest, MissingFileSectionOrKeyReadsTheDefaultAndCreatesNothing)
{
    {
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadString("Projekt", "TS-Anzahl", ""), "");
        EXPECT_EQ(ini.ReadString("Projekt", "TS-Anzahl", "dflt"), "dflt");
        EXPECT_EQ(ini.ReadInteger("Projekt", "TS-Anzahl", 7), 7);
        EXPECT_FALSE(ini.ReadBool("Userdaten", "Tip", false));
        EXPECT_TRUE(ini.ReadSections().isEmpty());
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_TRUE(files().isEmpty());

    put("[Material]\r\nEBlech=0,15\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("Userdaten", "Firma", ""), "");
    EXPECT_EQ(ini.ReadString("Material", "EFlex", "x"), "x");
    EXPECT_EQ(ini.ReadString("Material", "EBlech", ""), "0,15");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndTheFirstDuplicateWins)
{
    // Two sections differ only in case, and the first also holds a key twice in different case.
    put("[Zeta-Red-Konisch]\r\nZRedErwK1=0,1\r\nzrederwk1=0,2\r\n"
        "[Projektdaten]\r\nMAME2=Zweiter\r\n"
        "[zeta-red-konisch]\r\nZRedErwK1=0,3\r\nZRedEngK1=0,4\r\n");
    TIniFile ini(path());
    // The first spelling of the key wins: 0,1 and not 0,2.
    EXPECT_EQ(ini.ReadString("Zeta-Red-konisch", "ZREDERWK1", ""), "0,1");
    EXPECT_EQ(ini.ReadString("Projektdaten", "Mame2", ""), "Zweiter");
    // The second section of the same name is not read.
    EXPECT_EQ(ini.ReadString("Zeta-Red-konisch", "ZRedEngK1", ""), "");
    // A section name that occurs twice is listed once, in its first spelling, and a doubled key
    // likewise.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Zeta-Red-Konisch", "Projektdaten"}));
    EXPECT_EQ(ini.ReadSection("ZETA-RED-KONISCH"), QStringList({"ZRedErwK1"}));
    EXPECT_TRUE(ini.ValueExists("zeta-red-konisch", "zrederwk1"));
    EXPECT_FALSE(ini.ValueExists("Zeta-Red-konisch", "ZRedEngK1"));
    // Case folding covers ASCII only.
    EXPECT_EQ(ini.ReadString("PROJEKTDATEN", "mame2", ""), "Zweiter");

    // Replacing goes to the first of the duplicates; the others stay.  A key
    // that only the second one holds is new: it joins the end of the first.
    ini.WriteString("ZETA-RED-KONISCH", "ZRedErwK1", "0,9");
    ini.WriteString("Zeta-Red-konisch", "ZRedEngK1", "0,5");
    EXPECT_EQ(ini.ReadString("zeta-red-konisch", "zredengk1", ""), "0,5");
    // UpdateFile saves at once; without it the bytes would only be written when the object is
    // destroyed.
    ini.UpdateFile();
    EXPECT_EQ(get(), QByteArray("[Zeta-Red-Konisch]\r\nZRedErwK1=0,9\r\nzrederwk1=0,2\r\nZRedEngK1=0,5\r\n"
                                "[Projektdaten]\r\nMAME2=Zweiter\r\n"
                                "[zeta-red-konisch]\r\nZRedErwK1=0,3\r\nZRedEngK1=0,4\r\n"));
}

// Lookups are hashed on names with the case bit set, so names that differ
// only in that bit outside A-Z ("@" and "`", "Ä" and "ä") meet in the hash:
// they must still be told apart, in short sections and in long ones that
// are searched through their index.
TEST_F(IniFileTest, NamesThatDifferOutsideTheLettersStayApart)
{
    QByteArray text = "[Kurz]\r\nWert@1=a\r\nWert`1=b\r\n";
    text += "[Lang]\r\n";
    // Thirty filler keys make this section long enough to be searched through its index.
    for (int i = 0; i < 30; ++i) text += "Schluessel" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    // The umlaut pair and the @/` pair each differ only in the case bit; so do the brackets "{"
    // and "[", so these two keys look alike to a case-blind hash.
    text += "Ma\xC4" "e=gross\r\nMa\xE4" "e=klein\r\nBreite_Abzweig@{x}=1\r\nBREITE_ABZWEIG`[X]=2\r\n";
    // This section is "Lang" plus "@", so a lookup for "Lang" plus "`" must find nothing instead
    // of landing on it.
    text += "[Lang@]\r\nK=3\r\n";
    put(text);
    TIniFile ini(path());
    const struct {
        const char *section, *key, *value;
    } reads[] = {
        {"Kurz", "wert@1", "a"},           {"KURZ", "Wert`1", "b"},
        {"Lang", "MaÄe", "gross"},         {"Lang", "Maäe", "klein"},
        {"Lang", "MAÄE", "gross"},         {"lang", "breite_abzweig@{X}", "1"},
        {"lang", "Breite_Abzweig`[x]", "2"}, {"Lang", "SCHLUESSEL29", "29"},
        {"Lang", "Schluessel3", "3"},      {"Lang`", "K", "-"},
        {"LANG@", "k", "3"},
    };
    for (const auto& r : reads)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(r.section), QString::fromUtf8(r.key), "-"), QString::fromUtf8(r.value))
            << r.section << " " << r.key;
    // The filler keys run from 0 to 29, so there is no key 30.
    EXPECT_FALSE(ini.ValueExists("Lang", "Schluessel30"));
}

TEST_F(IniFileTest, ValuesAreTrimmedOneLinePlainTextOfAnyLength)
{
    const QByteArray longValue(5000, 'x');
    // The input mixes spacing around the key, a list value with semicolons, a quoted value, a
    // value holding "=", a value starting with "=", an empty value, a comment, a line without "=",
    // a line without a key, a 5000-character value, an indented header and a header without its
    // closing bracket.
    put("[S]\r\n  Key  =  a value  \r\nList=Zuluft EG;Teilstrecke 2;\r\nQ=\"quoted\"\r\n"
        "Eq=a=b\r\nLead==x\r\nEmpty=\r\n; Kommentar=1\r\nno equals sign\r\n=nokey\r\nLong=" + longValue + "\r\n"
        "  [Indented]  \r\nK=v\r\n[Open\r\nK=w\r\nL=w\r\n");
    TIniFile ini(path());
    // Spaces around the key and around the value are cut off; the space inside the value stays.
    EXPECT_EQ(ini.ReadString("S", "Key", ""), "a value");
    EXPECT_EQ(ini.ReadString("S", "List", ""), "Zuluft EG;Teilstrecke 2;");
    EXPECT_EQ(ini.ReadString("S", "Q", ""), "\"quoted\"");
    EXPECT_EQ(ini.ReadString("S", "Eq", ""), "a=b");
    // The line is split at its first "=" only, so the rest of the line, other "=" included, is the
    // value.
    EXPECT_EQ(ini.ReadString("S", "Lead", ""), "=x");
    EXPECT_EQ(ini.ReadString("S", "Empty", "d"), "");
    // An empty value is still a key that exists, and it is read as empty instead of the default.
    EXPECT_TRUE(ini.ValueExists("S", "Empty"));
    EXPECT_FALSE(ini.ValueExists("S", "; Kommentar"));
    EXPECT_FALSE(ini.ValueExists("S", "no equals sign"));
    EXPECT_EQ(ini.ReadString("S", "Long", "").size(), 5000);
    EXPECT_EQ(ini.ReadString("S", "no equals sign", "d"), "d");
    // Keys are listed in file order; the comment line, the line without "=" and the line without a
    // key do not appear.
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"Key", "List", "Q", "Eq", "Lead", "Empty", "Long"}));
    EXPECT_EQ(ini.ReadString("Indented", "K", ""), "v");
    // "[Open" without its bracket opens no section: its keys stay in the one before.
    EXPECT_FALSE(ini.SectionExists("Open"));
    EXPECT_EQ(ini.ReadString("Open", "L", "d"), "d");
    EXPECT_EQ(ini.ReadString("Indented", "L", ""), "w");
    EXPECT_EQ(ini.ReadSections(), QStringList({"S", "Indented"}));

    // Values with a leading "=" survive writing; writing to "Open" makes a
    // proper section at the end and leaves the broken line alone.
    ini.WriteString("S", "Lead", "==y");
    ini.WriteString("Open", "K", "neu");
    const QByteArray written = ini.Contents();
    // Split at the first "=", the key followed by "===y" reads back as "==y".
    EXPECT_TRUE(written.contains("\r\nLead===y\r\n"));
    // The broken header line and its keys stay where they were; the new section is added after
    // them.
    EXPECT_TRUE(written.endsWith("[Open\r\nK=w\r\nL=w\r\n[Open]\r\nK=neu\r\n"));
    EXPECT_EQ(ini.ReadString("S", "Lead", ""), "==y");
    EXPECT_EQ(ini.ReadString("Open", "K", ""), "neu");
}

TEST_F(IniFileTest, ReplacingInPlaceKeepsEveryOtherLineByteForByte)
{
    // Comments, blank lines, a value made of semicolons and a code-page byte in a comment must all
    // survive unchanged.
    const QByteArray before = "; Wertedatei\r\n\r\n[Material]\r\nEBlech = 0,15\r\n"
                              "  ; Flex nicht \xE4ndern\r\nEFlex=1,5\r\nUnbekannt=;x;;\r\n\r\n"
                              "[HL]\r\nHL=Text\r\n";
    put(before);
    {
        TIniFile ini(path());
        // The lower-case names find the existing line; it is rewritten as key=value with the
        // file's spelling of the key and without its spaces.
        ini.WriteString("material", "eblech", "0,2");
        ini.WriteString("Material", "EFlex", "1,5");  // same value: line untouched
    }
    // The expected file is the original with that one line changed.
    QByteArray after = before;
    after.replace("EBlech = 0,15", "EBlech=0,2");
    EXPECT_EQ(get(), after);
}

TEST_F(IniFileTest, NewKeysGoAfterTheLastLineOfTheirSectionNewSectionsToTheEnd)
{
    // Section A ends in a comment followed by two blank lines.
    put("[A]\r\nk1=1\r\n; note\r\n\r\n\r\n[B]\r\nb1=1\r\n");
    {
        TIniFile ini(path());
        // The new key goes after the comment but before the blank lines: the last line of a
        // section is its last line that is not blank.
        ini.WriteString("A", "k2", "2");
        ini.WriteString("B", "b2", "2");
        ini.WriteString("C", "c1", "3");
        // The lower-case section name adds to A, after k2, instead of opening a new section.
        ini.WriteString("a", "k3", "4");
        ini.WriteString("C", "c2", "5");
        EXPECT_EQ(ini.ReadString("A", "K3", ""), "4");
        EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B", "C"}));
    }
    EXPECT_EQ(get(), QByteArray("[A]\r\nk1=1\r\n; note\r\nk2=2\r\nk3=4\r\n\r\n\r\n[B]\r\nb1=1\r\nb2=2\r\n"
                                "[C]\r\nc1=3\r\nc2=5\r\n"));
}

TEST_F(IniFileTest, NewFileTakesSectionsInTheOrderOfTheirFirstWrite)
{
    {
        TIniFile ini(path());
        ini.WriteString("Projektdaten", "Name1", "Bauamt");
        // An empty value is written as the key followed by "=" and nothing more.
        ini.WriteString("Projektdaten", "Mame2", "");
        ini.WriteString("Teilstrecken", "TS1", "1;0;200;");
        ini.WriteString("TS1_EB_Bogen", "Bogen", "0;;");
        // TS2 joins its own section, even though another section was created in between.
        ini.WriteString("Teilstrecken", "TS2", "2;0;300;");
        ini.WriteInteger("Projekt", "TS-Anzahl", 2);
    }
    EXPECT_EQ(get(), QByteArray("[Projektdaten]\r\nName1=Bauamt\r\nMame2=\r\n[Teilstrecken]\r\nTS1=1;0;200;\r\n"
                                "TS2=2;0;300;\r\n[TS1_EB_Bogen]\r\nBogen=0;;\r\n[Projekt]\r\nTS-Anzahl=2\r\n"));
}

TEST_F(IniFileTest, LineFeedFilesAndAMissingLastLineEnd)
{
    // The file uses LF line endings, and its last line has no line end at all.
    put("[A]\nk=1\n[B]\nb=2");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("B", "b", ""), "2");
    ini.WriteString("B", "c", "3");
    ini.WriteString("A", "k2", "x");
    ini.UpdateFile();
    // New lines end in LF like the file's own, and the last line is given a line end before a key
    // is added after it.
    EXPECT_EQ(get(), QByteArray("[A]\nk=1\nk2=x\n[B]\nb=2\nc=3\n"));
}

TEST_F(IniFileTest, ABareCarriageReturnAtTheEndSurvivesAnAppendedKey)
{
    // First line ends in LF, the last one in a CR without LF.
    put("[A]\nk=1\n[B]\nlast=v\r");
    {
        TIniFile ini(path());
        // A CR with no LF after it at the very end of the file is not a line end: it stays in the
        // value.
        EXPECT_EQ(ini.ReadString("B", "last", ""), "v\r");
        ini.WriteString("B", "neu", "2");
        ini.UpdateFile();
    }
    // The old last line is closed with CR LF, not LF, because an LF directly after the CR would
    // turn that CR into part of a CR LF line end and cut it from the value. The new line then ends
    // like the file's first line, with LF.
    EXPECT_EQ(get(), QByteArray("[A]\nk=1\n[B]\nlast=v\r\r\nneu=2\n"));
    {
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadString("B", "last", ""), "v\r");
        EXPECT_EQ(ini.ReadString("B", "neu", ""), "2");
    }

    // The same for a new section after it, and for a header as the last line.
    put("[A]\nk=1\r\n[B]\r");
    {
        TIniFile ini(path());
        ini.WriteString("C", "x", "3");
        ini.WriteString("A", "y", "4");
        ini.UpdateFile();
    }
    // The header with a trailing CR gets the same treatment, and y is placed after k's CR LF with
    // an LF of its own.
    EXPECT_EQ(get(), QByteArray("[A]\nk=1\r\ny=4\n[B]\r\r\n[C]\nx=3\n"));
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B", "C"}));
}

TEST_F(IniFileTest, BooleansAndIntegers)
{
    // Booleans and integers are parsed from text: 1, 2 and -1, then 0, then a word, then an empty
    // value; a hex number; and a number with a space in front.
    put("[U]\r\nT1=1\r\nT2=2\r\nT3=-1\r\nT4=0\r\nT5=ja\r\nT6=\r\nH=0x1F\r\nN= 42\r\n");
    TIniFile ini(path());
    EXPECT_TRUE(ini.ReadBool("U", "T1", false));
    EXPECT_TRUE(ini.ReadBool("U", "T2", false));
    // Any non-zero integer is true, even a negative one; a word or an empty value gives false.
    EXPECT_TRUE(ini.ReadBool("U", "T3", false));
    EXPECT_FALSE(ini.ReadBool("U", "T4", true));
    EXPECT_FALSE(ini.ReadBool("U", "T5", false));
    EXPECT_FALSE(ini.ReadBool("U", "T6", false));
    EXPECT_FALSE(ini.ReadBool("U", "missing", false));
    // The 0x prefix is read as hexadecimal (31), and the leading space is trimmed.
    EXPECT_EQ(ini.ReadInteger("U", "H", 0), 31);
    EXPECT_EQ(ini.ReadInteger("U", "N", 0), 42);
    // A value that is no number gives the default.
    EXPECT_EQ(ini.ReadInteger("U", "T5", -5), -5);
    ini.WriteBool("U", "T1", false);
    ini.WriteBool("U", "New", true);
    ini.WriteInteger("U", "N", -7);
    // Booleans are written as 0 and 1.
    EXPECT_EQ(ini.ReadString("U", "T1", ""), "0");
    EXPECT_EQ(ini.ReadString("U", "New", ""), "1");
    EXPECT_EQ(ini.ReadString("U", "N", ""), "-7");
}

TEST_F(IniFileTest, Windows1252RoundTrip)
{
    {
        TIniFile ini(path());
        ini.WriteString("Projektdaten", "Projekt", QStringLiteral("Lüftung Halle 2"));
        ini.WriteString("Material", "Hinweis", QStringLiteral("€ 5 – „Maß“ ½"));
    }
    const QByteArray bytes = get();
    // Each non-ASCII character is stored as a single code-page byte.
    EXPECT_TRUE(bytes.contains("Projekt=L\xFC" "ftung Halle 2\r\n"));
    EXPECT_TRUE(bytes.contains("Hinweis=\x80 5 \x96 \x84Ma\xDF\x93 \xBD\r\n"));
    TIniFile again(path());
    EXPECT_EQ(again.ReadString("projektdaten", "projekt", ""), QStringLiteral("Lüftung Halle 2"));
    EXPECT_EQ(again.ReadString("Material", "Hinweis", ""), QStringLiteral("€ 5 – „Maß“ ½"));
}

// A file saved by another editor: with or without a byte-order mark, in
// UTF-8 or in the code page.  It reads with its sections and umlauts, and a
// save writes the code page without the mark, with no second section.
TEST_F(IniFileTest, FilesFromOtherEditorsReadAndSaveInTheCodePage)
{
    // The UTF-8 byte-order mark.
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        QByteArray bytes;
        QString name1;
    } cases[] = {
        {"code page", "[Projektdaten]\r\nName1=B\xFCro\r\n", QStringLiteral("Büro")},
        {"mark, code page", mark + "[Projektdaten]\r\nName1=B\xFCro\r\n", QStringLiteral("Büro")},
        {"mark, UTF-8", mark + "[Projektdaten]\r\nName1=B\xC3\xBCro\r\n", QStringLiteral("Büro")},
        {"UTF-8", "[Projektdaten]\r\nName1=B\xC3\xBCro\r\n", QStringLiteral("Büro")},
        {"UTF-8, LF", "[Projektdaten]\nName1=B\xC3\xBCro\n", QStringLiteral("Büro")},
        {"mark, ASCII", mark + "[Projektdaten]\r\nName1=Buero\r\n", QStringLiteral("Buero")},
        {"ASCII", "[Projektdaten]\r\nName1=Buero\r\n", QStringLiteral("Buero")},
    };
    // For each form of the file: read it, write back the same name (which changes nothing), add a
    // key with an umlaut, and save.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.bytes);
        {
            TIniFile ini(path());
            EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("Projektdaten")});
            EXPECT_EQ(ini.ReadString("projektdaten", "name1", ""), c.name1);
            ini.WriteString("Projektdaten", "Name1", c.name1);  // the same text: no change
            ini.WriteString("Projektdaten", "Ort", QStringLiteral("Köln"));
            ini.UpdateFile();
        }
        // The line end of the saved file follows the input: CR LF if the input has it, otherwise
        // LF.
        const QByteArray eol = c.bytes.contains("\r\n") ? "\r\n" : "\n";
        // The save is plain code page without the mark, whatever form the file had before.
        EXPECT_EQ(get(), "[Projektdaten]" + eol + "Name1=" + EncodeCp1252Lossy(c.name1) + eol + "Ort=K\xF6ln" + eol);
        TIniFile again(path());
        EXPECT_EQ(again.ReadString("Projektdaten", "Name1", ""), c.name1);
        EXPECT_EQ(again.ReadString("Projektdaten", "Ort", ""), QStringLiteral("Köln"));

        // Saved with no value changed, the file is written in the code page all the same.
        put(c.bytes);
        {
            TIniFile ini(path());
            ini.WriteString("Projektdaten", "Name1", c.name1);
            ini.UpdateFile();
        }
        EXPECT_EQ(get(), "[Projektdaten]" + eol + "Name1=" + EncodeCp1252Lossy(c.name1) + eol) << "saved unchanged";
    }
}

// What the code page cannot hold, or what would read back as other UTF-8
// text, is saved as UTF-8 (with the byte-order mark where it needs it);
// code-page text that is valid UTF-8 only by chance stays code page: every
// text reads back as it was.
TEST_F(IniFileTest, TextTheCodePageCannotGiveBackIsSavedAsUtf8)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* key;
        QString value;
        QByteArray saved;
    } cases[] = {
        // A UTF-8 file with a character beyond the code page keeps it.
        {"omega", "[S]\r\nk=\xCE\xA9 1\r\n", "n", "neu", "[S]\r\nk=\xCE\xA9 1\r\nn=neu\r\n"},
        // Umlauts written as "Ã¼" in the code page are the bytes of "ü" in UTF-8.
        {"new text", "", "n", QStringLiteral("Ã¼"), "[S]\r\nn=\xC3\x83\xC2\xBC\r\n"},
        {"old text", "[S]\r\nk=\xC3\x83\xC2\xBC\r\n", "n", "neu", "[S]\r\nk=\xC3\x83\xC2\xBC\r\nn=neu\r\n"},
        // The one byte that was no UTF-8 is replaced: the rest would now read as UTF-8.
        {"replaced", "[S]\r\nk=\xFC\r\nm=\xC3\xBC\r\n", "k", "neu", "[S]\r\nk=neu\r\nm=\xC3\x83\xC2\xBC\r\n"},
        // "ß…" and "ß”" are the bytes of U+07C5 and U+07D4, which read as the code page.
        {"code page by chance", "", "n", QStringLiteral("Anschluß… Fuß”"), "[S]\r\nn=Anschlu\xDF\x85 Fu\xDF\x94\r\n"},
        {"kept by chance", "[S]\r\nk=Anschlu\xDF\x85\r\n", "n", "neu", "[S]\r\nk=Anschlu\xDF\x85\r\nn=neu\r\n"},
        // U+07C5 read as UTF-8 after the mark keeps the mark: without it, it would read as "ß…".
        {"needs the mark", "\xEF\xBB\xBF[S]\r\nk=\xDF\x85 \xCE\xA9\r\n", "n", "neu",
         "\xEF\xBB\xBF[S]\r\nk=\xDF\x85 \xCE\xA9\r\nn=neu\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases with no bytes start with no file at all.
        QFile::remove(path());
        if (!c.bytes.isEmpty()) put(c.bytes);
        // Every value as read before the write, plus the written one, must read back unchanged
        // after the save, whichever encoding the save chose.
        QHash<QString, QString> before;
        {
            TIniFile ini(path());
            for (const QString& k : ini.ReadSection("S")) before.insert(k, ini.ReadString("S", k, ""));
            ini.WriteString("S", c.key, c.value);
            ini.UpdateFile();
        }
        EXPECT_EQ(get(), c.saved);
        before.insert(QLatin1String(c.key), c.value);
        TIniFile again(path());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(again.ReadString("S", it.key(), "-"), it.value()) << it.key().toStdString();
    }
}

TEST_F(IniFileTest, EveryByteSurvivesAnUnrelatedWrite)
{
    QByteArray raw = "[Raw]\r\nAll=";
    // Each byte value except NUL, CR and LF appears once in the value.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') raw += char(b);
    raw += "\r\n";
    put(raw);
    {
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadString("Raw", "All", "").size(), 253);  // from 0x01 to 0xFF, nothing to trim
        ini.WriteString("Other", "k", "v");
    }
    // The untouched line keeps all of its bytes, even though they are not valid UTF-8.
    EXPECT_EQ(get(), raw + "[Other]\r\nk=v\r\n");
}

TEST_F(IniFileTest, TextWindows1252CannotHoldIsRefusedAndNothingChanges)
{
    const QByteArray before = "[S]\r\nk=alt\r\n";
    put(before);
    {
        TIniFile ini(path());
        try {
            ini.WriteString("S", "k", QStringLiteral("Ω-Zeichen"));
            ADD_FAILURE() << "no error";
        } catch (const EIniFileException& e) {
            // The message names the character, its code point and the file.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'Ω' (U+03A9)"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("test.ini"))) << e.Message().toStdString();
        }
        EXPECT_THROW(ini.WriteString("S", "k", QStringLiteral("Smiley \U0001F600")), EIniFileException);
        // A character outside the code page is refused in a section name too, not only in a value.
        EXPECT_THROW(ini.WriteString(QStringLiteral("Säule✓"), "k", "v"), EIniFileException);
        // A C1 control character that is a defined Windows-1252 byte is not storable.
        EXPECT_THROW(ini.WriteString("S", "k", QString(QChar(0x80))), EIniFileException);
        EXPECT_THROW(ini.WriteString("S", "k", "zwei\r\nZeilen"), EIniFileException);
        EXPECT_THROW(ini.WriteString("S", "k", "zwei\nZeilen"), EIniFileException);
        // Names that would break the file format are refused: a key containing "=", a key of
        // spaces only, and a section name containing "]".
        EXPECT_THROW(ini.WriteString("S", "a=b", "v"), EIniFileException);
        EXPECT_THROW(ini.WriteString("S", "  ", "v"), EIniFileException);
        EXPECT_THROW(ini.WriteString("S]x", "k", "v"), EIniFileException);
        EXPECT_EQ(ini.ReadString("S", "k", ""), "alt");
        // After all the refusals the value is unchanged and the object is not marked modified, so
        // the destructor writes nothing.
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(get(), before);
}

TEST_F(IniFileTest, MissingFolderIsAFailureNamingTheFile)
{
    const QString missing = dir.filePath("gibtsnicht/Projekt.STB");
    TIniFile ini(missing);
    EXPECT_EQ(ini.ReadString("Projekt", "TS-Anzahl", ""), "");
    try {
        // Writing to a file in a missing folder fails at the write itself, and the folder is not
        // created.
        ini.WriteString("Projekt", "TS-Anzahl", "1");
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("In %1 kann nicht geschrieben werden").arg(missing));
    }
    EXPECT_FALSE(ini.Modified());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gibtsnicht")));

    put("kein Ordner", "datei");
    TIniFile underFile(dir.filePath("datei/x.ini"));
    // A path whose folder part is really a file fails in the same way.
    EXPECT_THROW(underFile.WriteString("A", "b", "c"), EIniFileException);
}

TEST_F(IniFileTest, ReadOnlyFileIsAFailureAndStaysAsItWas)
{
    const QByteArray before = "[Projekt]\r\nTS-Anzahl=2\r\n";
    put(before);
    // The file is made read-only for everyone, so any real change must fail.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadInteger("Projekt", "TS-Anzahl", 0), 2);
        EXPECT_THROW(ini.WriteString("Projekt", "TS-Anzahl", "3"), EIniFileException);
        EXPECT_THROW(ini.WriteString("Projekt", "Neu", "3"), EIniFileException);
        // Erasing a section is a change as well and is refused.
        EXPECT_THROW(ini.EraseSection("Projekt"), EIniFileException);
        // Writing what the file already holds changes nothing and is no failure.
        EXPECT_NO_THROW(ini.WriteString("Projekt", "TS-Anzahl", "2"));
        EXPECT_NO_THROW(ini.UpdateFile());
    }
    EXPECT_EQ(get(), before);

    // Made read-only after the first write: saving fails, the file stays.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    TIniFile ini(path());
    ini.WriteString("Projekt", "TS-Anzahl", "3");
    QFile::setPermissions(path(), QFile::ReadOwner);
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    // The failed save keeps the object marked modified, so the change is not lost in memory, and
    // the file still holds the old bytes.
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(get(), before);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(IniFileTest, SavingKeepsPermissionsAndLeavesNoTemporaryFile)
{
    put("[A]\r\nk=1\r\n");
    // Group read permission is set so the test can check that it is still there after the save.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        TIniFile ini(path());
        ini.WriteString("A", "k", "2");
        ini.UpdateFile();
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(get(), QByteArray("[A]\r\nk=2\r\n"));
    // Only the ini file is in the folder, so no temporary file from the save was left behind.
    EXPECT_EQ(files(), QStringList({"test.ini"}));
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(IniFileTest, AnAbandonedOperationLeavesTheFileAsItWas)
{
    const QByteArray before = "[Projekt]\r\nTS-Anzahl=2\r\n";
    put(before);
    try {
        TIniFile ini(path());
        ini.WriteString("Projekt", "TS-Anzahl", "5");
        ini.WriteString("Teilstrecken", "TS1", "x;");
        // The object is destroyed by this exception unwinding through it, so its two writes are
        // never saved.
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(get(), before);

    TIniFile ini(path());
    ini.WriteString("Projekt", "TS-Anzahl", "5");
    // Discard drops the change: the object reads the old value again and is no longer modified.
    ini.Discard();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.ReadString("Projekt", "TS-Anzahl", ""), "2");
}

TEST_F(IniFileTest, AnObjectMadeDuringUnwindingStillSaves)
{
    struct Saver {
        QString file;
        // This destructor runs during the unwinding; the object it creates lives and dies inside
        // that unwinding, and unlike the previous test it still saves.
        ~Saver()
        {
            TIniFile ini(file);
            ini.WriteString("A", "b", "c");
        }
    };
    try {
        Saver s{path()};
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(get(), QByteArray("[A]\r\nb=c\r\n"));
}

TEST_F(IniFileTest, AnUnchangedFileIsNotRewritten)
{
    put("[A]\r\nk = 1\r\nl=2\r\n");
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The modification time is moved three days back, so any rewrite would show as a new
        // timestamp.
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    {
        TIniFile ini(path());
        // The same values, written with other spacing and other case, count as no change.
        ini.WriteString("A", "k", "1");
        ini.WriteString("a", "L", "2");
        EXPECT_FALSE(ini.Modified());
        ini.UpdateFile();
    }
    // The times are compared in whole seconds, in UTC.
    EXPECT_EQ(QFileInfo(path()).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(get(), QByteArray("[A]\r\nk = 1\r\nl=2\r\n"));
}

TEST_F(IniFileTest, FileNameMatchesWithoutRegardToCase)
{
    // On disk the file ends in ".dat"; it is opened with ".Dat".
    put("[Material]\r\nEBlech=0,15\r\n", "SBWert.dat");
    {
        TIniFile ini(path("SBWert.Dat"));
        EXPECT_EQ(ini.FileName(), path("SBWert.Dat"));
        EXPECT_EQ(ini.ReadString("Material", "EBlech", ""), "0,15");
        ini.WriteString("Material", "EFlex", "1,5");
    }
    // The write went to the existing file; no second file with the requested spelling was made.
    EXPECT_EQ(files(), QStringList({"SBWert.dat"}));
    EXPECT_EQ(get("SBWert.dat"), QByteArray("[Material]\r\nEBlech=0,15\r\nEFlex=1,5\r\n"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder sits where the ini file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.ini"));
    TIniFile ini(path("ordner.ini"));
    EXPECT_EQ(ini.ReadString("A", "b", "d"), "d");
    // The folder cannot be read as a file, so the write is refused and the folder stays as it is.
    EXPECT_THROW(ini.WriteString("A", "b", "c"), EIniFileException);
    EXPECT_TRUE(QFileInfo(path("ordner.ini")).isDir());
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // A has a doubled key, and a second section [a] follows at the end.
    put("[A]\r\nk=1\r\nk=2\r\nm=3\r\n[B]\r\nb=1\r\n[a]\r\nz=9\r\n");
    TIniFile ini(path());
    // Only the first k is deleted, whatever the case of the name.
    ini.DeleteKey("A", "K");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "2");  // the duplicate now comes first
    // Deleting a key that does not exist changes nothing.
    ini.DeleteKey("A", "missing");
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    ini.EraseSection("A");
    EXPECT_EQ(ini.ReadString("A", "z", ""), "9");  // the second [a] now answers
    ini.EraseSection("nothing");
    // Erasing A removed only the first section of that name; the later [a] is all that is left.
    EXPECT_EQ(ini.Contents(), QByteArray("[a]\r\nz=9\r\n"));
}

// Long sections and many sections are searched through an index: the same
// answers as for short ones, also while keys are added and removed.
TEST_F(IniFileTest, LongSectionsAndManySectionsAnswerAsShortOnes)
{
    // Forty keys with spaces around "=", with a doubled KEY5 and a commented-out Key7 after Key30;
    // then 300 small sections; then second copies of s150 and Lang at the end.
    QByteArray text = "[Lang]\r\n";
    for (int i = 1; i <= 40; ++i) {
        text += "Key" + QByteArray::number(i) + " = " + QByteArray::number(i * 10) + "\r\n";
        if (i == 30) text += "KEY5=doppelt\r\n; Key7=Kommentar\r\n";
    }
    for (int n = 1; n <= 300; ++n) text += "[S" + QByteArray::number(n) + "]\r\nv=" + QByteArray::number(n) + "\r\n";
    text += "[s150]\r\nv=zweite\r\nw=nur hier\r\n[LANG]\r\nKey1=zweite\r\n";
    put(text);
    TIniFile ini(path());

    EXPECT_EQ(ini.ReadString("lang", "key5", ""), "50");  // the first of the duplicates
    // Spaces around the requested key are trimmed before the lookup.
    EXPECT_EQ(ini.ReadString("Lang", " Key40 ", ""), "400");
    // ValueView answers like ReadString, and gives an empty view for a missing key or a missing
    // section.
    EXPECT_EQ(ini.ValueView(u"LANG", u"key1"), u"10");
    EXPECT_TRUE(ini.ValueView(u"Lang", u"Key41").isEmpty());
    EXPECT_TRUE(ini.ValueView(u"Fehlt", u"Key1").isEmpty());
    EXPECT_FALSE(ini.ValueExists("Lang", "; Key7"));
    const QStringList keys = ini.ReadSection("Lang");
    ASSERT_EQ(keys.size(), 40);  // the duplicate once, the comment not at all
    EXPECT_EQ(keys.first(), "Key1");
    EXPECT_EQ(keys.last(), "Key40");
    EXPECT_EQ(ini.ReadString("S150", "v", ""), "150");
    EXPECT_EQ(ini.ReadString("s150", "w", ""), "");  // the second [s150] is not read
    EXPECT_EQ(ini.ReadString("s300", "V", ""), "300");
    // Lang and S1 to S300 make 301; the later copies of s150 and Lang are not listed again.
    EXPECT_EQ(ini.ReadSections().size(), 301);

    // Written keys are found at once, in long and in new sections.
    ini.WriteString("Lang", "Neu", "n");
    ini.WriteString("lang", "key20", "zwanzig");
    // Forty new sections are added to the many that are already there, and each must be found
    // straight away.
    for (int n = 301; n <= 340; ++n) ini.WriteString(QStringLiteral("S%1").arg(n), "v", QString::number(n));
    EXPECT_EQ(ini.ReadString("LANG", "NEU", ""), "n");
    EXPECT_EQ(ini.ValueView(u"Lang", u"Key20"), u"zwanzig");
    EXPECT_EQ(ini.ReadString("s340", "v", ""), "340");
    EXPECT_EQ(ini.ReadString("S1", "v", ""), "1");

    // Deleting the first duplicate lets the second answer; erasing the
    // first [s150] lets the second one answer.
    ini.DeleteKey("Lang", "Key5");
    EXPECT_EQ(ini.ReadString("Lang", "key5", ""), "doppelt");
    // Keys that come after the deleted line are still found.
    EXPECT_EQ(ini.ReadString("Lang", "Key31", ""), "310");
    ini.EraseSection("S150");
    EXPECT_EQ(ini.ReadString("S150", "w", ""), "nur hier");
    EXPECT_EQ(ini.ReadString("S151", "v", ""), "151");

    ini.UpdateFile();
    const QByteArray saved = get();
    // The replaced line loses its spaces, while the lines around it keep theirs.
    EXPECT_TRUE(saved.contains("Key19 = 190\r\nKey20=zwanzig\r\nKey21 = 210\r\n"));
    // The new key follows the last line of Lang, which is Key40, and not the doubled key after
    // Key30.
    EXPECT_TRUE(saved.contains("Key40 = 400\r\nNeu=n\r\n[S1]\r\n"));
    EXPECT_TRUE(saved.endsWith("[S340]\r\nv=340\r\n"));
    // The erased [S150] is gone from the file, while the later [s150] is still there.
    EXPECT_FALSE(saved.contains("[S150]"));
    // A fresh object reading the saved file finds v in the remaining [s150].
    EXPECT_EQ(TIniFile(path()).ReadString("s150", "v", ""), "zweite");
}

}  // namespace
