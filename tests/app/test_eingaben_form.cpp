// The data tab of the real main window: the velocity field's states, the
// shape choice, storing and loading a section, the calculation commands and
// the project flags that follow the inputs.
#include "test_eingaben_form_hilfen.h"
#include "platform/SpeedBar.h"
#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace eingaben_form_test;

namespace {

// True when the edit's base colour equals the application's button colour, which is the grey that
// the computed velocity state uses in place of the window colour.
bool isGrey(const TCurrencyEdit* e)
{
    return e->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Button);
}
// True when the edit's base colour is the application's own base colour, the look of a field that
// takes input.
bool isWindowColour(const TCurrencyEdit* e)
{
    return e->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base);
}

// Whether the velocity field is in its computed state (grey, read-only, no tab stop).
void expectVelocityComputed(const TMainForm& f, bool computed)
{
    // A computed velocity is read-only, an input one is editable, so the read-only flag must match
    // the expected state exactly.
    EXPECT_EQ(f.GeschwEdit->isReadOnly(), computed);
    // Only an input velocity has StrongFocus; in the computed state the policy differs, so the
    // field gets no tab stop.
    EXPECT_EQ(f.GeschwEdit->focusPolicy() == Qt::StrongFocus, !computed);
    // The two colour checks are not each other's negation, so each state tests its own colour
    // against the application palette.
    if (computed) EXPECT_TRUE(isGrey(f.GeschwEdit));
    else EXPECT_TRUE(isWindowColour(f.GeschwEdit));
}

}  // namespace

// ---- velocity field and shape ----------------------------------------------------

TEST_F(EingabenForm, RoundPipeDiameterMakesTheVelocityComputedAndClearingItAnInputAgain)
{
    // The default form starts as a round pipe with an empty diameter, so the velocity begins as an
    // input.
    make();
    expectVelocityComputed(*form, false);
    type(form->DNRohrEdit, QStringLiteral("160"));
    expectVelocityComputed(*form, true);
    // Typing a diameter only switches the state; no calculation has run yet, so the field shows 0
    // until one does.
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("0"));
    // Clearing the diameter is the reverse step and must bring back the input state.
    type(form->DNRohrEdit, QString());
    expectVelocityComputed(*form, false);
    type(form->GeschwEdit, QStringLiteral("4"));
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("4"));
}

// Switching to the rectangular shape must show the height field, enable the oval option and rename
// the width label.
TEST_F(EingabenForm, RectangularDuctVelocityFollowsWidthAndHeightAndKeepsTheWidth)
{
    make();
    form->KanalartCB->click();
    EXPECT_TRUE(form->KanalartCB->isChecked());
    EXPECT_FALSE(form->KanalHoeheEdit->isHidden());
    EXPECT_TRUE(form->ovalCB->isEnabled());
    EXPECT_EQ(form->DNRohrLbl->text(), QStringLiteral("Kanal-Breite"));

    // A width alone does not fix the duct's area, so the velocity stays an input until the height
    // is typed as well.
    type(form->DNRohrEdit, QStringLiteral("200"));
    expectVelocityComputed(*form, false);
    type(form->KanalHoeheEdit, QStringLiteral("100"));
    expectVelocityComputed(*form, true);
    // The oval option is set before the height is cleared, so the test can show that clearing the
    // height leaves the shape alone.
    form->ovalCB->click();
    ASSERT_TRUE(form->ovalCB->isChecked());
    type(form->KanalHoeheEdit, QString());
    expectVelocityComputed(*form, false);
    // Only the velocity field follows the height: the width and the shape stay.
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("200"));
    EXPECT_TRUE(form->ovalCB->isChecked());
}

TEST_F(EingabenForm, ATypedVelocityStaysWhileTheFieldStaysAnInputAndAResultGoesWithItsInputs)
{
    make();
    form->KanalartCB->click();
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    // Velocity first, then one side: the velocity stays.
    type(form->GeschwEdit, QStringLiteral("4"));
    // The Tab press leaves the velocity field before the width is typed, so the velocity counts as
    // a typed input and not as a value still being edited.
    QTest::keyClick(form->GeschwEdit, Qt::Key_Tab);
    type(form->DNRohrEdit, QStringLiteral("400"));
    expectVelocityComputed(*form, false);
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("4"));
    // Width and velocity give the height (A = 500 / (4 x 3600) m² = 34722 mm², / 400 mm -> 90 mm).
    form->mAktuelleTSClick();
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("90"));
    // The found height is written into section 1's record as well as into the field.
    EXPECT_EQ(form->Projekt.Section(1).KanalHoehe.str(), QStringLiteral("90"));
    // Once both sides are known, the velocity field turns into a computed result, although its
    // value is not 0.
    expectVelocityComputed(*form, true);
    EXPECT_NE(form->GeschwEdit->Value(), 0.0);

    // A calculated velocity goes with the sides it came from.
    type(form->KanalHoeheEdit, QString());
    expectVelocityComputed(*form, false);
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("0"));

    // A velocity typed with the height and no width stays through clearing
    // and typing the height and through a width typed as well.
    type(form->DNRohrEdit, QString());
    type(form->KanalHoeheEdit, QStringLiteral("150"));
    // The comma is the decimal separator of these fields; "3,5" is 3.5 m/s.
    type(form->GeschwEdit, QStringLiteral("3,5"));
    type(form->KanalHoeheEdit, QString());
    type(form->KanalHoeheEdit, QStringLiteral("200"));
    // The typed 3,5 survives the height being cleared and typed again, because only one side is
    // ever known here.
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("3,5"));
    expectVelocityComputed(*form, false);
    // Both sides make the velocity a result.
    type(form->DNRohrEdit, QStringLiteral("300"));
    expectVelocityComputed(*form, true);
    // With both sides known, the typed velocity is replaced by 0 until the next calculation.
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("0"));
}

