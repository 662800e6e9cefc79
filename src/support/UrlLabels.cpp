/*
 * Loads hand cursors from a table of pictures, turns typed targets into web or mail addresses and
 * opens them, and provides a label that opens its address when clicked. ScreenCursor makes each
 * cursor of the table once and caches it. OpenUrl runs a target through UrlForTarget, then through
 * the opener set with SetUrlOpener, or else the desktop, and reports a failure in a message box.
 * TUrlLabel switches its font color between unvisited, active, hovered and visited, and with
 * hovering on it shows the underline only while the pointer is over it.
 */
#include "support/UrlLabels.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ResourceStrings.h"
#include <QDesktopServices>
#include <QHash>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

namespace {

// Each row gives the cursor number, a resource name, the picture and the hotspot's x and y within
// the picture.
const HandCursorEntry kHandCursors[HandCursorCount] = {
    {crHandPoint, "CUR_HANDPOINT", ":/pictures/hand_point.png", 6, 0},
    {crSmallHandPoint, "CUR_SMALLHANDPOINT", ":/pictures/hand_point_small.png", 3, 0},
    {crGrabHand, "CUR_GRABHAND", ":/pictures/grab_hand.png", 10, 8},
    {crGrabHandArrow, "CUR_GRABHANDARROW", ":/pictures/grab_hand_arrow.png", 0, 0},
    {crDragHand, "CUR_DRAGHAND", ":/pictures/drag_hand.png", 9, 5},
};

UrlOpener& opener()
{
    // Empty until SetUrlOpener sets one; while it is empty the desktop opens addresses.
    static UrlOpener o;
    return o;
}

}  // namespace

const HandCursorEntry* HandCursorTable() { return kHandCursors; }

QCursor ScreenCursor(int number)
{
    static QHash<int, QCursor> table;
    const auto it = table.constFind(number);
    // A cursor is made once per number; only numbers found in the table are cached.
    if (it != table.constEnd()) return *it;
    for (const HandCursorEntry& e : kHandCursors) {
        if (e.number != number) continue;
        const QPixmap picture(QString::fromLatin1(e.picture));
        // A picture that cannot be loaded gives the system's pointing hand instead.
        const QCursor cursor = picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, e.hotX, e.hotY);
        table.insert(number, cursor);
        return cursor;
    }
    // An unknown number gives the arrow cursor.
    return QCursor(Qt::ArrowCursor);
}

UrlOpener SetUrlOpener(UrlOpener o)
{
    // The previous opener is returned so that the caller can put it back.
    return std::exchange(opener(), std::move(o));
}

QUrl UrlForTarget(const QString& target)
{
    QString t = target.trimmed();
    if (t.isEmpty()) return QUrl();
    // A blank inside the text makes any target invalid, even one that parses.
    const bool blank = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        t.prepend(QLatin1String("http://"));
    } else {
        const QUrl plain(t, QUrl::StrictMode);
        // A text with '@', no scheme, no blank and no slash or backslash is taken as a mail
        // address and gets the mailto scheme.
        if (plain.scheme().isEmpty() && t.contains(QLatin1Char('@')) && !blank && !t.contains(QLatin1Char('/'))
            && !t.contains(QLatin1Char('\\')))
            t.prepend(QLatin1String("mailto:"));
    }
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || blank) return QUrl();
    const QString scheme = url.scheme().toLower();
    // Only http and https with a host, or mailto with an '@' in its path, are accepted; any other
    // scheme, a drive path among them, gives an invalid address.
    if (scheme == u"http" || scheme == u"https") {
        if (url.host().isEmpty()) return QUrl();
    } else if (scheme == u"mailto") {
        if (url.path().isEmpty() || !url.path().contains(QLatin1Char('@'))) return QUrl();
    } else {
        return QUrl();
    }
    return url;
}

bool OpenUrl(const QString& target)
{
    // An empty target fails without a message.
    if (target.isEmpty()) return false;
    const QUrl url = UrlForTarget(target);
    bool opened = false;
    if (url.isValid()) {
        if (opener()) {
            opened = opener()(url);
        } else {
            // Without an application for the address the desktop's
            // launcher would fail unseen.
            opened = DesktopCanOpen(url) && QDesktopServices::openUrl(url);
        }
    }
    // Every other failure, an unusable target among them, shows the target in an error message.
    if (!opened) MessageDlg(FmtLoadResString(SUrlNotOpened, {target}), mtError, mbOK);
    return opened;
}

// ---------------------------------------------------------------- label

TUrlLabel::TUrlLabel(QWidget* parent) : TAngleLabel(parent)
{
    SetFontColor(clBlue);
    setUnderline(true);
    SetCursor(crHandPoint);
}

void TUrlLabel::SetCursor(int number)
{
    m_cursor = number;
    setCursor(ScreenCursor(number));
}

void TUrlLabel::setUnderline(bool on)
{
    QFont f = font();
    if (f.underline() == on) return;
    f.setUnderline(on);
    setFont(f);
}

void TUrlLabel::SetUnvisitedColor(TColor c)
{
    m_unvisited = c;
    if (!m_visited) SetFontColor(c);
}

void TUrlLabel::SetVisitedColor(TColor c)
{
    m_visitedColor = c;
    if (m_visited) SetFontColor(c);
}

void TUrlLabel::SetCanHover(bool on)
{
    m_canHover = on;
    // With hovering on, the underline is off at rest and appears only while the pointer is over
    // the label.
    setUnderline(!on);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event)
{
    TAngleLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        SetFontColor(m_activated);
    }
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TAngleLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPointF pos = event->position();
    // A release outside the label cancels the click and puts back the resting color without
    // opening anything.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > width() || pos.y() > height()) {
        SetFontColor(m_visited ? m_visitedColor : m_unvisited);
    } else if (m_pressed) {
        m_visited = true;
        SetFontColor(m_canHover ? m_hovered : m_visitedColor);
        m_pressed = false;
        // The address is m_url, or the label's text when no address is set.
        OpenUrl(m_url.isEmpty() ? text() : m_url);
    }
    m_pressed = false;
}

void TUrlLabel::MouseEnter()
{
    if (m_canHover) setUnderline(true);
    // A press that was dragged out and back in shows the active color again.
    if (m_pressed) SetFontColor(m_activated);
    else if (m_canHover) SetFontColor(m_hovered);
}

void TUrlLabel::MouseLeave()
{
    if (m_canHover) setUnderline(false);
    // On leaving, the resting color returns, whether or not the label was visited.
    SetFontColor(m_visited ? m_visitedColor : m_unvisited);
}

void TUrlLabel::FontChanged()
{
    // Color changes made while hovering or pressed are transient and not recorded.
    if (m_canHover || m_pressed) return;
    const TColor c = FontColor();
    // Any other font color change becomes the color of the present state, visited or unvisited.
    if (m_visited) m_visitedColor = c;
    else m_unvisited = c;
}
