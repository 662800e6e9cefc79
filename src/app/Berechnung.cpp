#include "app/Berechnung.h"
#include "app/Zahlfelder.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPiViertel = std::numbers::pi / 4.0;

struct MaterialInfo {
    const char* key;
    const char* name;
};
constexpr std::array<MaterialInfo, 6> kMaterials = {{
    {"EBlech", "Blechkanal gefalzt"},
    {"EFlex", "Flexibler Schlauch"},
    {"EFaserzement", "Faserzement"},
    {"EHolz", "Holzkanal"},
    {"EBeton", "Betonkanal"},
    {"EEGemauert", "Gemauerter Kanal"},
}};

const QString kWertDatei = QStringLiteral("SBWert.Dat");

// A field's name for a message, looked up only when there is a message to
// give: the names come from the form, and a calculation reads hundreds of
// fields per section.
auto labelOf(const IMessageTexts& texte, const char* control)
{
    return [&texte, control] { return texte.FieldLabel(QLatin1String(control)); };
}

// The number in a record text; an empty text is 0.  `label()` names the
// field as the form shows it.
template <class Label>
double recordNumber(const QString& text, const Label& label)
{
    if (text.trimmed().isEmpty()) return 0.0;
    double v = 0;
    if (!TryStrToFloat(text, v) || !std::isfinite(v))
        throw ECalcError(QStringLiteral("Das Feld „%1“ enthält keine Zahl („%2“).").arg(label(), text));
    return v;
}

// An input of the record as its field `control` shows it; what the store
// would refuse (also from a file), the calculation refuses alike.
template <class Label>
double inputNumber(const QString& text, const char* control, const Label& label)
{
    const double v = recordNumber(text, label);
    const TZahlfeld& f = ZahlfeldRegel(control);
    const QString m = ZahlfeldMeldung(f, text, label());
    if (!m.isEmpty()) throw ECalcError(m);
    return ZahlfeldWert(f, v);
}

// A number read from the value file: must be present and numeric.
double valueFileNumber(const IValueSource& werte, const QString& section, const QString& key,
                       const QString& what)
{
    const TZahlfeld* f = ZahlfeldMitSchluessel(key);
    const QString text = werte.Available() ? werte.ReadValue(section, key) : QString();
    double v = 0;
    const bool zahl = TryStrToFloat(text, v);
    // The value as the technical data show it: the whole number rounded as
    // its field shows it ("5E-5" and "0,00005" as 0,0001), within its bounds.
    if (f && (zahl ? !ZahlfeldNimmt(*f, v) : IsNumberBeyondFloat(text)))
        throw ECalcError(QStringLiteral("Der Wert „%1“ (%2) in %3 liegt nicht zwischen %4 und %5.")
                             .arg(key, what, kWertDatei, ZahlfeldGrenzeText(*f, f->min), ZahlfeldGrenzeText(*f, f->max)));
    if (text.trimmed().isEmpty() || !zahl)
        throw ECalcError(QStringLiteral("Der Wert „%1“ (%2) in %3 fehlt oder ist keine Zahl.")
                             .arg(key, what, kWertDatei));
    if (f) v = ZahlfeldWert(*f, v);
    if (v <= 0)
        throw ECalcError(QStringLiteral("Der Wert „%1“ (%2) in %3 muss größer als 0 sein.")
                             .arg(key, what, kWertDatei));
    return v;
}

void reportMissingValueFile(const IValueSource& werte, const IMessageTexts& texte)
{
    if (!werte.Available())
        MessageDlg(texte.MessageText(TMessageList::MessStrHolder1, 8), mtInformation, mbOK);
}

