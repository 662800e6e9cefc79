// Writing and reading project files: the example project byte for byte,
// round trips, and what reading rebuilds.
#include "test_projektdatei_hilfen.h"
#include "app/Projekt.h"
#include "platform/IniFile.h"
#include <QFile>

using namespace projektdatei_test;

namespace {

// The record as a read gives it back: entries with a count of 0 or less
// come cleared.
TTeilstrecke WieGelesen(const TTeilstrecke& t)
{
    // Starts from a full copy, so the section fields and every entry with a positive count stay
    // exactly as written. Only the entries that the writer leaves out are replaced, and they are
    // replaced by the cleared record's entries.
    TTeilstrecke r = t;
    const TTeilstrecke leer = GeleerteTeilstrecke();
    // The count is parsed with toInt, so "", "0", "000" and any text that fails to parse all give
    // 0 and count as not stored. For example, Einbauten(90) with count "000" in the round trip
    // below is expected back cleared.
    for (int i = 1; i <= EinbautenAnzahl; ++i)
        if (t.Einbauten(i).Anzahl.str().toInt() <= 0) r.Einbauten(i) = leer.Einbauten(i);
    // Further components follow the same count rule over their own, shorter range of slots.
    for (int i = 1; i <= FremdEinbautenAnzahl; ++i)
        if (t.FremdEinbauten(i).Anzahl.str().toInt() <= 0) r.FremdEinbauten(i) = leer.FremdEinbauten(i);
    return r;
}

// Compares what was written (p) with what was read back (q). Header data must match exactly, and
// each section must match the record as a read would give it.
void ExpectRundlauf(const TProjektInhalt& p, const TProjektInhalt& q)
{
    ExpectGleich(p.Projektdaten, q.Projektdaten);
    // ASSERT stops the test here, because the loop below indexes q's records by p's count and
    // would run past q's end on a mismatch.
    ASSERT_EQ(q.TSAnzahl, p.TSAnzahl);
    // Sections are 1-based and index 0 is unused, so a project with n sections holds n + 1
    // records.
    ASSERT_EQ(q.Teilstrecken.size(), size_t(p.TSAnzahl) + 1);
    for (int n = 1; n <= p.TSAnzahl; ++n) ExpectGleich(WieGelesen(p.Teilstrecken[n]), q.Teilstrecken[n], n);
}

}  // namespace

// ---- the example project -----------------------------------------------------

TEST(ProjektDateiBeispiel, WritesTheExampleByteForByte)
{
    TempProgramFolder dir;
    const QString path = dir.file("Beispiel.STB");
    // The file is fresh, so its bytes come from the writer's own layout alone and not from any
    // earlier file.
    WriteProjectFile(path, BeispielProjekt());
    const QByteArray golden = ReadBytes(GoldenPath("projekt_beispiel.stb"));
    // ReadBytes returns an empty array when it cannot open a file. Without this check, a missing
    // golden file and a failed write would compare equal.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ReadBytes(path), golden);
    // The name's ü must be the single byte 0xFC, not a UTF-8 pair. The literal is split because a
    // hex escape would otherwise take the following "f" as another hex digit.
    EXPECT_TRUE(ReadBytes(path).contains("Projekt=L\xFC" "ftung Halle 2\r\n"));  // Windows-1252
}

