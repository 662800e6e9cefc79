// Project and value files saved by another editor: with a byte-order mark,
// in UTF-8 or in the code page.  The program reads their sections and
// umlauts, and its next save writes the code page, without the mark and
// without a second section.
#include "app/ProjektDatei.h"
#include "app/SBWert.h"
#include "platform/Cp1252.h"
#include "test_projektbefehle_hilfen.h"

using namespace projektbefehle_test;

namespace {

const QByteArray kMark = "\xEF\xBB\xBF";

// The code-page text of a file in the ways another editor may save it.
struct Fassung {
    const char* was;
    QByteArray (*machen)(const QByteArray& cp1252);
};
const Fassung kFassungen[] = {
    {"code page", [](const QByteArray& b) { return b; }},
    {"mark, code page", [](const QByteArray& b) { return kMark + b; }},
    {"UTF-8", [](const QByteArray& b) { return DecodeCp1252(b).toUtf8(); }},
    {"mark, UTF-8", [](const QByteArray& b) { return kMark + DecodeCp1252(b).toUtf8(); }},
};

QByteArray Beispiel()
{
    return ReadBytes(SourceDir() + QStringLiteral("/tests/app/data/projekt_beispiel.stb"));
}

TEST_F(ProjektBefehleTest, AProjectFromAnotherEditorOpensWholeAndSavesInTheCodePage)
{
    const QByteArray original = Beispiel();
    ASSERT_TRUE(original.contains("Projekt=L\xFC" "ftung Halle 2\r\n"));
    const QString path = folder.file(QStringLiteral("fremd.STB"));
    QByteArray gespeichert;
    for (const Fassung& f : kFassungen) {
        SCOPED_TRACE(f.was);
        WriteBytes(path, f.machen(original));

        answerer().expectFileDialog(path);
        form->mProjektOpenClick();
        answerer().verifyDone();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Strombaurechner <Bauamt/Lüftung Halle 2>"));
        EXPECT_EQ(P().Projektdaten.Ansprechp.str(), QStringLiteral("Bauleitung"));
        EXPECT_EQ(knoten(), QStringList({QStringLiteral("Zuluft EG"), QStringLiteral("Teilstrecke 2")}));

        // Saved under its own name with a new header name.
        answerer().expectFileDialog(path);
        erwarteKopfdaten(QStringLiteral("Bauamt Süd"), QStringLiteral("Lüftung Halle 2"));
        form->mProjektSaveAsClick();
        answerer().verifyDone();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Strombaurechner <Bauamt Süd/Lüftung Halle 2>"));
        const QByteArray saved = ReadBytes(path);
        EXPECT_TRUE(saved.startsWith("[Projektdaten]\r\nName1=Bauamt S\xFC" "d\r\n")) << saved.left(40).toStdString();
        EXPECT_EQ(saved.count("[Projektdaten]"), 1);
        EXPECT_TRUE(saved.contains("\r\nProjekt=L\xFC" "ftung Halle 2\r\n"));
        // Byte for byte what the save of the code-page file gave.
        if (gespeichert.isEmpty()) gespeichert = saved;
        EXPECT_EQ(saved, gespeichert);

        const TProjektInhalt wieder = ReadProjectFile(path);
        EXPECT_EQ(wieder.Projektdaten.Name1.str(), QStringLiteral("Bauamt Süd"));
        EXPECT_EQ(wieder.TSAnzahl, 2);
        form->mProjektschliessenClick();
    }
}

// Texts whose code-page bytes are valid UTF-8 by chance (ß before … or ”;
// the decoding test holds the other letters), and real UTF-8 with characters
// the code page lacks.
struct Schreibweise {
    const char* was;
    QByteArray bytes1, bytes2;  // two texts as the file holds them
    QString text1, text2;       // as they must read
    bool codePage;              // the code page holds them: a save keeps them
};
const Schreibweise kSchreibweisen[] = {
    {"code page, ß", "Anschlu\xDF\x85", "Fu\xDF\x94 Nord", QStringLiteral("Anschluß…"), QStringLiteral("Fuß” Nord"), true},
    {"UTF-8", "M\xC3\xBCller \xCE\x94p-Nachweis", "\xCE\xB6-Werte \xC4\x8D", QStringLiteral("Müller Δp-Nachweis"),
     QStringLiteral("ζ-Werte č"), false},
};

// A project file holding those texts reads them as they were written; the
// code page's texts save again byte for byte, while a text the code page
// cannot hold is refused naming its character, and the file stays whole.
TEST_F(ProjektBefehleTest, ProjectTextsReadInTheirOwnEncoding)
{
    const QString path = folder.file(QStringLiteral("zeichen.STB"));
    for (const Schreibweise& s : kSchreibweisen) {
        SCOPED_TRACE(s.was);
        QByteArray bytes = Beispiel();
        bytes.replace("Projekt=L\xFC" "ftung Halle 2\r\n", "Projekt=" + s.bytes1 + "\r\n");
        bytes.replace("Zuluft EG;", s.bytes2 + ";");  // the section line and the names
        ASSERT_TRUE(bytes.contains(s.bytes1) && bytes.contains(s.bytes2));
        WriteBytes(path, bytes);

        answerer().expectFileDialog(path);
        form->mProjektOpenClick();
        answerer().verifyDone();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Strombaurechner <Bauamt/") + s.text1 + QStringLiteral(">"));
        EXPECT_EQ(knoten(), QStringList({s.text2, QStringLiteral("Teilstrecke 2")}));
        form->mProjektschliessenClick();

        const TProjektInhalt p = ReadProjectFile(path);
        EXPECT_EQ(p.Projektdaten.Projekt.str(), s.text1);
        EXPECT_EQ(p.Teilstrecken[1].Bezeichnung.str(), s.text2);
        if (s.codePage) {
            WriteProjectFile(path, p);
            const QByteArray saved = ReadBytes(path);
            EXPECT_TRUE(saved.contains("\r\nProjekt=" + s.bytes1 + "\r\n"));
            EXPECT_TRUE(saved.contains(";" + s.bytes2 + ";"));
            const TProjektInhalt wieder = ReadProjectFile(path);
            EXPECT_EQ(wieder.Projektdaten.Projekt.str(), s.text1);
            EXPECT_EQ(wieder.Namen.value(0), s.text2);
        } else {
            try {
                WriteProjectFile(path, p);
                ADD_FAILURE() << "saved";
            } catch (const EProjektDatei& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Projekt: Das Zeichen 'Δ' (U+0394)")))
                    << e.Message().toStdString();
            }
            EXPECT_EQ(ReadBytes(path), bytes);
        }
    }
}

class FremdeWertdateiTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    void TearDown() override { answerer().verifyDone(); }
};