// Here the height is typed first while the width is still zero; the height must not be wiped and
// must be used to find the width.
TEST_F(EingabenForm, HeightTypedWhileTheWidthIsZeroStaysAndHeightAndVelocityGiveTheWidth)
{
    make();
    form->KanalartCB->click();
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->KanalHoeheEdit, QStringLiteral("150"));
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("150"));
    expectVelocityComputed(*form, false);
    type(form->GeschwEdit, QStringLiteral("3"));
    form->mAktuelleTSClick();
    // A = 500 / (3 x 3600) m² = 46296 mm², / 150 mm = 308,6 mm -> 310 mm.
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("310"));
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("150"));
    // The record keeps the found width next to the typed height, both as display strings.
    EXPECT_EQ(form->Projekt.Section(1).DNRohr.str(), QStringLiteral("310"));
    EXPECT_EQ(form->Projekt.Section(1).KanalHoehe.str(), QStringLiteral("150"));
}

TEST_F(EingabenForm, SwitchingShapeResetsDimensionsResultsAndTotalsAndSwapsTheBendGrids)
{
    make();
    // A round pipe enables the smooth and segment bend grids and disables the two flat-bend grids;
    // each switch of shape must swap these.
    EXPECT_TRUE(form->ZetaBogenGlattGrid->isEnabled());
    EXPECT_TRUE(form->ZetaBogenSegmentGrid->isEnabled());
    EXPECT_FALSE(form->ZetaBogenFlachGrid->isEnabled());
    EXPECT_FALSE(form->ZetaBogenFlachVertGrid->isEnabled());
    type(form->DNRohrEdit, QStringLiteral("160"));
    // These fields are the results and totals that a change of shape has to zero.
    const std::initializer_list<TCurrencyEdit*> calculated = {
        form->GeschwEdit,      form->HydrDurchmEdit,   form->FlaecheEdit,      form->DpRohrEdit,
        form->DpFormstueckEdit, form->DpGesamtEdit,    form->VpLeitungGesEdit, form->dpLeitungGesEdit,
        form->WellenleistungEdit};
    // Non-zero dummy values make the reset visible; without them a field that stays 0 would pass
    // as well.
    for (TCurrencyEdit* e : calculated) e->setText(QStringLiteral("12,34"));
    // The all-sections-calculated flag is set by hand so that the test can see the shape switch
    // clear it.
    form->Projekt.AlleBerechnet = true;

    form->KanalartCB->click();
    // The diameter of a round pipe means nothing as a duct width, so the dimension is reset to 0
    // as well.
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("0"));
    // The object name is streamed into the failure text so that a failed check names the field
    // that kept its value.
    for (TCurrencyEdit* e : calculated) EXPECT_EQ(e->Value(), 0.0) << e->objectName().toStdString();
    EXPECT_FALSE(form->Projekt.AlleBerechnet);
    expectVelocityComputed(*form, false);
    EXPECT_FALSE(form->ZetaBogenGlattGrid->isEnabled());
    EXPECT_TRUE(form->ZetaBogenFlachGrid->isEnabled());
    EXPECT_TRUE(form->ZetaBogenFlachVertGrid->isEnabled());

    type(form->KanalHoeheEdit, QStringLiteral("100"));
    // A height and the oval option are set first, so that the switch back to round has something
    // to reset.
    form->ovalCB->click();
    form->RohrartCB->click();
    // Going back to round zeroes and hides the height, unchecks and disables oval, and brings the
    // round-pipe label and bend grids back.
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->KanalHoeheEdit->isHidden());
    EXPECT_FALSE(form->ovalCB->isChecked());
    EXPECT_FALSE(form->ovalCB->isEnabled());
    EXPECT_EQ(form->DNRohrLbl->text(), QStringLiteral("Rohr-Durchmesser"));
    EXPECT_TRUE(form->ZetaBogenGlattGrid->isEnabled());
    EXPECT_FALSE(form->ZetaBogenFlachVertGrid->isEnabled());
}

