/*
 * Converts the program's TColor values and its font, brush and pen objects into Qt's QColor,
 * QFont, QBrush and QPen. A plain TColor keeps red in its lowest byte; for a system colour the low
 * byte picks a palette role, or a fixed fallback colour when no role fits. Colour identifiers are
 * looked up in a name table, or read as decimal or "$" hex integers. TFont, TBrush and TPen ignore
 * a set to the current value and fire OnChange once per real change, and their conversion methods
 * build a fresh Qt object on each call. LightPalette supplies a fixed light palette that callers
 * can pass in place of the application palette.
 */
#include "platform/Graphics.h"

#include <QBrush>
#include <QGuiApplication>

namespace {

// Red comes from bits 0-7, green from 8-15 and blue from 16-23; the top byte is ignored. E.g.
// 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor plain(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Classic values for system colours that have no palette role.
QColor classic(int index)
{
    // Any index without a case here, including those past the end of ColorToQColor's switch,
    // becomes black.
    switch (index) {
    case 1: return QColor(0x3A, 0x6E, 0xA5);
    case 2: return QColor(0x0A, 0x24, 0x6A);
    case 3: return QColor(0x80, 0x80, 0x80);
    case 6: return QColor(0, 0, 0);
    case 9: return QColor(0xFF, 0xFF, 0xFF);
    case 10:
    case 11: return QColor(0xD4, 0xD0, 0xC8);
    case 12: return QColor(0x80, 0x80, 0x80);
    case 19: return QColor(0xD4, 0xD0, 0xC8);
    case 26: return QColor(0, 0, 0x80);
    case 27: return QColor(0xA6, 0xCA, 0xF0);
    case 28: return QColor(0xC0, 0xC0, 0xC0);
    default: return QColor(0, 0, 0);
    }
}

// One entry of the table that IdentToColor and ColorToIdent scan.
struct NamedColor {
    const char* name;
    TColor color;
};

// Both lookups scan in table order, so if two names share a TColor value, ColorToIdent returns the
// earlier name.
const NamedColor kNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray}, {"clLtGray", clLtGray}, {"clDkGray", clDkGray},
    {"clNone", clNone}, {"clDefault", clDefault},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk}, {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuBar", clMenuBar},
};

}  // namespace

