/*
 * A dialog for editing the engineering value file. It offers seven number edits and ten cell
 * grids, and each value is tied to one technical key. The constructor builds the controls and
 * applies the form resource. It then fills m_felder (key to field) and m_keyOfCell (grid cell to
 * key) and hooks up the change, validation, paste and key handlers. Each time the dialog comes up,
 * FormActivate reads the file into m_konstanten and from there into the controls, with m_laden
 * raised so that filling them counts as no change. PruefeWert checks input in three places: when
 * an edit loses focus, when a cell editor closes, and again for each key in DialogToConstants
 * before SaveBtnClick writes a fresh TTechnikDaten. Every close passes through FormCloseQuery,
 * which may ask to save.
 */
#include "app/GrundlagenDLG.h"
#include "app/FormBau.h"
#include "app/SvgBild.h"
#include "app/Zahlfelder.h"
#include "grid/CellGrid.h"
#include "platform/CurrencyEdit.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/ResourceStrings.h"
#include "platform/SpeedBar.h"
#include "platform/StrHolder.h"
#include "support/Translation.h"
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

const char* const kFormResource = ":/forms/GrundlagenForm.dfm";

// Items of ZetaStrHolder beyond the component names.
enum TText {
    // The values index kDefaultTexts and continue after the thirteen name texts used by
    // FillZubehoerGridNames.
    txKeineDatei = 13,
    txNichtGespeichert = 14,
    txJetztSpeichern = 15,
    txKeineZahl = 16,
    txZuLang = 17,
    txLadefehler = 18,
};

// Fallback texts by index for ZetaStrHolder->item. Index 0 heads both name columns of
// ZubehoerGrid, 1–6 name its left rows and 7–12 its right rows, and 13–18 are the messages. The
// order must stay in step with TText.
const char* const kDefaultTexts[] = {
    "Einbauteile", "selbstt. Verschlussklappe(n)", "Wetterschutzgitter", "Filterbox", "Kanalfilter", "Filter",
    "E-Heizregister Rohr", "E-Heizregister Kanal", "WW-Heizregister Rohr", "WW-Heizregiser Kanal",
    "Rohrschalldämpfer", "Flex. Rohrschalldämpfer", "Kanalschalldämpfer", "Datei für Konstante nicht vorhanden",
    "Die Änderungen wurden noch nicht gespeichert!!", "Wollen Sie die Änderungen jetzt speichern?",
    "ist kein gültiger Wert: erlaubt sind eine Dezimalzahl mit Komma (z. B. 0,15) oder ein leeres Feld.",
    "Das Feld „%s“ nimmt höchstens fünf Zeichen auf: „%s“ wird nicht übernommen.",
    "Diese Werte der Datei sind keine Zahlen, die ihr Feld aufnimmt (es zeigt 0,00):",
};

using formbau::make;

using formbau::makeTab;

// Pairs of a TImage object name and the base name of its SVG: Bild matches the first entry and
// builds the resource path from the second.
const char* const kImages[][2] = {
    {"BogenGlattImage", "zeta_bogen_glatt"},
    {"BogenSegmentImage", "zeta_bogen_segment"},
    {"FlachHImage", "zeta_flach_horizontal"},
    {"FlachVImage", "zeta_flach_vertikal"},
    {"AbzweigImage", "zeta_abzweig"},
    {"RedScharfWeitImage", "zeta_erweiterung_scharf"},
    {"RedScharfEngImage", "zeta_verengung_scharf"},
    {"RedKonWeitImage", "zeta_erweiterung_konisch"},
    {"RedKonEngImage", "zeta_verengung_konisch"},
};

// The number an edit holds, as it is written: its text without thousands
// separators, or 0 for an empty edit.
QString editWert(const TCurrencyEdit* edit)
{
    QString t = edit->text().trimmed();
    // Points are taken as thousands separators and dropped, so "1.000,5" is checked as "1000,5".
    t.remove(QLatin1Char('.'));
    // An empty edit stands for 0; anything else is checked as typed, so
    // that a letter is refused rather than taken as 0.
    if (t.isEmpty()) return FloatToStr(edit->Value());
    return t;
}