TEST_F(EingabenForm, AnotherMaterialClearsResultsAndTotalsButKeepsDimensionsAndVelocity)
{
    make();
    // Fills the results with dummy values and sets both project flags, so that each change of
    // material below has something to clear.
    auto calculated = [this] {
        for (TCurrencyEdit* e : {form->HydrDurchmEdit, form->FlaecheEdit, form->DpRohrEdit, form->DpFormstueckEdit,
                                 form->DpGesamtEdit, form->VpLeitungGesEdit, form->dpLeitungGesEdit,
                                 form->WellenleistungEdit})
            e->setText(QStringLiteral("12,34"));
        form->Projekt.AlleBerechnet = true;
        form->Projekt.ProjektGespeichert = true;
    };
    // SCOPED_TRACE labels each failure with the case being checked, since the same checks run
    // three times.
    auto expectResultsCleared = [this](const char* what) {
        SCOPED_TRACE(what);
        for (TCurrencyEdit* e : {form->HydrDurchmEdit, form->FlaecheEdit, form->DpRohrEdit, form->DpFormstueckEdit,
                                 form->DpGesamtEdit, form->VpLeitungGesEdit, form->dpLeitungGesEdit,
                                 form->WellenleistungEdit})
            EXPECT_EQ(e->Value(), 0.0) << e->objectName().toStdString();
        EXPECT_FALSE(form->Projekt.AlleBerechnet);
        EXPECT_FALSE(form->Projekt.ProjektGespeichert);
    };

    // Rectangular duct, width and velocity typed, the height to be found.
    form->KanalartCB->click();
    type(form->VpVorgabeEdit, QStringLiteral("1000"));
    type(form->TSLaengeEdit, QStringLiteral("4"));
    type(form->DNRohrEdit, QStringLiteral("300"));
    type(form->GeschwEdit, QStringLiteral("4"));
    calculated();
    // The combo index is the material number; the record below stores index 3 as Materialart "3".
    form->KanalartCombo->setCurrentIndex(3);
    expectResultsCleared("width and velocity");
    // A change of material leaves the dimensions and the typed velocity alone and clears only what
    // was calculated from them.
    EXPECT_EQ(form->DNRohrEdit->Value(), 300.0);
    EXPECT_EQ(form->KanalHoeheEdit->Value(), 0.0);
    EXPECT_EQ(form->GeschwEdit->Value(), 4.0);
    expectVelocityComputed(*form, false);
    EXPECT_TRUE(form->KanalartCB->isChecked());
    // Storing after the change shows that the record gets the new material together with the kept
    // width and velocity.
    ASSERT_TRUE(form->StoreCurrentSection());
    const TTeilstrecke& r = form->Projekt.Section(1);
    EXPECT_EQ(r.Materialart.str(), QStringLiteral("3"));
    EXPECT_EQ(r.DNRohr.str(), QStringLiteral("300"));
    EXPECT_EQ(r.Geschw.str(), QStringLiteral("4"));

    // Width and height given: the velocity stays a result to be computed.
    type(form->KanalHoeheEdit, QStringLiteral("200"));
    calculated();
    // With width and height both given, the velocity was a computed value and has to stay in the
    // computed state after the material change.
    form->KanalartCombo->setCurrentIndex(1);
    expectResultsCleared("width and height");
    EXPECT_EQ(form->DNRohrEdit->Value(), 300.0);
    EXPECT_EQ(form->KanalHoeheEdit->Value(), 200.0);
    expectVelocityComputed(*form, true);

    // Round pipe with its diameter.
    form->RohrartCB->click();
    type(form->DNRohrEdit, QStringLiteral("160"));
    calculated();
    form->KanalartCombo->setCurrentIndex(2);
    expectResultsCleared("diameter");
    EXPECT_EQ(form->DNRohrEdit->Value(), 160.0);
    EXPECT_EQ(form->VpVorgabeEdit->Value(), 1000.0);
    EXPECT_EQ(form->TSLaengeEdit->Value(), 4.0);
    EXPECT_TRUE(form->RohrartCB->isChecked());
    // Flow rate and length are inputs as well and survive the change of material next to the
    // diameter.
    expectVelocityComputed(*form, true);
}

// ---- store and load ---------------------------------------------------------------------