// "Das Ergebnis … ist zu groß für das Feld „…“.": `x` written as the field
// would show it (`ganz`: a field of whole numbers), for a field of the name
// `feld` (none: the record's field).
QString zuGross(double x, const QString& feld, bool ganz = false)
{
    // Up to 15 digits as the field would show them; beyond, the exponent form.
    const QString zahl = std::fabs(x) < 1e15 ? FormatFloat(ganz ? QStringLiteral(",0") : QStringLiteral(",0.00"), x)
                                             : FloatToStr(x);
    if (feld.isEmpty()) return QStringLiteral("Das Ergebnis %1 ist zu groß für das Feld.").arg(zahl);
    return QStringLiteral("Das Ergebnis %1 ist zu groß für das Feld „%2“.").arg(zahl, feld);
}

// A result text for the field `label()` names, with the field named when
// it cannot be made.
template <class Label>
QString resultFor(double x, const Label& label)
{
    if (std::isfinite(x) && !FitsResultText(x)) throw ECalcError(zuGross(x, label()));
    try {
        return ResultText(x);
    } catch (const ECalcError& e) {
        throw ECalcError(QStringLiteral("%1 (%2)").arg(e.Message(), label()));
    }
}

// A derived dimension for the field `control`, rounded to tens: the
// rounded number, which its field takes.  One too large to round at all
// is named as too large as well.
template <class Label>
double derivedDimension(double x, const char* control, const Label& label)
{
    const TZahlfeld& f = ZahlfeldRegel(control);
    if (!std::isfinite(x) || !(std::fabs(x) < 1e15)) throw ECalcError(zuGross(x, label(), true));
    const double a = RoundToTens(x);
    if (a > f.max) throw ECalcError(zuGross(a, label(), true));
    return a;
}

// A total for the field `control` of the data tab, as that field shows it.
void checkTotal(double x, const IMessageTexts& texte, const char* control)
{
    const TZahlfeld& f = ZahlfeldRegel(control);
    if (!ZahlfeldNimmt(f, x))
        throw ECalcError(zuGross(x, texte.FieldLabel(QLatin1String(control)), f.stellen == 0));
}

// The number of pieces of a count; `label()` names its field for the
// message of a text that is no count.
template <class Label>
int pieceCount(const QString& anzahl, const Label& label)
{
    try {
        return PieceCount(anzahl);
    } catch (const EConvertError& e) {
        throw ECalcError(QStringLiteral("%1: %2").arg(label(), e.Message()));
    }
}

void sumFittingLosses(TTeilstrecke& r, const IMessageTexts& texte)
{
    double zeta = 0;
    for (int i = 1; i <= EinbautenAnzahl; ++i) {
        const TEinbauEintrag& e = r.Einbauten(i);
        if (e.Anzahl.str() == QLatin1String("0")) continue;  // the usual case, no conversion needed
        const int n = pieceCount(e.Anzahl, [&texte, i] { return SlotLabel(texte, i); });
        if (n <= 0) continue;
        double z = 0;
        if (e.Zeta.str().trimmed().isEmpty() || !TryStrToFloat(e.Zeta, z) || !std::isfinite(z)) {
            const TSlotInfo& s = SlotInfo(i);
            throw ECalcError(QStringLiteral("Der Zetawert „%1“ (%2) in %3 fehlt oder ist keine Zahl "
                                            "(„%4“); die Teilstrecke muss danach neu gespeichert werden.")
                                 .arg(QString::fromLatin1(s.key), QString::fromLatin1(s.section),
                                      kWertDatei, e.Zeta.str()));
        }
        // A zeta value beyond its cell's bounds, also one too long for the
        // record, which keeps only its first characters.
        if (const TZahlfeld& g = Zetawert(); !(z >= g.min && z <= g.max)) {
            const TSlotInfo& s = SlotInfo(i);
            throw ECalcError(QStringLiteral("Der Zetawert „%1“ (%2) in %3 liegt nicht zwischen %4 und %5; "
                                            "die Teilstrecke muss danach neu gespeichert werden.")
                                 .arg(QString::fromLatin1(s.key), QString::fromLatin1(s.section), kWertDatei,
                                      ZahlfeldGrenzeText(g, g.min), ZahlfeldGrenzeText(g, g.max)));
        }
        zeta += z * n;
    }
    double fremd = 0;
    for (int j = 1; j <= FremdEinbautenAnzahl; ++j) {
        const TFremdEinbauEintrag& f = r.FremdEinbauten(j);
        const int n = pieceCount(f.Anzahl, [&texte, j] { return FremdFieldLabel(texte, 0, j); });
        if (n <= 0) continue;
        fremd += recordNumber(f.Dp, [&texte, j] { return FremdFieldLabel(texte, 2, j); }) * n;
    }
    // Both sums go into the fittings' pressure loss.
    r.ZetaSumme = resultFor(zeta, labelOf(texte, "DpFormstueckEdit"));
    r.FremdSumme = resultFor(fremd, labelOf(texte, "DpFormstueckEdit"));
}

