/*
 * Tests the preview window against a report of numbered pages. Each test goes through WithPreview,
 * which installs the real preview form, records the pages, and runs its checks inside the scripted
 * answerer's form callback while the window is shown, then closes it with mrCancel.
 * ExpectConsistent is the main check: each used picture slot must equal a fresh replay of its page
 * at the window's picture size and sit at that page's place in the scrolled column. Keys, the
 * page-number entry, the zoom list, the print button and window grabs are driven between such
 * checks.
 */
#include "common/TestSupport.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "print/GlowButtons.h"
#include "print/PreviewForm.h"
#include "print/PrintObject.h"
#include "print/PrnPages.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Print objects made while this lives show their pages in the real preview window.
struct RealPreview {
    // The previous factory is saved while this member is initialised, so constructing the object
    // installs the real form and the destructor puts the old factory back.
    TPreviewFactory previous = SetPreviewFactory([] { return std::make_unique<TPreviewForm>(); });
    ~RealPreview() { SetPreviewFactory(previous); }
};

// Large bold digits give each page picture enough dark ink for the grab test's count of more than
// 100 pixels.
TFont BigFont()
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetSize(72);
    f.SetStyle(fsBold);
    return f;
}

// Records `pages` pages, each with its number in large type.
void Record(TPrintObject& po, int pages)
{
    po.SetMeasurement(mtMM);
    po.SetPreview(true);
    // Starting at "60 %" is what the tests expect as the zoom list's first entry.
    po.SetStartPercent(P2_Sixty);
    po.SetPaperSize(PAPER_A4);
    po.SetUseLargeFontAdjust(false);
    po.SetTitle(QStringLiteral("Bericht"));
    // A failed Start returns from Record early; WithPreview's callback then never runs and `ran`
    // stays false.
    ASSERT_TRUE(po.Start());
    po.SetMarginsFromEdges(10.0, 10.0, 10.0, 10.0);
    po.SetDetail(20.0, 270.0);
    po.StartPageBody();
    po.SetFont(BigFont());
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) po.NewPage();
        // The number moves 5 mm down per page: 85 mm on page 1, 140 mm on page 12.
        po.WriteText(QString::number(p), 60.0, 80.0 + 5.0 * p);
    }
}

// The pixels of a page picture on the window's screen (twice the picture's
// size at a device pixel ratio of 2).
QSize PicturePixels(const TPreviewForm& f)
{
    // At 414 x 584 and a ratio of 2 this gives 828 x 1168 pixels.
    const double ratio = f.devicePixelRatioF();
    return QSize(qRound(f.PictureWidth() * ratio), qRound(f.PictureHeight() * ratio));
}