TEST(ProjektDateiBeispiel, ReadsTheExample)
{
    // The two golden files differ in their bytes (see the layout tests below) but must read to the
    // same content.
    for (const char* name : {"projekt_beispiel.stb", "projekt_beispiel_windows.stb"}) {
        SCOPED_TRACE(name);
        const TProjektInhalt q = ReadProjectFile(GoldenPath(name));
        const TProjektInhalt p = BeispielProjekt();
        ExpectRundlauf(p, q);
        EXPECT_EQ(q.Projektdaten.Projekt.str(), QString("Lüftung Halle 2"));
        // TSNamenListe keeps the raw value with its trailing ";", while Namen holds the split
        // names.
        EXPECT_EQ(q.TSNamenListe, "Zuluft EG;Teilstrecke 2;");
        EXPECT_EQ(q.Namen, QStringList({"Zuluft EG", "Teilstrecke 2"}));
        EXPECT_EQ(q.Teilstrecken[1].Einbauten(3).Code.str(), "13");
        EXPECT_EQ(q.Teilstrecken[1].FremdEinbauten(1).Beschreibung.str(), "Brandschutzklappe");
        // The sums are not stored: the calculation after opening fills them.
        EXPECT_TRUE(q.Teilstrecken[1].ZetaSumme.isEmpty());
        EXPECT_TRUE(q.Teilstrecken[1].FremdSumme.isEmpty());
    }
}

TEST(ProjektDateiBeispiel, ReadingAndWritingAgainGivesTheSameFile)
{
    TempProgramFolder dir;
    // Read from the differently laid-out file, the content must be written into a new file in the
    // writer's own layout, byte for byte.
    const TProjektInhalt q = ReadProjectFile(GoldenPath("projekt_beispiel_windows.stb"));
    WriteProjectFile(dir.file("neu.stb"), q);
    EXPECT_EQ(ReadBytes(dir.file("neu.stb")), ReadBytes(GoldenPath("projekt_beispiel.stb")));
}

TEST(ProjektDateiBeispiel, SavingOverAnOriginalFileKeepsItsLayout)
{
    // Unchanged values stay as they are; a changed one is replaced in place.
    TempProgramFolder dir;
    const QByteArray original = ReadBytes(GoldenPath("projekt_beispiel_windows.stb"));
    dir.write("alt.stb", original);
    TProjektInhalt p = BeispielProjekt();
    // The first save writes the same values the file already holds, so not one byte may change,
    // including the original's line order and CRLF ends.
    WriteProjectFile(dir.file("alt.stb"), p);
    EXPECT_EQ(dir.read("alt.stb"), original);
    p.Projektdaten.Ort = "Altstadt";
    WriteProjectFile(dir.file("alt.stb"), p);
    QByteArray expected = original;
    // Only this one line differs, and it stays in its original position.
    expected.replace("Ort=Neustadt\r\n", "Ort=Altstadt\r\n");
    EXPECT_EQ(dir.read("alt.stb"), expected);
}

// ---- round trips -----------------------------------------------------------

