/*
 * Tests the SBWert value file: the table of technical sections and keys, writing and reading
 * technical data and user data in SBWert.Dat, case-blind value lookups through a per-command
 * snapshot, and the start and close cycle that turns SBWert.dec into SBWert.Dat and back.
 * SBWertTest gives each test an empty program folder and the shared ScriptedAnswerer. A test that
 * expects a message queues it with expectMessage before the call and checks it with verifyDone
 * afterwards. Hooks for message texts and deletion are swapped per test and cleared in TearDown.
 */
#include "app/SBWert.h"
#include "app/Teilstrecke.h"
#include "common/TestSupport.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "support/FileCipher.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Makes the file at `path` last written `minutes` ago.
void SetAge(const QString& path, int minutes)
{
    // setFileTime needs an open file, so the file is opened read-write first. The ASSERTs only
    // leave this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
}

class SBWertTest : public ::testing::Test {
protected:
    // The answerer is a process-wide singleton, and the two hooks are global. TearDown checks that
    // every queued answer was used and clears both hooks so no test leaks into the next.
    void TearDown() override
    {
        answers.verifyDone();
        SetWertDateiMessageTexts(nullptr);
        SetWertDateiEntferner(nullptr);
    }
    // The file's lines, without their CRLF.
    QStringList lines(const QString& name) const
    {
        // Empty parts are skipped so the file's closing CRLF adds no empty last element;
        // "[A]\r\nK=\r\n" gives ["[A]", "K="].
        return DecodeCp1252(folder.read(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Lists only regular files, sorted by name, so tests can compare the folder's whole content as
    // one list.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    TempProgramFolder folder;
    ScriptedAnswerer& answers = ScriptedAnswerer::instance();
};

// Turns each header line into its bare name by dropping the first and last character, e.g.
// "[Material]" gives "Material". Key lines are ignored.
QStringList sectionOrder(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1Char('['))) out << l.mid(1, l.size() - 2);
    return out;
}

}  // namespace

// ---- the key table ------------------------------------------------------

TEST(SBWertKeys, TechnicalSectionsInFreshFileOrder)
{
    const auto& s = TechnischeSektionen();
    ASSERT_EQ(s.size(), 8u);
    const QStringList names = {"Material",         "Zeta-Bogen",       "Zeta-Flach-horizontal", "Zeta-Flach-vertikal",
                               "Zeta-Abzweig",     "Zeta-Red-scharfk", "Zeta-Red-konisch",      "Zeta-Einbauten"};
    // These counts add up to 7+18+6+6+21+12+24+12 = 106, the size of a fresh TTechnikDaten.
    // Without Material's 7 they give the 99 zeta keys counted in the next test.
    const int counts[] = {7, 18, 6, 6, 21, 12, 24, 12};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s[size_t(i)].name, names[i]);
        EXPECT_EQ(s[size_t(i)].keys.size(), counts[i]) << names[i].toStdString();
    }
    EXPECT_EQ(s[0].keys, QStringList({"EBlech", "EFlex", "EEGemauert", "EHolz", "EBeton", "EFaserzement",
                                      "EtaVentilator"}));
    EXPECT_EQ(s[1].keys.first(), "ZBog1");
    // Zeta-Bogen keys fall into runs of six: index 6 starts the ZSeg3 run and index 12 starts the
    // ZSeg5 run.
    EXPECT_EQ(s[1].keys[6], "ZSeg3_1");
    EXPECT_EQ(s[1].keys[12], "ZSeg5_1");
    EXPECT_EQ(s[4].keys[0], "ZAbzw901");
    EXPECT_EQ(s[4].keys[6], "ZAbzw907");
    // In Zeta-Abzweig the ZAbzw90x run takes indices 0 to 6, so ZAbzw601 follows at index 7.
    EXPECT_EQ(s[4].keys[7], "ZAbzw601");
    EXPECT_EQ(s[4].keys[14], "ZAbzw451");
    EXPECT_EQ(s[5].keys[5], "ZRedErwS6");
    // Zeta-Red-scharfk has six ZRedErwS keys, then six ZRedEngS keys, 12 in all. Zeta-Red-konisch
    // has 18 ZRedErwK keys and then 6 ZRedEngK keys, 24 in all.
    EXPECT_EQ(s[5].keys[6], "ZRedEngS1");
    EXPECT_EQ(s[6].keys[17], "ZRedErwK18");
    EXPECT_EQ(s[6].keys[18], "ZRedEngK1");
    EXPECT_EQ(s[7].keys.last(), "zEinbauten12");
}