using RoughnessFn = std::function<double(const QString&)>;

// Calculates a copy of record k and puts it in place only when every step
// went through.
void calculateSection(TProjekt& projekt, int k, const RoughnessFn& roughness, const IMessageTexts& texte)
{
    TTeilstrecke r = projekt.Section(k);
    try {
        const auto geschw = labelOf(texte, "GeschwEdit");
        if (!(recordNumber(r.Volumenstrom, labelOf(texte, "VpVorgabeEdit")) > 0)) return;
        const double V = inputNumber(r.Volumenstrom, "VpVorgabeEdit", labelOf(texte, "VpVorgabeEdit"));
        const int shape = ShapeOf(r.Kanalform);
        const auto breite = [&texte, shape] { return DNRohrLabel(texte, shape == KanalformRund); };
        const auto hoehe = labelOf(texte, "KanalHoeheEdit");
        double a = inputNumber(r.DNRohr, "DNRohrEdit", breite);
        double b = inputNumber(r.KanalHoehe, "KanalHoeheEdit", hoehe);
        // The velocity is an input only where it is not derived from the dimensions.
        const bool wErgebnis = shape == KanalformRund ? a > 0 : a > 0 && b > 0;
        const double w0 = wErgebnis ? recordNumber(r.Geschw, geschw) : inputNumber(r.Geschw, "GeschwEdit", geschw);
        const double L = inputNumber(r.Laenge, "TSLaengeEdit", labelOf(texte, "TSLaengeEdit"));

        bool derived = false;
        if (shape == KanalformRund) {
            if (a > 0) {
                r.Geschw = resultFor(VelocityFromFlow(shape, V, a, b), geschw);
            } else if (w0 > 0) {
                a = derivedDimension(DimensionFromFlow(shape, V, 0, w0), "DNRohrEdit", breite);
                r.DNRohr = FloatToStr(a);
                derived = true;
            }
        } else if (shape == KanalformRechteck || shape == KanalformOval) {
            if (a > 0 && b > 0) {
                r.Geschw = resultFor(VelocityFromFlow(shape, V, a, b), geschw);
            } else if (a > 0 && w0 > 0) {
                b = derivedDimension(DimensionFromFlow(shape, V, a, w0), "KanalHoeheEdit", hoehe);
                r.KanalHoehe = FloatToStr(b);
                derived = true;
            } else if (b > 0 && w0 > 0) {
                a = derivedDimension(DimensionFromFlow(shape, V, b, w0), "DNRohrEdit", breite);
                r.DNRohr = FloatToStr(a);
                derived = true;
            }
        } else {
            throw ECalcError(QStringLiteral("Die Kanalform „%1“ ist unbekannt.").arg(r.Kanalform.str()));
        }
        // The rounded dimension is the duct that gets built: its velocity,
        // not the one typed, goes into the losses, so calculating the section
        // again gives the same results.  A dimension rounded down to nothing
        // leaves the velocity for the diameter check below to refuse.
        if (derived && CrossSectionArea(shape, a, b) > 0)
            r.Geschw = resultFor(VelocityFromFlow(shape, V, a, b), geschw);

        const auto hydr = labelOf(texte, "HydrDurchmEdit");
        r.HydrDurchm = resultFor(HydraulicDiameter(shape, a, b), hydr);
        r.Flaeche = resultFor(CrossSectionArea(shape, a, b), labelOf(texte, "FlaecheEdit"));
        sumFittingLosses(r, texte);

        const double dh = recordNumber(r.HydrDurchm, hydr);
        const double w = recordNumber(r.Geschw, geschw);
        if (!(dh > 0))
            throw ECalcError(QStringLiteral("Der hydraulische Durchmesser ist %1 m; für Kanäle unter 5 mm "
                                            "oder ohne Abmessungen kann kein Reibungsdruckverlust "
                                            "berechnet werden.")
                                 .arg(r.HydrDurchm.str()));
        const double kr = roughness(r.Materialart);
        const double R = FrictionGradient(dh, w, kr);

        const double P1 = L * R;
        r.DpRohr = resultFor(P1, labelOf(texte, "DpRohrEdit"));
        const auto formstuecke = labelOf(texte, "DpFormstueckEdit");
        const double P2 = recordNumber(r.FremdSumme, formstuecke)
                          + recordNumber(r.ZetaSumme, formstuecke) * 0.6 * w * w;
        r.DpFormstueck = resultFor(P2, formstuecke);
        r.DpGesamt = resultFor(P1 + P2, labelOf(texte, "DpGesamtEdit"));
    } catch (const ECalcError& e) {
        const QString name = r.Bezeichnung.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.Bezeichnung.str());
        // The section keeps its inputs but no results: those it held
        // belong to inputs it may no longer have.
        ClearSectionResults(projekt.Section(k));
        throw ECalcError(QStringLiteral("Teilstrecke %1%2: %3").arg(k).arg(name, e.Message()));
    }
    projekt.Section(k) = r;
}

