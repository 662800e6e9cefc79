// The pressure-loss calculation: formulas, text forms, rounding, totals,
// the two commands and the values the calculation refuses.
#include "app/Berechnung.h"
#include "common/TestSupport.h"
#include "platform/Numbers.h"
#include "test_berechnung_werte.h"
#include <QRegularExpression>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

using berechnung_test::TTabellenWerte;

namespace {

// A stored round pipe section: V, a (mm), L, material 0 (roughness 0,15).
void roundSection(TTeilstrecke& r, int k, const QString& V, const QString& a, const QString& L,
                  const QString& w = "0")
{
    r.Nummer = QString::number(k);
    r.Bezeichnung = "Teilstrecke " + QString::number(k);
    r.Materialart = "0";
    r.Kanalform = "1";
    r.Volumenstrom = V;
    r.DNRohr = a;
    r.KanalHoehe = "0";
    r.Laenge = L;
    r.Geschw = w;
}

class BerechnungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        projekt.ResizeSections(3);
        werte = TTabellenWerte::Voll();
    }
    void TearDown() override { ScriptedAnswerer::instance().verifyDone(); }

    // The round pipe of the worked example with two pieces of zeta 0,3.
    void example(int k)
    {
        TTeilstrecke& r = projekt.Section(k);
        roundSection(r, k, "500", "160", "10");
        r.Einbauten(1).Code = "13";
        r.Einbauten(1).Zeta = "0,3";
        r.Einbauten(1).Anzahl = "2";
    }

    TProjekt projekt;
    TTabellenWerte werte;
};

// The result texts of a record that a calculation writes.
QStringList Ergebnisse(const TTeilstrecke& r)
{
    return {r.DNRohr.str(), r.KanalHoehe.str(), r.Geschw.str(), r.HydrDurchm.str(),
            r.Flaeche.str(), r.DpRohr.str(), r.DpFormstueck.str(), r.DpGesamt.str()};
}

}  // namespace

TEST_F(BerechnungTest, RoundPipeExample)
{
    example(1);
    CalculateSection(projekt, 1, werte);
    const TTeilstrecke& r = projekt.Section(1);
    EXPECT_EQ(r.Geschw.str(), "6,91");
    EXPECT_EQ(r.HydrDurchm.str(), "0,16");
    EXPECT_EQ(r.Flaeche.str(), "0,02");
    EXPECT_EQ(r.ZetaSumme.str(), "0,60");
    EXPECT_EQ(r.FremdSumme.str(), "0,00");
    EXPECT_EQ(r.DpRohr.str(), "37,57");
    EXPECT_EQ(r.DpFormstueck.str(), "17,19");
    EXPECT_EQ(r.DpGesamt.str(), "54,76");
    EXPECT_EQ(r.DNRohr.str(), "160");
}

TEST(BerechnungFormeln, FrictionUsesTheRoundedTexts)
{
    // dh and w as read back from their two-decimal texts.
    EXPECT_NEAR(FrictionGradient(0.16, 6.91, 0.15), 3.7566, 5e-5);
    // With the unrounded velocity the gradient would differ.
    EXPECT_GT(std::fabs(FrictionGradient(0.16, 6.907766, 0.15) - 3.7566), 1e-3);
}