// The plain decimal `t` (a sign, digits, at most one comma) without the
// zeros that do not change its value: "0,150" -> "0,15", "-00,5" -> "-0,5".
QString ohneNullen(const QString& t)
{
    QString s = t;
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
    // Example "-00,50": the sign is noted, whole "00" becomes "" and then "0", decimals "50"
    // become "5", and the result is "-0,5".
    const qsizetype comma = s.indexOf(DecimalSeparator);
    QString whole = comma < 0 ? s : s.left(comma);
    QString decimals = comma < 0 ? QString() : s.mid(comma + 1);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    QString out = decimals.isEmpty() ? whole : whole + DecimalSeparator + decimals;
    // A value that is zero in any writing ("-0,00") loses its sign and comes out as "0".
    if (negative && out != QLatin1String("0")) out.prepend(QLatin1Char('-'));
    return out;
}

// A zeta value's text as its cell shows it: the file's writing when it
// has no more than four decimals, else the number rounded to them.
QString zellenText(const QString& datei) { return ZahlfeldText(Zetawert(), datei.trimmed()); }

}  // namespace

TGrundlagenForm::TGrundlagenForm(QWidget* parent) : TAppDialog(parent)
{
    setObjectName(QStringLiteral("GrundlagenForm"));

    VorgabenPageControl = make<QTabWidget>(this, "VorgabenPageControl");
    VorgabenTab = makeTab(VorgabenPageControl, "VorgabenTab");
    ZetaBogenTab = makeTab(VorgabenPageControl, "ZetaBogenTab");
    ZetaFlachTab = makeTab(VorgabenPageControl, "ZetaFlachTab");
    ZetaAbzweigTab = makeTab(VorgabenPageControl, "ZetaAbzweigTab");
    ZetaRedScharfTab = makeTab(VorgabenPageControl, "ZetaRedScharfTab");
    ZetaRedKonTab = makeTab(VorgabenPageControl, "ZetaRedKonTab");
    EinbautenTab = makeTab(VorgabenPageControl, "EinbautenTab");

    BlechGefalztEdit = make<TCurrencyEdit>(VorgabenTab, "BlechGefalztEdit");
    FlexrohrEdit = make<TCurrencyEdit>(VorgabenTab, "FlexrohrEdit");
    GemauertEdit = make<TCurrencyEdit>(VorgabenTab, "GemauertEdit");
    HolzkanalEdit = make<TCurrencyEdit>(VorgabenTab, "HolzkanalEdit");
    BetonkanalEdit = make<TCurrencyEdit>(VorgabenTab, "BetonkanalEdit");
    FaserzementEdit = make<TCurrencyEdit>(VorgabenTab, "FaserzementEdit");
    EtaVentilatorEdit = make<TCurrencyEdit>(VorgabenTab, "EtaVentilatorEdit");

    ZetaBogenGlattGrid = make<TCellGrid>(ZetaBogenTab, "ZetaBogenGlattGrid");
    ZetaBogenSegmentGrid = make<TCellGrid>(ZetaBogenTab, "ZetaBogenSegmentGrid");
    ZetaBogenFlachGrid = make<TCellGrid>(ZetaFlachTab, "ZetaBogenFlachGrid");
    ZetaBogenFlachVertGrid = make<TCellGrid>(ZetaFlachTab, "ZetaBogenFlachVertGrid");
    ZetaAbzweigGrid = make<TCellGrid>(ZetaAbzweigTab, "ZetaAbzweigGrid");
    ZetaRedScharfWeitGrid = make<TCellGrid>(ZetaRedScharfTab, "ZetaRedScharfWeitGrid");
    ZetaRedScharfEngGrid = make<TCellGrid>(ZetaRedScharfTab, "ZetaRedScharfEngGrid");
    ZetaRedKonWeitGrid = make<TCellGrid>(ZetaRedKonTab, "ZetaRedKonWeitGrid");
    ZetaRedKonEngGrid = make<TCellGrid>(ZetaRedKonTab, "ZetaRedKonEngGrid");
    ZubehoerGrid = make<TCellGrid>(EinbautenTab, "ZubehoerGrid");

    auto* panel = make<QFrame>(this, "Panel1");
    Panel1 = panel;
    SaveBtn = make<QPushButton>(panel, "SaveBtn");
    CloseBtn = make<QPushButton>(panel, "CloseBtn");
    // Without auto-default, Enter pressed in an edit or grid does not press Save or Close through
    // the dialog's default-button handling.
    SaveBtn->setAutoDefault(false);
    CloseBtn->setAutoDefault(false);

    ZetaStrHolder = new TStrHolder(this, QStringLiteral("ZetaStrHolder"));
    FormTranslator = make<TFormTranslator>(this, "FormTranslator");

    // The resource is applied before anything that looks up children by name, since the picture
    // setup and number-field setup below rely on it.
    LoadForm(QString::fromLatin1(kFormResource));
    // The callback names a control in messages: a control with a number-field entry and a key gets
    // FeldName of that key, and any other keeps its object name.
    ZahlfelderEinrichten(this, [this](const QString& control) {
        const TZahlfeld* f = Zahlfeld(control);
        return f && f->key ? FeldName(QString::fromLatin1(f->key)) : control;
    });
    setPictures();

    // Where every technical key is shown.
    const std::array<TCurrencyEdit*, 7> material = {BlechGefalztEdit, FlexrohrEdit, GemauertEdit, HolzkanalEdit,
                                                    BetonkanalEdit, FaserzementEdit, EtaVentilatorEdit};
    const char* const materialKeys[7] = {"EBlech", "EFlex", "EEGemauert", "EHolz", "EBeton", "EFaserzement",
                                         "EtaVentilator"};
    // Keys are stored lower-case so that FeldVon finds them without regard to case.
    for (int i = 0; i < 7; ++i) m_felder.insert(QString::fromLatin1(materialKeys[i]).toLower(), TFeld{material[size_t(i)]});
    // Each cell is recorded both ways. m_felder stores it by lower-case key, and m_keyOfCell
    // stores the original key by grid and col * 100 + row, so "ZSeg5_3" sits at
    // (ZetaBogenSegmentGrid, 302).
    auto cell = [this](const QString& key, TCellGrid* grid, int c, int r) {
        m_felder.insert(key.toLower(), TFeld{nullptr, grid, c, r});
        m_keyOfCell[{grid, c * 100 + r}] = key;
    };
    for (int c = 1; c <= 6; ++c) {
        cell(QStringLiteral("ZBog%1").arg(c), ZetaBogenGlattGrid, c, 1);
        cell(QStringLiteral("ZSeg3_%1").arg(c), ZetaBogenSegmentGrid, c, 1);
        cell(QStringLiteral("ZSeg5_%1").arg(c), ZetaBogenSegmentGrid, c, 2);
        cell(QStringLiteral("ZFlachH%1").arg(c), ZetaBogenFlachGrid, c, 2);
        cell(QStringLiteral("ZFlachV%1").arg(c), ZetaBogenFlachVertGrid, c, 2);
        cell(QStringLiteral("ZRedErwS%1").arg(c), ZetaRedScharfWeitGrid, c, 1);
        cell(QStringLiteral("ZRedEngS%1").arg(c), ZetaRedScharfEngGrid, c, 1);
        cell(QStringLiteral("ZRedEngK%1").arg(c), ZetaRedKonEngGrid, c, 1);
        // ZubehoerGrid holds its values in columns 1 and 3, next to the name columns 0 and 2. For
        // c = 2, zEinbauten2 is at (1,2) and zEinbauten8 at (3,2).
        cell(QStringLiteral("zEinbauten%1").arg(c), ZubehoerGrid, 1, c);
        cell(QStringLiteral("zEinbauten%1").arg(c + 6), ZubehoerGrid, 3, c);
    }
    for (int c = 1; c <= 7; ++c) {
        cell(QStringLiteral("ZAbzw90%1").arg(c), ZetaAbzweigGrid, c, 1);
        cell(QStringLiteral("ZAbzw60%1").arg(c), ZetaAbzweigGrid, c, 2);
        cell(QStringLiteral("ZAbzw45%1").arg(c), ZetaAbzweigGrid, c, 3);
    }
    // Eighteen keys fill six columns by three rows: k = 7 lands at column 1 row 2, and k = 18 at
    // column 6 row 3.
    for (int k = 1; k <= 18; ++k) cell(QStringLiteral("ZRedErwK%1").arg(k), ZetaRedKonWeitGrid, (k - 1) % 6 + 1, (k - 1) / 6 + 1);

    // Every edit change marks the dialog changed, unless the program is filling it (m_laden).
    for (TCurrencyEdit* e : material) connect(e, &TCurrencyEdit::Change, this, &TGrundlagenForm::SpeichernMoeglich);
    for (TCellGrid* g : Grids()) {
        g->OnSetEditText = [this](QObject* s, int c, int r, const QString& v) { ZetaBogenGlattGridSetEditText(s, c, r, v); };
        // When a cell editor opens, the cell and its starting text are stored per grid.
        // validateCell uses them to restore a refused cell, and the textChanged handler uses them
        // to spot a real change.
        g->OnGetEditText = [this, g](QObject* s, int c, int r, QString& v) {
            m_editStart[s] = {{c, r}, v};
            // Typing into a cell is a change at once, so that Alt+S saves it.
            QLineEdit* editor = g->InplaceEditor();
            // The in-place editor is connected once only. Without the m_watchedEditors check,
            // every opening of a cell would add one more connection.
            if (editor && !m_watchedEditors.contains(editor)) {
                m_watchedEditors.insert(editor);
                connect(editor, &QLineEdit::textChanged, this, [this, g](const QString& now) {
                    const auto start = m_editStart.find(g);
                    // Only a visible editor whose text differs from the text it started with
                    // counts, so just opening a cell, or typing back the old text, sets no flag.
                    if (g->EditorVisible() && (start == m_editStart.end() || start->second.second != now))
                        SpeichernMoeglich();
                });
            }
        };
        g->OnValidateEdit = [this](QObject* s, int c, int r, bool& ok) { validateCell(s, c, r, ok); };
    }
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    // Escape in a grid without an open editor closes the dialog as it does
    // everywhere else in it.
    for (TCellGrid* g : Grids()) g->installEventFilter(this);
    // Numbers pasted into a cell are taken in the program's writing.
    for (TCellGrid* g : Grids()) g->OnPasteText = [](QObject*, int, int, QString& text) { text = PastedDecimalText(text); };
    for (TCurrencyEdit* e : material) {
        e->installEventFilter(this);
        // The text an edit shows now is its first restore point for a refused value, before any
        // file is loaded.
        m_bisher[e] = e->text();
    }
}