TEST(ProjektDateiRundlauf, EveryGroupAndItsBoundarySlots)
{
    TProjektInhalt p;
    p.Projektdaten.Name1 = "Bauherr";
    p.Projektdaten.Name2 = "Zweiter Name";
    p.Projektdaten.Strasse = "Weg 1";
    p.Projektdaten.PLZ = "12345";
    p.Projektdaten.Ort = "Ort";
    p.Projektdaten.Ansprechp = "Frau Müller";
    p.Projektdaten.Projekt = QString(100, QChar('P'));
    p.Projektdaten.Telefon = "0123/456";
    p.Projektdaten.Fax = "0123/457";
    p.Projektdaten.Email = "a@b.de";
    p.Projektdaten.Vortext = "Vorbemerkung";
    p.Projektdaten.Nachtext = "Schluss";
    p.TSAnzahl = 3;
    // Four records for three sections, with index 0 unused; every record starts cleared.
    p.Teilstrecken.assign(4, GeleerteTeilstrecke());
    // These are slots at both ends of each group's range. The list lines expected below show the
    // group of each: 1 and 24 in Bogen, 25 and 44 in Abzweige, 45 to 87 in Reduktionen, 88 and 99
    // in Einbauten.
    const int kSlots[] = {1, 24, 25, 44, 45, 87, 88, 99, 50, 60};
    for (int n = 1; n <= 3; ++n) {
        TTeilstrecke& t = p.Teilstrecken[n];
        // The first value is n, matching the section's Nummer field. The rest are the same for all
        // three sections.
        SetzeFelder(t, QString("%1;2;250;150;3,5;1200;3;4,44;0,18;0,04;1,10;2,20;3,30").arg(n));
        t.Bezeichnung = QString("Strecke %1").arg(n);
        // Code and count vary with the slot, so each written line can be told apart. For slot 99
        // of section 2: code 13 + 99 % 20 = 32, count 2 + 99 % 7 = 3, which is the line checked
        // below.
        for (int s : kSlots) t.Einbauten(s) = {QString::number(13 + s % 20), "0,5", QString::number(n + s % 7)};
        t.FremdEinbauten(1) = {"Klappe", "12,5", "2"};
        // The last further slot, 20, gets a 50-character description and the largest count, 999.
        t.FremdEinbauten(20) = {QString(50, QChar('k')), "3", "999"};
        // Count 0: not stored, read back cleared.
        t.Einbauten(2) = {"13", "0,3", "0"};
        // "000" parses to 0, so this entry is dropped just like a plain "0".
        t.Einbauten(90) = {"27", "0,3", "000"};
        t.FremdEinbauten(5) = {"Gitter", "7", "0"};
        // An empty count is an empty number, that is 0.
        t.Einbauten(3) = {"13", "0,3", ""};
    }
    TempProgramFolder dir;
    WriteProjectFile(dir.file("p.stb"), p);
    const QByteArray bytes = dir.read("p.stb");
    // A list line holds the count, an empty field, then each stored slot followed by ";". Bogen
    // slots 2 and 3 are absent because their counts are 0 and empty.
    EXPECT_TRUE(bytes.contains("[TS2_EB_Bogen]\r\nBogen=2;;1;24;\r\n"));
    EXPECT_TRUE(bytes.contains("[TS2_EB_Abzweige]\r\nAbzweige=2;;25;44;\r\n"));
    // Numbers appear in ascending slot order, although kSlots names 50 and 60 last.
    EXPECT_TRUE(bytes.contains("[TS2_EB_Reduktionen]\r\nReduktionen=4;;45;50;60;87;\r\n"));
    EXPECT_TRUE(bytes.contains("[TS2_EB_FremdEinbauten]\r\nFremdEinbauten=2;;1;20;\r\n"));
    EXPECT_TRUE(bytes.contains("[TS2_EB_Einbauten]\r\nEinbauten=2;;88;99;\r\n"));
    EXPECT_TRUE(bytes.contains("Einbauten99=32;0,5;3;\r\n"));
    // Dropped slots leave no key at all, not even an empty one.
    EXPECT_FALSE(bytes.contains("Bogen2="));
    EXPECT_FALSE(bytes.contains("Einbauten90="));
    EXPECT_FALSE(bytes.contains("FremdEinbauten5="));
    // TS-Namen joins every section name, each followed by ";".
    EXPECT_TRUE(bytes.contains("TS-Namen=Strecke 1;Strecke 2;Strecke 3;\r\n"));

    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    ExpectRundlauf(p, q);
    EXPECT_EQ(q.Teilstrecken[3].FremdEinbauten(20).Anzahl.str(), "999");
    // Slot 2 was written with count 0, so it comes back with the cleared code, which is empty.
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(2).Code.str(), "");
    // A cleared further slot reads its pressure loss as "0".
    EXPECT_EQ(q.Teilstrecken[1].FremdEinbauten(5).Dp.str(), "0");
}

TEST(ProjektDateiRundlauf, AllCountsZeroWritesNoEntrySection)
{
    TProjektInhalt p = BeispielProjekt();
    // With these three counts set to 0, the test expects no entry section at all. So these are the
    // entries the example stores with a positive count.
    p.Teilstrecken[1].Einbauten(3).Anzahl = "0";
    p.Teilstrecken[1].Einbauten(88).Anzahl = "0";
    p.Teilstrecken[1].FremdEinbauten(1).Anzahl = "0";
    TempProgramFolder dir;
    WriteProjectFile(dir.file("p.stb"), p);
    const QByteArray bytes = dir.read("p.stb");
    EXPECT_FALSE(bytes.contains("-Einbauten]"));
    // Two sections times five group lists, each now "0;;" with no slot numbers.
    EXPECT_EQ(bytes.count("=0;;\r\n"), 10);
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    ExpectRundlauf(p, q);
    // After reading, the example's description is gone, as WieGelesen expects for a count of 0.
    EXPECT_EQ(q.Teilstrecken[1].FremdEinbauten(1).Beschreibung.str(), "");
}