TEST(BerechnungFormeln, AreasAndDiameters)
{
    EXPECT_DOUBLE_EQ(CrossSectionArea(KanalformRund, 160, 0), 0.0256 * std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(CrossSectionArea(KanalformRechteck, 200, 100), 0.02);
    // 0,785 is a value of its own, not pi/4.
    EXPECT_DOUBLE_EQ(CrossSectionArea(KanalformOval, 100, 100), 0.00785);
    EXPECT_DOUBLE_EQ(HydraulicDiameter(KanalformRund, 160, 0), 0.16);
    EXPECT_DOUBLE_EQ(HydraulicDiameter(KanalformRechteck, 500, 200), 2.0 * 500 * 200 / 700 / 1000);
    EXPECT_DOUBLE_EQ(HydraulicDiameter(KanalformOval, 300, 100),
                     4.0 * (100 * 100 * 0.785 + 200 * 100) / (400 + std::numbers::pi * 100) / 1000);
    EXPECT_DOUBLE_EQ(VelocityFromFlow(KanalformRechteck, 720, 200, 100), 10.0);
    EXPECT_EQ(CrossSectionArea(0, 100, 100), 0.0);
}

TEST(BerechnungFormeln, DimensionFromFlow)
{
    EXPECT_NEAR(DimensionFromFlow(KanalformRund, 500, 0, 4), 210.261, 1e-3);
    EXPECT_DOUBLE_EQ(DimensionFromFlow(KanalformRechteck, 1440, 200, 4), 500.0);
    EXPECT_THROW(DimensionFromFlow(0, 500, 100, 4), ECalcError);
}

TEST(BerechnungFormeln, FlatOvalIsTheSameDuctWhicheverSideIsTheWidth)
{
    const double pi = std::numbers::pi;
    // The formulas as written for width >= height.
    const auto area = [](double a, double b) { return (b * b * 0.785 + (a - b) * b) / 1e6; };
    const auto dh = [pi](double a, double b) { return 4.0 * (b * b * 0.785 + (a - b) * b) / ((a - b) * 2.0 + pi * b) / 1000.0; };
    const double seiten[][2] = {{200, 100}, {1000, 215}, {200, 40}, {300, 300}, {630, 250}, {1250, 1240}};
    for (const auto& s : seiten) {
        const double l = s[0], k = s[1];
        SCOPED_TRACE(testing::Message() << l << " x " << k);
        // Width >= height: exactly as before.
        EXPECT_EQ(CrossSectionArea(KanalformOval, l, k), area(l, k));
        EXPECT_EQ(HydraulicDiameter(KanalformOval, l, k), dh(l, k));
        // Turned: the same duct.
        EXPECT_EQ(CrossSectionArea(KanalformOval, k, l), area(l, k));
        EXPECT_EQ(HydraulicDiameter(KanalformOval, k, l), dh(l, k));
        EXPECT_GT(CrossSectionArea(KanalformOval, k, l), 0.0);
        EXPECT_TRUE(std::isfinite(HydraulicDiameter(KanalformOval, k, l)));
    }
}

TEST(BerechnungFormeln, FlatOvalMissingSide)
{
    struct Fall {
        double V, g, w;
        bool gKurz;  // the given side is the shorter one
    };
    const Fall faelle[] = {
        {2000, 150, 5, true},    // 111111 mm² >= 0,785 x 150²
        {2000, 500, 5, false},   // 111111 mm² <  0,785 x 500²
        {500, 300, 4, false},    // 34722 mm² <  0,785 x 300²
        {20000, 100, 1, true},   // a narrow side for a large flow: the other side is the long one
        {0.785 * 200 * 200 * 3600 / 1e6, 200, 1, true},  // exactly round: both sides 200
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.V << " m³/h, side " << f.g << " mm, " << f.w << " m/s");
        const double A = f.V / (f.w * 3600) * 1e6;  // mm²
        const double x = DimensionFromFlow(KanalformOval, f.V, f.g, f.w);
        if (f.gKurz) {
            EXPECT_NEAR(x, A / f.g + 0.215 * f.g, 1e-9 * x);
            EXPECT_GE(x, f.g - 1e-9);
        } else {
            EXPECT_NEAR(x, 2 * A / (f.g + std::sqrt(f.g * f.g - 0.86 * A)), 1e-9 * x);
            EXPECT_LT(x, f.g);
        }
        // Either way the duct has the area the flow needs, with the given
        // side as width or as height.
        EXPECT_NEAR(CrossSectionArea(KanalformOval, f.g, x) * 1e6, A, 1e-6 * A);
        EXPECT_NEAR(CrossSectionArea(KanalformOval, x, f.g) * 1e6, A, 1e-6 * A);
    }
}

TEST(BerechnungFormeln, RoundingAndTexts)
{
    EXPECT_EQ(RoundToTens(125), 120);
    EXPECT_EQ(RoundToTens(135), 140);
    EXPECT_EQ(RoundToTens(210.26), 210);
    EXPECT_EQ(RoundToTens(214.9), 210);
    EXPECT_EQ(RoundToTens(215.01), 220);

    EXPECT_EQ(ResultText(6.907766), "6,91");
    EXPECT_EQ(ResultText(0), "0,00");
    EXPECT_EQ(ResultText(-0.001), "0,00");
    EXPECT_EQ(ResultText(1234567.891), "1234568,00");  // 7 significant digits
    EXPECT_EQ(ResultText(9876.543), "9876,54");
    // A result text has 7 digits before the comma at most: beyond, the text
    // would come in exponent form, which no field shows as its number.
    EXPECT_EQ(ResultText(9999999.4), "9999999,00");
    EXPECT_EQ(ResultText(-123456.78), "-123456,80");
    const struct {
        double x;
        const char* zahl;
    } zuGross[] = {{9999999.5, "9.999.999,50"}, {12345678.0, "12.345.678,00"}, {-1234567.0, "-1.234.567,00"},
                   {4.02801e13, "40.280.100.000.000,00"}, {9.99e99, "9,99E99"}};
    for (const auto& z : zuGross) {
        SCOPED_TRACE(z.zahl);
        EXPECT_FALSE(FitsResultText(z.x));
        try {
            ResultText(z.x);
            ADD_FAILURE() << "accepted";
        } catch (const ECalcError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Das Ergebnis %1 ist zu groß für das Feld.").arg(z.zahl));
        }
    }
    EXPECT_THROW(ResultText(std::nan("")), ECalcError);
    EXPECT_THROW(ResultText(HUGE_VAL), ECalcError);

    // Shaft power: halves upwards (an even rule would give 0,12).
    EXPECT_DOUBLE_EQ(ShaftPower(3600, 125, 1), 0.13);
    EXPECT_DOUBLE_EQ(ShaftPower(800, 69.48, 0.8), 0.02);  // 0,0193 kW
    EXPECT_DOUBLE_EQ(ShaftPower(800, 60, 0.8), 0.02);     // 0,01666 kW
}

