/*
 * Turns the three main-window tabs' inputs for one section into a section record and back. A
 * TSectionInputs snapshot filled by the window passes through CheckSectionInputs and the storable
 * checks, then through StoreSectionFromInputs into projekt.Section(k); LoadSectionToInputs fills a
 * snapshot from that record again. Both store and load end with projekt.SumFittingCounts(k).
 * Messages name fields through IMessageTexts, which looks up built-in German texts by message list
 * and index, and field labels by control name in one shared table. The validators at the end
 * refuse description and section-name texts that the project file cannot hold.
 */
#include "app/Eingaben.h"
#include "app/Berechnung.h"
#include "app/Zahlfelder.h"
#include "platform/Cp1252Fields.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include <cmath>
#include <limits>
#include <stdexcept>

// ---- message texts -----------------------------------------------------------

QString TDefaultMessageTexts::MessageText(TMessageList list, int index) const
{
    // Nested switch over list and index; any pair not listed falls out of both switches and ends
    // in the empty string at the end.
    switch (list) {
    case TMessageList::MessStrHolder1:
        switch (index) {
        case 6: return QStringLiteral("Teilstrecke");
        case 8: return QStringLiteral("Zetawerte nicht vorhanden");
        case 9: return QStringLiteral("Zubehör");
        case 10: return QStringLiteral("Formstücke");
        case 13: return QStringLiteral("Bogen rund, glatt");
        case 14: return QStringLiteral("Bogen rund, 3 Segmente");
        case 15: return QStringLiteral("Bogen rund, 5 Segmente");
        case 16: return QStringLiteral("Bogen flach, horizontal");
        case 17: return QStringLiteral("Bogen flach, vertikal");
        case 18: return QStringLiteral("Abzweig, 90°");
        case 19: return QStringLiteral("Abzweig, 60°");
        case 20: return QStringLiteral("Abzweig, 45°");
        case 21: return QStringLiteral("Erweiterung, scharfkantig");
        case 22: return QStringLiteral("Reduzierung, scharfkantig");
        case 23: return QStringLiteral("Erweiterung, konisch");
        case 24: return QStringLiteral("Reduzierung, konisch");
        case 38: return QStringLiteral("Rohr-Durchmesser");
        case 39: return QStringLiteral("Kanal-Breite");
        case 40: return QStringLiteral("oval");
        default: break;
        }
        break;
    case TMessageList::MessStrHolder3:
        switch (index) {
        case 8: return QStringLiteral("Es müssen mindestens folgende Felder größer \"0\" sein:");
        case 9: return QStringLiteral("Volumenstrom, Teilstreckenlänge und");
        case 10: return QStringLiteral("Rohrdurchmesser oder Strömungsgeschwindigkeit!!");
        default: break;
        }
        break;
    case TMessageList::GridStrHolder:
        switch (index) {
        case 9: return QStringLiteral("Menge");
        case 10: return QStringLiteral("Beschreibung");
        case 11: return QStringLiteral("Dp (Pa)");
        default: break;
        }
        break;
    default:
        break;
    }
    return QString();
}

