// Input check, store of the shown section into its record, load back, and
// what the count cells and fields accept.
#include "app/Eingaben.h"
#include "common/TestSupport.h"
#include "test_berechnung_werte.h"
#include "test_eingaben_hilfen.h"
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using berechnung_test::TTabellenWerte;
using eingaben_test::duct;
using eingaben_test::roundPipe;

namespace {

// Searches the whole slot table for the entry fed by cell (`row`, `col`) of the named grid.
// Entries with a null `grid` are fed by fields rather than cells and are skipped by the first
// test. If no entry matches, it throws instead of returning a reference, so a wrong case in a
// table below fails loudly.
const TSlotInfo& slotAt(const char* grid, int row, int col)
{
    for (const TSlotInfo& s : SlotTable())
        if (s.grid && QLatin1String(s.grid) == QLatin1String(grid) && s.row == row && s.col == col) return s;
    throw std::logic_error("no such cell");
}

// The message is compared as a whole, so its three lines must stay joined by "\r" exactly as the
// check writes them. Any change of wording has to be mirrored here.
const QString kInputMessage = QStringLiteral(
    "Es müssen mindestens folgende Felder größer \"0\" sein:\r"
    "Volumenstrom, Teilstreckenlänge und\r"
    "Rohrdurchmesser oder Strömungsgeschwindigkeit!!");

class EingabenTest : public ::testing::Test {
protected:
    // Three sections make the indices 1 to 3 usable. The full value table answers each zeta key
    // with its slot number followed by ",5", so slot 3 reads "3,5", as the later tests expect.
    void SetUp() override
    {
        projekt.ResizeSections(3);
        werte = TTabellenWerte::Voll();
    }
    // A message that was scripted with expectMessage but never asked fails the test here, after
    // its body has run.
    void TearDown() override { ScriptedAnswerer::instance().verifyDone(); }

    // Fresh for every test, so what one test stores never reaches the next.
    TProjekt projekt;
    // Also counts how often it is opened (`batches`) and how many keys are read (`reads`).
    TTabellenWerte werte;
};

}  // namespace

// The arguments are volume flow, length, diameter and velocity. Valid needs a positive volume flow
// and length, plus a diameter or a velocity; here a velocity alone is enough.
TEST(EingabenCheck, RoundPipe)
{
    EXPECT_EQ(CheckSectionInputs(roundPipe("500", "10", "0", "4")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("500", "10", "160", "0")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("500", "10", "160", "4")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("500", "10", "0", "0")), TInputState::Invalid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("0", "10", "160", "0")), TInputState::Invalid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("500", "0", "160", "0")), TInputState::Invalid);
    EXPECT_EQ(CheckSectionInputs(roundPipe("0", "0", "0", "0")), TInputState::Empty);
    EXPECT_EQ(CheckSectionInputs(roundPipe("", "", "", "")), TInputState::Empty);
    // A negative value counts as not given, so an input that holds only "-5" is still empty.
    EXPECT_EQ(CheckSectionInputs(roundPipe("-5", "0", "0", "0")), TInputState::Empty);
    // A text that is no number counts neither as given nor as empty.
    EXPECT_EQ(CheckSectionInputs(roundPipe("abc", "0", "0", "0")), TInputState::Invalid);
}

// The arguments are volume flow, length, the value for DNRohr, the value for KanalHoehe and
// velocity. Unlike the round pipe, a duct with a velocity but no side is invalid.
TEST(EingabenCheck, RectangularDuct)
{
    // One side without a velocity is not enough; with a velocity it is (the next two lines), and
    // two sides need no velocity.
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "200", "0", "0")), TInputState::Invalid);
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "200", "0", "3")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "0", "100", "3")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "200", "100", "0")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "200", "100", "3")), TInputState::Valid);
    EXPECT_EQ(CheckSectionInputs(duct("500", "10", "0", "0", "3")), TInputState::Invalid);
    EXPECT_EQ(CheckSectionInputs(duct("0", "0", "0", "0", "0")), TInputState::Empty);
    // A single positive input makes the section non-empty, so the missing ones make it invalid
    // rather than empty.
    EXPECT_EQ(CheckSectionInputs(duct("0", "0", "0", "5", "0")), TInputState::Invalid);
}