TEST(SBWertKeys, ZetaKeysAreTheSlotKeys)
{
    // Each slot's key lies in the technical section its slot names (the
    // calculation's "Zeta-Red-Konisch" being the dialog's "Zeta-Red-konisch").
    QSet<QString> seen;
    for (const TSlotInfo& slot : SlotTable()) {
        const QString key = QString::fromLatin1(slot.key);
        bool found = false;
        for (const TWertSektion& t : TechnischeSektionen())
            if (t.keys.contains(key)) {
                // The section name is compared without case, so a slot naming "Zeta-Red-Konisch"
                // still matches the table's "Zeta-Red-konisch".
                EXPECT_EQ(t.name.compare(QString::fromLatin1(slot.section), Qt::CaseInsensitive), 0) << slot.key;
                found = true;
            }
        EXPECT_TRUE(found) << slot.key;
        // Keys are lowered before counting, so two slots whose keys differ only in case count
        // once.
        seen.insert(key.toLower());
    }
    EXPECT_EQ(seen.size(), 99);
    int zetaKeys = 0;
    // Starts at index 1 to leave out Material, which holds no zeta keys.
    for (size_t i = 1; i < TechnischeSektionen().size(); ++i) zetaKeys += TechnischeSektionen()[i].keys.size();
    EXPECT_EQ(zetaKeys, 99);
}

// ---- technical data --------------------------------------------------------

TEST_F(SBWertTest, FreshTechnicalFileHasTheEightSectionsInOrder)
{
    TTechnikDaten d;
    ASSERT_EQ(d.Count(), 106);
    d.SetValue(QStringLiteral("EBlech"), QStringLiteral("0,0015"));
    // Keys match without case: "ehOLZ" sets EHolz. A key outside the table, like Firma, is refused
    // and returns false.
    d.SetValue(QStringLiteral("ehOLZ"), QStringLiteral("123456"));
    d.SetValue(QStringLiteral("ZAbzw907"), QStringLiteral("1,11"));
    EXPECT_FALSE(d.SetValue(QStringLiteral("Firma"), QStringLiteral("x")));
    // Kept whole: a number is never cut.
    EXPECT_EQ(d.Value(QStringLiteral("EBlech")), "0,0015");
    EXPECT_EQ(d.Value(QStringLiteral("EHolz")), "123456");

    // With no file present, the write creates SBWert.Dat holding only the technical sections.
    ASSERT_TRUE(WriteTechnikdaten(d));
    const QStringList l = lines(QStringLiteral("SBWert.Dat"));
    EXPECT_EQ(sectionOrder(l), QStringList({"Material", "Zeta-Bogen", "Zeta-Flach-horizontal", "Zeta-Flach-vertikal",
                                            "Zeta-Abzweig", "Zeta-Red-scharfk", "Zeta-Red-konisch",
                                            "Zeta-Einbauten"}));
    // 8 header lines plus one line per key, 106 keys.
    EXPECT_EQ(l.size(), 8 + 106);
    EXPECT_EQ(l[1], "EBlech=0,0015");
    // EHolz is Material's fourth key (EBlech, EFlex, EEGemauert, EHolz), so it sits at index 4,
    // right after the "[Material]" line.
    EXPECT_EQ(l[4], "EHolz=123456");
    // The key lines follow the table exactly.
    QStringList keys;
    for (const QString& line : l)
        if (!line.startsWith(QLatin1Char('['))) keys << line.section(QLatin1Char('='), 0, 0);
    QStringList expected;
    for (const TWertSektion& s : TechnischeSektionen()) expected << s.keys;
    EXPECT_EQ(keys, expected);

    TTechnikDaten back;
    ASSERT_TRUE(ReadTechnikdaten(back));
    // Compares by index, so the read must fill every one of the 106 slots back in table order.
    for (int i = 0; i < d.Count(); ++i) EXPECT_EQ(back.Value(i), d.Value(i)) << d.Key(i).toStdString();
}