TEST_F(EingabenForm, StoringWithAChildSelectedNamesTheRecordAfterItsSectionNode)
{
    // The form is made with three sections; select(2, 0) then picks the first child under section
    // 2, not the section node itself.
    make(3);
    // Section 2's top-level node (index 1) is renamed, so the stored name must come from the
    // parent node and not from the selected child.
    form->TSTreeView->topLevelItem(1)->setText(0, QStringLiteral("Zuluft"));
    select(2, 0);  // "Zubehör" of section 2
    form->KanalartCombo->setCurrentIndex(3);
    type(form->VpVorgabeEdit, QStringLiteral("1500"));
    type(form->TSLaengeEdit, QStringLiteral("2,5"));
    type(form->DNRohrEdit, QStringLiteral("250"));
    // Shown with thousands separators, stored as the plain number.
    EXPECT_EQ(form->VpVorgabeEdit->DisplayText(), QStringLiteral("1.500"));
    EXPECT_EQ(form->TSLaengeEdit->DisplayText(), QStringLiteral("2,50"));
    ASSERT_TRUE(form->StoreCurrentSection());
    const TTeilstrecke& r = form->Projekt.Section(2);
    EXPECT_EQ(r.Bezeichnung.str(), QStringLiteral("Zuluft"));
    EXPECT_EQ(r.Nummer.str(), QStringLiteral("2"));
    EXPECT_EQ(r.Materialart.str(), QStringLiteral("3"));
    // No shape was clicked, so the default round pipe is stored as Kanalform "1".
    EXPECT_EQ(r.Kanalform.str(), QStringLiteral("1"));
    EXPECT_EQ(r.Volumenstrom.str(), QStringLiteral("1500"));
    EXPECT_EQ(r.Laenge.str(), QStringLiteral("2,5"));
    EXPECT_EQ(r.DNRohr.str(), QStringLiteral("250"));
    // The other records are untouched.
    EXPECT_TRUE(form->Projekt.Section(1).Nummer.isEmpty());
    EXPECT_TRUE(form->Projekt.Section(3).Nummer.isEmpty());

    // Storing a section by number takes that section's own node caption.
    ASSERT_TRUE(form->StoreSectionFromForm(3));
    EXPECT_EQ(form->Projekt.Section(3).Bezeichnung.str(), QStringLiteral("Teilstrecke 3"));
}

TEST_F(EingabenForm, InvalidInputsAreReportedOnThreeLinesAndNothingIsStored)
{
    make();
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    // The carriage returns split the message into three lines; this is the whole expected text.
    answerer().expectMessage(QStringLiteral("Es müssen mindestens folgende Felder größer \"0\" sein:\r"
                                            "Volumenstrom, Teilstreckenlänge und\r"
                                            "Rohrdurchmesser oder Strömungsgeschwindigkeit!!"));
    // Flow rate and length are set but there is neither a diameter nor a velocity, so storing is
    // refused and the record keeps an empty Nummer.
    EXPECT_FALSE(form->StoreSectionFromForm(1));
    answerer().verifyDone();
    EXPECT_TRUE(form->Projekt.Section(1).Nummer.isEmpty());
    // The check alone fails as well, and no second message is queued, so the answerer must not be
    // asked a second time.
    EXPECT_FALSE(form->ValidateSectionInputs());

    // All inputs 0: valid and empty; the record takes the zeros shown.
    form->ClearSectionInputs();
    // A non-zero value planted in the record shows that storing the empty form overwrites it with
    // the shown 0.
    form->Projekt.Section(1).Volumenstrom = "123";
    EXPECT_TRUE(form->StoreSectionFromForm(1));
    EXPECT_TRUE(form->Projekt.TSLeer);
    EXPECT_EQ(form->Projekt.Section(1).Volumenstrom.str(), QStringLiteral("0"));
}