// Refused inputs ask exactly one error message and leave the record as it was: the old "111"
// stays, no number is given, and TSLeer is not set.
TEST_F(EingabenTest, InvalidInputsShowTheThreeLinesAndStoreNothing)
{
    projekt.Section(1).Volumenstrom = "111";
    ScriptedAnswerer::instance().expectMessage(kInputMessage);
    EXPECT_FALSE(StoreSectionFromInputs(projekt, 1, roundPipe("500", "10", "0", "0"), werte));
    ASSERT_EQ(ScriptedAnswerer::instance().asked().size(), 1u);
    EXPECT_EQ(ScriptedAnswerer::instance().asked()[0].text, kInputMessage);
    EXPECT_EQ(ScriptedAnswerer::instance().asked()[0].type, mtError);
    EXPECT_EQ(projekt.Section(1).Volumenstrom.str(), "111");
    EXPECT_TRUE(projekt.Section(1).Nummer.isEmpty());
    EXPECT_FALSE(projekt.TSLeer);
}

// With every input at 0, the store succeeds and sets TSLeer. Old results are overwritten with "0"
// and the counts are still stored.
TEST_F(EingabenTest, EmptyInputsStoreTheirZerosWithoutResultsAndStoreTheCounts)
{
    // A section calculated before, its inputs all typed to 0 since.
    TTeilstrecke& r = projekt.Section(2);
    r.Nummer = "2";
    r.Volumenstrom = "500";
    r.Laenge = "10";
    r.DNRohr = "160";
    r.Kanalform = "2";
    r.Materialart = "4";
    r.Geschw = "6,91";
    r.HydrDurchm = "0,16";
    r.Flaeche = "0,02";
    r.DpRohr = "37,57";
    r.DpFormstueck = "17,19";
    r.DpGesamt = "54,76";
    r.Bezeichnung = "Abluft";
    r.Einbauten(4).Anzahl = "3";
    r.FremdEinbauten(2) = TFremdEinbauEintrag{"alt", "3", "1"};
    TSectionInputs in = roundPipe("0", "0", "0", "0");
    in.SectionCaption = "Abluft";
    in.MaterialIndex = 1;
    // SlotAnzahl is indexed by slot number; EinbautenAnzahl is indexed by field number, and field
    // 1 lands in slot 88.
    in.SlotAnzahl[4] = "9";
    in.SlotAnzahl[3] = "2";
    in.EinbautenAnzahl[1] = "1";
    // The order in TFremdZeile is count, description, pressure loss, as the checks on row 1 below
    // show.
    in.Fremd[1] = TFremdZeile{"2", "Brandschutzklappe", "15"};
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    EXPECT_TRUE(projekt.TSLeer);
    // The zeros the tab shows, no results; number, name, material and
    // shape as the tab shows them.
    for (const ShortStr<10>* f : {&r.Volumenstrom, &r.Laenge, &r.DNRohr, &r.KanalHoehe, &r.Geschw, &r.HydrDurchm,
                                  &r.Flaeche, &r.DpRohr, &r.DpFormstueck, &r.DpGesamt})
        EXPECT_EQ(f->str(), "0");
    EXPECT_EQ(r.Nummer.str(), "2");
    EXPECT_EQ(r.Bezeichnung.str(), "Abluft");
    // A round pipe stores shape "1", whatever shape the record held before.
    EXPECT_EQ(r.Kanalform.str(), "1");
    EXPECT_EQ(r.Materialart.str(), "1");
    // The counts are stored as with valid inputs, with code and zeta.
    EXPECT_EQ(r.Einbauten(4).Anzahl.str(), "9");
    EXPECT_EQ(r.Einbauten(3).Anzahl.str(), "2");
    EXPECT_EQ(r.Einbauten(3).Code.str(), "13");
    EXPECT_EQ(r.Einbauten(3).Zeta.str(), werte.ReadValues({{"Zeta-Bogen", "ZBog3"}}).value(0));
    EXPECT_FALSE(r.Einbauten(3).Zeta.isEmpty());
    EXPECT_EQ(r.Einbauten(88).Anzahl.str(), "1");
    // A slot for which no count was typed is stored as "0".
    EXPECT_EQ(r.Einbauten(5).Anzahl.str(), "0");
    EXPECT_EQ(r.FremdEinbauten(1).Beschreibung.str(), "Brandschutzklappe");
    EXPECT_EQ(r.FremdEinbauten(1).Dp.str(), "15");
    EXPECT_EQ(r.FremdEinbauten(1).Anzahl.str(), "2");
    // Further-component rows left blank overwrite what the record held in those rows, down to a
    // count of "0".
    EXPECT_EQ(r.FremdEinbauten(2).Anzahl.str(), "0");

    // A section never stored keeps its empty number and the material and
    // shape it was given; what it held on the data tab goes to 0 as well.
    TTeilstrecke& n = projekt.Section(3);
    n.Volumenstrom = "700";
    n.Materialart = "0";
    in.SectionCaption = "Teilstrecke 3";
    // The shape and material of a never-numbered section are left as they were, but its data-tab
    // values and counts are still written.
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 3, in, werte));
    EXPECT_TRUE(n.Nummer.isEmpty());
    EXPECT_EQ(n.Volumenstrom.str(), "0");
    EXPECT_EQ(n.Materialart.str(), "0");
    EXPECT_EQ(n.Einbauten(4).Anzahl.str(), "9");

    // A count the record cannot hold is refused here too, and nothing changes.
    in.SlotAnzahl[4] = "1000";
    // 1000 is one past the largest count accepted, 999.
    ScriptedAnswerer::instance().expectMessage(QStringLiteral("1000"));
    EXPECT_FALSE(StoreSectionFromInputs(projekt, 2, in, werte));
    ScriptedAnswerer::instance().verifyDone();
    EXPECT_EQ(r.Einbauten(4).Anzahl.str(), "9");

    // A negative input is no empty field: it is refused naming its field,
    // never shown while 0 is stored.
    in.SlotAnzahl[4] = "4";
    in.TSLaenge = "-1234567890123";
    ScriptedAnswerer::instance().expectMessage(QStringLiteral("„-1234567890123“ im Feld „Teilstreckenlänge“"));
    // A refusal leaves the whole store undone, counts included: slot 4 still holds the 9 from
    // before.
    EXPECT_FALSE(StoreSectionFromInputs(projekt, 2, in, werte));
    ScriptedAnswerer::instance().verifyDone();
    EXPECT_EQ(r.Einbauten(4).Anzahl.str(), "9");
    in.TSLaenge = "0";
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    EXPECT_EQ(r.Einbauten(4).Anzahl.str(), "4");
    EXPECT_EQ(r.Laenge.str(), "0");

    // With no node selected nothing is stored.
    in.NodeSelected = false;
    in.SlotAnzahl[4] = "5";
    // Returns true without touching the record, so callers cannot tell a skipped store from a
    // successful one by the result.
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    EXPECT_EQ(r.Einbauten(4).Anzahl.str(), "4");
}