TEST_F(SBWertTest, ExistingFileKeepsItsOrderAndOtherSections)
{
    // The file starts with a foreign section, uses the calculation's "Konisch" spelling and a
    // lower-cased key, and has a Material section with a single key.
    folder.write("SBWert.Dat", "[Userdaten]\r\nFirma=L\xfc" "ftung GmbH\r\n"
                               "[Zeta-Red-Konisch]\r\nZRedEngK1=0,9\r\nzredErwK2=0,8\r\n"
                               "[Material]\r\nEtaVentilator=0,4\r\n");
    TTechnikDaten d;
    ASSERT_TRUE(ReadTechnikdaten(d));
    EXPECT_EQ(d.Value(QStringLiteral("ZRedEngK1")), "0,9");
    // The file spells the key "zredErwK2". It still answers a lookup for ZRedErwK2.
    EXPECT_EQ(d.Value(QStringLiteral("ZRedErwK2")), "0,8");
    EXPECT_EQ(d.Value(QStringLiteral("EtaVentilator")), "0,4");
    EXPECT_TRUE(d.Value(QStringLiteral("ZAbzw907")).isEmpty());  // missing key reads empty

    d.SetValue(QStringLiteral("ZRedEngK1"), QStringLiteral("0,25"));
    ASSERT_TRUE(WriteTechnikdaten(d));
    const QStringList l = lines(QStringLiteral("SBWert.Dat"));
    // Sections already in the file keep their places. Missing technical sections are appended in
    // table order. "Zeta-Red-konisch" is not added a second time, because the existing
    // "Zeta-Red-Konisch" matches it without case.
    EXPECT_EQ(sectionOrder(l), QStringList({"Userdaten", "Zeta-Red-Konisch", "Material", "Zeta-Bogen",
                                            "Zeta-Flach-horizontal", "Zeta-Flach-vertikal", "Zeta-Abzweig",
                                            "Zeta-Red-scharfk", "Zeta-Einbauten"}));
    EXPECT_EQ(l[1], QString::fromUtf8("Firma=Lüftung GmbH"));
    EXPECT_EQ(l[3], "ZRedEngK1=0,25");  // replaced in place
    // A key already present keeps its spelling from the file.
    EXPECT_EQ(l[4], "zredErwK2=0,8");
    // Konisch keys in table order start ZRedErwK1…18, then ZRedEngK1…6. With ZRedEngK1 and
    // ZRedErwK2 present, ZRedErwK1 is the first missing key, so it comes straight after them.
    EXPECT_EQ(l[5], "ZRedErwK1=");       // added after the existing keys
    // 9 headers, all 106 technical keys and the one Userdaten key Firma: 116 lines.
    EXPECT_EQ(l.size(), 9 + 106 + 1);
}

