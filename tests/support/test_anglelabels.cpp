/*
 * Tests the angled label: how its setters reduce, refuse and preset values, and how it paints. The
 * drawing tests grab widgets into images and sort pixels by exact colour. To make that possible
 * they fix a font without antialiasing and a palette of pure black text, white background, red
 * shadow and blue highlight. Most drawing tests first grab a plain label to learn where the text
 * ink lies. They then compare a styled, offset, aligned or turned label against that box.
 */
#include "common/TestSupport.h"
#include "platform/FormResource.h"
#include "platform/PropertyPath.h"
#include "support/AngleLabels.h"
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using L = TCustomAngleLabel;

// ---------------------------------------------------------------- properties

TEST(AngleLabelProperties, AngleIsReducedIntoOneTurn)
{
    TAngleLabel label;
    // Each angle is reduced modulo 360 into 0..359, so -450 plus two turns gives 270 and 720 gives
    // 0.
    const struct { int in, out; } cases[] = {{-90, 270}, {720, 0}, {-450, 270}, {359, 359}, {360, 0}, {-1, 359}, {45, 45}};
    for (const auto& c : cases) {
        label.SetAngle(c.in);
        EXPECT_EQ(label.Angle(), c.out) << c.in;
    }
}

// AutoSize goes off only when the label will need more than its caption's size: an angle that
// reduces to 0, or an offset of 0 or below, keeps it on.
TEST(AngleLabelProperties, AngleAndOffsetsSwitchAutoSizeOff)
{
    TAngleLabel a;
    EXPECT_TRUE(a.AutoSize());
    a.SetAngle(360);  // still no angle
    EXPECT_TRUE(a.AutoSize());
    a.SetAngle(30);
    EXPECT_FALSE(a.AutoSize());

    TAngleLabel b;
    b.SetOffsetX(-3);  // only 1 or more
    EXPECT_TRUE(b.AutoSize());
    b.SetOffsetX(1);
    EXPECT_FALSE(b.AutoSize());

    TAngleLabel c;
    c.SetOffsetY(0);
    EXPECT_TRUE(c.AutoSize());
    c.SetOffsetY(2);
    EXPECT_FALSE(c.AutoSize());
}

// With AutoSize on, setting the caption resizes the label to the text's advance width and the
// font's line height, and leaves the position alone. The width may be off by a pixel or two for
// rounding.
TEST(AngleLabelProperties, AutoSizeFitsTheCaption)
{
    TAngleLabel label;
    label.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    // The tiny 5 by 5 size shows that the caption, not the geometry, decides the size.
    label.setGeometry(10, 10, 5, 5);
    label.SetCaption(QStringLiteral("Ein Text"));
    const QFontMetrics fm(label.font());
    EXPECT_EQ(label.pos(), QPoint(10, 10));
    EXPECT_GE(label.width(), fm.horizontalAdvance(QStringLiteral("Ein Text")) - 1);
    EXPECT_LE(label.width(), fm.horizontalAdvance(QStringLiteral("Ein Text")) + 2);
    EXPECT_EQ(label.height(), fm.height());

    // Without AutoSize the size stays.
    label.SetAutoSize(false);
    label.resize(40, 30);
    label.SetCaption(QStringLiteral("Ein viel längerer Text"));
    EXPECT_EQ(label.size(), QSize(40, 30));
}