bool TGrundlagenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving an edit takes its value or refuses it; a menu or another
        // window taking the focus for a while leaves it as it is, and so
        // does the dialog closing (what was not saved is read anew).
        auto* edit = qobject_cast<TCurrencyEdit*>(watched);
        // Only TCurrencyEdit objects react here, and only while the dialog is visible.
        if (edit && isVisible() && !TCurrencyEdit::FocusLent(static_cast<QFocusEvent*>(event)->reason()))
            editVerlassen(edit);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = qobject_cast<TCellGrid*>(watched);
        // Plain Escape alone closes the dialog, and only when no cell editor is open. Returning
        // true keeps the grid from seeing the key.
        if (grid && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !grid->EditorVisible()) {
            reject();
            return true;
        }
    }
    // All other events, and the FocusOut just handled, go on to the base class.
    return TAppDialog::eventFilter(watched, event);
}

// The same seven edits, in the same order, as the constructor's material list.
std::array<TCurrencyEdit*, 7> TGrundlagenForm::Edits() const
{
    return {BlechGefalztEdit, FlexrohrEdit, GemauertEdit, HolzkanalEdit, BetonkanalEdit, FaserzementEdit,
            EtaVentilatorEdit};
}

std::array<TCellGrid*, 10> TGrundlagenForm::Grids() const
{
    return {ZetaBogenGlattGrid, ZetaBogenSegmentGrid, ZetaBogenFlachGrid, ZetaBogenFlachVertGrid, ZetaAbzweigGrid,
            ZetaRedScharfWeitGrid, ZetaRedScharfEngGrid, ZetaRedKonWeitGrid, ZetaRedKonEngGrid, ZubehoerGrid};
}