// Built once on the first call and returned by reference from then on, so every caller shares the
// same QPalette.
const QPalette& LightPalette()
{
    static const QPalette palette = [] {
        // Each role by name: later Qt versions add roles (Accent in 6.6),
        // which keep what Qt derives for them unless set here.
        struct Role {
            QPalette::ColorRole role;
            QRgb normal;    // active and inactive
            QRgb disabled;  // grey texts and a grey highlight
        };
        static const Role roles[] = {
            {QPalette::WindowText, 0xff000000, 0xffbebebe},
            {QPalette::Button, 0xffefefef, 0xffefefef},
            {QPalette::Light, 0xffffffff, 0xffffffff},
            {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
            {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
            {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
            {QPalette::Text, 0xff000000, 0xffbebebe},
            {QPalette::BrightText, 0xffffffff, 0xffffffff},
            {QPalette::ButtonText, 0xff000000, 0xffbebebe},
            {QPalette::Base, 0xffffffff, 0xffefefef},
            {QPalette::Window, 0xffefefef, 0xffefefef},
            {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
            {QPalette::Highlight, 0xff308cc6, 0xff919191},
            {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
            {QPalette::Link, 0xff0000ff, 0xff0000ff},
            {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
            {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
            {QPalette::NoRole, 0xff000000, 0xff000000},
            {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
            {QPalette::ToolTipText, 0xff000000, 0xff000000},
            {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
            {QPalette::Accent, 0xff308cc6, 0xff919191},  // as the highlight
#endif
        };
        // Each listed role is set in all three colour groups: Active and Inactive share the normal
        // colour, and Disabled gets its own.
        QPalette pal;
        for (const Role& r : roles) {
            pal.setColor(QPalette::Active, r.role, QColor::fromRgba(r.normal));
            pal.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.normal));
            pal.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
        }
        return pal;
    }();
    return palette;
}

QColor ColorToQColor(TColor color, const QPalette* palette)
{
    // clNone and clDefault become transparent instead of being split into bytes like other plain
    // colours.
    if (!IsSystemColor(color)) {
        if (color == clNone || color == clDefault) return QColor(Qt::transparent);
        return plain(color);
    }
    // The palette is read on every call, so new conversions follow a later change of the
    // application palette. E.g. index 15 reads QPalette::Button, and 17 reads the Disabled Text
    // colour whatever group is current.
    const QPalette pal = palette ? *palette : QGuiApplication::palette();
    const int index = int(color & 0xFF);
    switch (index) {
    case 0: return pal.color(QPalette::Button);           // scroll bar
    case 4: return pal.color(QPalette::Window);           // menu
    case 5: return pal.color(QPalette::Base);             // window
    case 7: return pal.color(QPalette::WindowText);       // menu text
    case 8: return pal.color(QPalette::Text);             // window text
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);          // button face
    case 16: return pal.color(QPalette::Dark);            // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);           // button highlight
    case 21: return pal.color(QPalette::Shadow);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 29: return pal.color(QPalette::Highlight);
    case 30: return pal.color(QPalette::Window);
    default: return classic(index);
    }
}

TColor QColorToColor(const QColor& color)
{
    // Alpha is dropped; only red, green and blue reach RGBToColor.
    return RGBToColor(color.red(), color.green(), color.blue());
}

bool IdentToColor(const QString& ident, TColor& color)
{
    // Names match without regard to case, so "clred" finds clRed.
    for (const NamedColor& n : kNames) {
        if (ident.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    }
    bool ok = false;
    qint64 v = 0;
    // After the names, "$" introduces a hex number and anything else is read as decimal, including
    // a sign: "$FF" and "255" both reach FormIntToColor as 255. On failure `color` is left
    // unchanged.
    if (ident.startsWith(QLatin1Char('$')))
        v = ident.mid(1).toLongLong(&ok, 16);
    else
        v = ident.toLongLong(&ok, 10);
    if (!ok) return false;
    color = FormIntToColor(v);
    return true;
}

QString ColorToIdent(TColor color)
{
    for (const NamedColor& n : kNames)
        if (n.color == color) return QString::fromLatin1(n.name);
    // Empty for a value with no entry in the table.
    return QString();
}

// ---------------------------------------------------------------- TFont

void TFont::changed()
{
    if (OnChange) OnChange();
}

void TFont::copyAttributes(const TFont& other)
{
    // OnChange is not copied, so the target keeps its own listener.
    m_color = other.m_color;
    m_height = other.m_height;
    m_name = other.m_name;
    m_pitch = other.m_pitch;
    m_style = other.m_style;
}

bool TFont::sameAttributes(const TFont& other) const
{
    // Compares the same five fields that copyAttributes copies. A new attribute must be added to
    // both, or Assign would skip changes to it.
    return m_color == other.m_color && m_height == other.m_height && m_name == other.m_name
        && m_pitch == other.m_pitch && m_style == other.m_style;
}

void TFont::Assign(const TFont& source)
{
    // Self-assignment and an equal source fire nothing; otherwise OnChange fires once for all
    // attributes together.
    if (&source == this || sameAttributes(source)) return;
    copyAttributes(source);
    changed();
}

void TFont::SetColor(TColor value)
{
    if (m_color == value) return;
    m_color = value;
    changed();
}

void TFont::SetHeight(int value)
{
    // Clamped before the comparison, so an out-of-range value that clamps to the current height
    // fires nothing.
    value = qBound(-MaxHeight, value, MaxHeight);
    if (m_height == value) return;
    m_height = value;
    changed();
}

int TFont::Size() const
{
    // points = -height * 72 / 96, rounded
    const int h = -m_height;
    // Negative heights are pixel heights at 96 per inch, and adding 48, half of 96, rounds half
    // away from zero. E.g. height -13 gives (936 + 48) / 96 = 10 points, and -11 gives (792 + 48)
    // / 96 = 8.
    return h >= 0 ? (h * 72 + 48) / 96 : -((-h * 72 + 48) / 96);
}

void TFont::SetSize(int points)
{
    const qint64 p = qBound(qint64(-MaxHeight), qint64(points), qint64(MaxHeight));
    // The inverse of Size, computed in 64 bits so the multiplication cannot overflow, with 36 as
    // half of 72. E.g. 10 points gives (960 + 36) / 72 = 13, so height -13, and Size() returns 10
    // again. SetHeight clamps the result once more.
    const qint64 h = p >= 0 ? (p * 96 + 36) / 72 : -((-p * 96 + 36) / 72);
    SetHeight(int(-h));
}

void TFont::SetName(const QString& value)
{
    if (m_name == value) return;
    m_name = value;
    changed();
}

void TFont::SetPitch(TFontPitch value)
{
    if (m_pitch == value) return;
    m_pitch = value;
    changed();
}

void TFont::SetStyle(TFontStyles value)
{
    // Bits above the low four are dropped before the comparison, so extra bits never count as a
    // change.
    value &= 0x0F;
    if (m_style == value) return;
    m_style = value;
    changed();
}

QFont TFont::toQFont() const
{
    // Built from the stored attributes on every call. A negative height is the character height in
    // pixels; a positive one is the cell height scaled by 7/8 with rounding, e.g. 16 gives (112 +
    // 4) / 8 = 14 pixels, and never below 1. Zero keeps QFont's default size.
    QFont f(m_name);
    // The classic dialog fonts are rarely installed; the general fallback
    // runs much wider, so texts sized for them would no longer fit.
    // Arial and its metric twin come closest.
    if (m_name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || m_name.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0
        || m_name.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0)
        f.setFamilies({m_name, QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    // The height is within +-MaxHeight already (SetHeight keeps it there).
    if (m_height < 0)
        f.setPixelSize(-m_height);
    else if (m_height > 0)
        f.setPixelSize(qMax(1, (m_height * 7 + 4) / 8));  // cell height includes the leading
    // Only fpFixed asks for fixed pitch; other pitches leave QFont's default.
    if (m_pitch == fpFixed) f.setFixedPitch(true);
    f.setBold(m_style & fsBold);
    f.setItalic(m_style & fsItalic);
    f.setUnderline(m_style & fsUnderline);
    f.setStrikeOut(m_style & fsStrikeOut);
    return f;
}

// --------------------------------------------------------------- TBrush

void TBrush::changed()
{
    if (OnChange) OnChange();
}

void TBrush::Assign(const TBrush& source)
{
    // As with TFont, equal sources fire nothing and OnChange stays the target's own.
    if (&source == this || sameAttributes(source)) return;
    m_color = source.m_color;
    m_style = source.m_style;
    changed();
}

void TBrush::SetColor(TColor value)
{
    if (m_color == value) return;
    m_color = value;
    changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (m_style == value) return;
    m_style = value;
    changed();
}

QBrush TBrush::toQBrush(const QPalette* palette) const
{
    const QColor c = ColorToQColor(m_color, palette);
    // bsClear gives no brush whatever the colour. bsSolid and any style without a case fill
    // solidly in the converted colour, which is transparent for clNone.
    switch (m_style) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    case bsSolid:
    default: return QBrush(c);
    }
}

// ----------------------------------------------------------------- TPen

void TPen::changed()
{
    if (OnChange) OnChange();
}

void TPen::Assign(const TPen& source)
{
    // As with TFont, equal sources fire nothing and OnChange stays the target's own.
    if (&source == this || sameAttributes(source)) return;
    m_color = source.m_color;
    m_width = source.m_width;
    m_style = source.m_style;
    m_mode = source.m_mode;
    changed();
}

void TPen::SetColor(TColor value)
{
    if (m_color == value) return;
    m_color = value;
    changed();
}

void TPen::SetWidth(int value)
{
    // Negative widths become 0 before the comparison, so -3 set on a width-0 pen fires nothing.
    if (value < 0) value = 0;
    if (m_width == value) return;
    m_width = value;
    changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (m_style == value) return;
    m_style = value;
    changed();
}

void TPen::SetMode(TPenMode value)
{
    if (m_mode == value) return;
    m_mode = value;
    changed();
}

QPen TPen::toQPen(const QPalette* palette) const
{
    // psClear draws nothing, whatever the colour and width.
    if (m_style == psClear) return QPen(Qt::NoPen);
    QPen pen(ColorToQColor(m_color, palette));
    // Widths 0 and 1 both become Qt's cosmetic width 0, one device pixel at any scale; wider pens
    // keep their width.
    pen.setWidth(m_width <= 1 ? 0 : m_width);
    switch (m_style) {
    case psDash: pen.setStyle(Qt::DashLine); break;
    case psDot: pen.setStyle(Qt::DotLine); break;
    case psDashDot: pen.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    // psSolid and any style without a case draw a solid line.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}