// Each row holds the highlight and shadow direction, depth and size one preset must set, and
// whether it also sets the font colour to the button face colour.
TEST(AngleLabelProperties, EachShadowStyleSetsItsPreset)
{
    struct Row {
        L::TShadowStyle style;
        L::TDirection hDir;
        int hDepth;
        L::TDirection sDir;
        int sDepth, sSize;
        bool faceColoured;
    };
    const Row rows[] = {
        {L::ssRaised, L::drUpLeft, 1, L::drNone, 0, 0, false},
        {L::ssRaisedColor, L::drUpLeft, 1, L::drDownRight, 1, 1, true},
        {L::ssRaisedShadow, L::drUpLeft, 1, L::drDownRight, 1, 1, false},
        {L::ssRaisedThickShadow, L::drUpLeft, 1, L::drDownRight, 1, 4, false},
        {L::ssRecessed, L::drDownRight, 1, L::drNone, 0, 0, false},
        {L::ssRecessedColor, L::drDownRight, 1, L::drUpLeft, 1, 1, true},
        {L::ssRecessedShadow, L::drDownRight, 1, L::drUpLeft, 1, 1, false},
        {L::ssShadow, L::drNone, 0, L::drDownRight, 2, 1, false},
        {L::ssThickShadow, L::drNone, 0, L::drDownRight, 1, 4, false},
        {L::ssNone, L::drNone, 0, L::drNone, 0, 0, false},
    };
    for (const Row& r : rows) {
        TAngleLabel label;
        // Maroon lets each row tell whether the preset replaced the font colour or left it.
        label.SetFontColor(clMaroon);
        // Values that every preset must overwrite.
        label.SetHighlightDirection(L::drLeft);
        label.SetHighlightDepth(3);
        label.SetHighlightColor(clYellow);
        label.SetShadowDirection(L::drUp);
        label.SetShadowDepth(5);
        label.SetShadowSize(5);
        label.SetShadowColor(clLime);
        // Setting any of these by hand has already made the style custom, so every row starts from
        // ssCustom.
        ASSERT_EQ(label.ShadowStyle(), L::ssCustom);

        label.SetShadowStyle(r.style);
        SCOPED_TRACE(r.style);
        EXPECT_EQ(label.ShadowStyle(), r.style);
        EXPECT_EQ(label.HighlightDirection(), r.hDir);
        EXPECT_EQ(label.HighlightDepth(), r.hDepth);
        EXPECT_EQ(label.ShadowDirection(), r.sDir);
        EXPECT_EQ(label.ShadowDepth(), r.sDepth);
        EXPECT_EQ(label.ShadowSize(), r.sSize);
        // Every preset, ssNone included, resets both colours to the system button colours.
        EXPECT_EQ(label.HighlightColor(), clBtnHighlight);
        EXPECT_EQ(label.ShadowColor(), clBtnShadow);
        EXPECT_EQ(label.FontColor(), r.faceColoured ? clBtnFace : clMaroon);
    }
}

// A setter switches the style to ssCustom only when the value really changes, and choosing
// ssCustom itself changes none of the values.
TEST(AngleLabelProperties, ChangingOneValueMakesTheStyleCustom)
{
    TAngleLabel label;
    label.SetShadowStyle(L::ssRaised);
    label.SetShadowDepth(0);  // unchanged value: nothing happens
    EXPECT_EQ(label.ShadowStyle(), L::ssRaised);
    label.SetShadowDepth(2);
    EXPECT_EQ(label.ShadowStyle(), L::ssCustom);

    // ssCustom keeps every value as it is.
    label.SetShadowStyle(L::ssCustom);
    EXPECT_EQ(label.ShadowDepth(), 2);
    EXPECT_EQ(label.HighlightDirection(), L::drUpLeft);

    // Each change runs on a fresh label with the ssShadow preset, so one setter's effect cannot
    // hide another's.
    for (auto change : std::initializer_list<std::function<void(TAngleLabel&)>>{
             [](TAngleLabel& l) { l.SetHighlightColor(clRed); }, [](TAngleLabel& l) { l.SetShadowSize(3); },
             [](TAngleLabel& l) { l.SetShadowDirection(L::drLeft); }, [](TAngleLabel& l) { l.SetHighlightDepth(2); }}) {
        TAngleLabel l;
        l.SetShadowStyle(L::ssShadow);
        change(l);
        EXPECT_EQ(l.ShadowStyle(), L::ssCustom);
    }
}

// Out-of-range values raise the message and are dropped, so size, depth and the preset all stay; 5
// is the upper bound and is accepted.
TEST(AngleLabelProperties, ShadowDepthAndSizeOutsideZeroToFiveAreRefused)
{
    TAngleLabel label;
    label.SetShadowStyle(L::ssThickShadow);
    // The scripted answerer must see the message once per refused call, in this order.
    ScriptedAnswerer::instance().expectMessage(QStringLiteral("Value not allowed"));
    label.SetShadowSize(100000);
    ScriptedAnswerer::instance().expectMessage(QStringLiteral("Value not allowed"));
    label.SetShadowDepth(-1);
    ScriptedAnswerer::instance().verifyDone();
    EXPECT_EQ(label.ShadowSize(), 4);
    EXPECT_EQ(label.ShadowDepth(), 1);
    EXPECT_EQ(label.ShadowStyle(), L::ssThickShadow);
    label.SetShadowSize(5);
    EXPECT_EQ(label.ShadowSize(), 5);
}

