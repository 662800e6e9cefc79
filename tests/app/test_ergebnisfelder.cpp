// The result fields of the data tab in the real main window: every result
// is shown whole or refused with a message naming section and field, and
// a flat-oval duct gives the same results whichever side is its width.
#include "test_eingaben_form_hilfen.h"
#include "app/Berechnung.h"
#include "app/Zahlfelder.h"
#include "platform/Numbers.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace eingaben_form_test;

namespace {

// Whether `field` shows `text` whole while it has no focus: its display
// text, drawn as the field draws it, fits the field's text area.
bool showsWhole(TCurrencyEdit* field, const QString& text)
{
    // As the field's format writes it, also beyond the field's bound.
    const QString before = field->text();
    const double max = field->MaxValue();
    field->SetMaxValue(0);
    field->setText(text);
    const QString shown = field->DisplayText();
    field->setText(before);
    field->SetMaxValue(max);
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = field->rect();
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect area = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field).adjusted(2, 0, -2, 0);
    return field->fontMetrics().horizontalAdvance(shown) <= area.width();
}

const char* const kErgebnisfelder[] = {"GeschwEdit",       "DNRohrEdit",       "KanalHoeheEdit",
                                       "HydrDurchmEdit",   "FlaecheEdit",      "DpRohrEdit",
                                       "DpFormstueckEdit", "DpGesamtEdit",     "VpLeitungGesEdit",
                                       "dpLeitungGesEdit", "WellenleistungEdit"};

}  // namespace

TEST_F(EingabenForm, TheLargestResultsTheCalculationGivesAreShownWhole)
{
    make();
    // The largest text of each field the calculation lets through, and for
    // the fields whose width sets the bound, the first it refuses, which
    // the field would cut.
    TProjekt p;
    p.VpLeitungGes = ZahlfeldRegel("VpLeitungGesEdit").max;
    p.DpLeitungGes = ZahlfeldRegel("dpLeitungGesEdit").max;
    p.Wellenleistung = ZahlfeldRegel("WellenleistungEdit").max;
    const TTotalTexts totals = TotalTexts(p);
    const QString groessterErgebnistext = ResultText(9999999.4);
    ASSERT_FALSE(FitsResultText(9999999.5));
    const QString groessteAbmessung = FloatToStr(ZahlfeldRegel("DNRohrEdit").max - 9);
    const struct {
        TCurrencyEdit* field;
        QString largest;
        QString firstRefused;  // empty: the field would show it, the record or the report could not
    } faelle[] = {
        {form->GeschwEdit, groessterErgebnistext, QString()},
        {form->DNRohrEdit, groessteAbmessung, QString()},
        {form->KanalHoeheEdit, groessteAbmessung, QString()},
        {form->HydrDurchmEdit, groessterErgebnistext, QStringLiteral("10000000")},
        {form->FlaecheEdit, groessterErgebnistext, QStringLiteral("10000000")},
        {form->DpRohrEdit, groessterErgebnistext, QStringLiteral("10000000")},
        {form->DpFormstueckEdit, groessterErgebnistext, QStringLiteral("10000000")},
        {form->DpGesamtEdit, groessterErgebnistext, QStringLiteral("10000000")},
        {form->VpLeitungGesEdit, totals.VpLeitungGes, QString()},
        {form->dpLeitungGesEdit, totals.DpLeitungGes, QString()},
        {form->WellenleistungEdit, totals.Wellenleistung, QStringLiteral("10000000")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.field->objectName().toStdString() + " " + f.largest.toStdString());
        EXPECT_TRUE(showsWhole(f.field, f.largest));
        if (!f.firstRefused.isEmpty()) {
            EXPECT_FALSE(showsWhole(f.field, f.firstRefused));
        }
    }
    EXPECT_EQ(std::size(faelle), std::size(kErgebnisfelder));
}