// Reads each material's roughness at most once per command.
class RoughnessCache {
public:
    RoughnessCache(const IValueSource& werte, const IMessageTexts& texte) : m_werte(werte), m_texte(texte) {}
    double operator()(const QString& material)
    {
        const int i = StrToIntDef(material, -1);
        if (i < 0 || i >= int(kMaterials.size()) || material.trimmed() != QString::number(i))
            return RoughnessByMaterial(material, m_werte, m_texte);  // reports the unknown material
        if (!m_values[std::size_t(i)]) m_values[std::size_t(i)] = RoughnessByMaterial(material, m_werte, m_texte);
        return *m_values[std::size_t(i)];
    }

private:
    const IValueSource& m_werte;
    const IMessageTexts& m_texte;
    std::array<std::optional<double>, 6> m_values;
};

}  // namespace

namespace {

// The area of a flat-oval duct in mm² from its short side s and long side l.
double ovalAreaMm2(double s, double l)
{
    return s * s * OvalFaktor + (l - s) * s;
}

}  // namespace

double CrossSectionArea(int shape, double a, double b)
{
    switch (shape) {
    case KanalformRund: return (a / 1000.0) * (a / 1000.0) * kPiViertel;
    case KanalformRechteck: return a * b / 1e6;
    case KanalformOval: return ovalAreaMm2(std::min(a, b), std::max(a, b)) / 1e6;
    default: return 0.0;
    }
}

double VelocityFromFlow(int shape, double V, double a, double b)
{
    return V / (CrossSectionArea(shape, a, b) * 3600.0);
}