// The value file alike: its texts read as they were written; a text the
// code page cannot hold is refused naming its character when the user data
// are saved, and kept whole by a save that does not write it.
TEST_F(FremdeWertdateiTest, ValueFileTextsReadInTheirOwnEncoding)
{
    const QString path = folder.file(QStringLiteral("SBWert.Dat"));
    for (const Schreibweise& s : kSchreibweisen) {
        SCOPED_TRACE(s.was);
        QByteArray bytes = ReadBytes(SourceDir() + QStringLiteral("/data/SBWert.Dat"));
        bytes.replace("Ort=\r\n", "Ort=" + s.bytes1 + "\r\n");
        bytes.replace("HL=\r\n", "HL=" + s.bytes2 + "\r\n");
        ASSERT_TRUE(bytes.contains(s.bytes1) && bytes.contains(s.bytes2));
        folder.write(QStringLiteral("SBWert.Dat"), bytes);

        TUserdaten user;
        ASSERT_TRUE(ReadUserdaten(user, false));
        EXPECT_EQ(user.Ort.str(), s.text1);
        EXPECT_EQ(user.HL, s.text2);
        TUserEingaben eingaben;
        ASSERT_TRUE(ReadUserEingaben(eingaben));
        EXPECT_EQ(eingaben.Ort, s.text1);

        eingaben.Nutzer = QStringLiteral("Bauleitung");
        if (s.codePage) {
            ASSERT_TRUE(WriteUserEingaben(eingaben));
            EXPECT_EQ(ReadBytes(path), QByteArray(bytes).replace("Nutzer=\r\n", "Nutzer=Bauleitung\r\n"));
        } else {
            answerer().expectMessage(QStringLiteral("Das Zeichen 'Δ' (U+0394) kann in"));
            EXPECT_FALSE(WriteUserEingaben(eingaben));
            answerer().verifyDone();
            EXPECT_EQ(ReadBytes(path), bytes);
        }

        // The technical data's save leaves the texts as they are.
        TTechnikDaten technik;
        ASSERT_TRUE(ReadTechnikdaten(technik));
        technik.SetValue(QStringLiteral("EBlech"), QStringLiteral("0,2"));
        ASSERT_TRUE(WriteTechnikdaten(technik));
        ASSERT_TRUE(ReadUserdaten(user, false));
        EXPECT_EQ(user.Ort.str(), s.text1);
        EXPECT_EQ(user.HL, s.text2);
        EXPECT_EQ(ReadBytes(path).contains(s.bytes1), true) << "in the encoding it was read in";
    }
}

TEST_F(FremdeWertdateiTest, AValueFileFromAnotherEditorKeepsItsSections)
{
    QByteArray original = ReadBytes(SourceDir() + QStringLiteral("/data/SBWert.Dat"));
    ASSERT_TRUE(original.startsWith("[Material]\r\nEBlech=0,15\r\n"));
    original.replace("Ort=\r\n", "Ort=M\xFCnchen\r\n");
    const QString path = folder.file(QStringLiteral("SBWert.Dat"));
    for (const Fassung& f : kFassungen) {
        SCOPED_TRACE(f.was);
        folder.write(QStringLiteral("SBWert.Dat"), f.machen(original));

        TTechnikDaten technik;
        ASSERT_TRUE(ReadTechnikdaten(technik));
        EXPECT_EQ(technik.Value(QStringLiteral("EBlech")), QStringLiteral("0,15"));
        EXPECT_EQ(technik.Value(QStringLiteral("zEinbauten12")), QStringLiteral("2"));
        const TWertDateiStand werte;
        EXPECT_EQ(werte.ReadValue(QStringLiteral("Material"), QStringLiteral("EtaVentilator")), QStringLiteral("0,55"));
        TUserdaten user;
        ASSERT_TRUE(ReadUserdaten(user, false));
        EXPECT_EQ(user.Ort.str(), QStringLiteral("München"));

        // The technical-data dialog's save replaces the values in place.
        technik.SetValue(QStringLiteral("EBlech"), QStringLiteral("0,2"));
        ASSERT_TRUE(WriteTechnikdaten(technik));
        QByteArray expected = original;
        expected.replace("EBlech=0,15\r\n", "EBlech=0,2\r\n");
        EXPECT_EQ(ReadBytes(path), expected);
    }
}

}  // namespace