namespace {

// The fields of the tabs that messages name, the label beside each on the
// form, and its German text.
struct TFieldLabelEntry {
    const char* control;
    const char* label;
    const char* text;
};
// Each row ties a control name to its label's object name and its label text, so the two lookups
// below always agree. A control not listed here has no label in messages.
constexpr TFieldLabelEntry kFieldLabels[] = {
    {"VpVorgabeEdit", "Label1", "Volumenstrom"},
    {"TSLaengeEdit", "Label3", "Teilstreckenlänge"},
    {"KanalHoeheEdit", "KanalHoeheLbl", "Kanal-Höhe"},
    {"GeschwEdit", "Label7", "Strömungsgeschwindigkeit"},
    {"HydrDurchmEdit", "Label9", "Hydraulischer Durchmeser"},
    {"FlaecheEdit", "Label11", "Querschnittsfläche"},
    {"DpRohrEdit", "Label13", "Druckverlust Rohr"},
    {"DpFormstueckEdit", "Label15", "Druckverlust Formstücke"},
    {"DpGesamtEdit", "Label17", "Druckverlust gesamt"},
    {"VpLeitungGesEdit", "Label19", "Volumenstrom gesamt"},
    {"dpLeitungGesEdit", "Label21", "Druckverlust extern ges."},
    {"WellenleistungEdit", "Label23", "erforderliche Wellenleistung"},
    {"EinbautenEdit1", "Label25", "selbsttätige Verschlußklappe"},
    {"EinbautenEdit2", "Label27", "Wetterschutzgitter"},
    {"EinbautenEdit3", "Label29", "Filterbox"},
    {"EinbautenEdit4", "Label31", "Kanalfilter"},
    {"EinbautenEdit5", "Label33", "Luftfilter"},
    {"EinbautenEdit6", "Label35", "E - Heizregister Rohr"},
    {"EinbautenEdit7", "Label37", "E - Heizregister Kanal"},
    {"EinbautenEdit8", "Label39", "WW - Heizregister Rohr"},
    {"EinbautenEdit9", "Label41", "WW - Heizregister Kanal"},
    {"EinbautenEdit10", "Label43", "Rohrschalldämfper"},
    {"EinbautenEdit11", "Label45", "flex. Rohrschalldämpfer"},
    {"EinbautenEdit12", "Label47", "Kanalschalldämpfer"},
};

// Linear scan in table order; the first match wins, and nullptr for an unknown control, which both
// callers turn into an empty string.
const TFieldLabelEntry* fieldLabelEntry(const QString& control)
{
    for (const TFieldLabelEntry& e : kFieldLabels)
        if (control == QLatin1String(e.control)) return &e;
    return nullptr;
}

}  // namespace

QString IMessageTexts::FieldLabel(const QString& control) const
{
    const TFieldLabelEntry* e = fieldLabelEntry(control);
    // The label texts contain non-ASCII letters, so they are decoded as UTF-8; the label object
    // names at 306 are ASCII only.
    return e ? QString::fromUtf8(e->text) : QString();
}

QString FieldLabelName(const QString& control)
{
    const TFieldLabelEntry* e = fieldLabelEntry(control);
    return e ? QString::fromLatin1(e->label) : QString();
}

QString DNRohrLabel(const IMessageTexts& texte, bool rund)
{
    // Index 38 holds the diameter wording for round pipes and 39 the width wording for ducts.
    return texte.MessageText(TMessageList::MessStrHolder1, rund ? 38 : 39);
}

QString SlotLabel(const IMessageTexts& texte, int slot)
{
    const TSlotInfo& s = SlotInfo(slot);
    // Slots that are not grid cells are the built-in components, which are numbered from 88.
    // Example: slot 90 gives "EinbautenEdit3", whose table text is "Filterbox".
    if (!s.grid) return texte.FieldLabel(QStringLiteral("EinbautenEdit%1").arg(slot - 87));
    return texte.MessageText(TMessageList::MessStrHolder1, s.code);
}

QString FremdFieldLabel(const IMessageTexts& texte, int column, int row)
{
    // Column 0 maps to grid heading 9, column 1 to 10, and any other value to 11. Example: column
    // 1, row 2 gives "Beschreibung (Sonstige Einbauten, Zeile 2)".
    const int heading = column == 0 ? 9 : column == 1 ? 10 : 11;
    return QStringLiteral("%1 (Sonstige Einbauten, Zeile %2)")
        .arg(texte.MessageText(TMessageList::GridStrHolder, heading))
        .arg(row);
}

const IMessageTexts& DefaultMessageTexts()
{
    // A function-local static is built once, on the first call, and every caller shares that one
    // instance.
    static const TDefaultMessageTexts texts;
    return texts;
}

// ---- snapshot ----------------------------------------------------------------

TSectionInputs::TSectionInputs()
{
    // Every count also fills the unused index 0 with "0", so an untouched cell reads as a zero
    // count and not as an empty text.
    SlotAnzahl.fill(QStringLiteral("0"));
    EinbautenAnzahl.fill(QStringLiteral("0"));
}

QString& TSectionInputs::CountOfSlot(int slot)
{
    const TSlotInfo& info = SlotInfo(slot);
    // Grid slots index SlotAnzahl by the slot itself; built-in slots are shifted by 87, so slot 99
    // is EinbautenAnzahl[12]. at() throws std::out_of_range when an index is past the array.
    return info.grid ? SlotAnzahl.at(std::size_t(slot)) : EinbautenAnzahl.at(std::size_t(slot - 87));
}