double DimensionFromFlow(int shape, double V, double side, double w)
{
    const double A = V / (w * 3600.0);  // m²
    double result = 0;
    switch (shape) {
    case KanalformRund:
        result = std::sqrt(A / kPiViertel) * 1000.0;
        break;
    case KanalformRechteck:
        result = A * 1e6 / side;
        break;
    case KanalformOval: {
        const double Amm = A * 1e6;
        if (Amm >= OvalFaktor * side * side) {
            // The given side is the short one: A = 0,785 g² + (l - g) g.
            result = Amm / side + (1.0 - OvalFaktor) * side;
        } else {
            // The given side is the long one: (1 - 0,785) s² - g s + A = 0,
            // whose smaller root lies between 0 and g; written so that it
            // does not cancel out.
            result = 2.0 * Amm / (side + std::sqrt(side * side - 4.0 * (1.0 - OvalFaktor) * Amm));
        }
        break;
    }
    default:
        throw ECalcError(QStringLiteral("Die Kanalform %1 ist unbekannt.").arg(shape));
    }
    if (!std::isfinite(result) || !(result > 0))
        throw ECalcError(QStringLiteral("Aus Volumenstrom und Strömungsgeschwindigkeit lässt sich keine "
                                        "Abmessung berechnen."));
    return result;
}

double HydraulicDiameter(int shape, double a, double b)
{
    switch (shape) {
    case KanalformRund: return a / 1000.0;
    case KanalformRechteck: return 2.0 * a * b / (a + b) / 1000.0;
    case KanalformOval: {
        const double s = std::min(a, b), l = std::max(a, b);
        return 4.0 * ovalAreaMm2(s, l) / ((l - s) * 2.0 + kPi * s) / 1000.0;
    }
    default: return 0.0;
    }
}

double FrictionGradient(double dh, double w, double k)
{
    if (!(dh > 0))
        throw ECalcError(QStringLiteral("Der hydraulische Durchmesser muss größer als 0 sein."));
    if (!(k > 0))
        throw ECalcError(QStringLiteral("Die Rauigkeit muss größer als 0 sein."));
    const double lg = std::log10(k / 1000.0 / dh);
    if (lg == 0.0 || !std::isfinite(lg))
        throw ECalcError(QStringLiteral("Die Rauigkeit (%1 mm) ist so groß wie der hydraulische Durchmesser; "
                                        "der Reibungsdruckverlust kann nicht berechnet werden.")
                             .arg(FloatToStr(k)));
    const double f = 1.0 / (2.28 * lg);
    const double R = f * f * (1.0 / dh) * 0.6 * w * w;
    if (!std::isfinite(R))
        throw ECalcError(QStringLiteral("Der Reibungsdruckverlust ist keine endliche Zahl."));
    return R;
}

double RoughnessByMaterial(const QString& material, const IValueSource& werte, const IMessageTexts& texte)
{
    reportMissingValueFile(werte, texte);
    int i = -1;
    if (!TryStrToInt(material, i) || i < 0 || i >= int(kMaterials.size()))
        throw ECalcError(QStringLiteral("Die Materialart „%1“ ist unbekannt.").arg(material));
    const MaterialInfo& m = kMaterials[std::size_t(i)];
    return valueFileNumber(werte, QStringLiteral("Material"), QString::fromLatin1(m.key),
                           QString::fromUtf8(m.name));
}

void ClearSectionResults(TTeilstrecke& r)
{
    const int shape = ShapeOf(r.Kanalform);
    double a = 0, b = 0;
    TryStrToFloat(r.DNRohr, a);
    TryStrToFloat(r.KanalHoehe, b);
    const QString zero = QStringLiteral("0");
    // A velocity that follows from the dimensions is a result too.
    if (shape == KanalformRund ? a > 0 : (shape == KanalformRechteck || shape == KanalformOval) && a > 0 && b > 0)
        r.Geschw = zero;
    r.HydrDurchm = r.Flaeche = r.DpRohr = r.DpFormstueck = r.DpGesamt = zero;
}

double RoundToTens(double x)
{
    return double(Round(x / 10.0)) * 10.0;
}