TEST(ProjektDateiRundlauf, LongNameListsAndTextsLoadWhole)
{
    TProjektInhalt p;
    p.TSAnzahl = 400;
    p.Teilstrecken.assign(401, GeleerteTeilstrecke());
    // Names are 17 characters long. Reading cuts both record and tree names to 15, so section 400
    // comes back as "Abschnitt 0400x".
    for (int n = 1; n <= p.TSAnzahl; ++n) p.Teilstrecken[n].Bezeichnung = QString("Abschnitt %1xyz").arg(n, 4, 10, QChar('0'));
    // The "Ende" marker after 6000 characters shows that nothing is cut from the end of a long
    // text.
    p.Projektdaten.Vortext = QString(6000, QChar('v')) + "Ende";
    p.Projektdaten.Nachtext = QString(3000, QChar('n'));
    TempProgramFolder dir;
    WriteProjectFile(dir.file("lang.stb"), p);
    const TProjektInhalt q = ReadProjectFile(dir.file("lang.stb"));
    // The raw list value comes back longer than 6000 characters, so the read does not shorten it.
    EXPECT_GT(q.TSNamenListe.size(), 6000);
    ASSERT_EQ(q.Namen.size(), 400);
    EXPECT_EQ(q.Namen.at(399), "Abschnitt 0400x");
    EXPECT_EQ(q.Teilstrecken[400].Bezeichnung.str(), "Abschnitt 0400x");
    EXPECT_EQ(q.Projektdaten.Vortext, p.Projektdaten.Vortext);
    EXPECT_EQ(q.Projektdaten.Nachtext, p.Projektdaten.Nachtext);
}

TEST(ProjektDateiRundlauf, TextsWithLineBreaksStayInTheirValue)
{
    TProjektInhalt p = BeispielProjekt();
    // The text holds CRLFs, a section line and a key line. If the breaks were written raw, the
    // file would gain a second [Projekt] section and a TS-Anzahl=99 line.
    p.Projektdaten.Vortext = "Zeile 1\r\nZeile 2\r\n[Projekt]\r\nTS-Anzahl=99\r\n";
    // Nachtext holds ¤ sequences that look like escapes, plus a bare LF. All of them must come
    // back unchanged.
    p.Projektdaten.Nachtext = QStringLiteral("Preis: 5 \u00A4\r\nnur \u00A4n und \u00A4\u00A4 als Text\n");
    TempProgramFolder dir;
    WriteProjectFile(dir.file("p.stb"), p);
    const QByteArray bytes = dir.read("p.stb");
    EXPECT_EQ(bytes.count("\r\n[Projekt]\r\n"), 1);  // only the real section line
    // Each CR and LF becomes ¤ followed by r or n, and ¤ is written as the byte 0xA4.
    EXPECT_TRUE(bytes.contains("Vortext=Zeile 1\xA4r\xA4nZeile 2\xA4r\xA4n[Projekt]"));
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    // The count stays at the example's 2, because "TS-Anzahl=99" remained inside the Vortext
    // value.
    EXPECT_EQ(q.TSAnzahl, 2);
    EXPECT_EQ(q.Projektdaten.Vortext, p.Projektdaten.Vortext);
    EXPECT_EQ(q.Projektdaten.Nachtext, p.Projektdaten.Nachtext);

    // One-line texts go into the file as they are.
    p.Projektdaten.Vortext = QStringLiteral("Preis 5 \u00A4, [x]=y; C:\\neu");
    p.Projektdaten.Nachtext = "Mit freundlichen Gr\u00FC\u00DFen";
    WriteProjectFile(dir.file("p.stb"), p);
    const QByteArray einzeilig = dir.read("p.stb");
    EXPECT_TRUE(einzeilig.contains("\r\nVortext=Preis 5 \xA4, [x]=y; C:\\neu\r\n"));
    // ü and ß become the single bytes 0xFC and 0xDF. The literal is split so that "e" is not taken
    // into the hex escape.
    EXPECT_TRUE(einzeilig.contains("\r\nNachtext=Mit freundlichen Gr\xFC\xDF" "en\r\n"));
    EXPECT_EQ(ReadProjectFile(dir.file("p.stb")).Projektdaten.Vortext, p.Projektdaten.Vortext);
}