// Page `page` drawn afresh at the window's picture size, in the screen's pixels.
QImage Fresh(TPreviewForm& f, TPrintObject& po, int page)
{
    const TPrnPages* pages = po.Pages();
    const QSize pixels = PicturePixels(f);
    // The canvas has the paper's size at 96 per unit and a scale that maps that width onto the
    // picture's pixel width, so the page is replayed at screen resolution rather than enlarged
    // afterwards.
    TImageCanvas canvas(QSize(qRound(pages->PaperWidth * 96), qRound(pages->PaperHeight * 96)),
                        pixels.width() / (pages->PaperWidth * 96));
    // The canvas is local, so it is only set for this replay and detached before it goes out of
    // scope.
    po.SetDrawingCanvas(&canvas);
    po.ReplayPage(pages->GetPage(page), page, true);
    po.SetDrawingCanvas(nullptr);
    QImage img = canvas.Image();
    // The comparison in ExpectConsistent needs equal sizes, so a canvas image whose size differs
    // from the picture's pixels is scaled to them.
    if (img.size() != pixels) img = img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Every visible picture shows the page it stands for, at the place of that page in the column.
void ExpectConsistent(TPreviewForm& f, TPrintObject& po, const char* where)
{
    // Pictures are stacked with a 5-pixel gap; at "60 %" on 96 dpi the stride is 584 + 5 = 589.
    const int d = f.PictureHeight() + 5;
    const int pos = f.ScrollBox->VertPosition();
    int visible = 0;
    // A slot showing page 0 is unused and is skipped.
    for (int slot = 1; slot <= 5; ++slot) {
        const int page = f.SlotPage(slot);
        if (page == 0) continue;
        ++visible;
        EXPECT_EQ(f.SlotImage(slot).convertToFormat(QImage::Format_RGB32), Fresh(f, po, page))
            << where << ": slot " << slot << " page " << page;
        // The column starts 10 pixels down; page 3 at a stride of 589 with the view at 0 lies at
        // 10 + 2 * 589 = 1188.
        EXPECT_EQ(f.SlotLabel(slot)->y(), 10 + (page - 1) * d - pos) << where << ": slot " << slot;
    }
    EXPECT_GT(visible, 0) << where;
    // The page at the top of the view has a picture.
    const int top = qMin(po.Pages()->PageCount(), pos / d + 1);
    bool found = false;
    for (int slot = 1; slot <= 5; ++slot) found = found || f.SlotPage(slot) == top;
    EXPECT_TRUE(found) << where << ": page " << top << " at the top has no picture";
}

// A key as the keyboard delivers it: to the window's focus control.
void Key(QWidget* window, Qt::Key key, const QString& text = QString())
{
    // Sending to the focus control lets the key pass whatever that control does with it first, as
    // a real key press would; only the press is sent.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

int Page(TPreviewForm& f) { return f.PgNumb->text().toInt(); }

// The screen's pixels per inch (96 offscreen, 144 in the high-resolution run).
int ScreenPpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }
// A4 (8,3 x 11,7 inches) at zoom `z` on this screen: 414 x 584 at "60 %", 797 x 1123 at "100 %" on 96 dpi.
QSize A4At(double z) { return QSize(qRound(ScreenPpi() * 8.3 * z), qRound(ScreenPpi() * 11.7 * z)); }

// Runs a preview of `pages` pages; `body` gets the shown window.
void WithPreview(int pages, const std::function<void(TPreviewForm&, TPrintObject&)>& body,
                 TPrintObject* reuse = nullptr)
{
    // With a reused print object the caller keeps its own RealPreview alive across both jobs.
    std::optional<RealPreview> real;
    if (!reuse) real.emplace();
    std::unique_ptr<TPrintObject> own;
    TPrintObject* po = reuse;
    if (!po) {
        own = std::make_unique<TPrintObject>();
        po = own.get();
    }
    bool ran = false;
    // The callback runs while the form is shown; returning mrCancel closes it and lets EndReport
    // return.
    ScriptedAnswerer::instance().expectForm([&](QWidget* w) {
        auto* f = qobject_cast<TPreviewForm*>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_TRUE(f->isVisible());
        body(*f, *po);
        ran = true;
        return int(mrCancel);
    });
    Record(*po, pages);
    po->EndReport();
    // Fails when no preview form appeared or Record stopped early.
    EXPECT_TRUE(ran);
}

}  // namespace