bool FitsResultText(double x)
{
    if (!std::isfinite(x)) return false;
    // Beyond 7 digits before the comma the text would come in exponent
    // form, which no field shows as the number it stands for.
    const QString t = FloatToStrF(x, ffFixed, 7, 2);
    return t.size() <= 10 && !t.contains(QLatin1Char('E'));
}

QString ResultText(double x)
{
    if (!std::isfinite(x)) throw ECalcError(QStringLiteral("Das Ergebnis ist keine endliche Zahl."));
    if (!FitsResultText(x)) throw ECalcError(zuGross(x, QString()));
    return FloatToStrF(x, ffFixed, 7, 2);
}

double ShaftPower(double vpMax, double dpSum, double eta)
{
    const double x = vpMax / 3600.0 * dpSum / eta / 1000.0;
    if (!std::isfinite(x)) throw ECalcError(QStringLiteral("Die Wellenleistung ist keine endliche Zahl."));
    return std::trunc(x * 100.0 + 0.5) / 100.0;
}

void SumFittingLosses(TProjekt& projekt, int k)
{
    TTeilstrecke r = projekt.Section(k);
    try {
        sumFittingLosses(r, DefaultMessageTexts());
    } catch (const ECalcError& e) {
        throw ECalcError(QStringLiteral("Teilstrecke %1: %2").arg(k).arg(e.Message()));
    }
    projekt.Section(k) = r;
}

void CalculateSection(TProjekt& projekt, int k, const IValueSource& werte, const IMessageTexts& texte)
{
    calculateSection(projekt, k, [&](const QString& m) { return RoughnessByMaterial(m, werte, texte); }, texte);
}

namespace {

double sumTotalPressureLoss(const TProjekt& projekt, const IMessageTexts& texte)
{
    double sum = 0;
    for (int k = 1; k <= projekt.TSAnzahl; ++k) {
        try {
            sum += recordNumber(projekt.Section(k).DpGesamt, labelOf(texte, "DpGesamtEdit"));
        } catch (const ECalcError& e) {
            throw ECalcError(QStringLiteral("Teilstrecke %1: %2").arg(k).arg(e.Message()));
        }
    }
    return sum;
}

}  // namespace

void CalculateTotals(TProjekt& projekt, const IValueSource& werte, const IMessageTexts& texte)
{
    reportMissingValueFile(werte, texte);
    if (projekt.TSAnzahl < 1) {
        projekt.VpLeitungGes = projekt.DpLeitungGes = projekt.Wellenleistung = 0;
        return;
    }
    double vp = 0;
    for (int k = 1; k <= projekt.TSAnzahl; ++k) {
        double v = 0;
        try {
            v = recordNumber(projekt.Section(k).Volumenstrom, labelOf(texte, "VpVorgabeEdit"));
        } catch (const ECalcError& e) {
            throw ECalcError(QStringLiteral("Teilstrecke %1: %2").arg(k).arg(e.Message()));
        }
        if (k == 1 || v > vp) vp = v;
    }
    const double eta = valueFileNumber(werte, QStringLiteral("Material"), QStringLiteral("EtaVentilator"),
                                       QStringLiteral("Wirkungsgrad des Ventilators"));
    const double dp = sumTotalPressureLoss(projekt, texte);
    const double p = ShaftPower(vp, dp, eta);
    checkTotal(vp, texte, "VpLeitungGesEdit");
    checkTotal(dp, texte, "dpLeitungGesEdit");
    checkTotal(p, texte, "WellenleistungEdit");
    projekt.VpLeitungGes = vp;
    projekt.DpLeitungGes = dp;
    projekt.Wellenleistung = p;
}