TEST_F(BerechnungTest, DerivedDiameterIsRoundedToTens)
{
    roundSection(projekt.Section(1), 1, "500", "0", "10", "4");
    CalculateSection(projekt, 1, werte);
    EXPECT_EQ(projekt.Section(1).DNRohr.str(), "210");
    // 500 / (0,21² x pi/4 x 3600) = 4,0105 m/s in the 210 mm pipe.
    EXPECT_EQ(projekt.Section(1).Geschw.str(), "4,01");
    EXPECT_EQ(projekt.Section(1).HydrDurchm.str(), "0,21");
}

TEST_F(BerechnungTest, DerivedDimensionGivesTheVelocityOfTheRoundedDuctAndTheSameResultsEveryTime)
{
    struct Fall {
        const char* what;
        const char* form;
        const char* V;
        const char* a;
        const char* b;
        const char* w;
        const char* aDanach;
        const char* bDanach;
        const char* geschw;  // V / (A x 3600) of the rounded duct, by hand
    };
    const Fall faelle[] = {
        // 1000 / (0,27² x pi/4 x 3600) = 4,852
        {"round, diameter missing", "1", "1000", "0", "0", "5", "270", "0", "4,85"},
        // 1440 / (3 x 3600) / 500 mm = 266,7 -> 270; 1440 / (0,5 x 0,27 x 3600) = 2,963
        {"rectangular, height missing", "2", "1440", "500", "0", "3", "500", "270", "2,96"},
        // 1440 / (3 x 3600) / 200 mm = 666,7 -> 670; 1440 / (0,67 x 0,2 x 3600) = 2,985
        {"rectangular, width missing", "2", "1440", "0", "200", "3", "670", "200", "2,99"},
        // b = 248,9 -> 250; A = 250² x 0,785 + 250 x 250 = 111562,5 mm²; 2000 / (0,1115625 x 3600) = 4,980
        {"flat-oval, height missing", "3", "2000", "500", "0", "5", "500", "250", "4,98"},
        // a = 111111 / 200 + 0,215 x 200 = 598,6 -> 600; A = 200² x 0,785 + 400 x 200 = 111400 mm²; 4,987
        {"flat-oval, width missing", "3", "2000", "0", "200", "5", "600", "200", "4,99"},
        // A = 35000 mm² lies above 0,785 x 200² = 31400 but below 200², so 200 is the short side:
        // a = 35000 / 200 + 0,215 x 200 = 218 -> 220; A = 31400 + 20 x 200 = 35400 mm²; 3,955
        {"flat-oval, width missing, area between the round part and the square", "3", "504", "0", "200", "4", "220",
         "200", "3,95"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.what);
        TTeilstrecke& r = projekt.Section(1);
        roundSection(r, 1, f.V, f.a, "10", f.w);
        r.Kanalform = f.form;
        r.KanalHoehe = f.b;
        r.Einbauten(1).Zeta = "0,5";
        r.Einbauten(1).Anzahl = "2";
        CalculateSection(projekt, 1, werte);
        EXPECT_EQ(r.DNRohr.str(), f.aDanach);
        EXPECT_EQ(r.KanalHoehe.str(), f.bDanach);
        EXPECT_EQ(r.Geschw.str(), f.geschw);
        const QStringList erste = Ergebnisse(r);

        // Calculating again without any change gives the same answer.
        CalculateSection(projekt, 1, werte);
        EXPECT_EQ(Ergebnisse(r), erste);

        // The losses are those of the duct as stored: typed with both
        // dimensions it gives the same results.
        TTeilstrecke& g = projekt.Section(2);
        g = r;
        g.Geschw = "0";
        g.DpRohr = g.DpFormstueck = g.DpGesamt = "0";
        CalculateSection(projekt, 2, werte);
        EXPECT_EQ(Ergebnisse(g), erste);
    }

    // The worked case: 1000 m³/h, 10 m, 5 m/s gives 270 mm, 4,85 m/s and
    // 10 x 0,949 = 9,49 Pa, not the 10,09 Pa of the typed 5 m/s.
    TTeilstrecke& r = projekt.Section(3);
    roundSection(r, 3, "1000", "0", "10", "5");
    CalculateSection(projekt, 3, werte);
    EXPECT_EQ(r.DpRohr.str(), "9,49");
    EXPECT_EQ(r.DpGesamt.str(), "9,49");
}

TEST_F(BerechnungTest, DerivedHeightOfExactlyHalfGoesToEven)
{
    TTeilstrecke& r = projekt.Section(1);
    roundSection(r, 1, "450", "1000", "10", "1");
    r.Kanalform = "2";
    // A = 0,125 m², width 1000 mm: the height is exactly 125 mm.
    CalculateSection(projekt, 1, werte);
    EXPECT_EQ(r.KanalHoehe.str(), "120");
    EXPECT_EQ(r.DNRohr.str(), "1000");
}