TEST_F(EingabenForm, AVolumeFlowTooLargeForItsFieldNamesTheLimit)
{
    make();
    // Typed, the tenth digit is not taken (ZahlfelderTest checks that); a
    // file written elsewhere may bring ten.
    form->VpVorgabeEdit->setText(QStringLiteral("9999999999"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("160"));
    answerer().expectMessage(QStringLiteral("Die Eingabe „9999999999“ im Feld „Volumenstrom“ ist zu groß: "
                                            "das Feld nimmt höchstens 999.999.999 auf."));
    form->mAktuelleTSClick();
    answerer().verifyDone();
    // The oversized value stops the command before the record is stored, and the field keeps the
    // value so it can be corrected.
    EXPECT_TRUE(form->Projekt.Section(1).Nummer.isEmpty());
    EXPECT_EQ(form->VpVorgabeEdit->text(), QStringLiteral("9999999999"));
}

TEST_F(EingabenForm, LoadShowsShapeDimensionsCountsAndTheVelocityState)
{
    make(2);
    // A record is filled in by hand as though loaded from a file, so that loading it into the form
    // can be checked field by field.
    TTeilstrecke& r = form->Projekt.Section(2);
    r.Nummer = "2";
    r.Materialart = "4";
    // Kanalform "3" is loaded as a rectangular duct with the oval option checked, as the checks
    // after loading show.
    r.Kanalform = "3";
    r.DNRohr = "400";
    r.KanalHoehe = "200";
    r.Laenge = "7,5";
    r.Volumenstrom = "1200";
    r.Geschw = "4,17";
    r.HydrDurchm = "0,25";
    r.DpGesamt = "12,34";
    // Counts in two fitting slots and one extra entry at row 4; each must appear in its own
    // widget.
    r.Einbauten(20).Anzahl = "3";
    r.Einbauten(90).Anzahl = "2";
    r.FremdEinbauten(4).Beschreibung = "Klappe";
    r.FremdEinbauten(4).Dp = "12,5";
    r.FremdEinbauten(4).Anzahl = "1";

    form->LoadSectionToForm(2);
    EXPECT_TRUE(form->KanalartCB->isChecked());
    EXPECT_TRUE(form->ovalCB->isChecked());
    EXPECT_TRUE(form->ovalCB->isEnabled());
    EXPECT_FALSE(form->KanalHoeheEdit->isHidden());
    EXPECT_EQ(form->DNRohrLbl->text(), QStringLiteral("Kanal-Breite"));
    // The material combo index equals the stored Materialart number, 4 here.
    EXPECT_EQ(form->KanalartCombo->currentIndex(), 4);
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("400"));
    EXPECT_EQ(form->KanalHoeheEdit->text(), QStringLiteral("200"));
    EXPECT_EQ(form->TSLaengeEdit->text(), QStringLiteral("7,5"));
    EXPECT_EQ(form->VpVorgabeEdit->text(), QStringLiteral("1200"));
    EXPECT_EQ(form->VpVorgabeEdit->DisplayText(), QStringLiteral("1.200"));
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("4,17"));
    EXPECT_EQ(form->HydrDurchmEdit->text(), QStringLiteral("0,25"));
    EXPECT_EQ(form->DpGesamtEdit->text(), QStringLiteral("12,34"));
    // Both sides are present, so the loaded velocity is shown in the computed state.
    expectVelocityComputed(*form, true);
    // Slot 20: flat horizontal bend, column 2 of the count row.
    EXPECT_EQ(form->ZetaBogenFlachGrid->Cells(2, 2), QStringLiteral("3"));
    // A cell with a non-zero count is coloured yellow, while the cell next to it in the same row
    // stays window colour.
    EXPECT_EQ(form->ZetaBogenFlachGrid->GetColorCell(2, 2), clYellow);
    EXPECT_EQ(form->ZetaBogenFlachGrid->GetColorCell(1, 2), clWindow);
    // Slot 90 is shown in the count field that EinbautenEditNr(3) returns, not in a grid.
    EXPECT_EQ(form->EinbautenEditNr(3)->text(), QStringLiteral("2"));
    EXPECT_EQ(form->FremdEinbGrid->Cells(1, 4), QStringLiteral("Klappe"));
    EXPECT_EQ(form->FremdEinbGrid->Cells(2, 4), QStringLiteral("12,5"));

    // A record whose velocity is 0 shows all results as 0.
    TTeilstrecke& r1 = form->Projekt.Section(1);
    r1.Nummer = "1";
    r1.Kanalform = "1";
    r1.Materialart = "0";
    r1.DNRohr = "160";
    r1.Geschw = "0";
    r1.DpRohr = "37,57";
    r1.DpGesamt = "54,76";
    // Section 1 has a velocity of 0, so the stored pressure losses are not shown as valid results,
    // and section 2's counts and extra entry must not carry over.
    form->LoadSectionToForm(1);
    EXPECT_TRUE(form->RohrartCB->isChecked());
    EXPECT_FALSE(form->ovalCB->isChecked());
    EXPECT_TRUE(form->KanalHoeheEdit->isHidden());
    EXPECT_EQ(form->DpRohrEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->DpGesamtEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->ZetaBogenFlachGrid->Cells(2, 2), QStringLiteral("0"));
    // The cell colour goes back to window colour along with its count, so loading does not leave a
    // yellow cell behind.
    EXPECT_EQ(form->ZetaBogenFlachGrid->GetColorCell(2, 2), clWindow);
    EXPECT_EQ(form->FremdEinbGrid->Cells(1, 4), QString());
}

TEST_F(EingabenForm, ClearingTheInputsResetsEveryFieldAndSelectsTheFirstMaterial)
{
    make();
    form->KanalartCB->click();
    form->KanalartCombo->setCurrentIndex(2);
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    // Inputs are set in a count field, in a grid cell and in a total, so that the clear is checked
    // across each kind of widget.
    type(form->EinbautenEditNr(5), QStringLiteral("4"));
    typeCell(form->ZetaAbzweigGrid, 3, 2, QStringLiteral("6"));
    // setText on a total field stands for a calculated result; the clear must also zero these.
    form->VpLeitungGesEdit->setText(QStringLiteral("500"));

    form->ClearSectionInputs();
    // Besides zeroing, the clear returns to the round shape and the first material (index 0).
    EXPECT_TRUE(form->RohrartCB->isChecked());
    EXPECT_EQ(form->KanalartCombo->currentIndex(), 0);
    EXPECT_EQ(form->VpVorgabeEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->VpLeitungGesEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->EinbautenEditNr(5)->text(), QStringLiteral("0"));
    EXPECT_EQ(form->ZetaAbzweigGrid->Cells(3, 2), QStringLiteral("0"));
    expectVelocityComputed(*form, false);
}

// ---- calculation --------------------------------------------------------------------------

