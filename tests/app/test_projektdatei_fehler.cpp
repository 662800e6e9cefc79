// Damaged project files and refused saves: a failed read returns nothing, a
// failed save leaves the file as it was.
#include "test_projektdatei_hilfen.h"
#include <QDir>
#include <QFile>

using namespace projektdatei_test;

namespace {

// Same CRLF and Latin-1 conversion as in the reading tests.
QByteArray Datei(const QString& text)
{
    QString t = text;
    t.replace("\n", "\r\n");
    return t.toLatin1();
}

// A valid one-section file whose index list of `gruppe` is `liste`.
QByteArray MitListe(const QString& gruppe, const QString& liste)
{
    // The base file has section 1 with a Bogen3 entry. The Bogen list default "1;;3;" below lists
    // exactly that slot.
    QString s = "[Projektdaten]\nName1=Bauamt\n[Projekt]\nTS-Anzahl=1\nTS-Namen=A;\n"
                "[TS1-Einbauten]\nBogen3=13;0,21;2;\n";
    for (const QString g : {"Bogen", "Abzweige", "Reduktionen", "FremdEinbauten", "Einbauten"})
        if (g != gruppe || !liste.isNull())
            s += QString("[TS1_EB_%1]\n%1=%2\n").arg(g, g == gruppe ? liste : (g == "Bogen" ? "1;;3;" : "0;;"));
    return Datei(s);
}

// Reading must fail with a message holding `reason`.
void ExpectLadefehler(const QString& path, const QString& reason)
{
    try {
        (void)ReadProjectFile(path);
        // Reached only if the read did not throw.
        ADD_FAILURE() << "read succeeded, expected: " << reason.toStdString();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(reason))
            << e.Message().toStdString() << " / expected: " << reason.toStdString();
    }
}

}  // namespace

// Confirms that MitListe's base file is valid, so each failure below comes from the changed list
// alone.
TEST(ProjektDateiLadefehler, TheBaseFileOfTheseCasesLoads)
{
    TempProgramFolder dir;
    dir.write("p.stb", MitListe("Bogen", "1;;3;"));
    const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
    EXPECT_EQ(q.TSAnzahl, 1);
    EXPECT_EQ(q.Teilstrecken[1].Einbauten(3).Zeta.str(), "0,21");
}

TEST(ProjektDateiLadefehler, SectionCount)
{
    TempProgramFolder dir;
    // namen defaults to "A;", one name, so in the early cases only the count is wrong.
    // "99999999999" exceeds the int range and is reported as not an integer rather than out of
    // range.
    const struct { const char* wert; const char* grund; const char* namen = "A;"; } faelle[] = {
        {nullptr, "TS-Anzahl"}, {"", "fehlt"}, {"x", "keine ganze Zahl"}, {"2,5", "keine ganze Zahl"},
        {"0", "nicht zwischen 1 und 9999"}, {"-3", "nicht zwischen 1 und 9999"},
        {"10000", "nicht zwischen 1 und 9999"}, {"99999999999", "keine ganze Zahl"},
        // More names than sections: the last would be dropped.
        {"2", "[Projekt] TS-Namen: \"A;B;C;\" nennt mehr als 2 Teilstrecken (TS-Anzahl).", "A;B;C;"},
        {"1", "nennt mehr als 1 Teilstrecken", "A;B"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert ? f.wert : "(missing)");
        // A null wert leaves the TS-Anzahl key out entirely.
        QString s = QString("[Projektdaten]\nName1=Bauamt\n[Projekt]\nTS-Namen=%1\n").arg(f.namen);
        if (f.wert) s += QString("TS-Anzahl=%1\n").arg(f.wert);
        dir.write("p.stb", Datei(s));
        ExpectLadefehler(dir.file("p.stb"), f.grund);
    }
}

