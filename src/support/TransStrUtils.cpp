/*
 * Turns quoted literals such as 'it''s'#13#10'next' into plain text and splits comma-separated
 * lists of quoted items. Inside quotes a doubled quote stands for one quote; outside them #n
 * appends the character with decimal code n, read through Windows-1252 below 256 when that code
 * page is asked for. Text that does not follow this form gives an empty string or false.
 */
#include "support/TransStrUtils.h"
#include "platform/Cp1252.h"

namespace {

// Codes 1 to 32 count as blanks; NUL does not.
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// Appends the character `code`; nothing when it is no Unicode character.
void appendCode(QString& out, qint64 code, CharCodes codes)
{
    // Codes above 0x10FFFF and surrogate halves are dropped.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    if (codes == CharCodes::Windows1252 && code < 256) {
        const char byte = char(code);
        out += DecodeCp1252(&byte, 1);
        return;
    }
    const char32_t c = char32_t(code);
    out += QString::fromUcs4(&c, 1);
}

}  // namespace

QString DecodeQuotedLiteral(const QString& value, CharCodes codes)
{
    const qsizetype n = value.size();
    // Anything shorter than two characters gives an empty string.
    if (n < 2) return QString();
    const QChar quote = QLatin1Char('\'');
    QString out;
    out.reserve(n);
    bool inQuotes = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = value.at(i);
        if (!inQuotes) {
            if (c == quote) {
                // An empty piece after the first character adds nothing.
                if (i > 0 && i + 1 < n && value.at(i + 1) == quote) {
                    i += 2;
                    continue;
                }
                inQuotes = true;
                ++i;
            } else if (c == QLatin1Char('#')) {
                ++i;
                // A '#' without digits appends code 255.
                if (i >= n || value.at(i).unicode() < '0' || value.at(i).unicode() > '9') {
                    appendCode(out, 255, codes);
                    continue;
                }
                qint64 code = 0;
                while (i < n && value.at(i).unicode() >= '0' && value.at(i).unicode() <= '9') {
                    // Digits after the value passes 0x10FFFF are read but no longer added, so the
                    // number cannot overflow and appendCode drops it; #65 gives A.
                    if (code <= 0x10FFFF) code = code * 10 + (value.at(i).unicode() - '0');
                    ++i;
                }
                appendCode(out, code, codes);
            } else {
                // Characters outside quotes, other than '#' and a quote, are kept as they are.
                out += c;
                ++i;
            }
        } else {
            if (c == quote) {
                if (i + 1 < n && value.at(i + 1) == quote) {
                    out += quote;
                    i += 2;
                    continue;
                }
                // A closing quote ends the value or is followed by a character code.
                if (i + 1 < n && value.at(i + 1) != QLatin1Char('#')) return QString();
                inQuotes = false;
                ++i;
            } else {
                out += c;
                ++i;
            }
        }
    }
    // An unterminated quote, as in 'abc, gives an empty string.
    if (inQuotes) return QString();
    return out;
}

bool SplitQuotedList(const QString& text, QStringList& items)
{
    static constexpr QChar quote = QLatin1Char('\''), comma = QLatin1Char(',');
    // On failure the list is emptied again, so it never holds a partial result.
    items.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i))) ++i;
    };
    skipBlanks();
    for (;;) {
        // Each item must start with a quote after optional blanks; empty text fails.
        if (i >= n || text.at(i) != quote) break;
        QString item;
        bool closed = false;
        for (++i; i < n; ++i) {
            if (text.at(i) != quote) {
                item += text.at(i);
            } else if (i + 1 < n && text.at(i + 1) == quote) {
                // A doubled quote inside an item is one quote: 'b''c' gives b'c.
                item += quote;
                ++i;
            } else {
                closed = true;
                ++i;
                break;
            }
        }
        if (!closed) break;
        items.append(item);
        skipBlanks();
        // Success needs the text to end right after an item and its blanks: " 'a' , 'b' " gives
        // {a, b}, while a trailing comma or other text fails.
        if (i == n) return true;
        if (text.at(i) != comma) break;
        ++i;
        skipBlanks();
    }
    items.clear();
    return false;
}