// The resource is applied property by property in file order, so the colour lines after
// ShadowStyle move the style on to custom.
TEST(AngleLabelProperties, FormResourceSetsEveryPropertyByName)
{
    QWidget form;
    form.setObjectName("AboutBox");
    auto* label = new TAngleLabel(&form);
    label->setObjectName("Titel");
    ApplyFormResource(&form, ParseFormResource(QString::fromUtf8(R"(object AboutBox: TAboutBox
  object Titel: TAngleLabel
    Caption = 'Strombaurechner'
    Alignment = taCenter
    Layout = tlBottom
    Angle = 15
    OffsetX = 2
    ShadowStyle = ssRaisedShadow
    ShadowColor = clRed
    HighlightColor = -2147483633
    WordWrap = True
  end
end
)"), "about.dfm"));
    EXPECT_EQ(label->Caption(), QStringLiteral("Strombaurechner"));
    // Only the horizontal part of the alignment is checked; taCenter must become horizontal
    // centring.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(label->VerticalAlignment(), L::vaBottom);
    EXPECT_EQ(label->Angle(), 15);
    EXPECT_EQ(label->OffsetX(), 2);
    EXPECT_EQ(label->ShadowColor(), clRed);
    // The number form of a colour must be read as the system colour clBtnFace.
    EXPECT_EQ(label->HighlightColor(), clBtnFace);
    EXPECT_EQ(label->ShadowStyle(), L::ssCustom);  // the colours came after the style
    EXPECT_TRUE(label->wordWrap());
}

TEST(AngleLabelProperties, EnterAndLeaveAreReported)
{
    TAngleLabel label;
    int entered = 0, left = 0;
    QObject::connect(&label, &TCustomAngleLabel::OnMouseEnter, [&] { ++entered; });
    QObject::connect(&label, &TCustomAngleLabel::OnMouseLeave, [&] { ++left; });
    // Enter needs a QEnterEvent with positions, while leave is a plain event; each must raise its
    // signal exactly once.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// ---------------------------------------------------------------- drawing

const QRgb Black = qRgb(0, 0, 0), Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), White = qRgb(255, 255, 255);

// A pixel size, no antialiasing and no hinting keep glyph edges solid, so ink pixels are exactly
// black and boxes repeat from run to run.
QFont testFont(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Black text on white, red shadows, blue highlights.
void plainColours(QWidget& w)
{
    // All three colour groups are set so the disabled label below draws with the same red and blue
    // as the enabled ones.
    QPalette pal = w.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::Window, Qt::white);
        pal.setColor(group, QPalette::Light, Qt::blue);  // button highlight
        pal.setColor(group, QPalette::Dark, Qt::red);    // button shadow
    }
    w.setPalette(pal);
}

// AutoSize is switched off first so the fixed size holds whatever the caption is.
void prepare(TAngleLabel& label, const QString& text, QSize size, int pixels = 40)
{
    label.SetAutoSize(false);
    label.setFont(testFont(pixels));
    plainColours(label);
    label.resize(size);
    label.SetCaption(text);
}

// Each grab is also saved as a PNG in a temporary folder for inspection; the RGB32 image lets
// pixels compare directly against qRgb values.
QImage grabOf(QWidget& w, const QString& name)
{
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = QDir::tempPath() + QStringLiteral("/strombau-label-grabs");
    QDir().mkpath(dir);
    img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    return img;
}

// The smallest rectangle that holds every pixel of the given colour; it is empty when there is
// none.
QRect boxOf(const QImage& img, QRgb colour)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

int countOf(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

// The plain label gives the text's box. The styled one must draw the text at the same place, four
// red shadow copies at +1 to +4 and the blue highlight at -1,-1.
TEST(AngleLabelDrawing, RaisedThickShadowDrawsFourShadowsOneHighlightAndTheText)
{
    TAngleLabel plain;
    prepare(plain, "I", {60, 60});
    plain.SetOffsetX(10);
    plain.SetOffsetY(5);
    const QRect ink = boxOf(grabOf(plain, "plain_I"), Black);
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_EQ(countOf(grabOf(plain, "plain_I"), Red), 0);

    TAngleLabel label;
    prepare(label, "I", {60, 60});
    label.SetOffsetX(10);
    label.SetOffsetY(5);
    label.SetShadowStyle(L::ssRaisedThickShadow);
    const QImage img = grabOf(label, "raised_thick_shadow_I");
    EXPECT_EQ(boxOf(img, Black), ink);  // the text on top, where it was
    // Sampling at the middle of the I, each of the four steps to the right must be red and the
    // fifth white.
    const int midY = ink.center().y(), midX = ink.center().x();
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(img.pixel(ink.right() + d, midY), Red) << "right " << d;
        EXPECT_EQ(img.pixel(ink.left() + d, ink.bottom() + d), Red) << "below " << d;
    }
    EXPECT_EQ(img.pixel(ink.right() + 5, midY), White);
    EXPECT_EQ(img.pixel(midX, ink.bottom() + 5), White);
    // Just below the stem's left edge is white, because even the nearest shadow copy starts one
    // pixel to the right.
    EXPECT_EQ(img.pixel(ink.left(), ink.bottom() + 1), White);
    EXPECT_EQ(img.pixel(ink.left() - 1, ink.top() - 1), Blue);
    EXPECT_EQ(img.pixel(ink.left() - 1, midY), Blue);
    EXPECT_EQ(img.pixel(ink.left() - 2, midY), White);
    EXPECT_EQ(boxOf(img, Red), ink.translated(4, 4) | ink.translated(1, 1));
}

// A disabled label ignores its style and draws the text twice, with no black at all: once in the
// shadow colour at its place, once in the highlight colour one pixel down and right.
TEST(AngleLabelDrawing, DisabledLabelIsEngravedWhateverItsStyle)
{
    TAngleLabel plain;
    prepare(plain, "I", {60, 60});
    plain.SetOffsetX(10);
    const QRect ink = boxOf(grabOf(plain, "plain_I_x10"), Black);
    ASSERT_FALSE(ink.isEmpty());

    for (auto style : {L::ssNone, L::ssRaisedThickShadow, L::ssRecessedColor}) {
        TAngleLabel label;
        prepare(label, "I", {60, 60});
        label.SetOffsetX(10);
        label.SetShadowStyle(style);
        label.setEnabled(false);
        const QImage img = grabOf(label, QStringLiteral("disabled_%1").arg(int(style)));
        SCOPED_TRACE(style);
        EXPECT_EQ(countOf(img, Black), 0);
        EXPECT_EQ(boxOf(img, Red), ink);                       // button shadow at the text's place
        EXPECT_EQ(boxOf(img, Blue), ink.translated(1, 1));     // button highlight at +1,+1 below it
        // The highlight copy sticks out one pixel right of the ink, and nothing lies beyond it.
        EXPECT_EQ(img.pixel(ink.right() + 1, ink.center().y()), Blue);
        EXPECT_EQ(img.pixel(ink.right() + 2, ink.center().y()), White);
    }
}

// Offsets move the ink by exactly their amount, negative values included; the 120 by 60 size
// leaves room for the move.
TEST(AngleLabelDrawing, OffsetMovesTheInk)
{
    TAngleLabel a, b;
    prepare(a, "Wg", {120, 60});
    prepare(b, "Wg", {120, 60});
    b.SetOffsetX(5);
    b.SetOffsetY(-2);
    const QRect inkA = boxOf(grabOf(a, "offset_0"), Black);
    const QRect inkB = boxOf(grabOf(b, "offset_5"), Black);
    ASSERT_FALSE(inkA.isEmpty());
    EXPECT_EQ(inkB, inkA.translated(5, -2));
}

// Setting the Layout property by name must reach the vertical alignment, as the last check
// confirms.
TEST(AngleLabelDrawing, VerticalAlignmentPlacesTheLine)
{
    const int height = 100;
    TAngleLabel top, centre, bottom;
    for (TAngleLabel* l : {&top, &centre, &bottom}) prepare(*l, "Hg", {120, height});
    centre.SetVerticalAlignment(L::vaCenter);
    bottom.setProperty("Layout", int(L::tlBottom));
    const int lineHeight = QFontMetrics(testFont(40)).height();
    const QRect t = boxOf(grabOf(top, "va_top"), Black);
    const QRect c = boxOf(grabOf(centre, "va_center"), Black);
    const QRect b = boxOf(grabOf(bottom, "va_bottom"), Black);
    ASSERT_FALSE(t.isEmpty());
    // Centre moves the line down by half the free height and bottom by all of it; for a 46 pixel
    // line that is 27 and 54.
    EXPECT_EQ(c, t.translated(0, (height - lineHeight) / 2));
    EXPECT_EQ(b, t.translated(0, height - lineHeight));
    EXPECT_EQ(bottom.VerticalAlignment(), L::vaBottom);
}

// At 0, 180 and 90 degrees the ink must be centred to within 4 pixels along the line. At 90 the
// line runs vertically, so the top and bottom margins are compared instead.
TEST(AngleLabelDrawing, CentredAlignmentCentresTheInk)
{
    for (int angle : {0, 180, 90}) {
        TAngleLabel label;
        prepare(label, "Mittig", {300, 300});
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label.SetVerticalAlignment(L::vaCenter);
        label.SetAngle(angle);
        const QRect ink = boxOf(grabOf(label, QStringLiteral("centred_%1").arg(angle)), Black);
        ASSERT_FALSE(ink.isEmpty());
        // Along the line the ink is centred; across it, the line's box is.
        const bool upright = angle != 90;
        const int before = upright ? ink.left() : ink.top();
        const int after = upright ? label.width() - 1 - ink.right() : label.height() - 1 - ink.bottom();
        EXPECT_LE(std::abs(before - after), 4) << angle << ": " << before << " / " << after;
    }
}

// The share of the ink of `turned` that lies on the ink of `upright` turned
// counter-clockwise by `angle` degrees, the two aligned at their ink boxes.
double sharedInk(const QImage& upright, const QImage& turned, int angle, QSize* expectedBox)
{
    // On screen y points down, so rotating by -angle is a counter-clockwise turn.
    const QTransform rot = QTransform().rotate(-angle);
    QRectF mapped;
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            if (upright.pixel(x, y) == Black) mapped |= rot.mapRect(QRectF(x, y, 1, 1));
    // The turned box of the upright ink is the size the turned label's ink should have.
    if (expectedBox) *expectedBox = mapped.size().toSize();
    const QRect dst = boxOf(turned, Black);
    const QTransform back = rot.inverted();
    int hit = 0, all = 0;
    for (int y = dst.top(); y <= dst.bottom(); ++y)
        for (int x = dst.left(); x <= dst.right(); ++x) {
            if (turned.pixel(x, y) != Black) continue;
            ++all;
            // The centre of each turned ink pixel is moved into the mapped box's frame and turned
            // back. It is then floored to the upright pixel it falls on.
            const QPointF p = back.map(QPointF(x + 0.5 - dst.left() + mapped.left(), y + 0.5 - dst.top() + mapped.top()));
            const QPoint q(int(std::floor(p.x())), int(std::floor(p.y())));
            if (upright.rect().contains(q) && upright.pixel(q) == Black) ++hit;
        }
    // No ink at all gives 0 rather than a division by zero.
    return all ? double(hit) / all : 0.0;
}

// At each 45 degree step the turned ink must lie in the turned line's box from the origin. It must
// also match the turned upright box within 2 pixels and share over 80% of its ink with the upright
// text turned the right way.
TEST(AngleLabelDrawing, TurnedTextMatchesTheUprightTextTurned)
{
    TAngleLabel upright;
    prepare(upright, "Winkel", {400, 400});
    const QImage base = grabOf(upright, "angle_0");
    ASSERT_GT(countOf(base, Black), 100);
    for (int angle : {45, 90, 135, 180, 225, 270, 315}) {
        TAngleLabel label;
        prepare(label, "Winkel", {400, 400});
        label.SetAngle(angle);
        const QImage img = grabOf(label, QStringLiteral("angle_%1").arg(angle));
        SCOPED_TRACE(angle);
        const QRect ink = boxOf(img, Black);
        ASSERT_FALSE(ink.isEmpty());
        // The ink lies in the box of the turned line, which starts at the
        // client origin.
        const QFontMetrics fm(testFont(40));
        const QSizeF line = QTransform().rotate(-angle).mapRect(QRectF(0, 0, fm.horizontalAdvance("Winkel"), fm.height())).size();
        // The two extra pixels allow for rounding of the rotated box.
        EXPECT_TRUE(QRect(0, 0, int(line.width()) + 2, int(line.height()) + 2).contains(ink)) << ink.x() << "," << ink.y();
        QSize expected;
        const double right = sharedInk(base, img, angle, &expected);
        EXPECT_LE(std::abs(ink.width() - expected.width()), 2);
        EXPECT_LE(std::abs(ink.height() - expected.height()), 2);
        EXPECT_GT(right, 0.8);
        // Turned the other way round, the same ink would not match.
        const double wrong = sharedInk(base, img, angle == 180 ? 0 : -angle, nullptr);
        EXPECT_LT(wrong, 0.6);
    }
}

}  // namespace