TEST(ProjektDateiLadefehler, MissingEmptyOrForeignFile)
{
    TempProgramFolder dir;
    // A missing file, an empty file and one of binary bytes all fail with a message naming
    // TS-Anzahl.
    ExpectLadefehler(dir.file("gibtsnicht.stb"), "TS-Anzahl");
    dir.write("leer.stb", "");
    ExpectLadefehler(dir.file("leer.stb"), "TS-Anzahl");
    dir.write("fremd.stb", "\x00\x01\xFF binary junk\r\n=== ;;;\r\n[");
    ExpectLadefehler(dir.file("fremd.stb"), "TS-Anzahl");
}

TEST(ProjektDateiLadefehler, DamagedIndexLists)
{
    TempProgramFolder dir;
    const struct { const char* gruppe; const char* liste; const char* grund; } faelle[] = {
        {"Abzweige", nullptr, "fehlt"},
        {"Abzweige", "", "fehlt"},
        {"Bogen", "x;;3;", "keine ganze Zahl"},
        {"Bogen", "1", "keine ganze Zahl"},          // count without ";"
        {"Bogen", "2;;3;", "nennt nicht 2"},         // fewer numbers than the count
        {"Bogen", "2;;3;5", "nennt nicht 2"},        // the last one has no ";"
        {"Bogen", "1;;y;", "nennt nicht 1"},
        {"Bogen", "-1;;", "nicht zwischen 0 und 99"},
        {"Bogen", "100;;", "nicht zwischen 0 und 99"},
        {"Bogen", "1;;0;", "nicht zwischen 1 und 99"},
        {"Einbauten", "1;;100;", "nicht zwischen 1 und 99"},
        {"FremdEinbauten", "1;;21;", "nicht zwischen 1 und 20"},
        {"FremdEinbauten", "21;;", "nicht zwischen 0 und 20"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.gruppe) + "=" + (f.liste ? f.liste : "(missing)"));
        // A null liste is passed as a null QString, so MitListe drops the section; "" stays an
        // empty value.
        dir.write("p.stb", MitListe(f.gruppe, f.liste ? QString(f.liste) : QString()));
        ExpectLadefehler(dir.file("p.stb"), f.grund);
        // Each message must also name the damaged list's section, "TS1_EB_" plus the group. The
        // cases show the allowed ranges: counts 0 to 99 (0 to 20 for FremdEinbauten) and slot
        // numbers 1 to 99 (1 to 20).
        ExpectLadefehler(dir.file("p.stb"), QString("TS1_EB_") + f.gruppe);
    }
}

TEST(ProjektDateiLadefehler, ASecondSectionWithoutListsFailsTheWholeRead)
{
    TempProgramFolder dir;
    QByteArray bytes = MitListe("Bogen", "1;;3;");
    // Only the count changes, so section 2 has none of its lists. The read then fails at its Bogen
    // list instead of loading section 1 alone.
    bytes.replace("TS-Anzahl=1", "TS-Anzahl=2");
    dir.write("p.stb", bytes);
    ExpectLadefehler(dir.file("p.stb"), "TS2_EB_Bogen");
}