TEST(ProjektDateiRundlauf, SavingTwoSectionsOverFourLeavesTheRestUnread)
{
    TProjektInhalt vier;
    vier.TSAnzahl = 4;
    vier.Teilstrecken.assign(5, GeleerteTeilstrecke());
    for (int n = 1; n <= 4; ++n) {
        vier.Teilstrecken[n].Bezeichnung = QString("Vier %1").arg(n);
        // Slot 10 gets count 3 in every section, so each section has a stored entry and a
        // one-number Bogen list.
        vier.Teilstrecken[n].Einbauten(10) = {"14", "0,4", "3"};
    }
    TempProgramFolder dir;
    const QString path = dir.file("p.stb");
    WriteProjectFile(path, vier);
    {
        // A section the program does not know, written through the INI class, must survive the
        // later save.
        TIniFile ini(path);
        ini.WriteString("Eigenes", "Notiz", "bleibt");
        ini.UpdateFile();
    }
    TProjektInhalt zwei = vier;
    zwei.TSAnzahl = 2;
    // Drops the records of sections 3 and 4 in memory only; the file keeps their lines.
    zwei.Teilstrecken.resize(3);
    zwei.Teilstrecken[1].Einbauten(10).Anzahl = "0";  // its old entry key stays, unread
    WriteProjectFile(path, zwei);

    const QByteArray bytes = dir.read("p.stb");
    // The save deletes no keys or sections belonging to sections beyond the new count. They stay
    // in the file, but reading stops at TS-Anzahl.
    EXPECT_TRUE(bytes.contains("TS3="));
    EXPECT_TRUE(bytes.contains("TS4="));
    EXPECT_TRUE(bytes.contains("[TS4_EB_Bogen]"));
    // The old entry line is still there, yet section 1's Bogen list is now empty, so that line is
    // never read.
    EXPECT_TRUE(bytes.contains("[TS1-Einbauten]\r\nBogen10=14;0,4;3;"));
    EXPECT_TRUE(bytes.contains("[TS1_EB_Bogen]\r\nBogen=0;;\r\n"));
    EXPECT_TRUE(bytes.contains("Notiz=bleibt"));
    EXPECT_TRUE(bytes.contains("TS-Anzahl=2\r\n"));

    const TProjektInhalt q = ReadProjectFile(path);
    ASSERT_EQ(q.TSAnzahl, 2);
    EXPECT_EQ(q.Teilstrecken.size(), 3u);
    EXPECT_EQ(q.Namen, QStringList({"Vier 1", "Vier 2"}));
    // "0" here is the cleared count, not the 3 still present in the file.
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(10).Anzahl.str(), "0");
    EXPECT_EQ(q.Teilstrecken[2].Einbauten(10).Anzahl.str(), "3");
}