const QString& TSectionInputs::CountOfSlot(int slot) const
{
    // Reuses the non-const overload, which only selects a reference and changes nothing.
    return const_cast<TSectionInputs*>(this)->CountOfSlot(slot);
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number in a field text; empty is 0, a text that is no number is NaN
// (which counts neither as given nor as 0).
double fieldNumber(const QString& text)
{
    if (text.trimmed().isEmpty()) return 0.0;
    double v = 0;
    // Infinity is treated like unparsable text, so a huge exponent yields NaN and is never taken
    // as a usable value.
    if (!TryStrToFloat(text, v) || !std::isfinite(v)) return kNaN;
    return v;
}

// NaN fails both comparisons, so a field that is no number counts neither as given nor as not
// given. This keeps the check below from returning Valid or Empty.
bool given(double v) { return v > 0; }
bool notGiven(double v) { return v <= 0; }

// Only an empty or blank text becomes "0"; any other text is kept as typed, untrimmed.
QString orZero(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("0") : text; }

// A number field's input as the record keeps it: the number as the field
// shows it ("1500,5" -> "1501", "12,345" -> "12,35").
QString storedText(const char* control, const QString& text)
{
    // Applies the control's rounding rule and writes the value back as text, so the record holds
    // what the field displays.
    return FloatToStr(ZahlfeldWert(ZahlfeldRegel(control), fieldNumber(text)));
}

// The data tab's inputs, each a number its field takes (also none below
// 0); empty when all is well, else the message naming the field.
QString checkDatenFields(const TSectionInputs& in, const IMessageTexts& texte)
{
    // The five inputs are checked in tab order (volume flow, length, diameter or width, height,
    // velocity), and the first message found is returned.
    const auto check = [](const char* control, const QString& text, const QString& label) {
        return ZahlfeldMeldung(ZahlfeldRegel(control), text, label);
    };
    const auto label = [&texte](const char* control) { return texte.FieldLabel(QLatin1String(control)); };
    QString m;
    if (!(m = check("VpVorgabeEdit", in.VpVorgabe, label("VpVorgabeEdit"))).isEmpty()) return m;
    if (!(m = check("TSLaengeEdit", in.TSLaenge, label("TSLaengeEdit"))).isEmpty()) return m;
    // The diameter field's label follows the chosen shape, so the message uses the wording the
    // user sees.
    if (!(m = check("DNRohrEdit", in.DNRohr, DNRohrLabel(texte, in.RohrartChecked))).isEmpty()) return m;
    if (!(m = check("KanalHoeheEdit", in.KanalHoehe, label("KanalHoeheEdit"))).isEmpty()) return m;
    return check("GeschwEdit", in.Geschw, label("GeschwEdit"));
}

// Everything the record must be able to hold besides the data tab's
// inputs; empty when all is well.  Fields are named by their labels.
QString checkStorable(const TSectionInputs& in, const IMessageTexts& texte)
{
    // Grid counts come first; a failing cell is reported with its fitting name and the row and
    // column from SlotInfo.
    for (int slot = 1; slot <= 87; ++slot) {
        const QString e = CheckCountText(in.SlotAnzahl[std::size_t(slot)]);
        if (!e.isEmpty()) {
            const TSlotInfo& s = SlotInfo(slot);
            return QStringLiteral("%1 (%2, Zeile %3, Spalte %4)")
                .arg(e, SlotLabel(texte, slot)).arg(s.row).arg(s.col);
        }
    }
    for (int i = 1; i <= 12; ++i) {
        const double v = fieldNumber(in.EinbautenAnzahl[std::size_t(i)]);
        // The range checked here is 0 up to below 1000; the stored count is later cut to its whole
        // part by Trunc.
        if (std::isnan(v) || v < 0 || v >= 1000)
            return QStringLiteral("Die Stückzahl „%1“ im Feld „%2“ ist keine ganze Zahl von 0 bis 999.")
                .arg(in.EinbautenAnzahl[std::size_t(i)], SlotLabel(texte, 87 + i));
    }
    // Within a further-component row, the count is checked first, then the loss, then the
    // description; the first failing row ends the check.
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) {
        const TFremdZeile& z = in.Fremd[std::size_t(j)];
        QString e = CheckCountText(z.Anzahl);
        if (e.isEmpty()) e = CheckDpText(z.Dp);
        if (e.isEmpty()) e = CheckDescriptionText(z.Beschreibung, texte.MessageText(TMessageList::GridStrHolder, 10));
        if (!e.isEmpty()) return QStringLiteral("%1 (Sonstige Einbauten, Zeile %2)").arg(e).arg(j);
    }
    return QString();
}

}  // namespace