// Each stored value keeps its text form with a decimal comma, cut or rounded to what its field can
// hold.
TEST_F(EingabenTest, StoreWritesEveryFieldInItsTextForm)
{
    TSectionInputs in = duct("500,9", "12,5", "200,7", "100,2", "0");
    in.OvalChecked = true;
    in.MaterialIndex = 3;
    in.SectionCaption = "Zuluft Erdgeschoss links";
    in.Fremd[1] = TFremdZeile{"2", QString(60, QLatin1Char('d')), "12,5"};
    in.Fremd[20] = TFremdZeile{"", "leer", ""};
    in.EinbautenAnzahl[1] = "2,7";
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    const TTeilstrecke& r = projekt.Section(2);
    EXPECT_EQ(r.Nummer.str(), "2");
    // The name is cut to its first 15 characters; the description further down is cut to 50.
    EXPECT_EQ(r.Bezeichnung.str(), "Zuluft Erdgesch");
    EXPECT_EQ(r.Materialart.str(), "3");
    // Duct with the oval box ticked stores shape "3"; without it "2"; a round pipe "1".
    EXPECT_EQ(r.Kanalform.str(), "3");
    // Whole numbers are rounded as their fields show them, not cut.
    EXPECT_EQ(r.DNRohr.str(), "201");
    EXPECT_EQ(r.KanalHoehe.str(), "100");
    EXPECT_EQ(r.Volumenstrom.str(), "501");
    EXPECT_EQ(r.Laenge.str(), "12,5");
    EXPECT_EQ(r.Geschw.str(), "0");
    EXPECT_EQ(r.Einbauten(88).Anzahl.str(), "2");
    EXPECT_EQ(r.FremdEinbauten(1).Beschreibung.length(), 50);
    EXPECT_EQ(r.FremdEinbauten(1).Dp.str(), "12,5");
    EXPECT_EQ(r.FremdEinbauten(1).Anzahl.str(), "2");
    EXPECT_EQ(r.FremdEinbauten(20).Anzahl.str(), "0");
    // A row with only a description gets "0" for both its count and its pressure loss.
    EXPECT_EQ(r.FremdEinbauten(20).Dp.str(), "0");
    // 2 from slot 88 plus 2 from further-component row 1 gives 4: StueckSumme adds the counts of
    // built-in slots and further rows.
    EXPECT_EQ(projekt.StueckSumme, 4);

    in.OvalChecked = false;
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    EXPECT_EQ(projekt.Section(2).Kanalform.str(), "2");
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, roundPipe("500", "10", "0", "4,25"), werte));
    EXPECT_EQ(projekt.Section(2).Kanalform.str(), "1");
    EXPECT_EQ(projekt.Section(2).Geschw.str(), "4,25");
    // Decimals beyond the field are rounded as the field shows them.
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, roundPipe("500", "1,005", "0", "4,125456789"), werte));
    // 4,125456789 rounds to two decimals as "4,13", and 1,005 likewise rounds to "1,01".
    EXPECT_EQ(projekt.Section(2).Geschw.str(), "4,13");
    EXPECT_EQ(projekt.Section(2).Laenge.str(), "1,01");
    // A length that its field shows as 0 is no length.
    ScriptedAnswerer::instance().expectMessage(QStringLiteral("Volumenstrom, Teilstreckenlänge und"));
    // 0,00012345678 shows as 0,00 in a two-decimal field, so the length counts as missing and the
    // minimum-inputs message comes up.
    EXPECT_FALSE(StoreSectionFromInputs(projekt, 2, roundPipe("500", "0,00012345678", "0", "4"), werte));
    ScriptedAnswerer::instance().verifyDone();
}