QString TGrundlagenForm::Bild(const QString& image)
{
    // Names match without regard to case; an unknown name gives an empty path.
    for (const auto& entry : kImages)
        if (image.compare(QLatin1String(entry[0]), Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(entry[1]));
    return QString();
}

void TGrundlagenForm::setPictures()
{
    for (const auto& entry : kImages)
        ShowSvgPicture(findChild<TImage*>(QLatin1String(entry[0])), Bild(QLatin1String(entry[0])));
}

QString TGrundlagenForm::text(int index) const
{
    // The holder's text for `index`, with kDefaultTexts as the fallback.
    return ZetaStrHolder->item(index, kDefaultTexts);
}

TGrundlagenForm::TFeld TGrundlagenForm::FeldVon(const QString& key) const
{
    // An unknown key gives a default TFeld, with no edit, no grid and -1 positions, which callers
    // treat as no field.
    return m_felder.value(key.toLower());
}

QString TGrundlagenForm::FeldName(const QString& key) const
{
    const TFeld f = FeldVon(key);
    auto labelOf = [](const QWidget* w) -> QString {
        // The label that stands closest above or to the left of the control.
        const QLabel* best = nullptr;
        int bestDistance = 1 << 30;
        // Only labels that are direct children of the control's parent count.
        for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const int dy = w->y() - l->y();
            const int dx = w->x() - l->x();
            // A label is skipped if it lies more than 6 px below or to the right of the control,
            // or both more than 24 px above and more than 24 px to its left. The smallest dx + dy
            // then wins: a label 10 px left on the same line (d = 10) beats one 20 px straight
            // above (d = 20).
            if (dy < -6 || dx < -6 || (dy > 24 && dx > 24)) continue;
            const int d = dx + dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = l;
            }
        }
        // With no label found, the control's object name stands in.
        return best ? best->text().trimmed() : w->objectName();
    };
    if (f.edit) return labelOf(f.edit);
    if (!f.grid) return key;
    QString rowHead, colHead;
    // In ZubehoerGrid the row heading is the name in the column just left of the value, so
    // zEinbauten8 at (3,2) is named by text(8), and there is no column heading.
    if (f.grid == ZubehoerGrid) {
        rowHead = f.grid->Cells(f.col - 1, f.row);
    } else {
        rowHead = f.grid->Cells(0, f.row);
        // The column heading comes from the lowest fixed row that is not empty, found by scanning
        // upward.
        for (int r = f.grid->FixedRows() - 1; r >= 0 && colHead.isEmpty(); --r) colHead = f.grid->Cells(f.col, r);
    }
    QString name = labelOf(f.grid);
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    if (!rowHead.isEmpty()) name += QStringLiteral(", ") + rowHead;
    if (!colHead.isEmpty()) name += QStringLiteral(" / ") + colHead;
    // For example "Label, row heading / column heading", with empty parts left out.
    return name;
}