// ---- input check -------------------------------------------------------------

TInputState CheckSectionInputs(const TSectionInputs& in)
{
    // Each number as its field shows it: a length of 0,004 is 0.
    const auto shown = [](const char* control, const QString& text) {
        // Values are compared after the field's rounding, so a text that rounds to 0 counts as not
        // given.
        return ZahlfeldWert(ZahlfeldRegel(control), fieldNumber(text));
    };
    const double V = shown("VpVorgabeEdit", in.VpVorgabe);
    const double L = shown("TSLaengeEdit", in.TSLaenge);
    const double D = shown("DNRohrEdit", in.DNRohr);
    const double H = shown("KanalHoeheEdit", in.KanalHoehe);
    const double w = shown("GeschwEdit", in.Geschw);
    if (in.RohrartChecked) {
        // Example for a round pipe: V=200, L=5, D=0, w=3 is Valid. V=0, L=5 is Invalid, because it
        // is neither complete nor all zero. The height is ignored for a round pipe.
        if (given(V) && given(L) && (given(D) || given(w))) return TInputState::Valid;
        if (notGiven(V) && notGiven(L) && notGiven(D) && notGiven(w)) return TInputState::Empty;
        return TInputState::Invalid;
    }
    if (in.KanalartChecked) {
        // A duct needs both dimensions, or exactly one of them together with a velocity. Example:
        // D=300, H=0, w=4 is Valid; D=0, H=0, w=4 is Invalid, because given(D) != given(H) is
        // false.
        if (given(V) && given(L)
            && ((given(D) && given(H)) || (given(D) != given(H) && given(w))))
            return TInputState::Valid;
        if (notGiven(V) && notGiven(L) && notGiven(D) && notGiven(H) && notGiven(w))
            return TInputState::Empty;
        return TInputState::Invalid;
    }
    // Neither shape chosen: nothing that could be stored.
    return TInputState::Invalid;
}

bool ValidateSectionInputs(TProjekt& projekt, const TSectionInputs& in)
{
    const TInputState s = CheckSectionInputs(in);
    // TSLeer is set for every outcome; Empty still counts as acceptable, so the caller proceeds
    // with it.
    projekt.TSLeer = s == TInputState::Empty;
    return s != TInputState::Invalid;
}

// ---- store -------------------------------------------------------------------