TEST_F(EingabenForm, RoundPipeExampleTypedAndCalculatedShowsItsResults)
{
    // Zeta and roughness entries are written into the value file before the form is made, so the
    // calculation reads known values.
    setValue("Zeta-Bogen", "ZBog1", "0,3");
    setValue("Material", "EBlech", "0,15");
    make();
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("160"));
    typeCell(form->ZetaBogenGlattGrid, 1, 1, QStringLiteral("2"));
    // The data tab is shown before the button is clicked, so the command runs with the tab
    // visible.
    showTab(form->DatenTab);

    // The tool button is wired through the form resource.
    form->BerechnenTSBtn->setEnabled(true);
    // The saved flag is set first to prove that calculating a section does not clear it by itself.
    form->Projekt.ProjektGespeichert = true;
    form->BerechnenTSBtn->click();
    // The typed inputs were the change; calculating them is none of its own.
    EXPECT_TRUE(form->Projekt.ProjektGespeichert);
    // 500 m³/h is 0,13889 m³/s; the 160 mm pipe has 0,020106 m², giving 6,908 m/s, shown as 6,91.
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("6,91"));
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("160"));
    EXPECT_EQ(form->HydrDurchmEdit->text(), QStringLiteral("0,16"));
    EXPECT_EQ(form->FlaecheEdit->text(), QStringLiteral("0,02"));
    EXPECT_EQ(form->DpRohrEdit->text(), QStringLiteral("37,57"));
    // Two bends at zeta 0,3 give 0,60, and 17,19 / 0,60 means a dynamic pressure of about 28,65 Pa
    // at 6,91 m/s.
    EXPECT_EQ(form->DpFormstueckEdit->text(), QStringLiteral("17,19"));
    // The total is the pipe loss plus the fitting loss: 37,57 + 17,19 = 54,76.
    EXPECT_EQ(form->DpGesamtEdit->text(), QStringLiteral("54,76"));
    EXPECT_EQ(form->GeschwEdit->DisplayText(), QStringLiteral("6,91"));
    const TTeilstrecke& r = form->Projekt.Section(1);
    EXPECT_EQ(r.ZetaSumme.str(), QStringLiteral("0,60"));
    EXPECT_EQ(r.Einbauten(1).Zeta.str(), QStringLiteral("0,3"));
    EXPECT_EQ(r.DpGesamt.str(), QStringLiteral("54,76"));
    // Only one section was calculated, so the all-sections flag stays false.
    EXPECT_FALSE(form->Projekt.AlleBerechnet);

    // All sections: the totals (shaft power 500 / 3600 x 54,76 / 0,55 / 1000 = 0,0138 kW).
    form->BerechnenGesamtBtn->setEnabled(true);
    form->BerechnenGesamtBtn->click();
    EXPECT_TRUE(form->Projekt.AlleBerechnet);
    EXPECT_EQ(form->VpLeitungGesEdit->text(), QStringLiteral("500"));
    EXPECT_EQ(form->dpLeitungGesEdit->text(), QStringLiteral("54,76"));
    // 0,13889 m³/s × 54,76 Pa = 7,605 W, / 0,55 = 13,83 W = 0,0138 kW, shown as 0,01.
    EXPECT_EQ(form->WellenleistungEdit->text(), QStringLiteral("0,01"));
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("6,91"));

}

