/*
 * Converts between Windows-1252 bytes and UTF-16 text, and decides which of the two encodings a
 * file's bytes should be read in. Decoding looks up a 256-entry table built once from kHigh.
 * Encoding maps ASCII and 0xA0..0xFF straight through and searches kHigh for the rest, so both
 * directions agree byte for byte. DecodeFileText skips a byte-order mark, then lets validUtf8
 * choose between QString::fromUtf8 and the code-page decoder.
 */
#include "platform/Cp1252.h"
#include <array>

namespace {

// 0x80..0x9F; a zero entry is one of the undefined bytes (kept as itself).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

struct Tables {
    std::array<char16_t, 256> decode{};
    Tables()
    {
        // Every byte starts as itself; only the nonzero kHigh slots are then overwritten, so
        // undefined bytes stay control characters.
        for (int b = 0; b < 256; ++b) decode[size_t(b)] = char16_t(b);
        for (int i = 0; i < 32; ++i)
            if (kHigh[i]) decode[size_t(0x80 + i)] = kHigh[i];
    }
};

const Tables& tables()
{
    // A function-local static, built on the first call; C++11 makes that first initialization
    // thread-safe.
    static const Tables t;
    return t;
}

// The byte of `c`, or -1 when the code page has none.
int encodeChar(char16_t c)
{
    // Below 0x80 and in 0xA0..0xFF, the byte equals the code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    if (c <= 0x9F) {
        // Control characters 0x80..0x9F exist only where the byte is undefined.
        return kHigh[c - 0x80] == 0 ? c : -1;
    }
    // Reached only for code points above 0xFF, surrogate halves included, so a lone surrogate gets
    // -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QString DecodeCp1252(const char* data, qsizetype size)
{
    const auto& t = tables().decode;
    // Each byte yields exactly one UTF-16 unit, so the size is known and every slot is written by
    // the loop.
    QString out(size, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < size; ++i) o[i] = QChar(t[static_cast<unsigned char>(data[i])]);
    return out;
}

QString DecodeCp1252(const QByteArray& bytes) { return DecodeCp1252(bytes.constData(), bytes.size()); }

bool TryEncodeCp1252(const QString& text, QByteArray& out, qsizetype* badIndex)
{
    // One byte per UTF-16 unit; on the first unit with no byte, out is emptied and badIndex points
    // at it, which is the high half for a surrogate pair.
    out.resize(text.size());
    char* o = out.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i].unicode();
        int b = c < 0x80 ? int(c) : encodeChar(c);
        if (b < 0) {
            if (badIndex) *badIndex = i;
            out.clear();
            return false;
        }
        o[i] = char(b);
    }
    return true;
}

bool CanEncodeCp1252(QStringView text)
{
    const QChar* in = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (in[i].unicode() >= 0x80 && encodeChar(in[i].unicode()) < 0) return false;
    return true;
}

char* EncodeCp1252Lossy(QStringView text, char* o)
{
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) { *o++ = char(c); continue; }
        // A valid surrogate pair is consumed as one character; encodeChar rejects its high half,
        // so the pair becomes a single '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) ++i;
        const int b = encodeChar(c);
        *o++ = b < 0 ? '?' : char(b);
    }
    return o;
}

QByteArray EncodeCp1252Lossy(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    // The output can be shorter than text.size() when pairs collapse, so it is cut back to the
    // bytes actually written.
    out.truncate(EncodeCp1252Lossy(QStringView(text), out.data()) - out.constData());
    return out;
}

QString DescribeCharacter(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size()) return QString();
    char32_t code = text.at(index).unicode();
    qsizetype len = 1;
    if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text.at(index), text.at(index + 1));
        len = 2;
    }
    // Upper-case hex padded to at least four digits, so 0x394 gives "0394".
    const QString hex = QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    // A character that is not printable shows as '' with only its code.
    const QString shown = QChar::isPrint(code) ? text.mid(index, len) : QString();
    return QStringLiteral("'%1' (U+%2)").arg(shown, hex);
}

namespace {

// True when `bytes` are valid UTF-8 and hold a character beyond ASCII;
// `unlikely` then tells whether one of those characters lies in
// U+0080..U+009F or U+0500..U+07FF, the characters that code-page text
// valid as UTF-8 by chance decodes to (see the header).
bool validUtf8(QByteArrayView bytes, bool& unlikely)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool beyondAscii = false;
    unlikely = false;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        qsizetype len = 0;
        // The second byte's range narrows for E0, ED, F0 and F4 to reject overlong forms,
        // surrogates and code points past U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;       // overlong
            else if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;       // overlong
            else if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
        } else {
            // 0x80..0xC1 and 0xF5..0xFF never start a sequence.
            return false;
        }
        // A sequence cut off by the end of the data is invalid too.
        if (n - i < len || p[i + 1] < lo || p[i + 1] > hi) return false;
        for (qsizetype k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        // C2 80..C2 9F is U+0080..U+009F; D4..DF start U+0500..U+07FF.
        if ((c == 0xC2 && p[i + 1] <= 0x9F) || (c >= 0xD4 && c <= 0xDF)) unlikely = true;
        i += len;
    }
    // Pure ASCII gives false, so such files take the code-page path, which decodes ASCII to the
    // same text.
    return beyondAscii;
}

}  // namespace

bool ReadsAsUtf8(QByteArrayView bytes)
{
    bool unlikely = false;
    return validUtf8(bytes, unlikely) && !unlikely;
}

bool StartsWithUtf8Mark(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

QString DecodeFileText(const QByteArray& bytes, bool* utf8)
{
    const bool mark = StartsWithUtf8Mark(bytes);
    const QByteArrayView text = mark ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    bool unlikely = false;
    // After a mark, the unlikely ranges are accepted as UTF-8.
    const bool isUtf8 = validUtf8(text, unlikely) && (mark || !unlikely);
    if (utf8) *utf8 = isUtf8;
    return isUtf8 ? QString::fromUtf8(text) : DecodeCp1252(text.data(), text.size());
}
