#include "PrintQString.h"
#include "platform/Cp1252.h"
#include "platform/ResourceStrings.h"
#include "platform/ShortStr.h"
#include <gtest/gtest.h>

namespace {

TEST(Cp1252Test, DecodesTheSpecialRangeAndLatin1)
{
    EXPECT_EQ(DecodeCp1252(QByteArray("L\xFC" "ftung")), QStringLiteral("Lüftung"));
    EXPECT_EQ(DecodeCp1252(QByteArray("\x80\x84\x93\x96\x9F\xA0\xDF\xFF")), QStringLiteral("€„“–Ÿ\u00A0ßÿ"));
    // The undefined bytes stay the control characters of the same number.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(DecodeCp1252(QByteArray(1, char(b))), QString(QChar(b))) << int(b);
}

TEST(Cp1252Test, AllBytesRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    QByteArray back;
    ASSERT_TRUE(TryEncodeCp1252(text, back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252Test, RefusesCharactersItCannotHold)
{
    QByteArray out;
    qsizetype bad = -1;
    EXPECT_FALSE(TryEncodeCp1252(QStringLiteral("Maß Ω"), out, &bad));
    EXPECT_EQ(bad, 4);
    EXPECT_FALSE(CanEncodeCp1252(QString(QChar(0x80))));  // C1 control whose byte means '€'
    EXPECT_TRUE(CanEncodeCp1252(QString(QChar(0x81))));
    EXPECT_FALSE(CanEncodeCp1252(QStringLiteral("\U0001F600")));
    EXPECT_TRUE(CanEncodeCp1252(QStringLiteral("Šœž€")));
    EXPECT_EQ(EncodeCp1252Lossy(QStringLiteral("a\U0001F600bΩ")), QByteArray("a?b?"));
    EXPECT_EQ(DescribeCharacter(QStringLiteral("xΩ"), 1), QStringLiteral("'Ω' (U+03A9)"));
    EXPECT_EQ(DescribeCharacter(QStringLiteral("\U0001F600"), 0), QStringLiteral("'\U0001F600' (U+1F600)"));
}

// Files from other editors: UTF-8 only when the bytes are valid UTF-8 and
// hold a character beyond ASCII; a leading byte-order mark is skipped.
// Without the mark, code-page text that is valid UTF-8 by chance (Ö, Ü or ß
// before a sign such as … or ”) stays code page: it decodes to characters
// in U+0080..U+009F or U+0500..U+07FF, which real UTF-8 text does not hold.
TEST(Cp1252Test, TellsUtf8FromTheCodePage)
{
    const struct {
        QByteArray bytes;
        bool utf8;
        QString text;
    } cases[] = {
        {"", false, ""},
        {"B\xFCro", false, QStringLiteral("Büro")},                      // umlaut in the code page
        {"B\xC3\xBCro", true, QStringLiteral("Büro")},                   // the same in UTF-8
        {"\xEF\xBB\xBF" "B\xC3\xBCro", true, QStringLiteral("Büro")},     // with the mark
        {"\xEF\xBB\xBF" "B\xFCro", false, QStringLiteral("Büro")},         // mark before the code page
        {"\xEF\xBB\xBF" "[S]", false, QStringLiteral("[S]")},              // mark before ASCII
        {"[S]\r\nk=v", false, QStringLiteral("[S]\r\nk=v")},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true, QStringLiteral("€ \U0001F600")},
        {"Ma\xDF \x93x\x94", false, QStringLiteral("Maß “x”")},
        {"\xC3", false, QStringLiteral("Ã")},                              // cut short
        {"\xC3\xBC\xFC", false, QStringLiteral("Ã¼ü")},                   // valid, then not
        {"\xC0\xAF", false, QStringLiteral("À¯")},                        // overlong
        {"\xE0\x80\xAF", false, QStringLiteral("à€¯")},                   // overlong
        {"\xED\xA0\x80", false, QStringLiteral("í\u00A0€")},               // a surrogate
        {"\xF4\x90\x80\x80", false, QStringLiteral("ô\u0090€€")},          // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false, QStringLiteral("õ€€€")},
        {"\xE2\x82x", false, QStringLiteral("â‚x")},                       // continuation missing
        // Code page, valid UTF-8 by chance.
        {"Anschlu\xDF\x85", false, QStringLiteral("Anschluß…")},          // U+07C5
        {"Fu\xDF\x94", false, QStringLiteral("Fuß”")},                    // U+07D4
        {"\xD6\x93l \xDC\x96 Ma\xDF \xDF\xB0", false, QStringLiteral("Ö“l Ü– Maß ß°")},
        {"Gr\xF6\xDF" "e 5 \xDF\x80", false, QStringLiteral("Größe 5 ß€")},   // not UTF-8 at all
        {"\xDF\x80 " "\xC3\xBC", false, QStringLiteral("ß€ Ã¼")},           // U+07C0 beside "ü"
        {"\xC2\x85", false, QStringLiteral("Â…")},                        // U+0085
        {"\xD4\x80", false, QStringLiteral("Ô€")},                        // U+0500, the first
        // Real UTF-8, up to the edges of those ranges.
        {"M\xC3\xBCller, \xCE\x94p-Nachweis, \xCE\xB6-Werte, \xC4\x8D", true,
         QStringLiteral("Müller, Δp-Nachweis, ζ-Werte, č")},
        {"\xC2\xA0\xC2\xB0", true, QStringLiteral("\u00A0°")},              // U+00A0 after U+009F
        {"\xD3\xBF", true, QStringLiteral("\u04FF")},                       // before U+0500
        {"\xE0\xA0\x80", true, QStringLiteral("\u0800")},                   // after U+07FF
        // With the mark, valid UTF-8 is UTF-8 whatever it holds.
        {"\xEF\xBB\xBF" "Anschlu\xDF\x85", true, QStringLiteral("Anschlu\u07C5")},
        {"\xEF\xBB\xBF" "\xC2\x85", true, QStringLiteral("\u0085")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        if (!StartsWithUtf8Mark(c.bytes)) {
            EXPECT_EQ(ReadsAsUtf8(c.bytes), c.utf8);
        }
        bool utf8 = !c.utf8;
        EXPECT_EQ(DecodeFileText(c.bytes, &utf8), c.text);
        EXPECT_EQ(utf8, c.utf8);
    }
}

TEST(ShortStrTest, CutsToItsWidth)
{
    ShortStr<5> plz = "1234567";
    EXPECT_EQ(plz.str(), "12345");
    EXPECT_EQ(plz.length(), 5);
    plz = QStringLiteral("Äö");
    EXPECT_EQ(plz.str(), QStringLiteral("Äö"));
    ShortStr<10> zeta = QStringLiteral("0,123456789012");
    EXPECT_EQ(zeta.str(), "0,12345678");
    ShortStr<3> count = zeta;  // between widths
    EXPECT_EQ(count.str(), "0,1");
    ShortStr<15> empty;
    EXPECT_TRUE(empty.isEmpty());
    // A surrogate pair is never cut in half.
    ShortStr<3> emoji = QStringLiteral("ab\U0001F600");
    EXPECT_EQ(emoji.str(), "ab");
    ShortStr<4> emoji4 = QStringLiteral("ab\U0001F600c");
    EXPECT_EQ(emoji4.str(), QStringLiteral("ab\U0001F600"));
}

TEST(ResourceStringsTest, BuiltInTextsHookAndFormatting)
{
    EXPECT_EQ(LoadResString(SMsgDlgWarning), "Warnung");
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Ja");
    EXPECT_EQ(LoadResString(123456), "");
    EXPECT_EQ(FmtLoadResString(SIniFileWriteError, {"C:/x.STB"}), "In C:/x.STB kann nicht geschrieben werden");

    ResStringHook old = SetResStringHook([](int id, QString& text) {
        if (id == SMsgDlgWarning) { text = "Warning"; return true; }
        if (id == 1014) { text = "of"; return true; }
        return false;
    });
    EXPECT_EQ(LoadResString(SMsgDlgWarning), "Warning");
    EXPECT_EQ(LoadResString(SMsgDlgError), "Fehler");  // hook declined
    EXPECT_EQ(LoadStr(1014), "of");                    // the string table asks the hook too
    EXPECT_EQ(LoadStr(1015), "Seite");
    SetResStringHook(old);
    EXPECT_EQ(LoadResString(SMsgDlgWarning), "Warnung");
    EXPECT_EQ(LoadStr(1014), "von");

    EXPECT_EQ(LoadStr(1001), "Druckvorschau");
    EXPECT_EQ(LoadStr(1010), QStringLiteral("nächste Seite"));
    EXPECT_EQ(LoadStr(1002), "");

    EXPECT_EQ(FormatStr("%s und %s, 100%%", {"a", "%s"}), "a und %s, 100%");
    EXPECT_EQ(FormatStr("%s-%s", {"nur"}), "nur-");
    EXPECT_EQ(FormatStr("ohne", {"x"}), "ohne");
}

}  // namespace