// ---- checking -------------------------------------------------------------------

TGrundlagenForm::TPruefung TGrundlagenForm::PruefeWert(const QString& text, QString* written)
{
    const QString t = text.trimmed();
    if (written) *written = t;
    // An empty field is accepted.
    if (t.isEmpty()) return TPruefung::Ok;
    double full = 0;
    // The text must parse as a number and be finite.
    if (!TryStrToFloat(t, full) || !std::isfinite(full)) return TPruefung::KeineZahl;
    const int breite = TTechnikDaten::Breite;
    // A number in exponent writing is not shortened, so it must fit as typed.
    if (t.contains(QLatin1Char('E'), Qt::CaseInsensitive)) return t.size() <= breite ? TPruefung::Ok : TPruefung::ZuLang;
    // The number itself must fit: zeros that change nothing may go, no
    // digit that counts.
    const QString shortest = ohneNullen(t);
    if (shortest.size() > breite) return TPruefung::ZuLang;
    // `written` changes only when the typed text is too long. "0,150" (five characters) stays as
    // typed, "1,50000" becomes "1,5", and "123,456" is ZuLang.
    if (written && t.size() > breite) *written = shortest;
    return TPruefung::Ok;
}

QString TGrundlagenForm::refusal(TPruefung p, const QString& key, const QString& value) const
{
    // KeineZahl gives `name: "value"` plus its message. ZuLang fills the two %s of its text with
    // the field name and the value.
    return p == TPruefung::KeineZahl
        ? FeldName(key) + QStringLiteral(": \"") + value + QStringLiteral("\" ") + text(txKeineZahl)
        : FormatStr(text(txZuLang), {FeldName(key), value});
}