TEST_F(BerechnungTest, RectangularDuctWithTheWidthMissing)
{
    TTeilstrecke& r = projekt.Section(2);
    roundSection(r, 2, "1440", "0", "5", "4");
    r.Kanalform = "2";
    r.KanalHoehe = "200";
    CalculateSection(projekt, 2, werte);
    EXPECT_EQ(r.DNRohr.str(), "500");
    EXPECT_EQ(r.KanalHoehe.str(), "200");
    EXPECT_EQ(r.Geschw.str(), "4,00");  // 500 x 200 mm is exactly the area for 4 m/s
    EXPECT_EQ(r.HydrDurchm.str(), "0,29");
    EXPECT_EQ(r.Flaeche.str(), "0,10");
}

TEST_F(BerechnungTest, FlatOvalSectionWithTheHeightMissing)
{
    TTeilstrecke& r = projekt.Section(1);
    roundSection(r, 1, "2000", "500", "5", "5");
    r.Kanalform = "3";
    CalculateSection(projekt, 1, werte);
    const double b = DimensionFromFlow(KanalformOval, 2000, 500, 5);
    EXPECT_EQ(r.KanalHoehe.str(), FloatToStr(RoundToTens(b)));
    EXPECT_EQ(r.DNRohr.str(), "500");
}

TEST_F(BerechnungTest, FlatOvalSectionsInEitherOrientation)
{
    // 500 m³/h (1000 in the last case), 10 m, roughness 0,15 mm, no fittings.
    struct Fall {
        const char* V;
        const char* a;
        const char* b;
        const char* w;
        const char* aDanach;
        const char* bDanach;
        const char* geschw;
        const char* dpGesamt;
    };
    const Fall faelle[] = {
        // 100² x 0,785 + 100 x 100 = 17850 mm²: 7,78 m/s either way
        {"500", "200", "100", "0", "200", "100", "7,78", "56,57"},
        {"500", "100", "200", "0", "100", "200", "7,78", "56,57"},
        // 40² x 0,785 + 160 x 40 = 7656 mm², not a negative area
        {"500", "40", "200", "0", "40", "200", "18,14", "761,66"},
        // 215² x 0,785 + 785 x 215 = 205062 mm², not an area of 0
        {"500", "215", "1000", "0", "215", "1000", "0,68", "0,13"},
        {"500", "1000", "215", "0", "1000", "215", "0,68", "0,13"},
        // height 300 is the long side of 34722 mm²: the width is 127,4 -> 130
        {"500", "0", "300", "4", "130", "300", "3,93", "9,75"},
        // width 200 is the short side of 69444 mm²: the height is 390,2 -> 390
        {"1000", "200", "0", "4", "200", "390", "4,00", "6,16"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.a << " x " << f.b << ", " << f.w << " m/s");
        TTeilstrecke& r = projekt.Section(1);
        roundSection(r, 1, f.V, f.a, "10", f.w);
        r.Kanalform = "3";
        r.KanalHoehe = f.b;
        CalculateSection(projekt, 1, werte);
        EXPECT_EQ(r.DNRohr.str(), f.aDanach);
        EXPECT_EQ(r.KanalHoehe.str(), f.bDanach);
        EXPECT_EQ(r.Geschw.str(), f.geschw);
        EXPECT_EQ(r.DpGesamt.str(), f.dpGesamt);
    }
}

TEST_F(BerechnungTest, FittingAndFurtherComponentSums)
{
    example(1);
    TTeilstrecke& r = projekt.Section(1);
    r.Einbauten(90).Zeta = "1,5";
    r.Einbauten(90).Anzahl = "1";
    r.Einbauten(91).Zeta = "";  // not counted: no zeta needed
    r.Einbauten(91).Anzahl = "0";
    r.FremdEinbauten(3).Dp = "12,5";
    r.FremdEinbauten(3).Anzahl = "2";
    r.FremdEinbauten(4).Dp = "100";
    r.FremdEinbauten(4).Anzahl = "";  // not counted
    SumFittingLosses(projekt, 1);
    EXPECT_EQ(r.ZetaSumme.str(), "2,10");
    EXPECT_EQ(r.FremdSumme.str(), "25,00");
}