// Every slot gets a count equal to its own number, so every code, zeta and count can be checked
// against the slot table in one pass.
TEST_F(EingabenTest, EveryCountReachesItsSlotWithCodeAndZeta)
{
    TSectionInputs in = roundPipe("500", "10", "160", "0");
    for (int slot = 1; slot <= EinbautenAnzahl; ++slot) in.CountOfSlot(slot) = QString::number(slot);
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 1, in, werte));
    // One open of the value file per store, plus one read per slot.
    EXPECT_EQ(werte.batches, 1);  // the value file is read once per store
    EXPECT_EQ(werte.reads, EinbautenAnzahl);
    const TTeilstrecke& r = projekt.Section(1);
    int expectedSum = 0;
    for (const TSlotInfo& s : SlotTable()) {
        const TEinbauEintrag& e = r.Einbauten(s.slot);
        EXPECT_EQ(e.Anzahl.str(), QString::number(s.slot)) << s.slot;
        EXPECT_EQ(e.Code.str(), QString::number(s.code)) << s.slot;
        EXPECT_EQ(e.Zeta.str(), QString::number(s.slot) + ",5") << s.key;
        expectedSum += s.slot;
    }
    // The sum of all slot numbers, since each slot's count equals its number.
    EXPECT_EQ(projekt.StueckSumme, expectedSum);
}