TEST(ProjektDateiRundlauf, WritesTheOpenProjectState)
{
    TProjekt projekt;
    projekt.StartNewProject(2);
    projekt.Projektdaten.Name1 = "Bauamt";
    projekt.Section(2).Bezeichnung = "Abluft";
    projekt.Section(2).Einbauten(31) = {"18", "1,1", "4"};
    TempProgramFolder dir;
    // The TProjekt overload writes the open project's content.
    WriteProjectFile(dir.file("p.stb"), projekt);
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    EXPECT_EQ(q.TSAnzahl, 2);
    EXPECT_EQ(q.Projektdaten.Name1.str(), "Bauamt");
    EXPECT_EQ(q.Namen.at(1), "Abluft");
    EXPECT_EQ(q.Teilstrecken[2].Einbauten(31).Zeta.str(), "1,1");
    EXPECT_FALSE(projekt.ProjektGespeichert);  // the command sets the flags
}

// ---- what reading rebuilds ---------------------------------------------------

namespace {
// Test files get the CRLF line ends the writer uses and are encoded as Latin-1 bytes.
QByteArray Datei(const QString& text)
{
    QString t = text;
    t.replace("\n", "\r\n");
    return t.toLatin1();
}

// Builds the five index list sections a read needs for section n. Every list is empty ("0;;")
// except Reduktionen, which the caller may set.
QString Listen(int n, const QString& reduktionen = "0;;")
{
    QString s;
    for (const char* g : {"Bogen", "Abzweige", "Reduktionen", "FremdEinbauten", "Einbauten"})
        s += QString("[TS%1_EB_%2]\n%2=%3\n").arg(n).arg(g).arg(QString(g) == "Reduktionen" ? reduktionen : "0;;");
    return s;
}
}  // namespace

TEST(ProjektDateiLesen, DefaultNamesForMissingFieldsAndNames)
{
    TempProgramFolder dir;
    dir.write("p.stb", Datei("[Projektdaten]\nPLZ=1234567\nmame2=Zweit\n"
                             "[Teilstrecken]\n"
                             "TS1=1;0;200;0;12,5;600;1;5,31;0,20;0,03;24,10;42,36;66,46;\n"
                             "TS2=2;0;300;200;8;600;2;2,78;0,24;0,06;3,20;0,00;3,20;;\n"
                             "TS4=4;0;300;200;8;600;2;2,78;0,24;0,06;3,20;0,00;3,20;Ohne Semikolon\n"
                             "TS5=5;0;300;200;8;600;2;2,78;0,24;0,06;3,20;0,00;3,20;Sehr langer Name der Strecke;\n"
                             "[Projekt]\nTS-Anzahl= 5 \nTS-Namen=Erste;;Dritte;\n" +
                             Listen(1) + Listen(2) + Listen(3) + Listen(4) + Listen(5)));
    // The second argument is the default name prefix: empty and missing names become "Teilstrecke
    // n".
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"), "Teilstrecke");
    // " 5 " with surrounding blanks still reads as 5.
    ASSERT_EQ(q.TSAnzahl, 5);
    // "1234567" is cut to five characters.
    EXPECT_EQ(q.Projektdaten.PLZ.str(), "12345");
    EXPECT_EQ(q.Projektdaten.Name2.str(), "Zweit");
    // Tree texts: from TS-Namen, the default for empty and missing names.
    EXPECT_EQ(q.Namen, QStringList({"Erste", "Teilstrecke 2", "Dritte", "Teilstrecke 4", "Teilstrecke 5"}));
    // Records: 13 fields only gives the default; an empty field 14 stays empty.
    EXPECT_EQ(q.Teilstrecken[1].Bezeichnung.str(), "Teilstrecke 1");
    EXPECT_EQ(q.Teilstrecken[1].Laenge.str(), "12,5");
    EXPECT_EQ(q.Teilstrecken[2].Bezeichnung.str(), "");
    // A missing line gives empty fields and the default name.
    EXPECT_EQ(q.Teilstrecken[3].Materialart.str(), "");
    EXPECT_EQ(q.Teilstrecken[3].DNRohr.str(), "");
    EXPECT_EQ(q.Teilstrecken[3].Bezeichnung.str(), "Teilstrecke 3");
    EXPECT_EQ(q.Teilstrecken[3].Einbauten(1).Zeta.str(), "0");
    // A trailing piece without ";" is never read.
    EXPECT_EQ(q.Teilstrecken[4].Bezeichnung.str(), "");
    // Names longer than 15 characters are cut to 15.
    EXPECT_EQ(q.Teilstrecken[5].Bezeichnung.str(), "Sehr langer Nam");
}