TEST_F(SBWertTest, TechnicalDataWithoutFileOrUnwritable)
{
    TTechnikDaten d;
    d.SetValue(QStringLiteral("EBlech"), QStringLiteral("0,15"));
    EXPECT_FALSE(ReadTechnikdaten(d));  // the dialog shows its own message
    // A failed read leaves the values already set in the data.
    EXPECT_EQ(d.Value(QStringLiteral("EBlech")), "0,15");

    folder.write("SBWert.Dat", "[Material]\r\nEBlech=0,2\r\n");
    // With the file read-only the write must fail. The test also checks that the old bytes survive
    // untouched.
    QFile::setPermissions(folder.file("SBWert.Dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    answers.expectMessage("SBWert.Dat");
    EXPECT_FALSE(WriteTechnikdaten(d));
    answers.verifyDone();
    EXPECT_EQ(folder.read("SBWert.Dat"), QByteArray("[Material]\r\nEBlech=0,2\r\n"));
}

// ---- value source ------------------------------------------------------------

// Names match without regard to case: the file's, the sections' (the
// dialog's spelling "Zeta-Red-konisch" is the calculation's
// "Zeta-Red-Konisch") and the keys'.
TEST_F(SBWertTest, ValueSourceMatchesNamesWithoutRegardToCase)
{
    // The file name is lower case, and the sections and keys use mixed cases. The file is still
    // found and read.
    folder.write("sbwert.dat", "[Zeta-Bogen]\r\nZBog1=0,71\r\n[Zeta-Red-konisch]\r\nZRedEngK6=0,05\r\n"
                               "[zeta-einbauten]\r\nZEINBAUTEN12=2\r\n[Material]\r\nEFlex=3,0\r\n");
    const TWertDateiStand werte;
    EXPECT_TRUE(werte.Available());
    // Results come back in request order. A key the file lacks (EBeton) yields an empty string in
    // its place instead of shortening the list.
    EXPECT_EQ(werte.ReadValues({{"material", "eflex"},
                                {"Zeta-Bogen", "ZBog1"},
                                {"Zeta-Red-Konisch", "ZRedEngK6"},
                                {"Zeta-Einbauten", "zEinbauten12"},
                                {"Material", "EBeton"}}),
              QStringList({"3,0", "0,71", "0,05", "2", ""}));
}

// One reading serves a whole command; the next command reads the file anew.
TEST_F(SBWertTest, OneReadingPerCommandSeesTheFileAsItStood)
{
    {
        // Without a file, the snapshot is unavailable and every lookup gives an empty string, one
        // per requested pair.
        const TWertDateiStand ohne;
        EXPECT_FALSE(ohne.Available());
        EXPECT_TRUE(ohne.ReadValue(QStringLiteral("Material"), QStringLiteral("EBlech")).isEmpty());
        EXPECT_EQ(ohne.ReadValues({{"Material", "EBlech"}, {"HL", "HL"}}), QStringList({"", ""}));
    }
    folder.write("sbwert.dat", "[Material]\r\nEBlech=0,15\r\n[zeta-bogen]\r\nzbog2=0,33\r\n");
    const TWertDateiStand erste;
    ASSERT_TRUE(erste.Available());
    EXPECT_EQ(erste.ReadValue(QStringLiteral("MATERIAL"), QStringLiteral("eblech")), "0,15");
    EXPECT_EQ(erste.ReadValues({{"Zeta-Bogen", "ZBog2"}, {"Material", "EBeton"}}), QStringList({"0,33", ""}));

    // The file changes between two commands: the running one keeps its
    // reading, the next one sees the change; a removed file is missing again.
    folder.write("sbwert.dat", "[Material]\r\nEBlech=0,2\r\n");
    // The snapshot taken before the change still gives the old value, so its values were read at
    // construction.
    EXPECT_EQ(erste.ReadValue(QStringLiteral("Material"), QStringLiteral("EBlech")), "0,15");
    EXPECT_EQ(TWertDateiStand().ReadValue(QStringLiteral("Material"), QStringLiteral("EBlech")), "0,2");
    ASSERT_TRUE(QFile::remove(folder.file("sbwert.dat")));
    EXPECT_FALSE(TWertDateiStand().Available());
    // After removal, neither constructing a snapshot nor asking for Available recreates the file.
    EXPECT_FALSE(folder.read("sbwert.dat").size() > 0);  // reading never writes the file back
}

// ---- user data ------------------------------------------------------------

TEST_F(SBWertTest, UserDataWidthsAndMissingFile)
{
    TUserdaten u;
    // Set beforehand so the test can show that a failed read clears the field.
    u.Firma = "alt";
    answers.expectMessage("Zetawerte nicht vorhanden");
    EXPECT_FALSE(ReadUserdaten(u));
    answers.verifyDone();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].type, mtInformation);
    // The missing-file notice is an information box with only OK.
    EXPECT_EQ(answers.asked()[0].buttons, TMsgDlgButtons(mbOK));
    EXPECT_TRUE(u.Firma.isEmpty());

    // The main window's translated list supplies the text.
    SetWertDateiMessageTexts([](int i) { return i == 8 ? QStringLiteral("Zeta values missing") : QString(); });
    answers.expectMessage("Zeta values missing");
    bool tip = true;
    // Without a file, ReadTip fails, shows message 8 in the translated wording and sets the flag
    // to false.
    EXPECT_FALSE(ReadTip(tip));
    EXPECT_FALSE(tip);
    EXPECT_EQ(WertDateiMessageText(3), QString::fromUtf8("Fehler beim Löschen der Datei:"));

    // 60 characters is more than the Firma and EMail fields hold: Firma comes back cut to 30 and
    // EMail to 50. PLZ "123456" is cut to 5 digits. Vortext of 120 characters comes back at 120.
    const QByteArray longText(60, 'x');
    folder.write("SBWert.Dat", "[Userdaten]\r\nFirma=" + longText + "\r\nPLZ=123456\r\nEMail=" + longText +
                                   "\r\nVortext=" + longText + longText + "\r\nSprache=English\r\n"
                                   "Ort=M\xfcnchen\r\n[HL]\r\nHL=Fu\xdfzeile\r\n");
    ASSERT_TRUE(ReadUserdaten(u));
    EXPECT_EQ(u.Firma.length(), 30);
    EXPECT_EQ(u.PLZ, "12345");
    EXPECT_EQ(u.EMail.length(), 50);
    EXPECT_EQ(u.Vortext.size(), 120);
    EXPECT_EQ(u.Sprache, "English");
    EXPECT_EQ(u.Ort, QString::fromUtf8("München"));
    EXPECT_EQ(u.HL, QString::fromUtf8("Fußzeile"));
    // Nutzer is not in the file, so it reads empty.
    EXPECT_TRUE(u.Nutzer.isEmpty());
}

