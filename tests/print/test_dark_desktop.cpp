// Under a dark desktop scheme a report is still a document: text whose font
// sets no colour prints black, coloured text in its colour, and an opaque
// text cell on the window colour stays white; in the preview window's page
// picture and in the PDF alike.
#include "common/PdfWords.h"
#include "common/ReportPages.h"
#include "common/TestSupport.h"
#include "platform/Printer.h"
#include "print/PreviewForm.h"
#include "print/PrintObject.h"
#include "print/PrnPages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pdftest;

// One page: a black-by-default line, a red line, and an opaque line on the
// window colour.
void Record(TPrintObject& po)
{
    po.SetMeasurement(mtMM);
    po.SetPaperSize(PAPER_A4);
    po.SetUseLargeFontAdjust(false);
    po.SetTitle(QStringLiteral("Farben"));
    ASSERT_TRUE(po.Start());
    po.SetMarginsFromEdges(10.0, 10.0, 10.0, 10.0);
    po.StartPageBody();
    TFont font = reportpages::Arial(20, fsBold);
    po.SetFont(font);
    po.WriteText(QStringLiteral("Schwarz"), 20.0, 30.0);
    font.SetColor(clRed);
    po.SetFont(font);
    po.WriteText(QStringLiteral("Rot"), 20.0, 50.0);
    font.SetColor(DefaultFontColor);
    po.SetFont(font);
    po.SetTransparent(false);
    po.SetBrushColor(clWindow);
    po.WriteText(QStringLiteral("Fenster"), 20.0, 70.0);
}

struct Inks {
    int black = 0;     // dark grey or black
    int red = 0;       // clearly red
    int darkBase = 0;  // the dark scheme's field colour
    int darkText = 0;  // the dark scheme's text colour
};

Inks Count(const QImage& page)
{
    Inks n;
    const QImage img = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qGray(c.rgb()) < 60) ++n.black;
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n.red;
            if (c == kDarkBase) ++n.darkBase;
            if (c == kDarkText) ++n.darkText;
        }
    return n;
}

// Page 1 as the preview window shows it.
QImage PreviewPage()
{
    const TPreviewFactory before = SetPreviewFactory([] { return std::make_unique<TPreviewForm>(); });
    QImage shown;
    ScriptedAnswerer::instance().expectForm([&](QWidget* w) {
        if (auto* f = qobject_cast<TPreviewForm*>(w)) shown = f->SlotImage(1);
        return int(mrCancel);
    });
    {
        TPrintObject po;
        po.SetPreview(true);
        Record(po);
        po.EndReport();
    }
    SetPreviewFactory(before);
    return shown;
}

// Page 1 printed to PDF and read back at 96 dpi.
QImage PdfPage(const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath(QStringLiteral("farben.pdf"));
    TPrintObject po;
    po.SetPreview(false);
    po.SetShowPrintDialog(true);
    ScriptedAnswerer::instance().expectPrintDialog([&](PrintDialogRequest& r) {
        r.printerName = TPrinter::PdfPrinterName();
        r.pdfFileName = pdf;
        return true;
    });
    Record(po);
    po.EndReport();
    return PageImage(pdf, 1, 96, dir.filePath(QStringLiteral("farben")));
}

}  // namespace

TEST(DarkDesktop, ReportTextPrintsInItsFontsColourOnWhite)
{
    ASSERT_FALSE(RunTool(QStringLiteral("which"), {QStringLiteral("pdftoppm")}).isEmpty()) << "pdftoppm is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DarkDesktop dark;
    const struct {
        const char* output;
        std::function<QImage()> page;
    } outputs[] = {
        {"preview", [] { return PreviewPage(); }},
        {"PDF", [&dir] { return PdfPage(dir); }},
    };
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.output);
        const QImage page = o.page();
        ASSERT_FALSE(page.isNull());
        const Inks n = Count(page);
        // "Schwarz" and "Fenster" in black, "Rot" in red.
        EXPECT_GT(n.black, 200);
        EXPECT_GT(n.red, 50);
        // Not in the scheme's light text colour, nor on its dark field
        // colour: either would cover hundreds of pixels, where the edges of
        // smoothed black glyphs meet the two greys only here and there.
        EXPECT_LT(n.darkText, 20);
        EXPECT_LT(n.darkBase, 20);
        if (!qEnvironmentVariableIsEmpty("SB_GRAB_DIR"))
            page.save(qEnvironmentVariable("SB_GRAB_DIR") + QStringLiteral("/dunkel-%1.png").arg(QLatin1String(o.output)));
    }
}
