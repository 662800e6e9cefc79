/*
 * Shows the pages of a print object as a vertical column of pictures in a maximized modal window,
 * with a tool bar for printing, zoom and page navigation. The column is as tall as all pages
 * together, but only five page pictures exist. m_slots orders them from top to bottom, and
 * scrolling rotates that order so a picture leaving the view at one end moves to the other end
 * with a new page. Each picture draws its page lazily, when next painted, through RenderPage,
 * which replays the page onto an image canvas. FormShow builds and lays out the pictures; zoom
 * changes, printing and page jumps reset the slots to the top and scroll back to the page wanted.
 */
#include "print/PreviewForm.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/FormResource.h"
#include "platform/PropertyPath.h"
#include "print/GlowButtons.h"
#include "print/PrintObject.h"
#include "print/PrnPages.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

namespace {

constexpr int kGap = 5;      // between two pages
constexpr int kMargin = 10;  // above the first and below the last page
constexpr int kLineStep = 8; // one line of the scroll bar
// Height of the tool bar; the scroll box starts right below it.
constexpr int kToolBarHeight = 28;

}  // namespace

// ---- scroll box ---------------------------------------------------------------------

TEventScrollBox::TEventScrollBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Grey background behind the white pages, painted by the viewport itself.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::Base, QColor(128, 128, 128));
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    // With tracking, valueChanged fires while the thumb is dragged, so pages are recycled during
    // the drag and not only on release.
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The events report the user's scrolling (bar, wheel, keys); moving
    // the position from code does not fire them.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnVScroll && !m_settingPosition) OnVScroll(this);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnHScroll && !m_settingPosition) OnHScroll(this);
    });
}

void TEventScrollBox::SetVertRange(int range)
{
    // Ranges are the full content size in pixels; a negative one is taken as zero.
    m_vertRange = qMax(0, range);
    updateBars();
}

void TEventScrollBox::SetHorzRange(int range)
{
    m_horzRange = qMax(0, range);
    updateBars();
}

int TEventScrollBox::VertPosition() const { return verticalScrollBar()->value(); }
int TEventScrollBox::HorzPosition() const { return horizontalScrollBar()->value(); }
void TEventScrollBox::SetVertPosition(int position)
{
    // The flag is set only while setValue runs, so the handlers skip OnVScroll; the contents still
    // move through scrollContentsBy, and callers wanting the page recycling call ScrollBoxVScroll
    // themselves.
    m_settingPosition = true;
    verticalScrollBar()->setValue(position);
    m_settingPosition = false;
}

void TEventScrollBox::SetHorzPosition(int position)
{
    m_settingPosition = true;
    horizontalScrollBar()->setValue(position);
    m_settingPosition = false;
}

void TEventScrollBox::PlaceChild(QWidget* child, int left, int top) { child->move(left, top); }
int TEventScrollBox::ChildTop(QWidget* child) const { return child->y(); }