TEST(ProjektDateiLesen, ListedNumbersDecideTheSlotNotTheGroup)
{
    TempProgramFolder dir;
    dir.write("p.stb", Datei("[Projekt]\nTS-Anzahl=1\nTS-Namen=A;\n"
                             "[TS1-Einbauten]\nReduktionen3=13;0,21;2;\nReduktionen5=13;0,3;1;\n"
                             "Reduktionen6=13;0,3;1;\nBogen1=13;0,5;1;\n" +
                             Listen(1, "3;;3;5;7;")));
    // The list "3;;3;5;7;" names slots 3, 5 and 7, and keys are looked up by those numbers. So
    // Reduktionen3 fills slot 3, while Reduktionen6 and Bogen1 (whose Bogen list is empty) stay
    // unread.
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    EXPECT_EQ(q.Namen, QStringList({"A"}));
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(3).Zeta.str(), "0,21");
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(5).Anzahl.str(), "1");
    // Listed but missing: three empty fields.
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(7).Zeta.str(), "");
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(7).Anzahl.str(), "");
    // Present but not listed: not read.
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(6).Anzahl.str(), "0");
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(1).Anzahl.str(), "0");
}

TEST(ProjektDateiLesen, FieldsAreCutToTheirWidths)
{
    // Section line: every field 30 characters of its own letter.
    const int breiten[14] = {15, 25, 10, 10, 10, 10, 15, 10, 10, 10, 10, 10, 10, 15};
    // Field f is 30 copies of letter 'A' + f. A field read in the wrong order shows as a wrong
    // letter, and a wrong width shows as a wrong length.
    QString line;
    for (int f = 0; f < 14; ++f) line += QString(30, QChar('A' + f)) + ';';
    TempProgramFolder dir;
    dir.write("p.stb", Datei("[Teilstrecken]\nTS1=" + line + "\n[Projekt]\nTS-Anzahl=1\n" + Listen(1, "0;;")));
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    const TTeilstrecke& ts = q.Teilstrecken[1];
    const QString gelesen[14] = {ts.Nummer.str(), ts.Materialart.str(), ts.DNRohr.str(), ts.KanalHoehe.str(),
                                 ts.Laenge.str(), ts.Volumenstrom.str(), ts.Kanalform.str(), ts.Geschw.str(),
                                 ts.HydrDurchm.str(), ts.Flaeche.str(), ts.DpRohr.str(), ts.DpFormstueck.str(),
                                 ts.DpGesamt.str(), ts.Bezeichnung.str()};
    // Each field must come back as its own letter cut to its width; for example, field 14, the
    // name, becomes 15 'N'.
    for (int f = 0; f < 14; ++f) EXPECT_EQ(gelesen[f], QString(breiten[f], QChar('A' + f))) << "field " << f + 1;

    // Entries: a further component's description cut to its width; a fitting
    // entry without ";" after its zeta reads no zeta and no count.
    dir.write("e.stb", Datei("[Projekt]\nTS-Anzahl=1\n[TS1-Einbauten]\nFremdEinbauten1=" + QString(60, QChar('b')) +
                             ";1234567,89;12;\nBogen1=13;0,5\n"
                             "[TS1_EB_Bogen]\nBogen=1;;1;\n[TS1_EB_Abzweige]\nAbzweige=0;;\n"
                             "[TS1_EB_Reduktionen]\nReduktionen=0;;\n[TS1_EB_FremdEinbauten]\nFremdEinbauten=1;;1;\n"
                             "[TS1_EB_Einbauten]\nEinbauten=0;;\n"));
    const TProjektInhalt e = ReadProjectFile(dir.file("e.stb"));
    const TFremdEinbauEintrag& row = e.Teilstrecken[1].FremdEinbauten(1);
    // 60 'b' are cut to 50.
    EXPECT_EQ(row.Beschreibung.str(), QString(50, QChar('b')));
    // "1234567,89" has exactly 10 characters and stays whole.
    EXPECT_EQ(row.Dp.str(), "1234567,89");
    EXPECT_EQ(row.Anzahl.str(), "12");
    const TEinbauEintrag& slot = e.Teilstrecken[1].Einbauten(1);
    EXPECT_EQ(slot.Code.str(), "13");
    // The code is read, but with no ";" after 0,5 both zeta and count read empty.
    EXPECT_EQ(slot.Zeta.str(), "");
    EXPECT_EQ(slot.Anzahl.str(), "");
}