TEST_F(SBWertTest, TipFlag)
{
    bool tip = true;
    folder.write("SBWert.Dat", "[Userdaten]\r\nFirma=A\r\n");
    ASSERT_TRUE(ReadTip(tip));
    EXPECT_FALSE(tip);  // missing key: no tip
    for (const auto& [text, expected] : std::vector<std::pair<QByteArray, bool>>{
             {"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"ja", false}, {"", false}}) {
        folder.write("SBWert.Dat", "[Userdaten]\r\nTip=" + text + "\r\n");
        ASSERT_TRUE(ReadTip(tip));
        EXPECT_EQ(tip, expected) << text.constData();
    }
    ASSERT_TRUE(WriteTip(true));
    // On a file holding only Tip, the write leaves exactly that one line with the new value.
    EXPECT_EQ(folder.read("SBWert.Dat"), QByteArray("[Userdaten]\r\nTip=1\r\n"));
    ASSERT_TRUE(WriteTip(false));
    EXPECT_EQ(folder.read("SBWert.Dat"), QByteArray("[Userdaten]\r\nTip=0\r\n"));
}

TEST_F(SBWertTest, UserDataRoundTripAndRefusedText)
{
    // Without a file the save creates it with "Userdaten" alone, keys in order.
    TUserEingaben u;
    u.Tip = true;
    ASSERT_TRUE(WriteUserEingaben(u));
    QStringList fresh = {"[Userdaten]"};
    // A fresh save writes every UserdatenSchluessel key in order. Only Tip carries a value, "1",
    // because u.Tip is true.
    for (const QString& key : UserdatenSchluessel()) fresh << key + (key == "Tip" ? "=1" : "=");
    EXPECT_EQ(lines(QStringLiteral("SBWert.Dat")), fresh);

    // The file now has Material and HL. Saving user data must keep Material first and leave HL's
    // value in place.
    folder.write("SBWert.Dat", "[Material]\r\nEBlech=0,15\r\n[HL]\r\nHL=Kopf\r\n");
    u.Firma = QString::fromUtf8("Müller Lüftung");
    u.PLZ = "80331";
    u.EMail = "info@example.de";
    u.Vortext = "Vorbemerkung";
    u.Sprache = "English";
    ASSERT_TRUE(WriteUserEingaben(u));
    TUserdaten back;
    ASSERT_TRUE(ReadUserdaten(back));
    EXPECT_EQ(back.Firma, u.Firma);
    EXPECT_EQ(back.PLZ, "80331");
    EXPECT_EQ(back.EMail, u.EMail);
    EXPECT_EQ(back.Vortext, u.Vortext);
    EXPECT_EQ(back.Sprache, "English");
    EXPECT_EQ(back.HL, "Kopf");
    bool tip = false;
    ASSERT_TRUE(ReadTip(tip));
    EXPECT_TRUE(tip);
    EXPECT_EQ(lines("SBWert.Dat")[0], "[Material]");

    // A text the file cannot hold: message, and the file is as it was.
    const QByteArray before = folder.read("SBWert.Dat");
    // Ł has no CP1252 code, so this text cannot be encoded. The whole save is refused, including
    // the Tip change made next.
    u.Nutzer = QString::fromUtf8("Łukasz");
    answers.expectMessage("");
    u.Tip = false;
    EXPECT_FALSE(WriteUserEingaben(u));
    answers.verifyDone();
    EXPECT_EQ(folder.read("SBWert.Dat"), before);
}

// ---- enciphering at start and close ---------------------------------------------

namespace {

class SBWertCipherTest : public SBWertTest {
protected:
    // The start and close calls take this cipher with its integer key already set. The start
    // supplies the password, as the first cipher test checks.
    void SetUp() override { cipher.SetIntKey(WertDateiIntKey); }
    QByteArray enciphered(const QByteArray& plain, int intKey = WertDateiIntKey)
    {
        // Enciphers in a separate temporary folder with its own TFileCipher, so the program folder
        // is not touched. The result is the expected .dec content. Tests compare it byte for byte,
        // so the same input and key must give the same bytes.
        QTemporaryDir tmp;
        QFile in(tmp.filePath("p"));
        EXPECT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(plain);
        in.close();
        TFileCipher c;
        c.SetIntKey(intKey);
        c.SetPassword(QStringLiteral("QM47"));
        c.SetInfile(tmp.filePath("p"));
        c.SetOutfile(tmp.filePath("e"));
        EXPECT_TRUE(c.Encrypt());
        QFile out(tmp.filePath("e"));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly));
        return out.readAll();
    }
    TFileCipher cipher;
    const QByteArray plain = "[Material]\r\nEBlech=0,15\r\n[Userdaten]\r\nFirma=Lufttechnik\r\n";
};

}  // namespace

TEST_F(SBWertCipherTest, StartWithOnlyTheEncipheredFile)
{
    folder.write("SBWert.dec", enciphered(plain));
    // With only the enciphered file, the start deciphers it to SBWert.Dat and removes SBWert.dec.
    SBWerteBeimStart(cipher, false);
    EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
    EXPECT_EQ(cipher.Password(), "QM47");
    EXPECT_EQ(cipher.IntKey(), WertDateiIntKey);
    TUserdaten u;
    ASSERT_TRUE(ReadUserdaten(u));  // read from the new plain file
    EXPECT_EQ(u.Firma, "Lufttechnik");
}

