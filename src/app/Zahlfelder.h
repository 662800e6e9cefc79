#pragma once
// The rule of every number field of the data tab and of the technical
// data: the decimals it shows and keeps, the smallest and the largest
// number it takes, and the characters the record or the value file keeps
// of it.  The fields' display, the section store, the project file reader,
// the value file reader and the calculation's checks of its results all
// take the rule from here, so that a number is the same whichever way it
// came in.
#include <QString>
#include <QStringView>
#include <functional>
#include <span>

// The largest whole number of a field: nine digits (999.999.999).
constexpr double GroessteGanzeZahl = 999999999.0;
// The largest number with two decimals that ten characters hold
// ("9999999,99"), which the narrow result fields show whole.
constexpr double GroessteZweistellige = 9999999.99;

struct TZahlfeld {
    const char* control;  // the edit's name on its form
    const char* key;      // the value-file key (technical data), or nullptr
    int stellen;          // decimals shown and kept
    double min, max;      // the numbers the field takes, min <= x <= max
    int breite;           // characters the record or the value file keeps; 0: kept in none
};

// Every number field, the data tab's first.
std::span<const TZahlfeld> Zahlfelder();
// The field of that control name, or of that value-file key (without
// regard to case); nullptr for any other.
const TZahlfeld* Zahlfeld(QStringView control);
const TZahlfeld* ZahlfeldMitSchluessel(QStringView key);
const TZahlfeld& ZahlfeldRegel(const char* control);  // a control of the table
// The rule of a zeta value of the technical data: its cell shows, and a
// section's record keeps, ZahlfeldText of the value file's text.
const TZahlfeld& Zetawert();

// `x` as the field shows it: rounded to its decimals on the decimal text,
// halves away from zero ("1500,5" -> 1501, "3,456" -> 3,46).
double ZahlfeldWert(const TZahlfeld& f, double x);
// The field's bound as its display writes it ("999.999.999", "9.999.999,99").
QString ZahlfeldGrenzeText(const TZahlfeld& f, double grenze);
// Whether the field takes `x` once it is rounded as the field shows it;
// never a value that is no number.
bool ZahlfeldNimmt(const TZahlfeld& f, double x);
// Empty when `text` (empty is 0) is a number the field takes, once rounded
// as the field shows it; otherwise the message that names the field
// `label` and quotes `text`: no number, too large, too small.
QString ZahlfeldMeldung(const TZahlfeld& f, const QString& text, const QString& label);
// The message that refuses `text`, whose number as the field shows it is
// `x`, when `x` lies beyond the field's bounds (too large, too small);
// empty otherwise.
QString ZahlfeldGrenzMeldung(const TZahlfeld& f, const QString& text, double x, const QString& label);
// The text a record keeps of a number `text` read from a file: `text`
// itself when its number is already one the field shows (as in every file
// this program writes, also "12,50" or "0600") and fits the characters the
// record keeps, else the number rounded as the field shows it ("3,456" ->
// "3,46", "1500,7" -> "1501", "00000000000600" -> "600").  A text that is
// no number stays as it is, for the calculation to name.
QString ZahlfeldText(const TZahlfeld& f, const QString& text);

class QWidget;
// Gives every number edit of `form` that the table names its decimals, its
// bound and the message that refuses a paste beyond it, naming the field
// by `label` of its control name.
void ZahlfelderEinrichten(QWidget* form, const std::function<QString(const QString& control)>& label);