TEST_F(EingabenForm, AResultTooLargeForItsFieldIsRefusedNamingSectionAndField)
{
    setValue("Material", "EBlech", "0,15");
    make();
    // 999999999 m³/h through a 200 mm pipe: the friction loss would show as
    // the tail of a number of 14 digits.
    type(form->VpVorgabeEdit, QStringLiteral("999999999"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("200"));
    showTab(form->DatenTab);
    answerer().expectMessage(QStringLiteral("Teilstrecke 1 (Teilstrecke 1): Das Ergebnis "));
    form->mAktuelleTSClick();
    answerer().verifyDone();
    const QString text = answerer().asked().back().text;
    EXPECT_TRUE(text.endsWith(QStringLiteral(" ist zu groß für das Feld „Druckverlust Rohr“."))) << text.toStdString();
    EXPECT_EQ(answerer().asked().back().type, mtError);

    // The same for all sections; no field shows a cut number, and the
    // record keeps no result.
    answerer().expectMessage(QStringLiteral("„Druckverlust Rohr“"));
    form->mAlleTSClick();
    answerer().verifyDone();
    EXPECT_FALSE(form->Projekt.AlleBerechnet);
    for (const char* name : kErgebnisfelder) {
        auto* field = form->findChild<TCurrencyEdit*>(QLatin1String(name));
        ASSERT_TRUE(field) << name;
        EXPECT_TRUE(showsWhole(field, field->text())) << name << " " << field->DisplayText().toStdString();
    }
    EXPECT_EQ(form->Projekt.Section(1).DpRohr.str(), QStringLiteral("0"));
    EXPECT_EQ(form->DpRohrEdit->text(), QStringLiteral("0"));
}

TEST_F(EingabenForm, WhenATotalIsRefusedTheShownSectionShowsTheResultsItsRecordHolds)
{
    setValue("Material", "EBlech", "0,15");
    make();
    type(form->VpVorgabeEdit, QStringLiteral("999999999"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("20000"));
    showTab(form->DatenTab);
    form->mAlleTSClick();
    ASSERT_TRUE(form->Projekt.AlleBerechnet);
    const QString vorher = form->DpGesamtEdit->text();

    // A hundred times the length: the section calculates, but the shaft
    // power no longer fits its field.
    type(form->TSLaengeEdit, QStringLiteral("1000"));
    showTab(form->DatenTab);
    answerer().expectMessage(QStringLiteral("„erforderliche Wellenleistung“"));
    form->mAlleTSClick();
    answerer().verifyDone();
    EXPECT_FALSE(form->Projekt.AlleBerechnet);
    const TTeilstrecke& r = form->Projekt.Section(1);
    EXPECT_NE(r.DpGesamt.str(), vorher);
    for (const TFieldText& f : SectionResultTexts(form->Projekt, 1)) {
        auto* field = form->findChild<TCurrencyEdit*>(f.Field);
        ASSERT_TRUE(field) << f.Field.toStdString();
        EXPECT_EQ(field->Value(), StrToFloat(f.Text)) << f.Field.toStdString() << ": the record holds " << f.Text.toStdString();
    }
}

TEST_F(EingabenForm, FlatOvalDuctGivesTheSameResultsWhicheverSideIsTheWidth)
{
    setValue("Material", "EBlech", "0,15");
    make();
    form->KanalartCB->click();
    form->ovalCB->click();
    ASSERT_TRUE(form->ovalCB->isChecked());
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    // 100² x 0,785 + 100 x 100 = 17850 mm²: 7,78 m/s and 56,57 Pa, typed
    // as 200 x 100 or as 100 x 200.
    for (const auto& [breite, hoehe] : {std::pair{"200", "100"}, std::pair{"100", "200"}}) {
        SCOPED_TRACE(std::string(breite) + " x " + hoehe);
        type(form->DNRohrEdit, QString::fromLatin1(breite));
        type(form->KanalHoeheEdit, QString::fromLatin1(hoehe));
        showTab(form->DatenTab);
        form->mAktuelleTSClick();
        EXPECT_EQ(form->GeschwEdit->DisplayText(), QStringLiteral("7,78"));
        EXPECT_EQ(form->DpGesamtEdit->DisplayText(), QStringLiteral("56,57"));
        EXPECT_EQ(form->DNRohrEdit->text(), QString::fromLatin1(breite));
        EXPECT_EQ(form->KanalHoeheEdit->text(), QString::fromLatin1(hoehe));
    }

    // Height 300 at 4 m/s: 34722 mm² make the height the long side, and
    // the width 127,4 -> 130 mm, narrower than the height.
    type(form->DNRohrEdit, QString());
    type(form->KanalHoeheEdit, QStringLiteral("300"));
    type(form->GeschwEdit, QStringLiteral("4"));
    showTab(form->DatenTab);
    form->mAktuelleTSClick();
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("130"));
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("300"));
    EXPECT_EQ(form->GeschwEdit->DisplayText(), QStringLiteral("3,93"));
    EXPECT_EQ(form->Projekt.Section(1).DNRohr.str(), QStringLiteral("130"));
    EXPECT_EQ(form->Projekt.Section(1).KanalHoehe.str(), QStringLiteral("300"));
}