TEST_F(SBWertCipherTest, PlainFileOnlyIsUsedAndEncipheredAtClose)
{
    folder.write("SBWert.Dat", plain);
    SBWerteBeimStart(cipher, false);
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
    // The close enciphers the plain file to SBWert.dec and removes SBWert.Dat.
    SBWerteBeimEnde(cipher);
    EXPECT_EQ(files(), QStringList({"SBWert.dec"}));
    EXPECT_EQ(folder.read("SBWert.dec"), enciphered(plain));
    // And the next start brings it back.
    SBWerteBeimStart(cipher, false);
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
    EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
}

TEST_F(SBWertCipherTest, AnEarlierStartsSpellingEndsAsTheShippedFile)
{
    // Plain files by name and age in minutes, the enciphered file or none;
    // the start leaves the one written last as "SBWert.Dat", or the
    // deciphered values.
    const QByteArray neu = "[Userdaten]\r\nFirma=Neu\r\n", alt = "[Userdaten]\r\nFirma=Alt\r\n";
    const struct Fall {
        const char* what;
        // Each entry gives a plain file's name, its age in minutes and its bytes.
        std::vector<std::tuple<const char*, int, QByteArray>> plain;
        bool dec;
        QByteArray after;
    } faelle[] = {
        {"an earlier start's file alone", {{"SBWert.dat", 5, neu}}, false, neu},
        {"the earlier start's file is the newer", {{"SBWert.dat", 5, neu}, {"SBWert.Dat", 60, alt}}, false, neu},
        {"the shipped spelling is the newer", {{"sbwert.DAT", 60, alt}, {"SBWert.Dat", 5, neu}}, false, neu},
        {"three spellings", {{"sbwert.dat", 60, alt}, {"SBWERT.DAT", 1, neu}, {"SBWert.Dat", 30, alt}}, false, neu},
        {"the enciphered file replaces the plain one on Yes", {{"SBWert.dat", 5, alt}}, true, plain},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.what);
        // Empties the folder so each case starts only with its own files.
        for (const QString& old : files()) ASSERT_TRUE(QFile::remove(folder.file(old)));
        for (const auto& [name, minutes, bytes] : f.plain) {
            folder.write(name, bytes);
            // The age is set after the write, since writing stamps the file with the current time.
            ASSERT_NO_FATAL_FAILURE(SetAge(folder.file(name), minutes));
        }
        if (f.dec) {
            folder.write("SBWert.dec", enciphered(plain));
            // Answering Yes lets the deciphered values replace the plain file.
            answers.expectMessage("Die zu speichernde Datei : SBWert.Dat", mrYes);
        }
        SBWerteBeimStart(cipher, false);
        answers.verifyDone();
        EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
        EXPECT_EQ(folder.read("SBWert.Dat"), f.after);
        TUserdaten u;
        ASSERT_TRUE(ReadUserdaten(u));
        // Skips the six characters of "Firma=" and trims the CRLF. For neu this leaves "Neu",
        // which must match the Firma read back.
        EXPECT_EQ(u.Firma.str().toLatin1(), f.after.mid(f.after.indexOf("Firma=") + 6).trimmed());
        // The close enciphers that file, and the next start brings it back.
        SBWerteBeimEnde(cipher);
        EXPECT_EQ(files(), QStringList({"SBWert.dec"}));
        SBWerteBeimStart(cipher, false);
        EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
        EXPECT_EQ(folder.read("SBWert.Dat"), f.after);
    }
    // A spelling that cannot be removed is reported; the values are used
    // from the shipped name all the same.
    for (const QString& old : files()) ASSERT_TRUE(QFile::remove(folder.file(old)));
    folder.write("SBWert.Dat", neu);
    folder.write("SBWert.dat", alt);
    // The hook's previous value is kept and restored after the call. Returning false makes every
    // removal fail.
    const TWertDateiEntferner before = SetWertDateiEntferner([](const QString&) { return false; });
    // SBWert.Dat was just written, so it is newer than SBWert.dat at ten minutes old.
    ASSERT_NO_FATAL_FAILURE(SetAge(folder.file("SBWert.dat"), 10));
    answers.expectMessage(QString::fromUtf8("Fehler beim Löschen der Datei:") + folder.file("SBWert.dat"));
    WertDateiNamenAngleichen();
    answers.verifyDone();
    SetWertDateiEntferner(before);
    TUserdaten u;
    ASSERT_TRUE(ReadUserdaten(u));
    // The failed removal does not change the outcome: the newer shipped-name file supplies the
    // values.
    EXPECT_EQ(u.Firma.str(), "Neu");
}