void TGrundlagenForm::validateCell(QObject* Sender, int ACol, int ARow, bool& Result)
{
    auto* grid = qobject_cast<TCellGrid*>(Sender);
    if (!grid) return;
    // A cell with no key, such as a heading or a ZubehoerGrid name, is never checked.
    const auto keyIt = m_keyOfCell.find({grid, ACol * 100 + ARow});
    if (keyIt == m_keyOfCell.end()) return;
    const QString typed = grid->Cells(ACol, ARow);
    // The number the file holds, untouched or typed again, is no new input.
    if (zeigtDateiwert(FeldVon(keyIt->second), keyIt->second)) return;
    QString written;
    TPruefung p = PruefeWert(typed, &written);
    // The cell shows the number as it is used, in five characters
    // ("1E-5" as 0; "5E-5" would need six).
    if (p == TPruefung::Ok && zellenText(written) != written) p = PruefeWert(zellenText(written), &written);
    if (p == TPruefung::Ok) {
        // The cell shows what is written ("1,50000" as "1,5").
        if (written != typed) grid->SetCells(ACol, ARow, written);
        return;
    }
    // Refused: the cell gets its text from before the edit back.
    QString before = zellenText(m_konstanten.Value(keyIt->second));
    const auto start = m_editStart.find(grid);
    if (start != m_editStart.end() && start->second.first == std::make_pair(ACol, ARow)) before = start->second.second;
    grid->SetCells(ACol, ARow, before);
    MessageDlg(refusal(p, keyIt->second, typed.trimmed()), mtError, mbOK);
    // False reports the refusal back to the grid.
    Result = false;
}

bool TGrundlagenForm::zeigtDateiwert(const TFeld& f, const QString& key) const
{
    const QString datei = m_konstanten.Value(key);
    // A cell matches when its trimmed text equals the file value in cell writing.
    if (f.grid) return f.grid->Cells(f.col, f.row).trimmed() == zellenText(datei);
    const TZahlfeld* z = ZahlfeldMitSchluessel(key);
    double v = 0;
    // An edit needs a number-field entry for the key and a file value that parses. Otherwise the
    // field counts as new input.
    if (!f.edit || !z || !TryStrToFloat(datei, v)) return false;
    // Both sides are compared as shown: the file value through ZahlfeldWert, and the edit's value
    // rounded to its shown decimals.
    return ZahlfeldWert(*z, v) == RoundDecimal(f.edit->Value(), f.edit->ShownDecimals());
}

bool TGrundlagenForm::editVerlassen(TCurrencyEdit* edit)
{
    QString key;
    // A reverse search for the key whose field is this edit. The key found is the lower-case one
    // from m_felder.
    for (auto it = m_felder.cbegin(); it != m_felder.cend(); ++it)
        if (it->edit == edit) key = it.key();
    // The number the file holds, untouched or typed again, is no new input.
    if (zeigtDateiwert(FeldVon(key), key)) {
        // Both accepting branches store the settled text as the edit's new restore point.
        m_bisher[edit] = edit->SettledText();
        return true;
    }
    // The edit's text is checked as written, not its parsed value, so a stray letter is refused.
    const TPruefung p = PruefeWert(editWert(edit));
    if (p == TPruefung::Ok) {
        m_bisher[edit] = edit->SettledText();
        return true;
    }
    refuseEdit(edit, p, key);
    // Without a window manager to hand the keyboard back, the dialog asks for it.
    if (isVisible() && !isActiveWindow()) activateWindow();
    return false;
}