std::vector<TFieldText> SectionResultTexts(const TProjekt& projekt, int k)
{
    const TTeilstrecke& r = projekt.Section(k);
    return {
        {QStringLiteral("GeschwEdit"), r.Geschw},
        {QStringLiteral("DNRohrEdit"), r.DNRohr},
        {QStringLiteral("GeschwEdit"), r.Geschw},
        {QStringLiteral("DNRohrEdit"), r.DNRohr},
        {QStringLiteral("KanalHoeheEdit"), r.KanalHoehe},
        {QStringLiteral("GeschwEdit"), r.Geschw},
        {QStringLiteral("HydrDurchmEdit"), r.HydrDurchm},
        {QStringLiteral("FlaecheEdit"), r.Flaeche},
        {QStringLiteral("DpRohrEdit"), r.DpRohr},
        {QStringLiteral("DpFormstueckEdit"), r.DpFormstueck},
        {QStringLiteral("DpGesamtEdit"), r.DpGesamt},
    };
}

void ShowSectionResults(const TProjekt& projekt, int k, TSectionInputs& shown)
{
    for (const TFieldText& f : SectionResultTexts(projekt, k)) {
        if (f.Field == QLatin1String("GeschwEdit")) shown.Geschw = f.Text;
        else if (f.Field == QLatin1String("DNRohrEdit")) shown.DNRohr = f.Text;
        else if (f.Field == QLatin1String("KanalHoeheEdit")) shown.KanalHoehe = f.Text;
        else if (f.Field == QLatin1String("HydrDurchmEdit")) shown.HydrDurchm = f.Text;
        else if (f.Field == QLatin1String("FlaecheEdit")) shown.Flaeche = f.Text;
        else if (f.Field == QLatin1String("DpRohrEdit")) shown.DpRohr = f.Text;
        else if (f.Field == QLatin1String("DpFormstueckEdit")) shown.DpFormstueck = f.Text;
        else if (f.Field == QLatin1String("DpGesamtEdit")) shown.DpGesamt = f.Text;
    }
}

TTotalTexts TotalTexts(const TProjekt& projekt)
{
    return {FloatToStr(projekt.VpLeitungGes), FloatToStrF(projekt.DpLeitungGes, ffFixed, 15, 2),
            FloatToStrF(projekt.Wellenleistung, ffFixed, 15, 2)};
}

void ShowTotals(const TProjekt& projekt, TSectionInputs& shown)
{
    const TTotalTexts t = TotalTexts(projekt);
    shown.VpLeitungGes = t.VpLeitungGes;
    shown.DpLeitungGes = t.DpLeitungGes;
    shown.Wellenleistung = t.Wellenleistung;
}

namespace {

bool storeShown(TProjekt& projekt, const TSectionInputs& shown, int shownSection, const IValueSource& werte,
                const IMessageTexts& texte)
{
    if (shownSection < 1 || shownSection > projekt.TSAnzahl) return true;  // nothing shown to store
    return StoreSectionFromInputs(projekt, shownSection, shown, werte, texte);
}

}  // namespace

bool CalculateCurrentSectionCommand(TProjekt& projekt, TSectionInputs& shown, int shownSection,
                                    const IValueSource& werte, const IMessageTexts& texte)
{
    if (shownSection < 1 || shownSection > projekt.TSAnzahl) return false;
    if (!storeShown(projekt, shown, shownSection, werte, texte)) return false;
    CalculateSection(projekt, shownSection, werte, texte);
    ShowSectionResults(projekt, shownSection, shown);
    return true;
}

bool CalculateAllSectionsCommand(TProjekt& projekt, TSectionInputs& shown, int shownSection,
                                 const IValueSource& werte, const IMessageTexts& texte)
{
    if (!storeShown(projekt, shown, shownSection, werte, texte)) return false;
    projekt.AlleBerechnet = false;
    RoughnessCache roughness(werte, texte);
    for (int k = 1; k <= projekt.TSAnzahl; ++k) calculateSection(projekt, k, std::ref(roughness), texte);
    CalculateTotals(projekt, werte, texte);
    if (shownSection >= 1 && shownSection <= projekt.TSAnzahl) ShowSectionResults(projekt, shownSection, shown);
    ShowTotals(projekt, shown);
    projekt.AlleBerechnet = true;
    return true;
}
