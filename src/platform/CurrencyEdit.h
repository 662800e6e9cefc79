#pragma once
// A numeric edit field.  Its text is the plain number with a decimal comma
// ("1234,5"); while the field has no focus it is shown through its display
// format (",0" integer with thousands separators, ",0.00" two decimals,
// "1.234,50").  In the text a point groups thousands.
// Typed and pasted text follow one rule: what was entered is read as a
// whole (GroupedDecimalText in a field with decimals).  With both a comma
// and a point in it, the last one is the decimal separator and the other
// groups thousands ("1.234,5" and "1,234.5" give 1234,5); a point alone is
// the decimal point ("2.5"), more than one are thousands separators.  In a
// whole-number field (a display format without decimals) every point is a
// thousands separator, as the field shows it.  Digits, the point, the
// comma and a minus at the start are typed; a keystroke that would leave
// no number (a letter, a minus after the start, a second decimal
// separator) is not taken, with the desktop's beep, and so is one that
// would make a number the field does not hold (beyond MaxValue, or of more
// than 15 digits before the separator, which no plain text shows).
#include <QLineEdit>
#include <QString>
#include <functional>

class QMenu;

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    // Whether a focus change of that reason only lends the focus for a
    // while (the context menu, the menu bar, another window): no leaving of
    // the field, which goes on with the text as typed.
    static bool FocusLent(Qt::FocusReason reason)
    {
        return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    }

    // The number of the text; 0 when the text is empty or no number.
    double Value() const;
    // Rounds to the decimals shown (ShownDecimals) on the decimal text,
    // halves away from zero, and puts the plain number into the text.
    void SetValue(double value);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    int DecimalPlaces() const { return m_decimals; }
    void SetDecimalPlaces(int places);

    // The largest number the field takes either way; 0 (the default) for
    // no bound.  A number beyond it, or one of more than 15 digits, is no
    // number the field holds: it is neither typed nor pasted into it.  A
    // text set by the program that holds one is shown as it stands (never
    // in exponent form), for the check that refuses it to quote it.
    double MaxValue() const { return m_max; }
    void SetMaxValue(double max);
    // The text as it is shown while the field has no focus.
    QString DisplayText() const;
    // True when the display format shows no decimals (",0").
    bool WholeNumbers() const;
    // The decimals the field keeps: those its display format shows at most
    // (none for ",0"), and no more than DecimalPlaces.
    int ShownDecimals() const;
    // The text that leaving the field makes of what it holds: the number
    // rounded to ShownDecimals, as the field shows it ("12,345" -> "12,35",
    // "1500,7" -> "1501" in a ",0" field, "1.500" -> "1500"); 0 for an
    // empty text or one that is no number; the text as it stands for a
    // number the field does not hold (set by the program).
    QString SettledText() const;
    // Leaving the field: the text becomes SettledText.  A change of the
    // number is a change of the field (Change); a text that only looks
    // different ("1.500", "2,50") is tidied without one.  Commands that read
    // the field while it still has the focus call this first.  A read-only
    // field is left as it is.
    void Settle();
    // Inserts pasted `text` at the cursor, over the selection, by the rule
    // of typing (see above).  Text that would leave no number in the field
    // is refused with the conversion message, text that would make a number
    // the field does not hold with the message of Refusal; the field keeps
    // what it held.
    void PasteText(const QString& text);
    // The field's context menu, whose "Paste" goes through PasteText.
    QMenu* ContextMenu();

    // When set, a keystroke whose text it refuses is not taken (the count
    // fields take no sign, separator or fourth digit).
    std::function<bool(const QString& text)> AcceptsTypedText;
    // The message that refuses pasted `text` whose number (`number`, or an
    // infinity for digits beyond any floating-point value) the field does
    // not hold; set by the form, which knows the field's name.  Without
    // it, the conversion message.
    std::function<QString(const QString& text, double number)> Refusal;

signals:
    // Every change of the text, typed or set (the field's change event).
    void Change();

protected:
    // Leaving the field settles it (Settle); a menu or another window
    // taking the focus for a while does not: the field goes on with the
    // text as typed when the focus comes back.
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What was entered, as typed or pasted, while the text is `m_enteredShows`.
    QString entered() const;
    enum class Entry { Taken, NoNumber, NotHeld };
    // Puts `piece` over the selection or at the cursor; the field stays
    // unchanged when the text would be no number, or one it does not hold
    // (`number` then tells which).
    Entry enter(const QString& piece, bool typed, double* number = nullptr);
    // The number of the field's text `t` rounded to ShownDecimals, and
    // whether it is one the field holds and writes as a plain number.
    bool holds(const QString& t, double* settled = nullptr) const;

    QString m_displayFormat;
    double m_max = 0;
    int m_decimals = 2;
    QString m_entered;
    QString m_enteredShows;
    bool m_focusLent = false;  // the focus is with a menu or another window
};