bool TGrundlagenForm::TakeFocusedEdit()
{
    auto* edit = qobject_cast<TCurrencyEdit*>(focusWidget());
    const std::array<TCurrencyEdit*, 7> edits = Edits();
    // No dialog edit has focus, or the focused edit is read-only: there is nothing to take.
    if (!edit || std::find(edits.begin(), edits.end(), edit) == edits.end() || edit->isReadOnly()) return true;
    if (!editVerlassen(edit)) return false;
    edit->Settle();
    return true;
}

void TGrundlagenForm::refuseEdit(TCurrencyEdit* edit, TPruefung p, const QString& key)
{
    // The old value comes back before the message takes the focus.
    const QString typed = edit->text().trimmed();
    // An edit with no recorded text falls back to "0".
    edit->setText(m_bisher.value(edit, QStringLiteral("0")));
    MessageDlg(refusal(p, key, typed), mtError, mbOK);
}

// ---- loading ----------------------------------------------------------------------

void TGrundlagenForm::showEvent(QShowEvent* event)
{
    TAppDialog::showEvent(event);
    // Coming up loads; returning from a message box or a minimised window
    // keeps what was typed.
    if (!m_geladen) {
        m_geladen = true;
        FormActivate();
    }
}

void TGrundlagenForm::FormActivate()
{
    // The changed flag survives a close, so SaveBtn may start out enabled.
    SaveBtn->setEnabled(m_geaendert);
    QStringList bad;
    // Without a file, only the notice appears and the controls keep what they show. The grid names
    // and focus are set in either case.
    if (!WertDateiVorhanden()) {
        MessageDlg(text(txKeineDatei), mtInformation, mbOK);
    } else if (ReadConstantsFile()) {
        bad = ConstantsToDialog();
    }
    FillZubehoerGridNames();
    VorgabenPageControl->setCurrentWidget(VorgabenTab);
    BlechGefalztEdit->setFocus(Qt::OtherFocusReason);
    // The list of bad values comes last, after the tab and focus are set, with one entry per line.
    if (!bad.isEmpty()) MessageDlg(text(txLadefehler) + QLatin1Char('\r') + bad.join(QLatin1Char('\r')), mtError, mbOK);
}

bool TGrundlagenForm::ReadConstantsFile()
{
    return ReadTechnikdaten(m_konstanten);
}

QStringList TGrundlagenForm::ConstantsToDialog()
{
    QStringList bad;
    // A counter, not a flag, so that nested fills stay guarded. SpeichernMoeglich ignores changes
    // while it is above zero.
    ++m_laden;
    for (int i = 0; i < m_konstanten.Count(); ++i) {
        const TFeld f = FeldVon(m_konstanten.Key(i));
        const QString value = m_konstanten.Value(i);
        if (f.edit) {
            // The whole number, rounded as the edit shows it; one beyond
            // the edit's bounds is no number it takes.
            const TZahlfeld* z = ZahlfeldMitSchluessel(m_konstanten.Key(i));
            double v = 0;
            // A value that does not parse, or lies outside the edit's bounds, is listed as `key =
            // "value"` and shown as 0.
            if (!TryStrToFloat(value, v) || (z && !ZahlfeldNimmt(*z, v))) {
                bad << m_konstanten.Key(i) + QStringLiteral(" = \"") + value + QLatin1Char('"');
                v = 0;
            }
            f.edit->SetValue(v);
            // The loaded text becomes the edit's restore point.
            m_bisher[f.edit] = f.edit->text();
        } else if (f.grid) {
            // A key with neither edit nor cell is skipped.
            f.grid->SetCells(f.col, f.row, zellenText(value));
        }
    }
    --m_laden;
    return bad;
}

void TGrundlagenForm::FillZubehoerGridNames()
{
    ZubehoerGrid->SetCells(0, 0, text(0));
    ZubehoerGrid->SetCells(2, 0, text(0));
    // For example, r = 3 gives text(3) in column 0 and text(9) in column 2.
    for (int r = 1; r <= 6; ++r) {
        ZubehoerGrid->SetCells(0, r, text(r));
        ZubehoerGrid->SetCells(2, r, text(r + 6));
    }
}

// ---- changes ----------------------------------------------------------------------

void TGrundlagenForm::SpeichernMoeglich()
{
    if (m_laden > 0) return;
    m_geaendert = true;
    SaveBtn->setEnabled(true);
}