TEST(EingabenSlots, CellsAndFieldsMapToTheirSlots)
{
    // For each case: the grid cell, the slot and code it must map to, and the section and key its
    // zeta is read from.
    struct Case { const char* grid; int row, col, slot, code; const char* section; const char* key; };
    // Several cells of one grid can share a code, as slots 64, 70 and 81 all carry 23, while each
    // of them keeps its own slot and key.
    const Case cases[] = {
        {"ZetaBogenGlattGrid", 1, 3, 3, 13, "Zeta-Bogen", "ZBog3"},  // "R / D" 1,0
        {"ZetaBogenSegmentGrid", 1, 1, 7, 14, "Zeta-Bogen", "ZSeg3_1"},
        {"ZetaBogenSegmentGrid", 2, 6, 18, 15, "Zeta-Bogen", "ZSeg5_6"},
        {"ZetaBogenFlachGrid", 2, 6, 24, 16, "Zeta-Flach-horizontal", "ZFlachH6"},
        {"ZetaBogenFlachVertGrid", 2, 1, 25, 17, "Zeta-Flach-vertikal", "ZFlachV1"},
        {"ZetaAbzweigGrid", 1, 7, 37, 18, "Zeta-Abzweig", "ZAbzw907"},
        {"ZetaAbzweigGrid", 2, 1, 38, 19, "Zeta-Abzweig", "ZAbzw601"},
        {"ZetaAbzweigGrid", 3, 7, 51, 20, "Zeta-Abzweig", "ZAbzw457"},
        {"ZetaRedScharfWeitGrid", 1, 6, 57, 21, "Zeta-Red-scharfk", "ZRedErwS6"},
        {"ZetaRedScharfEngGrid", 1, 1, 58, 22, "Zeta-Red-scharfk", "ZRedEngS1"},
        {"ZetaRedKonWeitGrid", 1, 1, 64, 23, "Zeta-Red-Konisch", "ZRedErwK1"},
        {"ZetaRedKonWeitGrid", 2, 1, 70, 23, "Zeta-Red-Konisch", "ZRedErwK7"},
        {"ZetaRedKonWeitGrid", 3, 6, 81, 23, "Zeta-Red-Konisch", "ZRedErwK18"},
        {"ZetaRedKonEngGrid", 1, 6, 87, 24, "Zeta-Red-Konisch", "ZRedEngK6"},
    };
    for (const Case& c : cases) {
        const TSlotInfo& s = slotAt(c.grid, c.row, c.col);
        EXPECT_EQ(s.slot, c.slot) << c.key;
        EXPECT_EQ(s.code, c.code) << c.key;
        EXPECT_STREQ(s.section, c.section);
        EXPECT_STREQ(s.key, c.key);
    }
    // The twelve single fields follow the grid slots: field i is slot 87 + i with code 24 + i, so
    // field 1 is slot 88 with code 25.
    for (int i = 1; i <= 12; ++i) {
        const TSlotInfo& s = SlotInfo(87 + i);
        EXPECT_EQ(s.grid, nullptr);
        EXPECT_EQ(QString::fromLatin1(s.field), "EinbautenEdit" + QString::number(i));
        EXPECT_EQ(s.code, 24 + i);
        EXPECT_EQ(QString::fromLatin1(s.key), "zEinbauten" + QString::number(i));
        EXPECT_STREQ(s.section, "Zeta-Einbauten");
    }
    // Each grid cell feeds exactly one slot.
    QSet<QString> cells;
    for (const TSlotInfo& s : SlotTable())
        if (s.grid) cells.insert(QString("%1/%2/%3").arg(s.grid).arg(s.row).arg(s.col));
    // The 87 distinct cells account for slots 1 to 87; the fields take 88 and above.
    EXPECT_EQ(cells.size(), 87);
}

// A count in one cell must not spill into neighbouring slots. All others stay "0", and the sum is
// just that one count.
TEST_F(EingabenTest, CountInOneCellStoresOnlyThatSlot)
{
    TSectionInputs in = roundPipe("500", "10", "160", "0");
    in.SlotAnzahl[slotAt("ZetaBogenGlattGrid", 1, 3).slot] = "2";
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 1, in, werte));
    const TTeilstrecke& r = projekt.Section(1);
    EXPECT_EQ(r.Einbauten(3).Anzahl.str(), "2");
    EXPECT_EQ(r.Einbauten(3).Code.str(), "13");
    EXPECT_EQ(r.Einbauten(3).Zeta.str(), "3,5");
    for (int slot = 1; slot <= EinbautenAnzahl; ++slot)
        if (slot != 3) {
            EXPECT_EQ(r.Einbauten(slot).Anzahl.str(), "0") << slot;
        }
    EXPECT_EQ(projekt.StueckSumme, 2);
}

// Without the value file the store still succeeds: the codes are set and the zetas stay empty,
// after one information message (not an error).
TEST_F(EingabenTest, MissingValueFileIsReportedAndZetasStayEmpty)
{
    werte.available = false;
    ScriptedAnswerer::instance().expectMessage("Zetawerte nicht vorhanden");
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 1, roundPipe("500", "10", "160", "0"), werte));
    EXPECT_EQ(ScriptedAnswerer::instance().asked().at(0).type, mtInformation);
    EXPECT_TRUE(projekt.Section(1).Einbauten(1).Zeta.isEmpty());
    EXPECT_EQ(projekt.Section(1).Einbauten(1).Code.str(), "13");
    EXPECT_EQ(projekt.Section(1).Volumenstrom.str(), "500");

    // A single missing key gives an empty zeta, the rest is read.
    werte.available = true;
    // ZAbzw452 is the key of slot 46, the second column of the third branch row (row 3, column 7
    // is slot 51).
    werte.remove("Zeta-Abzweig", "ZAbzw452");
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 1, roundPipe("500", "10", "160", "0"), werte));
    EXPECT_TRUE(projekt.Section(1).Einbauten(46).Zeta.isEmpty());
    EXPECT_EQ(projekt.Section(1).Einbauten(45).Zeta.str(), "45,5");
}

