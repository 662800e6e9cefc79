#pragma once
// Windows-1252 ("ANSI") text, the encoding of the program's INI files.
//
// Every byte decodes to one character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control character
// of the same number and encode back, so any file survives a round trip
// byte for byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeCp1252(const QByteArray& bytes);
QString DecodeCp1252(const char* data, qsizetype size);

// False when `text` holds a character Windows-1252 cannot store; then
// `badIndex` (if given) receives its position in `text`.
bool TryEncodeCp1252(const QString& text, QByteArray& out, qsizetype* badIndex = nullptr);
bool CanEncodeCp1252(QStringView text);
// Characters that cannot be stored become '?' (for display only; files
// use TryEncodeCp1252 and refuse such text).
QByteArray EncodeCp1252Lossy(const QString& text);
// The same into `out`, which has room for text.size() bytes; returns the end.
char* EncodeCp1252Lossy(QStringView text, char* out);

// Files written by other editors.  A file that starts with the UTF-8
// byte-order mark and is valid UTF-8 after it is UTF-8.  Without the mark,
// valid UTF-8 is UTF-8 unless a character decodes to U+0080..U+009F or
// U+0500..U+07FF.  Code-page text is valid UTF-8 by chance where one of
// Ô..ß (Ö, Ü, ß among them) stands before a sign of 0x80..0xBF (€, …, “,
// ”, –, °: "Anschluß…" is DF 85, U+07C5), or Â before one of 0x80..0x9F;
// those pairs decode to control characters or to letters of scripts
// (Armenian, Hebrew, Syriac, Arabic, NKo) that no text of the program
// holds.  Any other file is Windows-1252.
//
// True when `bytes` (without a mark) read as UTF-8 by that rule: valid
// UTF-8 with a character beyond ASCII and none in those ranges.
bool ReadsAsUtf8(QByteArrayView bytes);
// The byte-order mark some editors put before UTF-8 text.
bool StartsWithUtf8Mark(QByteArrayView bytes);
// The text of such a file: a leading byte-order mark is skipped, then the
// bytes decode by the rule above.  `utf8` (when given) tells whether they
// decoded as UTF-8 with a character beyond ASCII.
QString DecodeFileText(const QByteArray& bytes, bool* utf8 = nullptr);

// The character at `index` for a message, such as '€' (U+20AC); a surrogate pair
// counts as one character.
QString DescribeCharacter(const QString& text, qsizetype index);