// ---- the line-break escape -----------------------------------------------------

TEST(ZeilenumbruchEscape, OneLineTextsStayAsTheyAre)
{
    for (const QString& t : {QString(), QString("Hallo Welt"), QString("C:\\neu\\rot"), QStringLiteral("5 \u00A4"),
                             QStringLiteral("\u00A4x \u00A4 \u00A4"), QString("100 % ; = [x]")}) {
        // Neither function changes a text without line breaks, even where ¤ stands before another
        // letter, a blank or the end of the text.
        EXPECT_EQ(EscapeLineBreaks(t), t);
        EXPECT_EQ(UnescapeLineBreaks(t), t);
    }
}

TEST(ZeilenumbruchEscape, EscapesAndRoundTrips)
{
    // A CRLF gives two escapes; a bare LF gives one.
    EXPECT_EQ(EscapeLineBreaks("a\r\nb"), QStringLiteral("a\u00A4r\u00A4nb"));
    EXPECT_EQ(EscapeLineBreaks("a\nb"), QStringLiteral("a\u00A4nb"));
    // A ¤ that would otherwise read as an escape is doubled, so "¤n" becomes "¤¤n".
    EXPECT_EQ(EscapeLineBreaks(QStringLiteral("\u00A4n")), QStringLiteral("\u00A4\u00A4n"));
    // The ¤ is doubled first, then the LF after it becomes "¤n", giving three ¤ in a row.
    EXPECT_EQ(EscapeLineBreaks(QStringLiteral("\u00A4\n")), QStringLiteral("\u00A4\u00A4\u00A4n"));
    EXPECT_EQ(UnescapeLineBreaks(QStringLiteral("x\u00A4r\u00A4ny")), "x\r\ny");
    // As the expectation shows, three ¤ read back as two.
    EXPECT_EQ(UnescapeLineBreaks(QStringLiteral("\u00A4\u00A4\u00A4")), QStringLiteral("\u00A4\u00A4"));
    const QString tricky[] = {QStringLiteral("\u00A4"), QStringLiteral("\u00A4\u00A4"), QStringLiteral("\u00A4\u00A4\u00A4"), QStringLiteral("\u00A4r"), QStringLiteral("\u00A4\r"), QStringLiteral("\r\u00A4"), "\n\n",
                              QStringLiteral("\u00A4\u00A4n\u00A4"), QStringLiteral("Ende\u00A4"), QStringLiteral("\r\n\u00A4\u00A4r\r"), QStringLiteral("\u00A4nn\u00A4rr\u00A4\u00A4\u00A4\n")};
    // For each text, the escaped form must contain no CR or LF and must unescape back to the
    // original. This includes texts ending in ¤ and texts mixing ¤ with raw breaks.
    for (const QString& t : tricky) {
        SCOPED_TRACE(t.toStdString());
        const QString e = EscapeLineBreaks(t);
        EXPECT_FALSE(e.contains('\r') || e.contains('\n'));
        EXPECT_EQ(UnescapeLineBreaks(e), t);
    }
}