TEST(PreviewForm, GeometryCaptionAndButtonsOfTwelvePages)
{
    WithPreview(12, [](TPreviewForm& f, TPrintObject& po) {
        EXPECT_EQ(f.ZoomFactor->currentText(), "60 %");
        // The "60 %" entry shows A4 at 0.52 of its size in screen inches: 96 * 8.3 * 0.52 rounds
        // to 414 and 96 * 11.7 * 0.52 to 584.
        const QSize a4 = A4At(0.52);
        if (ScreenPpi() == 96) {
            EXPECT_EQ(a4, QSize(414, 584));
        }
        EXPECT_EQ(QSize(f.PictureWidth(), f.PictureHeight()), a4);
        // Twelve pictures, eleven 5-pixel gaps and 20 pixels of margin: 12 * 584 + 55 + 20 = 7083
        // on 96 dpi.
        EXPECT_EQ(f.ScrollBox->VertRange(), 12 * a4.height() + 11 * 5 + 20);
        EXPECT_EQ(f.windowTitle(), "Bericht [12 Seiten]");
        EXPECT_EQ(f.btnLast->toolTip(), "letzte Seite (12)");
        EXPECT_EQ(f.btnPrint->Caption(), "&Drucken");
        EXPECT_EQ(f.btnClose->Caption(), "&Schliessen");
        EXPECT_EQ(f.btnClose->ModalResult(), int(mrCancel));
        EXPECT_EQ(f.btnNext->ButtonType(), TGlowButton::btnNext);
        EXPECT_EQ(f.btnNext->NumGlyphs(), 2);
        EXPECT_EQ(Page(f), 1);
        EXPECT_FALSE(f.btnFirst->isEnabled());
        EXPECT_FALSE(f.btnPrevious->isEnabled());
        EXPECT_TRUE(f.btnNext->isEnabled());
        EXPECT_TRUE(f.btnLast->isEnabled());
        // Centred on the grey at "60 %".
        const int vw = f.ScrollBox->viewport()->width();
        // A picture narrower than the viewport is centred; a wider one starts 5 pixels from the
        // left.
        EXPECT_EQ(f.SlotLabel(1)->x(), a4.width() < vw ? (vw - a4.width()) / 2 : 5);
        EXPECT_EQ(f.ScrollBox->viewport()->palette().color(QPalette::Window), QColor(128, 128, 128));
        ExpectConsistent(f, po, "start");

        Key(&f, Qt::Key_End);
        EXPECT_EQ(Page(f), 12);
        EXPECT_FALSE(f.btnNext->isEnabled());
        EXPECT_FALSE(f.btnLast->isEnabled());
        EXPECT_TRUE(f.btnFirst->isEnabled());
        ExpectConsistent(f, po, "End");
        Key(&f, Qt::Key_Home);
        EXPECT_EQ(Page(f), 1);
        ExpectConsistent(f, po, "Home");
        Key(&f, Qt::Key_PageDown);
        Key(&f, Qt::Key_PageDown);
        EXPECT_EQ(Page(f), 3);
        ExpectConsistent(f, po, "Page Down");
        Key(&f, Qt::Key_PageUp);
        EXPECT_EQ(Page(f), 2);
        ExpectConsistent(f, po, "Page Up");
        // The scroll bar dragged to the end shows the last page's number.
        f.ScrollBox->verticalScrollBar()->setValue(f.ScrollBox->verticalScrollBar()->maximum());
        EXPECT_EQ(Page(f), 12);
        ExpectConsistent(f, po, "bar at the end");
        // A middle position leaves parts of two pages in view, which tests slot reuse away from
        // both ends.
        f.ScrollBox->verticalScrollBar()->setValue(2000);
        ExpectConsistent(f, po, "bar in the middle");
        f.ScrollBox->verticalScrollBar()->setValue(100);
        ExpectConsistent(f, po, "bar back up");
    });
}

TEST(PreviewForm, PageNumberEntry)
{
    WithPreview(12, [](TPreviewForm& f, TPrintObject& po) {
        f.PgNumb->setFocus();
        auto type = [&](const QString& text) {
            f.PgNumb->setFocus();
            f.PgNumb->clear();
            for (QChar c : text) QTest::keyClick(f.PgNumb, c.toLatin1());
        };
        // Out-of-range entries are clamped: 0 becomes page 1 and 99 the last page, 12.
        type("0");
        f.PgNumbExit();
        EXPECT_EQ(Page(f), 1);
        type("99");
        f.PgNumbExit();
        EXPECT_EQ(Page(f), 12);
        ExpectConsistent(f, po, "99");
        type("7");
        QTest::keyClick(f.PgNumb, Qt::Key_Return);  // Enter moves on and takes the number
        EXPECT_EQ(Page(f), 7);
        ExpectConsistent(f, po, "7 and Enter");
        f.PgNumb->setText("5");
        f.PgNumb->setFocus();
        QTest::keyClick(f.PgNumb, Qt::Key_A);
        QTest::keyClick(f.PgNumb, Qt::Key_Backspace);
        QTest::keyClick(f.PgNumb, Qt::Key_Period);
        EXPECT_EQ(f.PgNumb->text(), "5");
        // An empty entry counts as page 1.
        f.PgNumb->setText("");
        f.PgNumbExit();
        EXPECT_EQ(Page(f), 1);
    });
}