void TGrundlagenForm::ZetaBogenGlattGridSetEditText(QObject*, int, int, const QString&)
{
    // All ten grids use this handler, and any set edit text counts as a change. The arguments are
    // not used.
    SpeichernMoeglich();
}

// ---- saving -----------------------------------------------------------------------

bool TGrundlagenForm::CommitGridEdits()
{
    // The loop stops at the first grid that refuses its text, so later grids keep their editors
    // open.
    for (TCellGrid* g : Grids())
        if (!g->commitEdit()) return false;
    return true;
}

bool TGrundlagenForm::DialogToConstants(TTechnikDaten& daten)
{
    for (int i = 0; i < daten.Count(); ++i) {
        const QString key = daten.Key(i);
        const TFeld f = FeldVon(key);
        // An edit or a cell that shows the file's number keeps the file's
        // writing of it ("5E-5" or "0,00005" shown as 0,0001), which the
        // calculation reads as shown.
        if (zeigtDateiwert(f, key)) {
            daten.SetValue(i, m_konstanten.Value(key));
            continue;
        }
        QString full;
        // An edit is read through editWert, and a cell by its raw text.
        if (f.edit) full = editWert(f.edit);
        else if (f.grid) full = f.grid->Cells(f.col, f.row);
        QString cut;
        const TPruefung p = PruefeWert(full, &cut);
        if (p != TPruefung::Ok) {
            // For an edit: switch to its tab and focus it, let refuseEdit restore it and show the
            // message, then select its text for retyping.
            if (f.edit) {
                VorgabenPageControl->setCurrentWidget(VorgabenTab);
                f.edit->setFocus(Qt::OtherFocusReason);
                refuseEdit(f.edit, p, key);
                f.edit->selectAll();
                return false;
            }
            if (f.grid) {
                // A grid's tab is its parent widget, and the offending cell becomes current.
                VorgabenPageControl->setCurrentWidget(f.grid->parentWidget());
                f.grid->SetCol(f.col);
                f.grid->SetRow(f.row);
                f.grid->setFocus(Qt::OtherFocusReason);
            }
            MessageDlg(refusal(p, key, full.trimmed()), mtError, mbOK);
            return false;
        }
        // The shortened writing from PruefeWert is what gets stored.
        daten.SetValue(i, cut);
    }
    return true;
}

bool TGrundlagenForm::WriteConstantsFile()
{
    // This writes m_konstanten, the last loaded or saved values, not what the controls show.
    return WriteTechnikdaten(m_konstanten);
}

bool TGrundlagenForm::SaveBtnClick()
{
    // A value still in a cell's editor or in the edit being typed belongs
    // to what is saved, as leaving it would take it.
    if (!TakeFocusedEdit() || !CommitGridEdits()) return false;
    // A fresh TTechnikDaten means a failed check or write leaves m_konstanten as it was.
    TTechnikDaten daten;
    if (!DialogToConstants(daten)) return false;
    // The flag clears only once the file holds the values.
    if (!WriteTechnikdaten(daten)) return false;
    // From now on, zeigtDateiwert compares against the values just saved.
    m_konstanten = daten;
    // The saved texts become each edit's restore point.
    for (TCurrencyEdit* e : Edits()) m_bisher[e] = e->text();
    m_geaendert = false;
    SaveBtn->setEnabled(false);
    return true;
}

// ---- closing ----------------------------------------------------------------------

void TGrundlagenForm::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    // An open cell editor that refuses its text keeps the dialog open.
    if (!CommitGridEdits()) {
        CanClose = false;
        return;
    }
    if (!m_geaendert) return;
    // The dialog closes if the user declines to save or the save succeeds. Otherwise it stays
    // open.
    CanClose = MayCloseAfterAsking(text(txNichtGespeichert) + QLatin1Char('\r') + text(txJetztSpeichern),
                                   [this] { return SaveBtnClick(); });
}

void TGrundlagenForm::done(int result)
{
    // A hidden dialog closes at once, with no question.
    if (!isVisible()) {
        TAppDialog::done(result);
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) return;
    // Clearing m_geladen makes the next showEvent load the file again.
    m_geladen = false;
    TAppDialog::done(result);
}
