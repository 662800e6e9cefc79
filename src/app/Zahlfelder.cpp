#include "app/Zahlfelder.h"
#include "app/SBWert.h"
#include "app/Teilstrecke.h"
#include "platform/CurrencyEdit.h"
#include "platform/Numbers.h"
#include <array>
#include <cmath>

namespace {

// The characters a section's record and a technical value keep.
constexpr int kRecord = decltype(TTeilstrecke::Volumenstrom)::Width;
constexpr int kTechnik = TTechnikDaten::Breite;
// The technical data's five characters: "99999" down to "-9999".
constexpr double kTechnikMax = 99999.0;
constexpr double kTechnikMin = -9999.0;

constexpr std::array<TZahlfeld, 20> kFelder = {{
    // The data tab's inputs.
    {"VpVorgabeEdit", nullptr, 0, 0, GroessteGanzeZahl, kRecord},
    {"TSLaengeEdit", nullptr, 2, 0, GroessteZweistellige, kRecord},
    {"DNRohrEdit", nullptr, 0, 0, GroessteGanzeZahl, kRecord},
    {"KanalHoeheEdit", nullptr, 0, 0, GroessteGanzeZahl, kRecord},
    {"GeschwEdit", nullptr, 2, 0, GroessteZweistellige, kRecord},
    // The section's results.
    {"HydrDurchmEdit", nullptr, 2, -999999.99, GroessteZweistellige, kRecord},
    {"FlaecheEdit", nullptr, 2, -999999.99, GroessteZweistellige, kRecord},
    {"DpRohrEdit", nullptr, 2, -999999.99, GroessteZweistellige, kRecord},
    {"DpFormstueckEdit", nullptr, 2, -999999.99, GroessteZweistellige, kRecord},
    {"DpGesamtEdit", nullptr, 2, -999999.99, GroessteZweistellige, kRecord},
    // The network's totals: the largest volume flow of a section, the sum
    // of the sections' losses as the report's totals column prints it
    // ("99999999,99"), and the shaft power as its narrow field shows it.
    {"VpLeitungGesEdit", nullptr, 0, 0, GroessteGanzeZahl, 0},
    {"dpLeitungGesEdit", nullptr, 2, -9999999.99, 99999999.99, 0},
    {"WellenleistungEdit", nullptr, 2, -999999.99, GroessteZweistellige, 0},
    // The technical data: the edits show up to four decimals; the value
    // file keeps five characters.
    {"BlechGefalztEdit", "EBlech", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"FlexrohrEdit", "EFlex", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"GemauertEdit", "EEGemauert", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"HolzkanalEdit", "EHolz", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"BetonkanalEdit", "EBeton", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"FaserzementEdit", "EFaserzement", 4, kTechnikMin, kTechnikMax, kTechnik},
    {"EtaVentilatorEdit", "EtaVentilator", 4, kTechnikMin, kTechnikMax, kTechnik},
}};

// A zeta value of the technical data's grids: four decimals like the
// edits, in the ten characters of a section's record.
constexpr TZahlfeld kZetawert = {nullptr, nullptr, 4, kTechnikMin, kTechnikMax, kRecord};

}  // namespace

std::span<const TZahlfeld> Zahlfelder() { return kFelder; }

const TZahlfeld& Zetawert() { return kZetawert; }

const TZahlfeld* Zahlfeld(QStringView control)
{
    for (const TZahlfeld& f : kFelder)
        if (control == QLatin1String(f.control)) return &f;
    return nullptr;
}