TEST_F(BerechnungTest, ACountIsWhatTheCountCellsTakeAndNothingElse)
{
    // What the grids refuse, the calculation refuses too, naming the field;
    // the record keeps its sums.
    const struct {
        bool fremd;
        const char* anzahl;
        const char* feld;
    } faelle[] = {
        {false, "2,5", "Bogen rund, glatt"}, {false, "-1", "Bogen rund, glatt"}, {false, " 2", "Bogen rund, glatt"},
        {false, "1e2", "Bogen rund, glatt"}, {true, "2,5", "Zeile 3"}, {true, "-1", "Zeile 3"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        example(1);
        TTeilstrecke& r = projekt.Section(1);
        r.ZetaSumme = "9,99";
        r.FremdEinbauten(3).Dp = "12,5";
        r.FremdEinbauten(3).Anzahl = "0";
        (f.fremd ? r.FremdEinbauten(3).Anzahl : r.Einbauten(1).Anzahl) = QString::fromLatin1(f.anzahl);
        try {
            SumFittingLosses(projekt, 1);
            ADD_FAILURE() << "count accepted";
        } catch (const ECalcError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Die Stückzahl „%1“ ist keine ganze Zahl von 0 bis 999.")
                                                 .arg(QString::fromLatin1(f.anzahl))))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(f.feld))) << e.Message().toStdString();
        }
        EXPECT_EQ(r.ZetaSumme.str(), "9,99");
        EXPECT_THROW(projekt.SumFittingCounts(1), EConvertError);
    }
}

TEST_F(BerechnungTest, SectionWithoutFlowKeepsItsResults)
{
    TTeilstrecke& r = projekt.Section(2);
    roundSection(r, 2, "0", "160", "10");
    r.DpGesamt = "12,34";
    r.HydrDurchm = "0,99";
    CalculateSection(projekt, 2, werte);
    EXPECT_EQ(r.DpGesamt.str(), "12,34");
    EXPECT_EQ(r.HydrDurchm.str(), "0,99");
}

TEST_F(BerechnungTest, TotalsOfThreeSections)
{
    roundSection(projekt.Section(1), 1, "500", "160", "10");
    roundSection(projekt.Section(2), 2, "800", "160", "10");
    roundSection(projekt.Section(3), 3, "800", "160", "10");
    projekt.Section(1).DpGesamt = "20,00";
    projekt.Section(2).DpGesamt = "30,00";
    projekt.Section(3).DpGesamt = "19,48";
    CalculateTotals(projekt, werte);
    EXPECT_DOUBLE_EQ(projekt.VpLeitungGes, 800);
    EXPECT_NEAR(projekt.DpLeitungGes, 69.48, 1e-9);
    EXPECT_DOUBLE_EQ(projekt.Wellenleistung, 0.02);

    TSectionInputs shown;
    ShowTotals(projekt, shown);
    EXPECT_EQ(shown.VpLeitungGes, "800");
    EXPECT_EQ(shown.DpLeitungGes, "69,48");
    EXPECT_EQ(shown.Wellenleistung, "0,02");
}

TEST_F(BerechnungTest, ResultsAreShownInTheFormOrder)
{
    example(1);
    CalculateSection(projekt, 1, werte);
    const auto texts = SectionResultTexts(projekt, 1);
    QStringList fields;
    for (const TFieldText& f : texts) fields << f.Field;
    EXPECT_EQ(fields, QStringList({"GeschwEdit", "DNRohrEdit", "GeschwEdit", "DNRohrEdit", "KanalHoeheEdit",
                                   "GeschwEdit", "HydrDurchmEdit", "FlaecheEdit", "DpRohrEdit",
                                   "DpFormstueckEdit", "DpGesamtEdit"}));
    EXPECT_EQ(texts.back().Text, "54,76");
    EXPECT_EQ(texts.front().Text, "6,91");
    TSectionInputs shown;
    ShowSectionResults(projekt, 1, shown);
    EXPECT_EQ(shown.Geschw, "6,91");
    EXPECT_EQ(shown.DNRohr, "160");
    EXPECT_EQ(shown.DpRohr, "37,57");
    EXPECT_EQ(shown.DpGesamt, "54,76");
}

// ---- values the calculation cannot use ---------------------------------------

TEST_F(BerechnungTest, MissingRoughnessStopsAndNamesTheMaterial)
{
    example(1);
    projekt.Section(1).Materialart = "3";
    werte.remove("Material", "EHolz");
    const TTeilstrecke before = projekt.Section(1);
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "no error";
    } catch (const ECalcError& e) {
        EXPECT_TRUE(e.Message().contains("„EHolz“ (Holzkanal)")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("SBWert.Dat"));
        EXPECT_TRUE(e.Message().startsWith("Teilstrecke 1"));
    }
    // Nothing of the failed calculation reached the record.
    EXPECT_EQ(projekt.Section(1).Geschw.str(), before.Geschw.str());
    EXPECT_EQ(projekt.Section(1).HydrDurchm.str(), before.HydrDurchm.str());
    EXPECT_EQ(projekt.Section(1).ZetaSumme.str(), before.ZetaSumme.str());

    werte.set("Material", "EHolz", "grob");
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
    werte.set("Material", "EHolz", "0");
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
    projekt.Section(1).Materialart = "7";
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
}

TEST_F(BerechnungTest, MissingValueFileIsReportedThenStops)
{
    example(1);
    werte.available = false;
    ScriptedAnswerer::instance().expectMessage("Zetawerte nicht vorhanden");
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "0");
}

