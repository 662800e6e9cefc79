#include "platform/CurrencyEdit.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/PasteMenu.h"
#include "platform/ResourceStrings.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

double TCurrencyEdit::Value() const
{
    QString t = text().trimmed();
    t.remove(QLatin1Char('.'));  // thousands separators ("1.500")
    double v = 0.0;
    if (t.isEmpty() || !TryStrToFloat(t, v) || !std::isfinite(v)) return 0.0;
    return v;
}

void TCurrencyEdit::SetValue(double value)
{
    if (!std::isfinite(value)) value = 0.0;
    value = RoundDecimal(value, ShownDecimals());
    const QString t = FloatToStr(value);
    if (t != text()) setText(t);
    update();
}

int TCurrencyEdit::ShownDecimals() const
{
    if (m_displayFormat.isEmpty()) return m_decimals;
    return std::min(m_decimals, FormatDecimals(m_displayFormat));
}

void TCurrencyEdit::SetMaxValue(double max)
{
    m_max = std::isfinite(max) && max > 0 ? max : 0;
    update();
}

bool TCurrencyEdit::holds(const QString& text, double* settled) const
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));  // thousands separators
    double v = 0;
    if (t.isEmpty() || !TryStrToFloat(t, v)) {
        // A text of digits beyond any floating-point value is a number too
        // large, not an empty field.
        if (IsNumberBeyondFloat(t)) {
            if (settled) *settled = t.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
            return false;
        }
        v = 0;
    }
    const double rounded = RoundDecimal(v, ShownDecimals());
    if (settled) *settled = rounded;
    // From 10^15 on the shortest text of a number is its exponent form.
    return std::fabs(rounded) < 1e15 && (m_max <= 0 || std::fabs(rounded) <= m_max);
}

QString TCurrencyEdit::SettledText() const
{
    double settled = 0;
    if (!holds(text(), &settled)) return text().trimmed();
    return FloatToStr(settled);
}

void TCurrencyEdit::Settle()
{
    if (isReadOnly()) return;
    double settled = 0;
    if (!holds(text(), &settled)) return;  // kept as it stands
    const QString t = FloatToStr(settled);
    if (t == text()) return;
    if (settled == Value()) {
        // Only the writing changes, not the number.
        const QSignalBlocker block(this);
        setText(t);
    } else {
        setText(t);
    }
    update();
}

void TCurrencyEdit::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    update();
}

void TCurrencyEdit::SetDecimalPlaces(int places)
{
    m_decimals = qBound(0, places, 15);
}

QString TCurrencyEdit::DisplayText() const
{
    if (!holds(text())) return text().trimmed();
    if (m_displayFormat.isEmpty()) return FloatToStr(Value());
    return FormatFloat(m_displayFormat, Value());
}

bool TCurrencyEdit::WholeNumbers() const
{
    if (m_displayFormat.isEmpty()) return m_decimals == 0;
    return !m_displayFormat.contains(QLatin1Char('.'));
}

namespace {

// Whether `t`, a field's text, is a number or the beginning of one ("-",
// ",", "12,").
bool isNumberSoFar(QString t)
{
    t.remove(QLatin1Char('.'));  // thousands separators
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(",") || t == QLatin1String("-,")) return true;
    double v = 0;
    return TryStrToFloat(t, v);
}

bool typedInNumber(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == DecimalSeparator ||
           c == QLatin1Char('-');
}

}  // namespace

QString TCurrencyEdit::entered() const
{
    // A text set or edited otherwise (a value shown, Backspace, Undo) is
    // taken as it stands; it reads the same by the rule.
    return text() == m_enteredShows ? m_entered : text();
}

TCurrencyEdit::Entry TCurrencyEdit::enter(const QString& piece, bool typed, double* number)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    QString now = entered();
    now.replace(start, length, piece);
    // What was entered, read as a whole: a later separator may give an
    // earlier one its meaning ("1.234" becomes "1.234," as the comma comes).
    const QString t = WholeNumbers() ? now : GroupedDecimalText(now);
    if (!holds(t, number)) return Entry::NotHeld;
    if (!isNumberSoFar(t)) return Entry::NoNumber;
    if (typed && AcceptsTypedText && !AcceptsTypedText(t)) return Entry::NoNumber;
    const QString inserted = t.mid(start, piece.size());
    QString onlyInserted = text();
    onlyInserted.replace(start, length, inserted);
    if (onlyInserted == t) {
        insert(inserted);
    } else {
        selectAll();
        insert(t);
        setCursorPosition(start + int(piece.size()));
    }
    m_entered = now;
    m_enteredShows = text();
    return Entry::Taken;
}

void TCurrencyEdit::PasteText(const QString& text)
{
    if (isReadOnly()) return;
    const QString t = text.trimmed();
    if (t.isEmpty() && !hasSelectedText()) return;
    // The field takes no text that would not be a number, or a number it
    // does not hold; it keeps what it held and says why.
    double number = 0;
    const Entry entry = enter(t, false, &number);
    if (entry == Entry::Taken) return;
    if (entry == Entry::NotHeld && Refusal)
        MessageDlg(Refusal(t, number), mtError, mbOK);
    else
        MessageDlg(FmtLoadResString(WholeNumbers() ? SInvalidInteger : SInvalidFloat, {t}), mtError, mbOK);
}

QMenu* TCurrencyEdit::ContextMenu()
{
    return ContextMenuPastingThrough(this, [this](const QString& text) { PasteText(text); });
}

void TCurrencyEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = ContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}

void TCurrencyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!PasteSelectionOnMiddleClick(this, event, [this](const QString& text) { PasteText(text); }))
        QLineEdit::mouseReleaseEvent(event);
}

void TCurrencyEdit::dropEvent(QDropEvent* event)
{
    if (!PasteDroppedText(this, event, [this](const QString& text) { PasteText(text); })) QLineEdit::dropEvent(event);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The context menu, the menu bar or another window has the focus for a
    // while: no leaving.  Commands settle the field themselves.
    m_focusLent = FocusLent(event->reason());
    if (m_focusLent) return;
    // Leaving the field settles the typed text into the number it shows;
    // typing in it again begins anew.
    Settle();
    m_enteredShows.clear();
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event)
{
    m_focusLent = false;
    QLineEdit::focusInEvent(event);
}

void TCurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    // Characters go in by the rule, also with Alt, which the desktop may
    // hand on with its letter when no command takes it; one that would
    // leave no number, or one the field does not hold, is not taken.
    const QString t = event->text();
    if (!isReadOnly() && !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        if (!std::all_of(t.begin(), t.end(), typedInNumber) || enter(t, true) != Entry::Taken) QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCurrencyEdit::paintEvent(QPaintEvent* event)
{
    // While a menu or another window has the focus, the text stays as typed.
    if (hasFocus() || (m_focusLent && window()->focusWidget() == this)) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r.adjust(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    // A number within the field's bound may still be wider than a narrow
    // field in the desktop's font ("9.999.999,99" in a result field,
    // "12.345,6789" in a technical one): it ends in "…" rather than losing
    // digits unseen.
    p.drawText(r, int(alignment()), fontMetrics().elidedText(DisplayText(), Qt::ElideRight, r.width()));
}