bool StoreSectionFromInputs(TProjekt& projekt, int k, const TSectionInputs& in,
                            const IValueSource& werte, const IMessageTexts& texte)
{
    const bool haveValues = werte.Available();
    // A missing value file only informs the user; the store goes on, and the zeta texts are left
    // empty.
    if (!haveValues)
        MessageDlg(texte.MessageText(TMessageList::MessStrHolder1, 8), mtInformation, mbOK);

    // A number its field does not take (none, too large, below 0) is
    // named before anything else: it must neither count as missing nor
    // be stored as 0 while the field still shows it.
    if (in.NodeSelected) {
        // Runs before the completeness check, so a malformed number is named on its own instead of
        // producing the generic "fields must be greater than 0" text.
        const QString problem = checkDatenFields(in, texte);
        if (!problem.isEmpty()) {
            MessageDlg(problem, mtError, mbOK);
            return false;
        }
    }
    if (!ValidateSectionInputs(projekt, in)) {
        MessageDlg(texte.MessageText(TMessageList::MessStrHolder3, 8) + QLatin1Char('\r')
                       + texte.MessageText(TMessageList::MessStrHolder3, 9) + QLatin1Char('\r')
                       + texte.MessageText(TMessageList::MessStrHolder3, 10),
                   mtError, mbOK);
        return false;
    }
    // Empty data tab: nothing given, so nothing to calculate.  The record
    // takes the zeros the tab shows and loses its results; a section never
    // stored keeps its empty number, and with it the material and shape it
    // shows.  The counts and further components typed on the other tabs
    // are stored as always.
    const bool leer = projekt.TSLeer;

    // Numbers below 1 are refused here; Section(k) itself throws for numbers past the array.
    if (k < 1) throw std::out_of_range("section number out of range");
    TTeilstrecke& target = projekt.Section(k);  // throws for a k beyond the array

    if (!in.NodeSelected) {
        // With no node selected, no record field changes; counts are summed only for non-empty
        // inputs.
        if (!leer) projekt.SumFittingCounts(k);
        return true;
    }

    // Every storable check happens before the record is touched, so a refusal leaves section k
    // exactly as it was.
    const QString problem = checkStorable(in, texte);
    if (!problem.isEmpty()) {
        MessageDlg(problem, mtError, mbOK);
        return false;
    }

    // Everything is known to fit: build the record, then put it in place.
    TTeilstrecke r = target;
    // The header (caption, number, material, shape) is written unless the inputs are empty and the
    // record was never stored. Example: empty inputs on a record with Nummer "3" still rewrite its
    // header.
    if (!leer || !r.Nummer.isEmpty()) {
        r.Bezeichnung = in.SectionCaption;
        r.Nummer = IntToStr(k);
        r.Materialart = IntToStr(in.MaterialIndex);
        if (in.RohrartChecked)
            r.Kanalform = IntToStr(KanalformRund);
        else
            r.Kanalform = IntToStr(in.OvalChecked ? KanalformOval : KanalformRechteck);
    }
    if (leer) {
        const QString zero = QStringLiteral("0");
        // Empty inputs reset all ten dimension and result fields to "0", clearing the old results.
        r.DNRohr = r.KanalHoehe = r.Volumenstrom = r.Laenge = r.Geschw = zero;
        r.HydrDurchm = r.Flaeche = r.DpRohr = r.DpFormstueck = r.DpGesamt = zero;
    } else {
        // The whole numbers as their fields show them: rounded, not cut.
        r.DNRohr = storedText("DNRohrEdit", in.DNRohr);
        r.KanalHoehe = storedText("KanalHoeheEdit", in.KanalHoehe);
        r.Volumenstrom = storedText("VpVorgabeEdit", in.VpVorgabe);
        r.Laenge = storedText("TSLaengeEdit", in.TSLaenge);
        r.Geschw = storedText("GeschwEdit", in.Geschw);
    }

    // All 99 zeta values in one read of the value file.
    QStringList zetas;
    if (haveValues) {
        QList<QPair<QString, QString>> keys;
        // Keys are collected in SlotTable order and read in one call; EinbautenAnzahl is the 99
        // slots.
        keys.reserve(EinbautenAnzahl);
        for (const TSlotInfo& s : SlotTable())
            keys.append({QString::fromLatin1(s.section), QString::fromLatin1(s.key)});
        zetas = werte.ReadValues(keys);
    }
    for (const TSlotInfo& s : SlotTable()) {
        TEinbauEintrag& e = r.Einbauten(s.slot);
        e.Code = IntToStr(s.code);
        // The value as its cell in the technical data shows it.
        e.Zeta = ZahlfeldText(Zetawert(), zetas.value(s.slot - 1));
        // Grid counts are stored as text, blank becoming "0"; built-in counts are parsed and
        // truncated, so "2,5" is stored as "2".
        if (s.grid)
            e.Anzahl = orZero(in.SlotAnzahl[std::size_t(s.slot)]);
        else
            e.Anzahl = IntToStr(Trunc(fieldNumber(in.EinbautenAnzahl[std::size_t(s.slot - 87)])));
    }
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) {
        const TFremdZeile& z = in.Fremd[std::size_t(j)];
        TFremdEinbauEintrag& f = r.FremdEinbauten(j);
        f.Beschreibung = z.Beschreibung;
        f.Dp = orZero(z.Dp);
        f.Anzahl = orZero(z.Anzahl);
    }
    // The finished copy replaces the record in a single assignment, and only then are the counts
    // summed for section k.
    target = r;
    projekt.SumFittingCounts(k);
    return true;
}

// ---- load --------------------------------------------------------------------