TEST_F(BerechnungTest, TinyDuctStopsWithoutWritingInfinity)
{
    roundSection(projekt.Section(1), 1, "5", "4", "10");  // dh text 0,00
    projekt.Section(1).DpGesamt = "1,00";
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "no error";
    } catch (const ECalcError& e) {
        EXPECT_TRUE(e.Message().contains("hydraulische Durchmesser"));
    }
    // The refused section keeps no results of other inputs.
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "0");
    EXPECT_EQ(projekt.Section(1).Geschw.str(), "0");
    EXPECT_EQ(projekt.Section(1).DNRohr.str(), "4");

    // A round pipe without any dimension or velocity.
    roundSection(projekt.Section(2), 2, "500", "0", "10", "0");
    EXPECT_THROW(CalculateSection(projekt, 2, werte), ECalcError);
}

TEST(BerechnungFehler, FrictionRefusesUnusableNumbers)
{
    EXPECT_THROW(FrictionGradient(0, 5, 0.15), ECalcError);
    EXPECT_THROW(FrictionGradient(0.16, 5, 0), ECalcError);
    EXPECT_THROW(FrictionGradient(0.16, 5, -1), ECalcError);
    EXPECT_THROW(FrictionGradient(0.2, 5, 200), ECalcError);  // log10(1) = 0
}

TEST_F(BerechnungTest, CountedSlotWithoutZetaNamesKeyAndSection)
{
    example(1);
    projekt.Section(1).Einbauten(46).Zeta = "";
    projekt.Section(1).Einbauten(46).Anzahl = "1";
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "no error";
    } catch (const ECalcError& e) {
        EXPECT_TRUE(e.Message().contains("ZAbzw452")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Zeta-Abzweig"));
    }
}

TEST_F(BerechnungTest, RecordTextsThatAreNoNumbers)
{
    example(1);
    projekt.Section(1).Laenge = "zehn";
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
    example(1);
    projekt.Section(1).Kanalform = "0";
    EXPECT_THROW(CalculateSection(projekt, 1, werte), ECalcError);
}

TEST_F(BerechnungTest, AResultTooLargeForItsFieldStopsNamingSectionAndField)
{
    // 999999999 m³/h through a 200 mm pipe: 8841941 m/s fits the velocity
    // field, the friction loss of some 4 x 10¹³ Pa no field.
    example(1);
    TTeilstrecke& r = projekt.Section(1);
    r.Volumenstrom = "999999999";
    r.DNRohr = "200";
    r.Bezeichnung = "Zuluft";
    const TTeilstrecke vorher = r;
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "calculated: " << r.DpRohr.str().toStdString();
    } catch (const ECalcError& e) {
        // The number as the field would show it, not in exponent form.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Teilstrecke 1 \\(Zuluft\\): Das Ergebnis 4\\d\\.\\d{3}\\.\\d{3}"
                                                      "\\.\\d{3}\\.\\d{3},\\d\\d ist zu groß für das Feld "
                                                      "„Druckverlust Rohr“\\.$"))
                        .match(e.Message())
                        .hasMatch())
            << e.Message().toStdString();
    }
    // The inputs stay, the results of other inputs go.
    EXPECT_EQ(r.Volumenstrom.str(), vorher.Volumenstrom.str());
    EXPECT_EQ(r.DNRohr.str(), "200");
    for (const ShortStr<10>* f : {&r.Geschw, &r.HydrDurchm, &r.Flaeche, &r.DpRohr, &r.DpFormstueck, &r.DpGesamt})
        EXPECT_EQ(f->str(), "0");

    // A derived dimension beyond the field's bound, named by its field.
    roundSection(r, 1, "999999999", "10", "8", "1");
    r.Kanalform = "2";
    r.Bezeichnung = "Flur";
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "calculated: " << r.KanalHoehe.str().toStdString();
    } catch (const ECalcError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Teilstrecke 1 (Flur): Das Ergebnis 27.777.777.750 ist zu groß für "
                                              "das Feld „Kanal-Höhe“."));
    }
    // One bound for the field: what the store takes, the calculation may
    // derive, and no more (360000 m³/h at 0,01 m/s beside 10 mm: 10⁹ mm).
    struct Abmessung {
        const char* V;
        const char* w;
        const char* hoehe;  // null: refused
    };
    for (const Abmessung& f : {Abmessung{"360000", "0,01", nullptr}, Abmessung{"359999", "0,01", "999997220"}}) {
        roundSection(r, 1, f.V, "10", "8", f.w);
        r.Kanalform = "2";
        r.Bezeichnung = "Flur";
        try {
            CalculateSection(projekt, 1, werte);
            EXPECT_EQ(r.KanalHoehe.str(), QString::fromLatin1(f.hoehe ? f.hoehe : "refused"));
        } catch (const ECalcError& e) {
            EXPECT_EQ(f.hoehe, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QStringLiteral("Teilstrecke 1 (Flur): Das Ergebnis 1.000.000.000 ist zu groß für das "
                                                  "Feld „Kanal-Höhe“."));
        }
    }
    // A velocity of 10⁻³⁰ m/s is 0 as its field shows it: no side too large
    // to round, but a section without a velocity, named.
    roundSection(r, 1, "3600", "10", "8", "1E-30");
    r.Kanalform = "2";
    r.Bezeichnung = "Flur";
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "calculated: " << r.KanalHoehe.str().toStdString();
    } catch (const ECalcError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Teilstrecke 1 (Flur): "))) << e.Message().toStdString();
    }
    // Inputs beyond their fields, from a file written elsewhere, are
    // refused as the store refuses them, naming section and field.
    roundSection(r, 1, "1000000000", "200", "8");
    r.Bezeichnung = "Flur";
    try {
        CalculateSection(projekt, 1, werte);
        FAIL() << "calculated";
    } catch (const ECalcError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Teilstrecke 1 (Flur): Die Eingabe „1000000000“ im Feld „Volumenstrom“ "
                                              "ist zu groß: das Feld nimmt höchstens 999.999.999 auf."));
    }
}