TEST(PreviewForm, ZoomKeysAndList)
{
    WithPreview(12, [](TPreviewForm& f, TPrintObject& po) {
        // Minus at the first list entry leaves the index at 0.
        Key(&f, Qt::Key_Minus, "-");  // at "60 %" nothing changes
        EXPECT_EQ(f.ZoomFactor->currentIndex(), 0);
        f.PgNumb->setText("4");
        f.PgNumbExit();
        // Four steps from "60 %" reach "100 %", the entry at index 4; one more plus stays there.
        for (int i = 0; i < 4; ++i) Key(&f, Qt::Key_Plus, "+");
        EXPECT_EQ(f.ZoomFactor->currentText(), "100 %");
        EXPECT_EQ(QSize(f.PictureWidth(), f.PictureHeight()), A4At(1.0));
        if (ScreenPpi() == 96) {
            EXPECT_EQ(A4At(1.0), QSize(797, 1123));
        }
        EXPECT_EQ(Page(f), 4);  // back at the page it showed
        ExpectConsistent(f, po, "100 %");
        Key(&f, Qt::Key_Plus, "+");
        EXPECT_EQ(f.ZoomFactor->currentIndex(), 4);

        // A choice from the list at page 7 returns to page 7 too.
        f.PgNumb->setText("7");
        f.PgNumbExit();
        f.ZoomFactor->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, which only fires on a user choice, so it
        // is emitted by hand as the list would.
        emit f.ZoomFactor->activated(2);
        EXPECT_EQ(Page(f), 7);
        // The "80 %" entry at index 2 uses 0.78 of the page's size in screen inches.
        EXPECT_EQ(f.PictureWidth(), A4At(0.78).width());
        ExpectConsistent(f, po, "80 % from the list");
        // Page 7 at the top means six strides of picture height plus gap above it.
        EXPECT_EQ(f.ScrollBox->VertPosition(), 6 * (f.PictureHeight() + 5));
    });
}

TEST(PreviewForm, OnePageAndEscape)
{
    WithPreview(1, [](TPreviewForm& f, TPrintObject& po) {
        EXPECT_EQ(f.windowTitle(), "Bericht [1 Seite]");
        for (TGlowButton* b : {f.btnFirst, f.btnPrevious, f.btnNext, f.btnLast}) EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(f.SlotPage(1), 1);
        for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(f.SlotPage(slot), 0) << slot;
        ExpectConsistent(f, po, "one page");
        // Escape closes the window with the cancel result, like the close button.
        Key(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), int(mrCancel));
    });
}

TEST(PreviewForm, SecondJobOfTheSamePrintObject)
{
    // WithPreview installs no factory when given a print object to reuse, so this one covers both
    // jobs.
    RealPreview real;
    TPrintObject po;
    WithPreview(3, [](TPreviewForm& f, TPrintObject& p) {
        Key(&f, Qt::Key_End);
        ExpectConsistent(f, p, "first job");
        Key(&f, Qt::Key_Escape);
    }, &po);
    // The same print object records a second, longer job; the window must start again at page 1
    // with the new count.
    WithPreview(6, [](TPreviewForm& f, TPrintObject& p) {
        EXPECT_EQ(Page(f), 1);
        EXPECT_EQ(f.windowTitle(), "Bericht [6 Seiten]");
        ExpectConsistent(f, p, "second job");
        Key(&f, Qt::Key_End);
        ExpectConsistent(f, p, "second job, End");
    }, &po);
}