TEST(ProjektDateiLadefehler, ACountIsWhatTheCountCellsTake)
{
    // A slot's count and a further component's count and pressure loss: what
    // the tabs would refuse, the file may not bring in; the message names
    // the entry.
    TempProgramFolder dir;
    // The file lists Bogen slot 3 and further slot 2. The arguments are the raw cells, and the
    // caller adds each count's ";".
    const auto datei = [](const QString& bogen, const QString& fremd, const QString& dp = "15") {
        QString s = "[Projekt]\nTS-Anzahl=1\nTS-Namen=A;\n[TS1-Einbauten]\nBogen3=13;0,21;" + bogen +
                    "\nFremdEinbauten2=Klappe;" + dp + ";" + fremd + "\n";
        for (const QString g : {"Bogen", "Abzweige", "Reduktionen", "FremdEinbauten", "Einbauten"})
            s += QString("[TS1_EB_%1]\n%1=%2\n").arg(g, g == "Bogen" ? "1;;3;" : g == "FremdEinbauten" ? "1;;2;" : "0;;");
        return Datei(s);
    };
    // Every bad count is refused in both kinds of entry. The message quotes the count trimmed, so
    // " 1000 " appears as „1000“.
    for (const char* bad : {"2,5", "-1", "1 2", "1e2", "+3", "1000", " 1000 ", "x"}) {
        SCOPED_TRACE(bad);
        const QString reason =
            QStringLiteral("Die Stückzahl „%1“ ist keine ganze Zahl von 0 bis 999.").arg(QString(bad).trimmed());
        // Only the Bogen count is bad here. The next write swaps the roles.
        dir.write("p.stb", datei(QString(bad) + ";", "1;"));
        ExpectLadefehler(dir.file("p.stb"), "[TS1-Einbauten] Bogen3: " + reason);
        dir.write("p.stb", datei("1;", QString(bad) + ";"));
        ExpectLadefehler(dir.file("p.stb"), "[TS1-Einbauten] FremdEinbauten2: " + reason);
    }
    // Counts the cells take load as they are, without blanks around them;
    // an empty count is 0.
    const struct { const char* inDatei; const char* gelesen; } gute[] = {
        {"0", "0"}, {"7", "7"}, {"999", "999"}, {"007", "007"}, {"", ""},
        {" 2", "2"}, {"2 ", "2"}, {"  120  ", "120"}, {" ", ""},
    };
    // Blanks around a count are removed and leading zeros kept. So " 2" reads "2", "007" stays
    // "007", and a blank-only count reads empty.
    for (const auto& ok : gute) {
        SCOPED_TRACE(ok.inDatei);
        dir.write("p.stb", datei(QString(ok.inDatei) + ";", QString(ok.inDatei) + ";"));
        const TProjektInhalt q = ReadProjectFile(dir.file("p.stb"));
        EXPECT_EQ(q.Teilstrecken[1].Einbauten(3).Anzahl.str(), QString(ok.gelesen));
        EXPECT_EQ(q.Teilstrecken[1].FremdEinbauten(2).Anzahl.str(), QString(ok.gelesen));
    }
    // A pressure loss is never cut to its field, which would read 12345678901
    // as a tenth of itself, nor taken when the cell would refuse it.
    const struct { const char* inDatei; const char* grund; } dps[] = {
        {"12345678901", "Der Druckverlust „12345678901“ ist zu lang (höchstens 10 Zeichen)."},
        {"1.5", "Der Druckverlust „1.5“ ist keine Dezimalzahl (zum Beispiel 12,5)."},
        {"-3", "Der Druckverlust „-3“ ist keine Dezimalzahl (zum Beispiel 12,5)."},
    };
    for (const auto& bad : dps) {
        SCOPED_TRACE(bad.inDatei);
        // Only the pressure loss is bad here; both counts are 1.
        dir.write("p.stb", datei("1;", "1;", bad.inDatei));
        ExpectLadefehler(dir.file("p.stb"), QStringLiteral("[TS1-Einbauten] FremdEinbauten2: ") + QString::fromUtf8(bad.grund));
    }
    // A 10-character value, zero and empty are taken unchanged.
    for (const char* ok : {"1234567,89", "0", ""}) {
        SCOPED_TRACE(ok);
        dir.write("p.stb", datei("1;", "1;", ok));
        EXPECT_EQ(ReadProjectFile(dir.file("p.stb")).Teilstrecken[1].FremdEinbauten(2).Dp.str(), QString(ok));
    }
}

// ---- refused saves ---------------------------------------------------------------