TEST_F(SBWertCipherTest, NeitherFile)
{
    SBWerteBeimStart(cipher, false);
    // With neither file, the start and the close create nothing and ask nothing.
    SBWerteBeimEnde(cipher);  // no message at close
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(answers.asked().empty());

    // Called directly, the step reports the missing input as an error.
    answers.expectMessage("Zetawerte nicht vorhanden");
    EXPECT_FALSE(SBWerte_ent_und_verschluesseln(cipher, 0));
    answers.expectMessage("Zetawerte nicht vorhanden");
    EXPECT_FALSE(SBWerte_ent_und_verschluesseln(cipher, 1));
    answers.verifyDone();
    // Two messages were recorded, one per direct call, and the second one is of error type.
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].type, mtError);
}

TEST_F(SBWertCipherTest, WrongKeyKeepsTheEncipheredFile)
{
    // Enciphered with an integer key other than the cipher's. The start reports the bad password
    // and keeps the .dec file as it was.
    const QByteArray enc = enciphered(plain, 64093817);
    folder.write("SBWert.dec", enc);
    answers.expectMessage("Bad password !");
    SBWerteBeimStart(cipher, false);
    answers.verifyDone();
    EXPECT_EQ(files(), QStringList({"SBWert.dec"}));
    EXPECT_EQ(folder.read("SBWert.dec"), enc);
    // The run goes on without values; the close finds nothing to encipher.
    answers.expectMessage("Zetawerte nicht vorhanden");
    TUserdaten u;
    // No SBWert.Dat was made, so reading user data shows the missing-values notice.
    EXPECT_FALSE(ReadUserdaten(u));
    SBWerteBeimEnde(cipher);
    EXPECT_EQ(folder.read("SBWert.dec"), enc);
}

TEST_F(SBWertCipherTest, SecondInstanceTouchesNothing)
{
    folder.write("SBWert.dec", enciphered(plain));
    // With the second-instance flag set, the start neither deciphers nor removes anything and
    // shows no message.
    SBWerteBeimStart(cipher, true);
    EXPECT_EQ(files(), QStringList({"SBWert.dec"}));
    folder.write("SBWert.Dat", "laufende Instanz");
    SBWerteBeimStart(cipher, true);
    // Even an existing plain file is left as it was.
    EXPECT_EQ(folder.read("SBWert.Dat"), "laufende Instanz");
    EXPECT_TRUE(answers.asked().empty());
}

TEST_F(SBWertCipherTest, UnwritableFolderLosesNothing)
{
    // The temporary output cannot be created.
    ASSERT_TRUE(QDir(folder.path()).mkdir(TFileCipher::TempName));
    // The helper works in its own temporary folder, so the blocking directory does not affect it.
    const QByteArray enc = enciphered(plain);
    folder.write("SBWert.dec", enc);
    answers.expectMessage("kann nicht geschrieben werden");
    SBWerteBeimStart(cipher, false);
    answers.verifyDone();
    EXPECT_EQ(files(), QStringList({"SBWert.dec"}));
    EXPECT_EQ(folder.read("SBWert.dec"), enc);

    QFile::remove(folder.file("SBWert.dec"));
    folder.write("SBWert.Dat", plain);
    answers.expectMessage("kann nicht geschrieben werden");
    SBWerteBeimEnde(cipher);
    answers.verifyDone();
    EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
}

TEST_F(SBWertCipherTest, BothFilesAskBeforeReplacing)
{
    const QByteArray enc = enciphered(plain);
    folder.write("SBWert.dec", enc);
    folder.write("SBWert.Dat", "neuer");
    // With both files present, the start asks before replacing SBWert.Dat. No keeps both files as
    // they are.
    answers.expectMessage("Die zu speichernde Datei : SBWert.Dat", mrNo);
    SBWerteBeimStart(cipher, false);
    answers.verifyDone();
    EXPECT_EQ(folder.read("SBWert.dec"), enc);
    EXPECT_EQ(folder.read("SBWert.Dat"), "neuer");

    // On the next start, Yes replaces the plain file with the deciphered values and removes
    // SBWert.dec.
    answers.expectMessage("gibt es schon.", mrYes);
    SBWerteBeimStart(cipher, false);
    answers.verifyDone();
    EXPECT_EQ(files(), QStringList({"SBWert.Dat"}));
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
}