// A record written by hand calculates with its inputs as their fields show
// them: 1500,7 m³/h through 160,4 mm is 1501 m³/h through 160 mm.
TEST_F(BerechnungTest, InputsAreTakenAsTheirFieldsShowThem)
{
    roundSection(projekt.Section(1), 1, "1500,7", "160,4", "3,456");
    CalculateSection(projekt, 1, werte);
    TProjekt ref;
    ref.ResizeSections(1);
    roundSection(ref.Section(1), 1, "1501", "160", "3,46");
    CalculateSection(ref, 1, werte);
    const TTeilstrecke& a = projekt.Section(1);
    const TTeilstrecke& b = ref.Section(1);
    EXPECT_EQ(a.Geschw.str(), QStringLiteral("20,74"));
    for (auto f : {&TTeilstrecke::Geschw, &TTeilstrecke::HydrDurchm, &TTeilstrecke::Flaeche, &TTeilstrecke::DpRohr,
                   &TTeilstrecke::DpGesamt})
        EXPECT_EQ((a.*f).str(), (b.*f).str());
}

TEST_F(BerechnungTest, TotalsBeyondTheirFieldsAreRefusedAndTheOldOnesStay)
{
    // Fan efficiency 0,8.  Each row: the sections' volume flows and total
    // losses, and what becomes of the totals.
    struct Fall {
        std::vector<const char*> V;
        const char* dp;
        const char* vp;  // the texts shown, or empty when refused
        const char* dpGes;
        const char* w;
        const char* meldung;
    };
    const Fall faelle[] = {
        // 800 m³/s x 9999999,99 Pa / 0,8 = 9999999,99 kW: the largest the field shows
        {{"2880000"}, "9999999,99", "2880000", "9999999,99", "9999999,99", nullptr},
        {{"2880001"}, "9999999,99", nullptr, nullptr, nullptr,
         "Das Ergebnis 10.000.003,46 ist zu groß für das Feld „erforderliche Wellenleistung“."},
        {{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, "9999999,99", "1", "99999999,90", "34,72", nullptr},
        {{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, "9999999,99", nullptr, nullptr, nullptr,
         "Das Ergebnis 109.999.999,89 ist zu groß für das Feld „Druckverlust extern ges.“."},
        {{"999999999"}, "0,01", "999999999", "0,01", "3,47", nullptr},
        {{"1000000000"}, "0,01", nullptr, nullptr, nullptr,
         "Das Ergebnis 1.000.000.000 ist zu groß für das Feld „Volumenstrom gesamt“."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.V.size() << " x " << f.V.front() << " m³/h, " << f.dp << " Pa");
        TProjekt p;
        p.ResizeSections(int(f.V.size()));
        for (int k = 1; k <= p.TSAnzahl; ++k) {
            roundSection(p.Section(k), k, f.V[size_t(k - 1)], "160", "10");
            p.Section(k).DpGesamt = f.dp;
        }
        p.VpLeitungGes = 1;
        p.DpLeitungGes = 2;
        p.Wellenleistung = 3;
        try {
            CalculateTotals(p, werte);
            const TTotalTexts t = TotalTexts(p);
            EXPECT_EQ(f.meldung, nullptr) << "accepted";
            if (f.vp) {
                EXPECT_EQ(t.VpLeitungGes, f.vp);
                EXPECT_EQ(t.DpLeitungGes, f.dpGes);
                EXPECT_EQ(t.Wellenleistung, f.w);
            }
        } catch (const ECalcError& e) {
            ASSERT_NE(f.meldung, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QString::fromUtf8(f.meldung));
            EXPECT_EQ(p.VpLeitungGes, 1);
            EXPECT_EQ(p.DpLeitungGes, 2);
            EXPECT_EQ(p.Wellenleistung, 3);
        }
    }
}

TEST_F(BerechnungTest, FanEfficiencyOfZeroStopsTheTotals)
{
    roundSection(projekt.Section(1), 1, "500", "160", "10");
    projekt.Section(1).DpGesamt = "20,00";
    projekt.VpLeitungGes = 1;
    projekt.DpLeitungGes = 2;
    projekt.Wellenleistung = 3;
    for (const char* eta : {"0", "", "hoch"}) {
        werte.set("Material", "EtaVentilator", eta);
        try {
            CalculateTotals(projekt, werte);
            FAIL() << eta;
        } catch (const ECalcError& e) {
            EXPECT_TRUE(e.Message().contains("EtaVentilator"));
        }
        EXPECT_EQ(projekt.VpLeitungGes, 1);
        EXPECT_EQ(projekt.DpLeitungGes, 2);
        EXPECT_EQ(projekt.Wellenleistung, 3);
    }
}

// ---- the commands --------------------------------------------------------------

TEST_F(BerechnungTest, AllSectionsWithInvalidInputsAsksOnceAndCalculatesNothing)
{
    example(1);
    example(2);
    projekt.Section(1).DpGesamt = "1,00";
    projekt.VpLeitungGes = 7;
    TSectionInputs shown;  // round pipe, volume flow given but no length
    shown.VpVorgabe = "500";
    ScriptedAnswerer::instance().expectMessage("Es müssen mindestens");
    EXPECT_FALSE(CalculateAllSectionsCommand(projekt, shown, 1, werte));
    EXPECT_EQ(ScriptedAnswerer::instance().asked().size(), 1u);
    EXPECT_FALSE(projekt.AlleBerechnet);
    EXPECT_EQ(projekt.VpLeitungGes, 7);
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "1,00");
    EXPECT_EQ(projekt.Section(2).DpGesamt.str(), "0");
}

TEST_F(BerechnungTest, AllSectionsCalculatesStoresAndShows)
{
    example(1);
    roundSection(projekt.Section(2), 2, "800", "200", "5");
    roundSection(projekt.Section(3), 3, "0", "0", "0");
    projekt.Section(3).DpGesamt = "0";
    projekt.ProjektGespeichert = true;
    // Section 2 is shown; its inputs on the form differ from the record.
    TSectionInputs shown;
    shown.VpVorgabe = "500";
    shown.TSLaenge = "10";
    shown.DNRohr = "160";
    shown.SectionCaption = "Teilstrecke 2";
    shown.SlotAnzahl[1] = "2";
    werte.set("Zeta-Bogen", "ZBog1", "0,3");
    ASSERT_TRUE(CalculateAllSectionsCommand(projekt, shown, 2, werte));
    EXPECT_TRUE(projekt.AlleBerechnet);
    // The calculation itself is no change; typing the inputs marked one.
    EXPECT_TRUE(projekt.ProjektGespeichert);
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "54,76");
    EXPECT_EQ(projekt.Section(2).DpGesamt.str(), "54,76");  // stored from the form first
    EXPECT_EQ(projekt.Section(2).Volumenstrom.str(), "500");
    EXPECT_DOUBLE_EQ(projekt.VpLeitungGes, 500);
    EXPECT_NEAR(projekt.DpLeitungGes, 109.52, 1e-9);
    EXPECT_EQ(shown.DpGesamt, "54,76");
    EXPECT_EQ(shown.Geschw, "6,91");
    EXPECT_EQ(shown.DpLeitungGes, "109,52");
    // 500 / 3600 x 109,52 / 0,8 / 1000 = 0,019 -> 0,02
    EXPECT_EQ(shown.Wellenleistung, "0,02");
}