namespace {

// Saving `p` into `path` must throw E with a message holding `reason`, and
// leave the file's bytes as they were (or the file absent).
template <class E>
void ExpectSpeicherfehler(const QString& path, const TProjektInhalt& p, const QString& reason)
{
    // ReadBytes gives an empty array for a missing file, so existence is recorded separately.
    const bool existed = QFile::exists(path);
    const QByteArray before = ReadBytes(path);
    try {
        WriteProjectFile(path, p);
        ADD_FAILURE() << "save succeeded, expected: " << reason.toStdString();
    } catch (const E& e) {
        EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
    } catch (const Exception& e) {
        ADD_FAILURE() << "wrong exception: " << e.Message().toStdString();
    }
    // A refused save must neither create the file nor change any of its bytes.
    EXPECT_EQ(QFile::exists(path), existed);
    EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace

TEST(ProjektDateiSpeicherfehler, BadContentChangesNothing)
{
    TempProgramFolder dir;
    // alt holds the written example and neu does not exist yet, so each case is checked both
    // against an existing file and for a new one.
    const QString alt = dir.file("alt.stb");
    WriteProjectFile(alt, BeispielProjekt());
    const QString neu = dir.file("neu.stb");

    TProjektInhalt p = BeispielProjekt();
    // A count is what a count cell takes, the same rule as reading.
    for (const char* bad : {"x", "2,5", "-1"}) {
        p = BeispielProjekt();
        p.Teilstrecken[2].Einbauten(99) = {"36", "0,1", bad};
        for (const QString& path : {alt, neu})
            ExpectSpeicherfehler<EConvertError>(
                path, p, QStringLiteral("Teilstrecke 2, Kanalschalldämpfer: Die Stückzahl „%1“ ist keine ganze Zahl").arg(bad));
    }

    p = BeispielProjekt();
    p.Teilstrecken[2].Bezeichnung = QStringLiteral("Zuluft \u2713");
    // A character outside Windows-1252 is refused, and the message names its code point.
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "Teilstrecke 2, Teilstreckenbezeichnung: Das Zeichen '✓' (U+2713)");

    p = BeispielProjekt();
    p.Teilstrecken[1].FremdEinbauten(1).Beschreibung = "Klappe; rund";
    // A ";" in a description would split the entry line into more fields.
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "Semikolon");

    p = BeispielProjekt();
    p.Projektdaten.Ort = "Neu\nstadt";
    // Unlike Vortext and Nachtext, the one-line field Ort refuses a line break.
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "Zeilenumbruch");

    p = BeispielProjekt();
    p.Projektdaten.Nachtext = QStringLiteral("Gr\u00FC\u00DFe \u03A9");
    // Nachtext has its breaks escaped but is still checked for characters, and Ω is not in
    // Windows-1252.
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "Projekt-Kopfdaten, Schlußbemerkungen: Das Zeichen 'Ω'");

    p = BeispielProjekt();
    p.TSAnzahl = 0;
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "0 Teilstrecken");
    p = BeispielProjekt();
    p.TSAnzahl = 3;  // the array holds only two
    // The message names how many records exist against the count given: 2 of 3.
    for (const QString& path : {alt, neu}) ExpectSpeicherfehler<EProjektDatei>(path, p, "2 von 3");

    // The euro sign is a Windows-1252 character and is stored.
    p = BeispielProjekt();
    // € is in Windows-1252, as the byte 0x80, so it is stored and read back.
    p.Projektdaten.Vortext = QStringLiteral("Kosten 5 \u20AC");
    WriteProjectFile(neu, p);
    EXPECT_TRUE(ReadBytes(neu).contains("Vortext=Kosten 5 \x80\r\n"));
    EXPECT_EQ(ReadProjectFile(neu).Projektdaten.Vortext, p.Projektdaten.Vortext);
}

TEST(ProjektDateiSpeicherfehler, ReadOnlyFileAndMissingFolder)
{
    TempProgramFolder dir;
    const QString path = dir.file("schreibgeschuetzt.stb");
    WriteProjectFile(path, BeispielProjekt());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    TProjektInhalt p = BeispielProjekt();
    p.Projektdaten.Ort = "Altstadt";
    // For a file that cannot be written, the INI class's exception is expected, not EProjektDatei.
    ExpectSpeicherfehler<EIniFileException>(path, p, "kann nicht geschrieben werden");
    // Also when the save would change nothing.
    ExpectSpeicherfehler<EIniFileException>(path, BeispielProjekt(), "schreibgeschuetzt.stb");

    // A path in a folder that does not exist: the save fails and must not create the folder.
    ExpectSpeicherfehler<EIniFileException>(dir.file("fehlt/p.stb"), p, "kann nicht geschrieben werden");
    EXPECT_FALSE(QDir(dir.file("fehlt")).exists());
    // Gives write permission back to the owner at the end of the test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