bool LoadSectionToInputs(TProjekt& projekt, int k, TSectionInputs& out)
{
    TTeilstrecke& r = projekt.Section(k);
    // Loading also changes the record itself: with no velocity, its derived results are forced to
    // "0".
    if (r.Geschw == "0" || r.Geschw.isEmpty()) {
        r.Geschw = "0";
        r.HydrDurchm = "0";
        r.Flaeche = "0";
        r.DpRohr = "0";
        r.DpFormstueck = "0";
        r.DpGesamt = "0";
    }
    const bool stored = !r.Nummer.isEmpty();
    if (stored) {
        // A material text that is no integer gives -1, the "none selected" index of the combo box.
        out.MaterialIndex = StrToIntDef(r.Materialart, -1);
        const int shape = ShapeOf(r.Kanalform);
        // An unknown shape code leaves the snapshot's check boxes as they were.
        if (shape == KanalformRund) {
            out.RohrartChecked = true;
            out.KanalartChecked = false;
            out.OvalChecked = false;
            out.OvalEnabled = false;
        } else if (shape == KanalformRechteck || shape == KanalformOval) {
            out.RohrartChecked = false;
            out.KanalartChecked = true;
            out.OvalEnabled = true;
            out.OvalChecked = shape == KanalformOval;
        }
        out.DNRohr = r.DNRohr;
        out.KanalHoehe = r.KanalHoehe;
        out.TSLaenge = r.Laenge;
        out.VpVorgabe = r.Volumenstrom;
        out.Geschw = r.Geschw;
        out.HydrDurchm = r.HydrDurchm;
        out.Flaeche = r.Flaeche;
        out.DpRohr = r.DpRohr;
        out.DpFormstueck = r.DpFormstueck;
        out.DpGesamt = r.DpGesamt;
    }
    // Counts and further rows are copied even for a never-stored record, so stale values from the
    // previously shown section are overwritten.
    for (int slot = 1; slot <= EinbautenAnzahl; ++slot) out.CountOfSlot(slot) = r.Einbauten(slot).Anzahl;
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) {
        const TFremdEinbauEintrag& f = r.FremdEinbauten(j);
        out.Fremd[std::size_t(j)] = TFremdZeile{f.Anzahl, f.Beschreibung, f.Dp};
    }
    // The counts are summed on load as well, for stored and unstored records alike.
    projekt.SumFittingCounts(k);
    return stored;
}

void ClearSectionInputs(TSectionInputs& in)
{
    // Material index, caption, node selection and both oval flags are not touched.
    in.RohrartChecked = true;
    in.KanalartChecked = false;
    const QString zero = QStringLiteral("0");
    in.DNRohr = in.KanalHoehe = in.TSLaenge = in.VpVorgabe = in.Geschw = zero;
    in.HydrDurchm = in.Flaeche = in.DpRohr = in.DpFormstueck = in.DpGesamt = zero;
    in.VpLeitungGes = in.DpLeitungGes = in.Wellenleistung = zero;
    in.SlotAnzahl.fill(zero);
    in.EinbautenAnzahl.fill(zero);
    // Each further row goes back to its defaults: count "0", empty description, loss "0".
    for (TFremdZeile& z : in.Fremd) z = TFremdZeile();
}

bool CountIsMarked(const QString& countText)
{
    int n = 0;
    // An empty text, "0" or a text that fails to parse as an integer is not marked.
    return TryStrToInt(countText, n) && n >= 1;
}

// ---- validators --------------------------------------------------------------

namespace {
// Both texts that the project file joins with ";" refuse it in one wording.
QString checkNoSemicolon(const QString& text, const QString& what)
{
    // The semicolon check comes first; the Windows-1252 message is produced only for a text
    // without ";".
    if (text.contains(QLatin1Char(';'))) return QStringLiteral("%1 darf kein „;“ enthalten.").arg(what);
    return QString();
}
}  // namespace

QString CheckDescriptionText(const QString& text, const QString& field)
{
    const QString m = checkNoSemicolon(text, QStringLiteral("Die Beschreibung"));
    return m.isEmpty() ? Cp1252FieldMessage(text, field) : m;
}

QString CheckSectionNameText(const QString& text)
{
    const QString m = checkNoSemicolon(text, QStringLiteral("Die Teilstreckenbezeichnung"));
    return m.isEmpty() ? Cp1252FieldMessage(text, SectionNameField()) : m;
}

QString SectionNameField() { return QStringLiteral("Teilstreckenbezeichnung"); }
