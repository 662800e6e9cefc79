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

class FremdeWertdateiTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    void TearDown() override { answerer().verifyDone(); }
};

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