// The name is taken from SectionCaption, not from the selected child node.
TEST_F(EingabenTest, NameComesFromTheSectionNodeCaption)
{
    // A child node is selected; the snapshot carries its parent's caption.
    TSectionInputs in = roundPipe("500", "10", "160", "0");
    in.SectionCaption = "Abluft Küche";
    // Child node 2 maps to section 3 here.
    ASSERT_TRUE(StoreSectionFromInputs(projekt, NodeToSectionIndex(2, true), in, werte));
    EXPECT_EQ(projekt.Section(3).Bezeichnung.str(), "Abluft Küche");
}

TEST_F(EingabenTest, NoNodeSelectedStoresNothing)
{
    projekt.Section(1).Einbauten(2).Anzahl = "4";
    TSectionInputs in = roundPipe("500", "10", "160", "0");
    in.NodeSelected = false;
    // Nothing is stored, yet StueckSumme still counts the 4 that the record already held.
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 1, in, werte));
    EXPECT_TRUE(projekt.Section(1).Nummer.isEmpty());
    EXPECT_EQ(projekt.StueckSumme, 4);
}

TEST_F(EingabenTest, UnstorableCountsAndTextsAreRefusedWithoutStoring)
{
    // `set` spoils one input of an otherwise valid round pipe, and `hint` must appear in the
    // message that refuses it.
    struct Bad { std::function<void(TSectionInputs&)> set; const char* hint; };
    const Bad bad[] = {
        {[](TSectionInputs& in) { in.SlotAnzahl[10] = "abc"; }, "(Bogen rund, 3 Segmente, Zeile 1, Spalte 4)"},
        {[](TSectionInputs& in) { in.SlotAnzahl[1] = "1000"; }, "1000"},
        {[](TSectionInputs& in) { in.EinbautenAnzahl[5] = "-1"; }, "„-1“ im Feld „Luftfilter“"},
        {[](TSectionInputs& in) { in.Fremd[3].Dp = "12.5"; }, "Zeile 3"},
        {[](TSectionInputs& in) { in.Fremd[4].Beschreibung = "Klappe;DN 100"; }, ";"},
        {[](TSectionInputs& in) { in.Fremd[6].Beschreibung = "Δp-Klappe"; },
         "Das Zeichen 'Δ' (U+0394) kann im Feld „Beschreibung“ nicht gespeichert werden. (Sonstige Einbauten, Zeile 6)"},
        {[](TSectionInputs& in) { in.Fremd[5].Anzahl = "2,5"; }, "Zeile 5"},
        {[](TSectionInputs& in) { in.KanalHoehe = "x"; }, "Kanal-Höhe"},
        {[](TSectionInputs& in) { in.TSLaenge = "1234567890"; }, "Teilstreckenlänge"},
        // Its 10-character field would cut it to 12345678,9.
        {[](TSectionInputs& in) { in.TSLaenge = "12345678,91"; }, "„12345678,91“ im Feld „Teilstreckenlänge“"},
        {[](TSectionInputs& in) { in.Geschw = "-4"; }, "„-4“ im Feld „Strömungsgeschwindigkeit“ ist zu klein"},
        {[](TSectionInputs& in) { in.VpVorgabe = "-500"; }, "„-500“ im Feld „Volumenstrom“ ist zu klein"},
        {[](TSectionInputs& in) { in.DNRohr = "2-50"; }, "„2-50“ im Feld „Rohr-Durchmesser“ ist keine gültige Zahl"},
    };
    // Each case starts from fresh valid inputs, so only its own fault causes the refusal.
    for (const Bad& b : bad) {
        TSectionInputs in = roundPipe("500", "10", "160", "0");
        b.set(in);
        ScriptedAnswerer::instance().expectMessage(QString::fromUtf8(b.hint));
        EXPECT_FALSE(StoreSectionFromInputs(projekt, 1, in, werte)) << b.hint;
        // After each refusal the record keeps its fresh state: no number and the volume flow "0"
        // it starts with.
        EXPECT_TRUE(projekt.Section(1).Nummer.isEmpty()) << b.hint;
        EXPECT_EQ(projekt.Section(1).Volumenstrom.str(), "0") << b.hint;
    }
}