const TZahlfeld* ZahlfeldMitSchluessel(QStringView key)
{
    for (const TZahlfeld& f : kFelder)
        if (f.key && key.compare(QLatin1String(f.key), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const TZahlfeld& ZahlfeldRegel(const char* control)
{
    for (const TZahlfeld& f : kFelder)
        if (qstrcmp(f.control, control) == 0) return f;
    Q_ASSERT(false);
    return kFelder.front();
}

double ZahlfeldWert(const TZahlfeld& f, double x) { return RoundDecimal(x, f.stellen); }

bool ZahlfeldNimmt(const TZahlfeld& f, double x)
{
    const double shown = ZahlfeldWert(f, x);
    return shown >= f.min && shown <= f.max;
}

QString ZahlfeldGrenzeText(const TZahlfeld& f, double grenze)
{
    // Without the zeros that change nothing: "0", "9.999.999,99".
    return FormatFloat(QStringLiteral(",0.") + QString(f.stellen, QLatin1Char('#')), grenze);
}

QString ZahlfeldMeldung(const TZahlfeld& f, const QString& text, const QString& label)
{
    // A whole-number field takes a point as a thousands separator, as it
    // shows one ("1.000.000.000").
    QString plain = text;
    if (f.stellen == 0) plain.remove(QLatin1Char('.'));
    double v = 0;
    if (!plain.trimmed().isEmpty() && !TryStrToFloat(plain, v)) {
        // Written as a number but beyond any floating-point value ("1E400"):
        // still a number, only too large.
        if (!IsNumberBeyondFloat(plain))
            return QStringLiteral("Die Eingabe „%1“ im Feld „%2“ ist keine gültige Zahl.").arg(text, label);
        v = plain.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
    return ZahlfeldGrenzMeldung(f, text, ZahlfeldWert(f, v), label);
}

QString ZahlfeldGrenzMeldung(const TZahlfeld& f, const QString& text, double x, const QString& label)
{
    if (x > f.max)
        return QStringLiteral("Die Eingabe „%1“ im Feld „%2“ ist zu groß: das Feld nimmt höchstens %3 auf.")
            .arg(text.trimmed(), label, ZahlfeldGrenzeText(f, f.max));
    if (x < f.min)
        return QStringLiteral("Die Eingabe „%1“ im Feld „%2“ ist zu klein: das Feld nimmt mindestens %3 auf.")
            .arg(text.trimmed(), label, ZahlfeldGrenzeText(f, f.min));
    return QString();
}

QString ZahlfeldText(const TZahlfeld& f, const QString& text)
{
    const bool passt = f.breite == 0 || text.size() <= f.breite;
    if (passt) {
        // The usual case without a conversion: plain digits with no more
        // decimals than the field shows.
        qsizetype i = 0;
        const qsizetype n = text.size();
        if (i < n && text.at(i) == QLatin1Char('-')) ++i;
        const qsizetype ziffern = i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) ++i;
        if (i > ziffern) {
            if (i == n) return text;
            if (text.at(i) == DecimalSeparator) {
                const qsizetype komma = i++;
                while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) ++i;
                if (i == n && n - komma - 1 <= f.stellen) return text;
            }
        }
    }
    double v = 0;
    if (!TryStrToFloat(text, v)) return text;
    const double x = ZahlfeldWert(f, v);
    // A text longer than the record keeps is written anew ("0000000000600"
    // as "600").
    if (x == v && passt) return text;
    // Beyond the plain text of 15 digits the number stays as written, for
    // the calculation to refuse as too large.
    if (!(std::fabs(x) < 1e15)) return text;
    return FloatToStr(x);
}

void ZahlfelderEinrichten(QWidget* form, const std::function<QString(const QString& control)>& label)
{
    for (const TZahlfeld& f : kFelder) {
        if (auto* edit = form->findChild<TCurrencyEdit*>(QLatin1String(f.control))) {
            edit->SetDecimalPlaces(f.stellen);
            edit->SetMaxValue(f.max);
            // A paste that would make a number the field does not hold.
            edit->Refusal = [&f, label](const QString& text, double number) {
                const QString name = label(QLatin1String(f.control));
                const QString m = ZahlfeldGrenzMeldung(f, text, number, name);
                // Not held within the bounds: beyond the plain text of a number.
                return m.isEmpty() ? ZahlfeldGrenzMeldung(f, text, HUGE_VAL, name) : m;
            };
        }
    }
}