void TEventScrollBox::updateBars()
{
    const QSize view = viewport()->size();
    // The maximum is the part of the content that does not fit: a 3030-pixel column in a 700-pixel
    // viewport scrolls from 0 to 2330, with a page step of 700.
    verticalScrollBar()->setRange(0, qMax(0, m_vertRange - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, qMax(0, m_horzRange - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

void TEventScrollBox::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The viewport's new size changes the bars' maxima, so they are computed again.
    updateBars();
}

void TEventScrollBox::scrollContentsBy(int dx, int dy)
{
    // The pictures move with the content, as a scroll box moves its children.
    for (QObject* o : viewport()->children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->move(w->pos() + QPoint(dx, dy));
}

// ---- page picture --------------------------------------------------------------------

void TPageImage::Clear()
{
    // Page 0 marks a blank picture: paintEvent fills it white and RenderPage does nothing for it.
    m_page = 0;
    m_pending = false;
    m_image = QImage();
    update();
}

void TPageImage::SetPage(int page)
{
    m_page = page;
    // Only marks the page; the replay happens when the picture is next painted or its Image is
    // asked for.
    m_pending = true;
    update();
}

const QImage& TPageImage::Image()
{
    // Renders at most once per SetPage; the pending mark is cleared even without a render
    // callback, so the old image stays.
    if (m_pending && m_render) m_render(this);
    m_pending = false;
    return m_image;
}

void TPageImage::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel density: drawn again for it.
    if (m_page != 0 && !m_image.isNull() && !qFuzzyCompare(m_image.devicePixelRatio(), devicePixelRatioF()))
        m_pending = true;
    QPainter p(this);
    const QImage& img = Image();
    // A blank page, or one whose render produced nothing, shows as white paper.
    if (img.isNull() || m_page == 0) p.fillRect(rect(), Qt::white);
    else p.drawImage(0, 0, img);
}

// ---- preview window ------------------------------------------------------------------

void RegisterPreviewForm()
{
    // Each preview asked for through the factory is a new TPreviewForm handed over in a
    // unique_ptr.
    SetPreviewFactory([] { return std::make_unique<TPreviewForm>(); });
}

TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    auto glow = [&](const char* name) {
        auto* b = new TGlowButton(Panel2);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnPrint = glow("btnPrint");
    ZoomLabel = new QLabel(Panel2);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    ZoomFactor = new QComboBox(Panel2);
    ZoomFactor->setObjectName(QStringLiteral("ZoomFactor"));
    btnFirst = glow("btnFirst");
    btnPrevious = glow("btnPrevious");
    PgNumb = new QLineEdit(Panel2);
    PgNumb->setObjectName(QStringLiteral("PgNumb"));
    btnNext = glow("btnNext");
    btnLast = glow("btnLast");
    btnClose = glow("btnClose");

    ApplyFormResource(this, LoadFormResource(QStringLiteral(":/forms/PreviewForm.dfm")));
    // The height is fixed after the resource is applied, so any height the resource gives the bar
    // is overridden.
    Panel2->setFixedHeight(kToolBarHeight);
    {
        QPalette pal = Panel2->palette();
        pal.setColor(QPalette::Window, ColorToQColor(clMenuBar, &pal));
        Panel2->setPalette(pal);
    }
    ZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ZoomLabel->setBuddy(ZoomFactor);

    // FormCreate
    ScrollBox = new TEventScrollBox(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->OnVScroll = [this](QObject*) { ScrollBoxVScroll(); };
    // Horizontal scrolling needs no recycling; scrollContentsBy moves all pictures sideways.
    ScrollBox->OnHScroll = [](QObject*) {};
    // The primary screen's logical vertical DPI is taken as pixels per inch of paper; without a
    // screen the member keeps its initial value.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) m_screenResolution = qRound(screen->logicalDotsPerInchY());
    // The close button sits one and a quarter of its width in from the right edge; FormResize
    // repeats this for each new width.
    btnClose->move(width() - qRound(1.25 * btnClose->width()), btnClose->y());

    btnPrint->OnClick = [this](QObject*) { PrintBtnClick(); };
    btnFirst->OnClick = [this](QObject*) { FirstPageClick(); };
    btnPrevious->OnClick = [this](QObject*) { PrevPageClick(); };
    btnNext->OnClick = [this](QObject*) { NextPageClick(); };
    btnLast->OnClick = [this](QObject*) { LastPageClick(); };
    // A zoom chosen from the list starts again at the top and returns to
    // the page shown, as "+" and "-" do.
    connect(ZoomFactor, &QComboBox::activated, this, [this] { rezoom(); });

    // The window sees every key first.
    installEventFilter(this);
    // Filters go on the children that exist now, the scroll box included; the page pictures made
    // later in makeImages get none.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// freeImages nulls each pointer, so running it here after done has already freed the pictures
// deletes nothing twice.
TPreviewForm::~TPreviewForm() { freeImages(); }

void TPreviewForm::SetTexts(const QHash<int, QString>& texts)
{
    // Each text is looked up by its numeric id; an id missing from the table keeps the text the
    // widget has now.
    auto text = [&](int id, const QString& fallback) { return texts.value(id, fallback); };
    setWindowTitle(text(1001, windowTitle()));
    btnClose->SetCaption(text(1003, btnClose->Caption()));
    btnClose->setToolTip(text(1004, btnClose->toolTip()));
    btnPrint->SetCaption(text(1005, btnPrint->Caption()));
    btnPrint->setToolTip(text(1006, btnPrint->toolTip()));
    ZoomLabel->setText(text(1007, ZoomLabel->text()));
    btnFirst->setToolTip(text(1008, btnFirst->toolTip()));
    btnPrevious->setToolTip(text(1009, btnPrevious->toolTip()));
    btnNext->setToolTip(text(1010, btnNext->toolTip()));
    // Kept apart because FormShow appends the page count to it, e.g. the hint followed by " (12)"
    // for twelve pages.
    m_lastHint = text(1011, m_lastHint);
    btnLast->setToolTip(m_lastHint);
    // Singular and plural word for the page count in the window title.
    m_oneWord = text(1015, m_oneWord);
    m_manyWord = text(1016, m_manyWord);
}

void TPreviewForm::ShowModal(int startZoom)
{
    // The start zoom is an index into the zoom list, held to 0..4.
    m_startZoom = qBound(0, startZoom, 4);
    // Modal before it is shown: shown first, the window would stay
    // modeless however it is waited for, and the main window would take
    // input (a second preview, closing the program under it).  Every other
    // window of the program waits, with or without a window manager.
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    ShowModalForm(this);
}

int TPreviewForm::PageCount() const
{
    // Zero when there is no print object or it has no pages.
    return m_printObject && m_printObject->Pages() ? m_printObject->Pages()->PageCount() : 0;
}

// Text that is not a number reads as 0 and gives page 1.
int TPreviewForm::CurrentPage() const { return qMax(1, PgNumb->text().toInt()); }

int TPreviewForm::resolution() const
{
    // In large-font mode the screen DPI is divided by 1.25, so 120 dpi gives 96.
    return TPrintObject::LargeFontMode() ? qRound(m_screenResolution / 1.25) : m_screenResolution;
}

double TPreviewForm::zoom() const
{
    // No selection (index -1) counts as the first entry; the print object's pages supply the
    // scale, and the table serves only without them, clamped to its last entry.
    const int entry = qMax(0, ZoomFactor->currentIndex());
    if (m_printObject && m_printObject->Pages()) return m_printObject->Pages()->ZoomScale(entry);
    static const double scales[] = {0.52, 0.64, 0.78, 0.94, 1.00};
    return scales[qMin(entry, 4)];
}

int TPreviewForm::GetWidth() const
{
    const TPrnPages* pages = m_printObject ? m_printObject->Pages() : nullptr;
    if (!pages) {
        MessageDlg(QStringLiteral("Fehler in the \"TPreviewForm.GetWidth\"-Funktion."), mtInformation, mbOK);
        return 0;
    }
    // Orientation 0 uses the paper as it is, any other value swaps width and height; 8.3 inches at
    // 96 dpi give qRound(796.8) = 797 pixels.
    return qRound(resolution() * (m_orientation == 0 ? pages->PaperWidth : pages->PaperHeight));
}

int TPreviewForm::GetHeight() const
{
    const TPrnPages* pages = m_printObject ? m_printObject->Pages() : nullptr;
    if (!pages) {
        MessageDlg(QStringLiteral("Fehler in der \"TPreviewForm.GetHeight\"-Funktion."), mtInformation, mbOK);
        return 0;
    }
    return qRound(resolution() * (m_orientation == 0 ? pages->PaperHeight : pages->PaperWidth));
}

// ---- showing and closing -------------------------------------------------------------

void TPreviewForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show started by the program rebuilds the view; spontaneous ones from the window
    // system keep pages and scroll position.
    if (!e->spontaneous()) FormShow();
}

void TPreviewForm::FormShow()
{
    const int n = PageCount();
    // makeImages discards the old pictures and scrolls to the top, so every showing starts at page
    // 1.
    makeImages();
    {
        // The index is set with the list's signals blocked; ZoomFactorChange below does the layout
        // once.
        const QSignalBlocker block(ZoomFactor);
        ZoomFactor->setCurrentIndex(m_startZoom);
    }
    setPgNumb(1);
    btnLast->setToolTip(QStringLiteral("%1 (%2)").arg(m_lastHint).arg(n));
    ZoomFactorChange();
    UpdateNavButtons();
    const QString title = m_printObject ? m_printObject->Title() : QString();
    // The singular word is used only for exactly one page; zero pages take the plural.
    setWindowTitle(QStringLiteral("%1 [%2 %3]").arg(title).arg(n).arg(n == 1 ? m_oneWord : m_manyWord));
}

void TPreviewForm::makeImages()
{
    freeImages();
    // Slot i shows picture m_slots[i]; the identity order puts picture 0 at the top.
    m_slots = {0, 1, 2, 3, 4};
    m_firstPage = m_lastPage = 1;
    m_lastScrollPos = 0;
    ScrollBox->SetVertPosition(0);
    for (int i = 0; i < 5; ++i) {
        // The pictures are children of the viewport, so scrollContentsBy moves them, and each
        // renders its page through RenderPage when painted.
        m_images[size_t(i)] = new TPageImage(ScrollBox->viewport(), [this](TPageImage* image) { RenderPage(image); });
        // They stay hidden until DrawAllSlots gives them a page.
        m_images[size_t(i)]->hide();
    }
}

void TPreviewForm::freeImages()
{
    for (TPageImage*& image : m_images) {
        // Pointers are nulled so every later use, which checks for null, skips the freed pictures.
        delete image;
        image = nullptr;
    }
}

void TPreviewForm::done(int result)
{
    // Pictures are freed however the dialog ends through done, accept and reject included; the
    // next FormShow makes new ones.
    FormClose();
    QDialog::done(result);
}

void TPreviewForm::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

void TPreviewForm::FormClose() { freeImages(); }

void TPreviewForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Tool bar across the top, scroll box in the rest; a window shorter than the tool bar gives
    // the box zero height.
    Panel2->setGeometry(0, 0, width(), kToolBarHeight);
    ScrollBox->setGeometry(0, kToolBarHeight, width(), qMax(0, height() - kToolBarHeight));
    FormResize();
}

// ---- zoom, slots and scrolling -------------------------------------------------------

void TPreviewForm::ZoomFactorChange()
{
    const double z = zoom();
    const int n = PageCount();
    const TPrnPages* pages = m_printObject ? m_printObject->Pages() : nullptr;
    // Without pages a paper of 8.3 by 11.7 inches is assumed, so the pictures still get a size.
    const double pw = pages ? pages->PaperWidth : 8.3, ph = pages ? pages->PaperHeight : 11.7;
    const double r = resolution();
    // At 96 dpi and zoom 0.78, an 8.3-inch width gives qRound(96 * 8.3 * 0.78) = qRound(621.5) =
    // 622 pixels.
    m_w = qRound(r * (m_orientation == 0 ? pw : ph) * z);
    m_h = qRound(r * (m_orientation == 0 ? ph : pw) * z);
    // The column holds n pages, n-1 gaps and a margin above and below: three pages of 1000 pixels
    // give 3000 + 10 + 20 = 3030.
    ScrollBox->SetVertRange(m_h * n + (n - 1) * kGap + 2 * kMargin);
    for (int i = 0; i < 5; ++i) {
        TPageImage* image = m_images[size_t(m_slots[size_t(i)])];
        if (!image) continue;
        image->resize(m_w, m_h);
        // These positions assume the column is at its top; each caller sets the vertical position
        // to 0 first.
        image->move(image->x(), kMargin + i * (m_h + kGap));
        image->show();
    }
    // The replay stays at scale 1.0: each picture's surface draws the
    // 96-dpi page at the zoom, so a page looks alike at every zoom.
    DrawAllSlots();
    // FormResize sets the horizontal range and the pictures' x for the new picture width.
    FormResize();
}

void TPreviewForm::ClearPageImage(int image)
{
    if (TPageImage* picture = m_images[size_t(image)]) picture->Clear();
}

void TPreviewForm::DrawPage(int image, int page)
{
    if (TPageImage* picture = m_images[size_t(image)]) picture->SetPage(page);
}

void TPreviewForm::RenderPage(TPageImage* image)
{
    const int page = image->Page();
    // Blank pictures and a print object without pages leave the image as it is.
    if (!m_printObject || !m_printObject->Pages() || page < 1) return;
    const TPrnPages* pages = m_printObject->Pages();
    const double pw = m_orientation == 0 ? pages->PaperWidth : pages->PaperHeight;
    const double ph = m_orientation == 0 ? pages->PaperHeight : pages->PaperWidth;
    // The picture has the screen's pixels: on a high-density screen (device
    // pixel ratio 2) the page is replayed at twice the size, not doubled.
    const double ratio = image->devicePixelRatioF();
    const QSize pixels(qRound(m_w * ratio), qRound(m_h * ratio));
    // The canvas is the page at 96 pixels per inch, scaled to the target: an 8.3-inch page is
    // 796.8 logical pixels, and a 622-pixel picture at ratio 2 needs 1244 pixels, a scale of about
    // 1.56.
    TImageCanvas canvas(QSize(qRound(pw * 96), qRound(ph * 96)), pixels.width() / (pw * 96));
    m_printObject->SetDrawingCanvas(&canvas);
    try {
        m_printObject->ReplayPage(pages->GetPage(page), page, true);
    } catch (...) {
        // The canvas is local, so the print object must not keep pointing at it once this method
        // is left by an exception.
        m_printObject->SetDrawingCanvas(nullptr);
        throw;
    }
    m_printObject->SetDrawingCanvas(nullptr);
    QImage img = canvas.Image();
    // Rounding differences between canvas and target are removed by scaling to the exact pixel
    // size.
    if (img.size() != pixels) img = img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With the ratio set, the image paints at m_w by m_h logical pixels.
    img.setDevicePixelRatio(ratio);
    image->SetImage(img);
}

void TPreviewForm::DrawAllSlots()
{
    const int n = PageCount();
    for (int i = 0; i < 5; ++i) {
        const int image = m_slots[size_t(i)];
        if (!m_images[size_t(image)]) continue;
        // Each picture is cleared first, so it shows white, not its former page, until the new
        // page renders.
        ClearPageImage(image);
        const int p = m_firstPage + i;
        if (p <= n) {
            m_images[size_t(image)]->show();
            // m_lastPage ends as the highest page given a picture, at most n.
            m_lastPage = p;
            DrawPage(image, p);
        } else {
            // Slots past the last page are hidden; with two pages, slots 3 to 5 are.
            m_images[size_t(image)]->hide();
        }
    }
}

void TPreviewForm::RotateSlots(bool down)
{
    // Down moves the top picture to the bottom, {0,1,2,3,4} becoming {1,2,3,4,0}; up does the
    // reverse.
    if (down) std::rotate(m_slots.begin(), m_slots.begin() + 1, m_slots.end());
    else std::rotate(m_slots.begin(), m_slots.end() - 1, m_slots.end());
}

void TPreviewForm::ScrollBoxVScroll()
{
    // The flag stops a nested call while slots are rotated; without pictures, before FormShow or
    // after closing, there is nothing to move.
    if (m_inScroll || !m_images[0]) return;
    m_inScroll = true;
    const int n = PageCount();
    const int pos = ScrollBox->VertPosition();
    const int d = m_h + kGap;
    // lo..hi are the 1-based slots that get a new page once the order has changed.
    int lo = 1, hi = 1;
    bool changed = false;
    int y = 0;
    // Moving down: while the top picture is wholly above the viewport and pages remain, it is
    // rotated to the bottom and the pages shown move one on.
    if (pos > m_lastScrollPos) {
        lo = 5;
        hi = 5;
        y = ScrollBox->ChildTop(m_images[size_t(m_slots[0])]);
        // With m_h 1000 and d 1005, a top picture at -1500 gives y = -495, lo = 4 and one
        // rotation; then -495 + 1000 is not below 0 and the loop stops.
        while (y + m_h < 0 && m_lastPage + 1 <= n) {
            y += d;
            lo = qMax(1, lo - 1);
            ++m_lastPage;
            ++m_firstPage;
            RotateSlots(true);
            changed = true;
        }
    } else {
        // Moving up is measured on the third slot: while it lies below the viewport, the bottom
        // picture is rotated to the top for the page before.
        y = ScrollBox->ChildTop(m_images[size_t(m_slots[2])]);
        while (y > ScrollBox->viewport()->height() && m_firstPage > 1) {
            y -= d;
            hi = qMin(5, hi + 1);
            --m_lastPage;
            --m_firstPage;
            RotateSlots(false);
            changed = true;
        }
        // y is the top of the third slot; two steps back give the top of the first, where the
        // layout below starts.
        y -= 2 * d;
    }
    if (changed) {
        // All pictures are placed again in order, one step apart, so the column stays continuous
        // after the rotation.
        for (int i = 1; i <= 5; ++i) {
            const int image = m_slots[size_t(i - 1)];
            TPageImage* label = m_images[size_t(image)];
            if (i >= lo && i <= hi) {
                ClearPageImage(image);
                const int p = m_firstPage + i - 1;
                if (p <= n) {
                    label->show();
                    DrawPage(image, p);
                } else {
                    label->hide();
                }
            }
            label->move(label->x(), y);
            y += d;
        }
        // The lowest page that has a picture.
        m_lastPage = qMin(n, m_firstPage + 4);
    }
    const int range = ScrollBox->VertRange();
    // At the end of the scroll range the last page is reported; otherwise the page whose step
    // holds the position, e.g. pos 2500 with d 1005 gives page 3.
    setPgNumb(range - ScrollBox->viewport()->height() <= pos ? n : (d > 0 ? pos / d + 1 : 1));
    // The saved position tells the next call which way the view moved.
    m_lastScrollPos = pos;
    UpdateNavButtons();
    m_inScroll = false;
}

void TPreviewForm::FormResize()
{
    // 480 pixels is the least width the window takes.
    if (width() < 480) resize(480, height());
    const int hpos = ScrollBox->HorzPosition();
    // The old horizontal position is put back; the bar clamps it if the range shrank.
    ScrollBox->SetHorzRange(m_w + 30);
    ScrollBox->SetHorzPosition(hpos);
    const int vw = ScrollBox->viewport()->width();
    // Narrower pictures are centred, a 600-pixel picture in a 1000-pixel viewport starting at 200;
    // wider ones start 5 pixels in and scroll.
    const int left = m_w < vw ? (vw - m_w) / 2 : 5;
    for (TPageImage* image : m_images)
        if (image) image->move(left - ScrollBox->HorzPosition(), image->y());
    btnClose->move(width() - qRound(1.25 * btnClose->width()), btnClose->y());
}

// ---- navigation ---------------------------------------------------------------------

void TPreviewForm::setPgNumb(int n) { PgNumb->setText(QString::number(n)); }

void TPreviewForm::UpdateNavButtons()
{
    // The buttons follow the number in the page edit, not the scroll position: back from page 2
    // on, forward below the last page.
    const int n = PgNumb->text().toInt();
    const int count = PageCount();
    btnFirst->setEnabled(n >= 2);
    btnPrevious->setEnabled(n >= 2);
    btnNext->setEnabled(n < count);
    btnLast->setEnabled(n < count);
}

void TPreviewForm::PrevPageClick()
{
    // SetVertPosition does not fire OnVScroll, so the recycling is called here directly.
    ScrollBox->SetVertPosition(qMax(0, ScrollBox->VertPosition() - (m_h + kGap)));
    ScrollBoxVScroll();
    UpdateNavButtons();
}

void TPreviewForm::NextPageClick()
{
    ScrollBox->SetVertPosition(qMin(ScrollBox->VertRange(), ScrollBox->VertPosition() + (m_h + kGap)));
    ScrollBoxVScroll();
    UpdateNavButtons();
}

void TPreviewForm::FirstPageClick()
{
    setPgNumb(1);
    // PgNumbExit scrolls to the number just set.
    PgNumbExit();
    UpdateNavButtons();
}

void TPreviewForm::LastPageClick()
{
    setPgNumb(PageCount());
    PgNumbExit();
    UpdateNavButtons();
}

void TPreviewForm::PgNumbExit()
{
    // An empty edit counts as page 1.
    if (PgNumb->text().isEmpty()) setPgNumb(1);
    bool ok = false;
    const qlonglong value = PgNumb->text().toLongLong(&ok);
    // After the message the edit keeps its text and the view does not move.
    if (!ok) {
        MessageDlg(QStringLiteral("Fehler in der Seitennummer.\n'%1' ist kein gültiger Integerwert").arg(PgNumb->text()),
                   mtInformation, mbOK);
        return;
    }
    // Numbers outside 1..page count are clamped, 99 of 12 pages giving 12; with no pages, 1.
    const int n = int(qBound(qlonglong(1), value, qlonglong(qMax(1, PageCount()))));
    ScrollBox->SetVertPosition((n - 1) * (m_h + kGap));
    setPgNumb(n);
    ScrollBoxVScroll();
    // ScrollBoxVScroll set the number from where the bar ended, which differs when its maximum
    // stops short of that page's top; the number asked for is put back.
    setPgNumb(n);
    UpdateNavButtons();
}

void TPreviewForm::PrintBtnClick()
{
    if (!m_printObject) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double scale = m_printObject->GetScale();
    // Printing runs at scale 1.0; the preview's scale and the cursor are restored afterwards, also
    // when printing throws.
    m_printObject->SetScale(1.0);
    try {
        m_printObject->PrintAllPages();
    } catch (...) {
        m_printObject->SetScale(scale);
        QApplication::restoreOverrideCursor();
        throw;
    }
    m_printObject->SetScale(scale);
    // The slots are reset and laid out from the top, then the old position is restored and
    // ScrollBoxVScroll recycles down to it, so the same pages show after printing.
    m_slots = {0, 1, 2, 3, 4};
    const int vpos = ScrollBox->VertPosition();
    setPgNumb(1);
    m_firstPage = m_lastPage = 1;
    ScrollBox->SetVertPosition(0);
    m_lastScrollPos = 0;
    // The pictures go back to the top of the column before they are redrawn.
    for (TPageImage* image : m_images)
        if (image) image->move(image->x(), 0);
    ZoomFactorChange();
    ScrollBox->SetVertPosition(vpos);
    ScrollBoxVScroll();
    QApplication::restoreOverrideCursor();
}

// ---- keys ------------------------------------------------------------------------------

bool TPreviewForm::FormKeyDown(int key)
{
    switch (key) {
    // Returning true consumes the key.
    case Qt::Key_Escape: btnClose->Click(); return true;
    case Qt::Key_PageUp: btnPrevious->Click(); return true;
    case Qt::Key_PageDown: btnNext->Click(); return true;
    case Qt::Key_Home: FirstPageClick(); return true;
    case Qt::Key_End: LastPageClick(); return true;
    case Qt::Key_Up:
        // Up and Down step the bar one line but return false, so the key still goes to
        // FormKeyPress and its widget.
        ScrollBox->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return false;
    case Qt::Key_Down:
        ScrollBox->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return false;
    case Qt::Key_Left:
    // Left and Right are swallowed.
    case Qt::Key_Right: return true;
    default: return false;
    }
}

bool TPreviewForm::FormKeyPress(const QString& text)
{
    const int entry = ZoomFactor->currentIndex();
    int next = entry;
    // "+" and "-" step through the zoom list and stop at its ends; any other text is not consumed.
    if (text == QLatin1String("+") && entry < ZoomFactor->count() - 1) next = entry + 1;
    else if (text == QLatin1String("-") && entry > 0) next = entry - 1;
    if (next == entry) return false;
    // Painting is held off during the rezoom so the window is drawn once at the new zoom.
    setUpdatesEnabled(false);
    {
        const QSignalBlocker block(ZoomFactor);
        ZoomFactor->setCurrentIndex(next);
    }
    rezoom();
    setUpdatesEnabled(true);
    return true;
}

void TPreviewForm::rezoom()
{
    // Starting from the top with the identity order lets ZoomFactorChange lay out from page 1;
    // PgNumbExit then scrolls to the page in the edit.
    m_firstPage = m_lastPage = 1;
    m_slots = {0, 1, 2, 3, 4};
    ScrollBox->SetVertPosition(0);
    m_lastScrollPos = 0;
    ZoomFactorChange();
    PgNumbExit();
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the page edit applies its number; the event still reaches the edit.
    if (event->type() == QEvent::FocusOut && watched == PgNumb) {
        PgNumbExit();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // Only the first receiver of a key counts: a key passed on to a parent
    // is not handled twice.
    QWidget* target = focusWidget();
    // With no focus widget the key counts for the form itself.
    if (!target) target = this;
    if (watched != target) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = FormKeyDown(key->key());
    // A key not used for navigation may still change the zoom.
    if (!consumed) consumed = FormKeyPress(key->text());
    if (!consumed && watched == PgNumb) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moving the focus on makes the FocusOut branch above apply the number.
            focusNextChild();
            consumed = true;
        } else if (!key->text().isEmpty() && key->key() != Qt::Key_Delete) {
            // Only digits reach the page number.
            const QChar c = key->text().at(0);
            // Delete and keys without text, such as arrows, are left to the edit.
            if (c < u'0' || c > u'9') consumed = true;
        }
    }
    // The viewport and the edit are repainted after each key the form handles here.
    ScrollBox->viewport()->update();
    PgNumb->update();
    return consumed;
}

// ---- inspection ------------------------------------------------------------------------

TPageImage* TPreviewForm::SlotLabel(int slot) const
{
    // Slots are 1-based from the top; other numbers give null.
    if (slot < 1 || slot > 5) return nullptr;
    return m_images[size_t(m_slots[size_t(slot - 1)])];
}

int TPreviewForm::SlotPage(int slot) const
{
    const TPageImage* image = SlotLabel(slot);
    // 0 for a slot with no picture or a hidden one, past the last page.
    if (!image || image->isHidden()) return 0;
    return image->Page();
}

QImage TPreviewForm::SlotImage(int slot) const
{
    TPageImage* image = SlotLabel(slot);
    // Asking for the image renders a pending page first.
    return image ? image->Image() : QImage();
}