// A number too large for its field is named as such, with the field's
// limit, rather than refused as no number at all.
TEST_F(EingabenTest, NumbersBeyondTheFieldLimitNameTheLimit)
{
    // `field` must be in the message asked, and `limit` in the last message, which must not call
    // the number invalid.
    struct Big { std::function<void(TSectionInputs&)> set; const char* field; const char* limit; };
    const Big big[] = {
        {[](TSectionInputs& in) { in.VpVorgabe = "12345678901"; }, "„12345678901“ im Feld „Volumenstrom“ ist zu groß",
         "höchstens 999.999.999"},
        {[](TSectionInputs& in) { in.VpVorgabe = "1000000000"; }, "Volumenstrom", "höchstens 999.999.999"},
        {[](TSectionInputs& in) { in.TSLaenge = "1E12"; }, "Teilstreckenlänge", "höchstens 9.999.999,99"},
        {[](TSectionInputs& in) { in.TSLaenge = "9999999,995"; }, "Teilstreckenlänge", "höchstens 9.999.999,99"},
        {[](TSectionInputs& in) { in.VpVorgabe = "10000000000000000"; }, "„10000000000000000“ im Feld „Volumenstrom“",
         "höchstens 999.999.999"},
        {[](TSectionInputs& in) { in.VpVorgabe = "999999999,5"; }, "Volumenstrom", "höchstens 999.999.999"},
        {[](TSectionInputs& in) { in.DNRohr = "99999999999999999999"; }, "im Feld „Rohr-Durchmesser“ ist zu groß",
         "höchstens 999.999.999"},
        {[](TSectionInputs& in) { in.KanalHoehe = "-5000000000"; }, "Kanal-Höhe", "mindestens 0"},
        {[](TSectionInputs& in) { in.Geschw = "1E400"; }, "Strömungsgeschwindigkeit", "höchstens 9.999.999,99"},
    };
    for (const Big& b : big) {
        TSectionInputs in = roundPipe("500", "10", "160", "0");
        b.set(in);
        ScriptedAnswerer::instance().expectMessage(QString::fromUtf8(b.field));
        EXPECT_FALSE(StoreSectionFromInputs(projekt, 1, in, werte)) << b.field;
        const auto& asked = ScriptedAnswerer::instance().asked();
        ASSERT_FALSE(asked.empty());
        EXPECT_TRUE(asked.back().text.contains(QString::fromUtf8(b.limit))) << asked.back().text.toStdString();
        EXPECT_FALSE(asked.back().text.contains(QStringLiteral("keine gültige Zahl"))) << b.field;
        EXPECT_TRUE(projekt.Section(1).Nummer.isEmpty()) << b.field;
    }
    // The limits themselves are taken.
    TSectionInputs in = roundPipe("999999999,49", "9999999,994", "160", "0");
    EXPECT_TRUE(StoreSectionFromInputs(projekt, 1, in, werte));
    EXPECT_EQ(projekt.Section(1).Volumenstrom.str(), "999999999");
    EXPECT_EQ(projekt.Section(1).Laenge.str(), "9999999,99");
}

// A round trip: what a store writes, a load must show again.
TEST_F(EingabenTest, LoadShowsAStoredSectionAgain)
{
    TSectionInputs in = duct("800", "7,5", "300", "0", "3,5");
    in.OvalChecked = true;
    in.MaterialIndex = 4;
    in.SlotAnzahl[40] = "3";
    in.EinbautenAnzahl[12] = "1";
    in.Fremd[7] = TFremdZeile{"2", "Brandschutzklappe", "15,5"};
    ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, in, werte));
    // Written straight into the record, so the check below shows that load copies result fields
    // from the record too.
    projekt.Section(2).HydrDurchm = "0,20";

    TSectionInputs out;
    ClearSectionInputs(out);
    // Returns true for a numbered section.
    EXPECT_TRUE(LoadSectionToInputs(projekt, 2, out));
    EXPECT_FALSE(out.RohrartChecked);
    EXPECT_TRUE(out.KanalartChecked);
    EXPECT_TRUE(out.OvalChecked);
    EXPECT_TRUE(out.OvalEnabled);
    EXPECT_EQ(out.MaterialIndex, 4);
    EXPECT_EQ(out.VpVorgabe, "800");
    EXPECT_EQ(out.TSLaenge, "7,5");
    EXPECT_EQ(out.DNRohr, "300");
    EXPECT_EQ(out.KanalHoehe, "0");
    EXPECT_EQ(out.Geschw, "3,5");
    EXPECT_EQ(out.HydrDurchm, "0,20");
    EXPECT_EQ(out.SlotAnzahl[40], "3");
    EXPECT_EQ(out.EinbautenAnzahl[12], "1");
    EXPECT_EQ(out.Fremd[7].Beschreibung, "Brandschutzklappe");
    EXPECT_EQ(out.Fremd[7].Dp, "15,5");
    EXPECT_EQ(out.Fremd[7].Anzahl, "2");
    // 3 in slot 40, plus 1 in field 12 (slot 99), plus 2 in further row 7, gives 6.
    EXPECT_EQ(projekt.StueckSumme, 6);
    // A non-zero count is marked; the untouched slot 41 is not.
    EXPECT_TRUE(CountIsMarked(out.SlotAnzahl[40]));
    EXPECT_FALSE(CountIsMarked(out.SlotAnzahl[41]));
}

