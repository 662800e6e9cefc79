#pragma once
// Text fields whose text goes into a Windows-1252 file: a character the
// code page cannot store is refused where it is typed or pasted, with a
// message that names the character and the field, and the field keeps the
// text it had before.  A text the program puts into the field (read from a
// UTF-8 file) stays whole, also with such characters; the user may edit
// the rest of it, and the file's save names them.
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// The field's name for the message, asked when the message is shown so
// that it follows the language of the form.
using FieldNameFn = std::function<QString()>;

// Empty when `text` can be stored; else "Das Zeichen 'Δ' (U+0394) kann im
// Feld „<field>“ nicht gespeichert werden."
QString Cp1252FieldMessage(const QString& text, const QString& field);

// Watches `edit` (idempotent: a second call only replaces the name and
// `showAgain`).  A field that the message's taking of the focus has hidden
// (a grid's cell editor ends its edit) is handed to `showAgain`; shown
// again, it gets the focus back with the caret where it was.
void RefuseNonCp1252(QLineEdit* edit, FieldNameFn field, std::function<void()> showAgain = {});
void RefuseNonCp1252(QPlainTextEdit* edit, FieldNameFn field);
// Puts the program's own `text` into a watched memo (the memo cannot tell
// it from a typed one): kept whole, as a line edit keeps a set text.
void SetWatchedText(QPlainTextEdit* edit, const QString& text);