TEST_F(EingabenForm, CalculatingAllWithInvalidInputsAsksOnceAndFormsNoTotals)
{
    // Section 2 is a valid stored record, while section 1 on the form lacks length and diameter,
    // so the all-sections command meets one invalid section.
    make(3);
    // Section 2 was stored before with valid inputs.
    TTeilstrecke& r2 = form->Projekt.Section(2);
    r2.Nummer = "2";
    r2.Kanalform = "1";
    r2.Materialart = "0";
    r2.Volumenstrom = "800";
    r2.Laenge = "5";
    r2.DNRohr = "200";
    r2.Geschw = "0";
    // Only the flow rate is typed, which is the invalid case that the message below reports.
    type(form->VpVorgabeEdit, QStringLiteral("500"));  // no length, no diameter
    form->Projekt.AlleBerechnet = false;

    // Only the first words of the message are given as the expected text.
    answerer().expectMessage(QStringLiteral("Es müssen mindestens"));
    // The menu item and its parent menu are enabled so that trigger() runs the command.
    form->mAlleTS->setEnabled(true);
    form->mBearbeiten->setEnabled(true);
    form->mAlleTS->trigger();
    answerer().verifyDone();
    // One message for the whole command: the invalid section is reported once, not once per
    // section.
    EXPECT_EQ(answerer().asked().size(), 1u);
    EXPECT_FALSE(form->Projekt.AlleBerechnet);
    EXPECT_EQ(form->VpLeitungGesEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->dpLeitungGesEdit->text(), QStringLiteral("0"));
    // The valid section 2 is left without results as well, so an invalid section stops the run and
    // no section is calculated.
    EXPECT_EQ(form->Projekt.Section(2).DpGesamt.str(), QStringLiteral("0"));
    EXPECT_EQ(form->Projekt.Section(2).Geschw.str(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(form->Projekt.VpLeitungGes, 0.0);
}

TEST_F(EingabenForm, ValuesTheCalculationCannotUseStopTheCommandWithAMessage)
{
    make(2);
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("160"));

    // Roughness 0: the message names the entry; nothing is written.
    setValue("Material", "EBlech", "0");
    answerer().expectMessage(QStringLiteral("EBlech"));
    form->mAktuelleTSClick();
    answerer().verifyDone();
    EXPECT_EQ(form->Projekt.Section(1).DpRohr.str(), QStringLiteral("0"));
    EXPECT_EQ(form->Projekt.Section(1).Geschw.str(), QStringLiteral("0"));
    EXPECT_EQ(form->DpRohrEdit->text(), QStringLiteral("0"));

    // A missing roughness entry.
    removeValue("Material", "EBlech");
    answerer().expectMessage(QStringLiteral("EBlech"));
    form->mAlleTSClick();
    answerer().verifyDone();
    EXPECT_FALSE(form->Projekt.AlleBerechnet);

    // Fan efficiency 0: the sections are calculated, the totals are not.
    setValue("Material", "EBlech", "0,15");
    // The roughness is restored and the fan efficiency is set to 0; the section losses can be
    // calculated, but the shaft power, which divides by the efficiency, cannot.
    setValue("Material", "EtaVentilator", "0");
    answerer().expectMessage(QStringLiteral("EtaVentilator"));
    form->mAlleTSClick();
    answerer().verifyDone();
    EXPECT_FALSE(form->Projekt.AlleBerechnet);
    EXPECT_EQ(form->WellenleistungEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->dpLeitungGesEdit->text(), QStringLiteral("0"));
    for (TCurrencyEdit* e : {form->GeschwEdit, form->DpRohrEdit, form->DpGesamtEdit, form->WellenleistungEdit}) {
        // The result fields must show no inf or nan text, so a division by the zero efficiency
        // never reaches the display.
        EXPECT_FALSE(e->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
        EXPECT_FALSE(e->text().contains(QLatin1String("nan"), Qt::CaseInsensitive));
    }

    // A zeta entry missing from the value file, for a fitting that is counted.
    setValue("Material", "EtaVentilator", "0,55");
    removeValue("Zeta-Bogen", "ZBog2");
    // The previous run calculated section 1 even though its totals failed; with no fittings
    // counted, DpGesamt equals the 37,57 pipe loss.
    const QString before = form->Projekt.Section(1).DpGesamt.str();
    EXPECT_EQ(before, QStringLiteral("37,57"));  // from the run that only the totals failed
    // A count in the cell for ZBog2, whose entry was just removed, makes that missing zeta needed.
    typeCell(form->ZetaBogenGlattGrid, 2, 1, QStringLiteral("1"));
    answerer().expectMessage(QStringLiteral("ZBog2"));
    form->mAktuelleTSClick();
    answerer().verifyDone();
    // The refused section keeps and shows no results of its inputs before.
    EXPECT_EQ(form->Projekt.Section(1).DpGesamt.str(), QStringLiteral("0"));
    EXPECT_EQ(form->DpGesamtEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Projekt.Section(1).ZetaSumme.str(), QStringLiteral("0,00"));
}

TEST_F(EingabenForm, CalculatingWithAChildSelectedCalculatesItsSection)
{
    make(2);
    // select(2, 1) picks the second child under section 2; the command must work on section 2, not
    // on section 1.
    select(2, 1);  // "Formstücke" of section 2
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->GeschwEdit, QStringLiteral("4"));
    form->mAktuelleTSClick();
    // From 500 m³/h and 4 m/s the area is 0,034722 m², giving 210,3 mm, and the found diameter is
    // 210.
    EXPECT_EQ(form->Projekt.Section(2).DNRohr.str(), QStringLiteral("210"));
    EXPECT_EQ(form->DNRohrEdit->text(), QStringLiteral("210"));
    // 0,13889 m³/s in the 210 mm pipe's 0,034636 m² flows at 4,010 m/s, so the shown velocity
    // follows the chosen diameter and not the typed 4.
    EXPECT_EQ(form->GeschwEdit->text(), QStringLiteral("4,01"));  // of the 210 mm pipe
    EXPECT_TRUE(form->Projekt.Section(1).Nummer.isEmpty());
}

TEST_F(EingabenForm, AVelocityTypedGivesTheSameResultsAtEveryCalculation)
{
    setValue("Material", "EBlech", "0,15");
    make();
    type(form->VpVorgabeEdit, QStringLiteral("1000"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    // Only a velocity is typed, so each calculation picks the diameter from it.
    type(form->GeschwEdit, QStringLiteral("5"));
    form->BerechnenTSBtn->setEnabled(true);
    // 1000 m³/h at 5 m/s: 266 mm -> 270 mm, in which the air flows at 4,85 m/s.
    const QStringList expected = {"270", "4,85", "0,27", "0,06", "9,49", "0,00", "9,49"};
    // Repeated runs start from the velocity of the previous run, so three runs show that 4,85
    // still leads to 270 mm and the results do not drift.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        form->BerechnenTSBtn->click();
        const QStringList shown = {form->DNRohrEdit->text(), form->GeschwEdit->text(),
                                   form->HydrDurchmEdit->text(), form->FlaecheEdit->text(),
                                   form->DpRohrEdit->text(), form->DpFormstueckEdit->text(),
                                   form->DpGesamtEdit->text()};
        EXPECT_EQ(shown, expected);
        // The record keeps the velocity of the chosen pipe, not the 5 that was typed.
        EXPECT_EQ(form->Projekt.Section(1).Geschw.str(), QStringLiteral("4,85"));
    }
}

// ---- project flags --------------------------------------------------------------------------

TEST_F(EingabenForm, EveryInputChangeClearsTheSavedAndCalculatedFlagsButLoadingDoesNot)
{
    make(2);
    // Sets both project flags, so each step below shows on its own whether it clears them.
    auto arm = [this] {
        form->Projekt.ProjektGespeichert = true;
        form->Projekt.AlleBerechnet = true;
    };
    auto expectCleared = [this](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(form->Projekt.ProjektGespeichert);
        EXPECT_FALSE(form->Projekt.AlleBerechnet);
    };
    auto expectKept = [this](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(form->Projekt.ProjektGespeichert);
        EXPECT_TRUE(form->Projekt.AlleBerechnet);
    };

    TTeilstrecke& r = form->Projekt.Section(2);
    r.Nummer = "2";
    r.Kanalform = "2";
    r.Materialart = "1";
    r.DNRohr = "300";
    r.KanalHoehe = "200";
    r.Volumenstrom = "900";
    r.Laenge = "3";
    r.Geschw = "4,17";
    r.Einbauten(3).Anzahl = "2";
    r.Einbauten(99).Anzahl = "1";
    // Loading, showing results and clearing fill the widgets from code; none of these counts as an
    // input change, so both flags must survive them.
    arm();
    form->LoadSectionToForm(2);
    expectKept("load");
    form->ShowSectionResults(2);
    expectKept("results shown");
    form->ClearSectionInputs();
    expectKept("inputs cleared");

    arm();
    // From here on each kind of input widget (field, count field, grid cell, text cell, shape,
    // oval, material) is changed once, and every change must clear both flags.
    type(form->TSLaengeEdit, QStringLiteral("4"));
    expectCleared("length");
    arm();
    type(form->EinbautenEditNr(7), QStringLiteral("1"));
    expectCleared("count field");
    arm();
    typeCell(form->ZetaRedKonEngGrid, 2, 1, QStringLiteral("5"));
    expectCleared("count cell");
    arm();
    typeCell(form->FremdEinbGrid, 1, 2, QStringLiteral("Schieber"));
    expectCleared("description");
    arm();
    form->KanalartCB->click();
    expectCleared("shape");
    arm();
    form->ovalCB->click();
    expectCleared("oval");
    arm();
    form->KanalartCombo->setCurrentIndex(5);
    expectCleared("material");

    // Opening and closing a cell editor without a change is no change.
    arm();
    typeCell(form->ZetaRedKonEngGrid, 2, 1, QStringLiteral("5"));
    expectKept("same count again");
}

TEST_F(EingabenForm, WithoutTheValueFileTheCommandReportsItAndWritesNoResult)
{
    make();
    type(form->VpVorgabeEdit, QStringLiteral("500"));
    type(form->TSLaengeEdit, QStringLiteral("10"));
    type(form->DNRohrEdit, QStringLiteral("160"));
    // The value file is deleted from the test folder; the ASSERT makes sure it existed, so the
    // missing-file path is really taken.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("SBWert.Dat"))));

    // The store reports the missing file and keeps the inputs; the
    // calculation reports it again and stops at the roughness.
    answerer().expectMessage(QStringLiteral("Zetawerte nicht vorhanden"));
    answerer().expectMessage(QStringLiteral("Zetawerte nicht vorhanden"));
    answerer().expectMessage(QStringLiteral("EBlech"));
    form->mAktuelleTSClick();
    answerer().verifyDone();
    const TTeilstrecke& r = form->Projekt.Section(1);
    // The store kept the inputs, so the flow rate is in the record even though the calculation
    // stopped.
    EXPECT_EQ(r.Volumenstrom.str(), QStringLiteral("500"));
    // No zeta was read, so slot 1's zeta stays an empty string and not a number.
    EXPECT_EQ(r.Einbauten(1).Zeta.str(), QString());
    EXPECT_EQ(r.DpGesamt.str(), QStringLiteral("0"));
    EXPECT_EQ(form->DpGesamtEdit->text(), QStringLiteral("0"));
}