// Loading a numbered record with an empty velocity writes "0" back into the record's velocity and
// total loss. The shown results go to "0" as well, so loading can change the record.
TEST_F(EingabenTest, LoadWithoutVelocityShowsZeroResults)
{
    TTeilstrecke& r = projekt.Section(1);
    r.Nummer = "1";
    r.Kanalform = "1";
    r.Geschw = "";
    r.DpGesamt = "54,76";
    r.Flaeche = "0,02";
    TSectionInputs out;
    out.DpGesamt = "99";
    EXPECT_TRUE(LoadSectionToInputs(projekt, 1, out));
    EXPECT_EQ(r.DpGesamt.str(), "0");
    EXPECT_EQ(r.Geschw.str(), "0");
    EXPECT_EQ(out.DpGesamt, "0");
    EXPECT_EQ(out.Flaeche, "0");
}

// A record without a number is not loaded: the result is false and shape and fields are left as
// they were. Its counts are shown all the same.
TEST_F(EingabenTest, LoadOfANeverStoredSectionLeavesShapeAndFields)
{
    projekt.Section(3).Einbauten(2).Anzahl = "5";
    TSectionInputs out;
    out.RohrartChecked = false;
    out.KanalartChecked = true;
    out.VpVorgabe = "123";
    EXPECT_FALSE(LoadSectionToInputs(projekt, 3, out));
    EXPECT_TRUE(out.KanalartChecked);
    EXPECT_EQ(out.VpVorgabe, "123");
    EXPECT_EQ(out.SlotAnzahl[2], "5");
}

// Clearing goes back to a round pipe with every number "0" and every description empty. The oval
// box is not touched.
TEST_F(EingabenTest, ClearingTheInputs)
{
    TSectionInputs in = duct("800", "7,5", "300", "200", "3,5");
    in.OvalChecked = true;
    in.SlotAnzahl[9] = "4";
    in.Fremd[2] = TFremdZeile{"1", "x", "3"};
    in.DpGesamt = "12,00";
    in.Wellenleistung = "0,02";
    ClearSectionInputs(in);
    EXPECT_TRUE(in.RohrartChecked);
    EXPECT_FALSE(in.KanalartChecked);
    EXPECT_TRUE(in.OvalChecked);  // left as it was
    EXPECT_EQ(in.VpVorgabe, "0");
    EXPECT_EQ(in.SlotAnzahl[9], "0");
    EXPECT_TRUE(in.Fremd[2].Beschreibung.isEmpty());
    EXPECT_EQ(in.Fremd[2].Dp, "0");
    EXPECT_EQ(in.DpGesamt, "0");
    EXPECT_EQ(in.Wellenleistung, "0");
}

// A count is empty or up to three digits, with leading zeros allowed. Signs, commas, blanks and
// exponents are refused, and the message quotes the text.
TEST(EingabenValidators, Counts)
{
    for (const char* ok : {"", "0", "7", "999", "007"}) EXPECT_TRUE(CheckCountText(ok).isEmpty()) << ok;
    for (const char* bad : {"1000", "-1", "1,5", " 1", "abc", "1e2", "+3"}) {
        const QString m = CheckCountText(bad);
        EXPECT_FALSE(m.isEmpty()) << bad;
        EXPECT_TRUE(m.contains(QString::fromLatin1(bad))) << bad;
    }
}

// A pressure loss takes only a decimal comma with digits on both sides, no sign and no exponent,
// and at most seven whole digits as 1234567,89 shows. A description only refuses the semicolon
// here.
TEST(EingabenValidators, PressureLossAndDescription)
{
    for (const char* ok : {"", "0", "12,5", "1234567,89", "0,001"}) EXPECT_TRUE(CheckDpText(ok).isEmpty()) << ok;
    for (const char* bad : {"12.5", "-3", ",5", "12,", "1e3", "12345678901", "1,2,3", "abc"})
        EXPECT_FALSE(CheckDpText(bad).isEmpty()) << bad;
    EXPECT_TRUE(CheckDescriptionText("Klappe DN 100").isEmpty());
    EXPECT_TRUE(CheckDescriptionText("").isEmpty());
    EXPECT_FALSE(CheckDescriptionText("Klappe;DN 100").isEmpty());
}