TEST_F(BerechnungTest, AllSectionsStopsAtTheFirstFailingSection)
{
    example(1);
    example(2);
    example(3);
    projekt.Section(2).Materialart = "3";
    werte.remove("Material", "EHolz");
    TSectionInputs shown;
    EXPECT_THROW(CalculateAllSectionsCommand(projekt, shown, 0, werte), ECalcError);
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "54,76");
    EXPECT_EQ(projekt.Section(2).DpGesamt.str(), "0");
    EXPECT_EQ(projekt.Section(3).DpGesamt.str(), "0");
    EXPECT_FALSE(projekt.AlleBerechnet);
    EXPECT_EQ(projekt.VpLeitungGes, 0);
}

TEST_F(BerechnungTest, CurrentSectionOfAChildNodeCalculatesTheParent)
{
    example(2);
    TSectionInputs shown;
    ASSERT_TRUE(LoadSectionToInputs(projekt, 2, shown));
    shown.SectionCaption = "Teilstrecke 2";
    shown.SlotAnzahl[1] = "2";
    werte.set("Zeta-Bogen", "ZBog1", "0,3");
    projekt.ProjektGespeichert = true;
    ASSERT_TRUE(CalculateCurrentSectionCommand(projekt, shown, NodeToSectionIndex(1, true), werte));
    EXPECT_EQ(projekt.Section(2).DpGesamt.str(), "54,76");
    EXPECT_EQ(shown.DpGesamt, "54,76");
    EXPECT_TRUE(projekt.ProjektGespeichert);
    EXPECT_FALSE(projekt.AlleBerechnet);
    EXPECT_EQ(projekt.Section(1).DpGesamt.str(), "0");
}