TEST(PreviewForm, PrintButtonPrintsARangeAndComesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("vorschau.pdf");
    WithPreview(5, [&](TPreviewForm& f, TPrintObject& po) {
        po.SetShowPrintDialog(true);
        // One plus from "60 %" gives "70 %", which must survive the print.
        Key(&f, Qt::Key_Plus, "+");
        f.PgNumb->setText("4");
        f.PgNumbExit();
        const int pos = f.ScrollBox->VertPosition();
        ScriptedAnswerer::instance().expectPrintDialog([&](PrintDialogRequest& r) {
            EXPECT_EQ(r.minPage, 1);
            EXPECT_EQ(r.maxPage, 5);
            r.printerName = TPrinter::PdfPrinterName();
            r.pdfFileName = pdf;
            // Printing pages 2 to 3 should produce a two-page PDF, checked with pdfinfo after the
            // window closes.
            r.printRange = true;
            r.fromPage = 2;
            r.toPage = 3;
            return true;
        });
        f.btnPrint->Click();
        EXPECT_EQ(f.ZoomFactor->currentText(), "70 %");
        // After the print dialog the view returns to the same scroll position and page.
        EXPECT_EQ(f.ScrollBox->VertPosition(), pos);
        EXPECT_EQ(Page(f), 4);
        ExpectConsistent(f, po, "after printing");
    });
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\n")));
}

// A page picture has the pixels of the window's screen: on a high-density
// screen (the run at scale 2) the page is replayed at twice the size, not
// drawn once and doubled, and is shown at the picture's size.
TEST(PreviewForm, PagePicturesHaveTheScreensPixels)
{
    WithPreview(2, [](TPreviewForm& f, TPrintObject&) {
        const double ratio = f.devicePixelRatioF();
        // The ratio is only pinned to 2 in the run with QT_SCALE_FACTOR set to 2; elsewhere the
        // pictures just have to match whatever ratio the window has.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
            EXPECT_EQ(ratio, 2.0);
        }
        for (int slot : {1, 2}) {
            const QImage img = f.SlotImage(slot);
            EXPECT_EQ(img.size(), PicturePixels(f)) << "slot " << slot;
            // Dividing the pixel size by the image's ratio must give the picture's size in window
            // units.
            EXPECT_EQ(img.deviceIndependentSize().toSize(), QSize(f.PictureWidth(), f.PictureHeight())) << "slot " << slot;
        }
    });
}

TEST(PreviewForm, WindowGrabsShowWhitePagesOnGrey)
{
    WithPreview(3, [](TPreviewForm& f, TPrintObject&) {
        // At 900 pixels wide the viewport is wider than the "60 %" picture, so that picture is
        // centred.
        f.resize(900, 700);
        QCoreApplication::processEvents();
        for (const char* zoom : {"60 %", "100 %"}) {
            const int entry = f.ZoomFactor->findText(QLatin1String(zoom));
            f.ZoomFactor->setCurrentIndex(entry);
            emit f.ZoomFactor->activated(entry);
            const QImage img = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
            img.save(QDir::temp().filePath(QStringLiteral("strombau-preview-%1.png").arg(QString::fromLatin1(zoom).remove(u' ').remove(u'%'))));
            // The grab has the screen's pixels; places are in the window's.
            const double ratio = img.devicePixelRatio();
            // Places are taken in window units and multiplied by the grab's ratio to find the
            // pixel.
            auto at = [&](int x, int y) { return img.pixelColor(int(x * ratio), int(y * ratio)); };
            // The label's place inside the scroll box is moved by the scroll box's place in the
            // window.
            const QRect page = f.SlotLabel(1)->geometry().translated(f.ScrollBox->geometry().topLeft());
            // Grey beside and above the page, white inside it, the number's ink on it.
            EXPECT_EQ(at(page.left() - 3, page.top() + 40), QColor(128, 128, 128)) << zoom;
            EXPECT_EQ(at(page.left() + 3, page.top() - 4), QColor(128, 128, 128)) << zoom;
            EXPECT_EQ(at(page.left() + 5, page.top() + 5), QColor(Qt::white)) << zoom;
            if (QLatin1String(zoom) == QLatin1String("60 %")) {
                const int vw = f.ScrollBox->viewport()->width();
                EXPECT_EQ(f.SlotLabel(1)->x(), (vw - f.PictureWidth()) / 2);
            }
            int ink = 0;
            // The count stops at the grab's edge, since at "100 %" the page runs past the window.
            for (int y = page.top(); y < qMin(page.bottom(), int(img.height() / ratio)); ++y)
                for (int x = page.left(); x < qMin(page.right(), int(img.width() / ratio)); ++x) ink += at(x, y).lightness() < 100;
            EXPECT_GT(ink, 100) << zoom;
        }
    });
}