TEST_F(SBWertCipherTest, FailedDeleteIsReportedAndBothFilesStay)
{
    // Whatever the deletion is asked to remove stays in place.
    QStringList asked;
    // Records each path it is asked to remove and reports failure, so no file is ever deleted.
    SetWertDateiEntferner([&](const QString& p) {
        asked << p;
        return false;
    });
    const QByteArray enc = enciphered(plain);
    folder.write("sbwert.DEC", enc);  // any case of the name is the enciphered file
    const QString decPath = folder.file(QStringLiteral("sbwert.DEC"));
    answers.expectMessage(QString::fromUtf8("Fehler beim Löschen der Datei:") + decPath);
    SBWerteBeimStart(cipher, false);
    answers.verifyDone();
    // The start tried to remove only the enciphered file.
    EXPECT_EQ(asked, QStringList({decPath}));
    ASSERT_EQ(answers.asked().size(), 1u);
    // The message text is followed directly by the path.
    EXPECT_EQ(answers.asked()[0].text, QString::fromUtf8("Fehler beim Löschen der Datei:") + decPath);
    EXPECT_EQ(answers.asked()[0].type, mtError);
    EXPECT_EQ(answers.asked()[0].buttons, TMsgDlgButtons(mbOK));
    // The run goes on: the values are there, the enciphered file is untouched.
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
    EXPECT_EQ(folder.read("sbwert.DEC"), enc);

    // The close: the existing enciphered file is replaced on Yes, the plain one stays.
    answers.clearAsked();
    answers.expectMessage("gibt es schon.", mrYes);
    // After the Yes, the close re-enciphers and then fails to remove SBWert.Dat through the hook.
    // The .dec bytes still equal enc, because SBWert.Dat held the same plain text.
    answers.expectMessage(QString::fromUtf8("Fehler beim Löschen der Datei:") + folder.file("SBWert.Dat"));
    SBWerteBeimEnde(cipher);
    answers.verifyDone();
    EXPECT_EQ(files(), QStringList({"SBWert.Dat", "sbwert.DEC"}));
    EXPECT_EQ(folder.read("sbwert.DEC"), enc);
    EXPECT_EQ(folder.read("SBWert.Dat"), plain);
}

// ---- the delivered file ------------------------------------------------------

TEST(SBWertDelivered, HoldsEveryKeyWithShortNumbers)
{
    // Checks the data file kept in the source tree, not a generated one.
    const QString path = SourceDir() + QStringLiteral("/data/SBWert.Dat");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    ASSERT_TRUE(raw.endsWith("\r\n"));
    // Every '\n' must be part of a "\r\n", so bare LF line ends fail.
    EXPECT_EQ(raw.count('\n'), raw.count("\r\n"));  // CRLF only
    QByteArray check;
    // The text must go back into CP1252 without loss.
    EXPECT_TRUE(TryEncodeCp1252(DecodeCp1252(raw), check));

    const TIniFile ini(path);
    QStringList expectedSections;
    for (const TWertSektion& s : TechnischeSektionen()) {
        expectedSections << s.name;
        EXPECT_EQ(ini.ReadSection(s.name), s.keys) << s.name.toStdString();
        for (const QString& key : s.keys) {
            SCOPED_TRACE(key.toStdString());
            const QString v = ini.ReadString(s.name, key, QStringLiteral("<missing>"));
            // The default "<missing>" has nine characters, so a missing key fails here as well as
            // in the number parse.
            EXPECT_LE(v.size(), 5);
            double x = -1;
            EXPECT_TRUE(TryStrToFloat(v, x)) << v.toStdString();
            EXPECT_GE(x, 0.0);
        }
    }
    expectedSections << "Userdaten" << "HL";
    // Sections must be exactly the eight technical ones in table order, followed by Userdaten and
    // HL.
    EXPECT_EQ(ini.ReadSections(), expectedSections);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Userdaten")), UserdatenSchluessel());
    for (const QString& key : UserdatenSchluessel())
        EXPECT_EQ(ini.ReadString("Userdaten", key, "<missing>"), key == "Tip" ? "1" : "") << key.toStdString();
    // ValueExists tells a present but empty HL key apart from a missing one.
    EXPECT_TRUE(ini.ValueExists("HL", "HL"));
    EXPECT_TRUE(ini.ReadString("HL", "HL", "<missing>").isEmpty());

    // The fan efficiency must lie above 0 and at most 1.
    const double eta = StrToFloat(ini.ReadString("Material", "EtaVentilator", ""));
    EXPECT_GT(eta, 0.0);
    EXPECT_LE(eta, 1.0);
    // The calculation's spelling of the conical section reads the same values.
    EXPECT_EQ(ini.ReadString("Zeta-Red-Konisch", "ZRedErwK15", ""), "0,11");
}
