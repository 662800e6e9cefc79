#include "platform/Cp1252Fields.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/ResourceStrings.h"
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace {

const char* const kWatcherName = "Cp1252FieldWatcher";

// Remembers the last text of its field that could be stored.
class TFieldWatcher : public QObject {
public:
    TFieldWatcher(QObject* field, FieldNameFn name) : QObject(field), m_name(std::move(name))
    {
        setObjectName(QLatin1String(kWatcherName));
    }
    void SetName(FieldNameFn name) { m_name = std::move(name); }
    QString Name() const { return m_name ? m_name() : QString(); }

    QString lastText;
    int lastCursor = 0;
    bool restoring = false;
    std::function<void()> showAgain;

private:
    FieldNameFn m_name;
};

TFieldWatcher* existingWatcher(QObject* field)
{
    return field->findChild<TFieldWatcher*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly);
}

// The index in `after` of a character the code page cannot store that
// `before` does not hold as often: the one an edit brought in; -1 for none.
// A text the program set (from a UTF-8 file) keeps such characters while
// the user edits the rest of it.
qsizetype addedUnstorable(const QString& before, const QString& after)
{
    if (CanEncodeCp1252(after)) return -1;
    auto unstorable = [](const QString& text, qsizetype i) {
        return text.at(i).unicode() >= 0x80 && !CanEncodeCp1252(QStringView(text).sliced(i, 1));
    };
    QHash<char16_t, int> held;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (unstorable(before, i)) ++held[before.at(i).unicode()];
    for (qsizetype i = 0; i < after.size(); ++i)
        if (unstorable(after, i) && --held[after.at(i).unicode()] < 0) {
            // Of a surrogate pair, name the whole character.
            if (after.at(i).isLowSurrogate() && i > 0 && after.at(i - 1).isHighSurrogate()) --i;
            return i;
        }
    return -1;
}

QString addedMessage(const QString& before, const QString& after, const QString& field)
{
    const qsizetype i = addedUnstorable(before, after);
    return i < 0 ? QString() : FmtLoadResString(SFieldBadChar, {DescribeCharacter(after, i), field});
}

}  // namespace

QString Cp1252FieldMessage(const QString& text, const QString& field)
{
    if (CanEncodeCp1252(text)) return QString();
    qsizetype bad = -1;
    QByteArray unused;
    TryEncodeCp1252(text, unused, &bad);
    return FmtLoadResString(SFieldBadChar, {DescribeCharacter(text, bad), field});
}

void RefuseNonCp1252(QLineEdit* edit, FieldNameFn field, std::function<void()> showAgain)
{
    if (!edit) return;
    if (TFieldWatcher* w = existingWatcher(edit)) {
        w->SetName(std::move(field));
        w->showAgain = std::move(showAgain);
        return;
    }
    auto* w = new TFieldWatcher(edit, std::move(field));
    w->showAgain = std::move(showAgain);
    w->lastText = edit->text();
    // Every text the field takes; textEdited comes before it, so the
    // refusal below still sees the text before the edit.  The change a
    // refusal undid is announced after it, with a text the field no longer has.
    QObject::connect(edit, &QLineEdit::textChanged, w, [w, edit](const QString& text) {
        if (!w->restoring && text == edit->text()) {
            w->lastText = text;
            w->lastCursor = edit->cursorPosition();
        }
    });
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, w, [w, edit](int, int now) {
        if (!w->restoring && edit->text() == w->lastText) w->lastCursor = now;
    });
    // Typed, pasted or dropped by the user (not set by the program).
    QObject::connect(edit, &QLineEdit::textEdited, w, [w, edit](const QString& text) {
        const QString message = addedMessage(w->lastText, text, w->Name());
        if (message.isEmpty()) return;
        w->restoring = true;
        edit->setText(w->lastText);
        edit->setCursorPosition(w->lastCursor);
        w->restoring = false;
        const QString kept = w->lastText;
        const int caret = w->lastCursor;
        QPointer<QLineEdit> alive(edit);
        MessageDlg(message, mtError, mbOK);
        if (!alive) return;
        if (!alive->isVisible() && w->showAgain) w->showAgain();
        if (!alive->isVisible()) return;
        // The message's box was the active window; without a window
        // manager to hand the keyboard back, the field's window asks for it.
        if (!alive->isActiveWindow()) alive->activateWindow();
        alive->setFocus();
        if (alive->text() == kept) alive->setCursorPosition(caret);
    });
}

void RefuseNonCp1252(QPlainTextEdit* edit, FieldNameFn field)
{
    if (!edit) return;
    if (TFieldWatcher* w = existingWatcher(edit)) {
        w->SetName(std::move(field));
        return;
    }
    auto* w = new TFieldWatcher(edit, std::move(field));
    w->lastText = edit->toPlainText();
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, w, [w, edit] {
        if (!w->restoring && edit->toPlainText() == w->lastText) w->lastCursor = edit->textCursor().position();
    });
    // The memo tells no typed change from a set one: the program sets a
    // text it read through SetWatchedText.
    QObject::connect(edit, &QPlainTextEdit::textChanged, w, [w, edit] {
        if (w->restoring) return;
        const QString text = edit->toPlainText();
        const QString message = addedMessage(w->lastText, text, w->Name());
        if (message.isEmpty()) {
            w->lastText = text;
            w->lastCursor = edit->textCursor().position();
            return;
        }
        w->restoring = true;
        edit->setPlainText(w->lastText);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qBound(0, w->lastCursor, int(w->lastText.size())));
        edit->setTextCursor(cursor);
        w->restoring = false;
        QPointer<QPlainTextEdit> alive(edit);
        MessageDlg(message, mtError, mbOK);
        if (alive && alive->isVisible()) alive->setFocus();
    });
}

void SetWatchedText(QPlainTextEdit* edit, const QString& text)
{
    if (!edit) return;
    TFieldWatcher* w = existingWatcher(edit);
    if (w) w->restoring = true;
    edit->setPlainText(text);
    if (!w) return;
    w->restoring = false;
    w->lastText = text;
    w->lastCursor = edit->textCursor().position();
}
