// End to end: a three-section project opened in the real main window,
// printed through "Drucken" to a PDF file, read back with the poppler tools.
#include "common/PdfWords.h"
#include "test_bericht_hilfen.h"
#include "test_projektbefehle_hilfen.h"

#include "app/SBWert.h"
#include "platform/Printer.h"
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace projektbefehle_test;

namespace {

using namespace pdftest;

// Fixture that prepares a temporary program folder with the value file, the user's address data
// and a blue logo, then builds the real main form. Its preview hook keeps the pages of the latest
// preview, so the printed PDF can be compared against them.
class BerichtPdfTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    std::unique_ptr<TMainForm> form;
    // SetUp gives this registration an onShow callback, which decides what a preview does instead
    // of showing a window.
    PreviewRegistration preview;
    // Replaced on every preview showing, so it always holds the pages of the most recent preview.
    bericht_test::Recording rec;

    void SetUp() override
    {
        ASSERT_TRUE(folder.installValueFile());
        // Copies the fixture's user data field by field, converting each with str(), into the
        // input form WriteUserEingaben stores. This gives the report header known content.
        const TUserdaten u = bericht_test::Benutzer();
        TUserEingaben benutzer;
        benutzer.Firma = u.Firma.str();
        benutzer.Nutzer = u.Nutzer.str();
        benutzer.Strasse = u.Strasse.str();
        benutzer.PLZ = u.PLZ.str();
        benutzer.Ort = u.Ort.str();
        benutzer.Telefon = u.Telefon.str();
        benutzer.Fax = u.Fax.str();
        benutzer.EMail = u.EMail.str();
        ASSERT_TRUE(WriteUserEingaben(benutzer));
        // A one-colour logo.
        QImage logo(300, 98, QImage::Format_RGB32);
        // Pure blue (0,0,255) lets the render check at the end find the logo's pixels by colour
        // alone.
        logo.fill(qRgb(0, 0, 255));
        // A 300 × 98 pixel BMP named Logo.bmp in the program folder; its aspect ratio (about 3.06)
        // matches the 40 × 13 mm box checked at the end.
        ASSERT_TRUE(logo.save(folder.file(QStringLiteral("Logo.bmp")), "BMP"));

        form = std::make_unique<TMainForm>();
        // The header dialog is created by hand with the main form as parent; headerDialogClosed
        // scripts its answer.
        form->DruckkopfDlg = new TDruckkopfDlg(form.get());
        // The capture runs while the print object is still alive, so rec keeps its own copy of the
        // pages.
        preview.onShow = [this](TPrintObject& po) { rec = bericht_test::Capture(po); };
        // Fails if scripted answers are still pending when the test starts.
        ScriptedAnswerer::instance().verifyDone();
    }
    void TearDown() override
    {
        // The form is destroyed first; then every answer queued during the test must have been
        // used.
        form.reset();
        ScriptedAnswerer::instance().verifyDone();
    }

    // Queues an answer for the next form shown: show it and return mrOk. It must be called before
    // every preview or print, since each one shows the form again.
    static void headerDialogClosed()
    {
        ScriptedAnswerer::instance().expectForm([](QWidget* w) {
            w->show();
            return int(mrOk);
        });
    }
};

TEST_F(BerichtPdfTest, ThreeSectionProjectPrintedToPdf)
{
    // Each poppler tool is looked up with `which`; empty output means it is not on PATH, and the
    // failure names the tool.
    for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts", "pdftoppm"})
        ASSERT_FALSE(RunTool(QStringLiteral("which"), {QString::fromLatin1(tool)}).isEmpty()) << tool << " is missing";
    auto& answerer = ScriptedAnswerer::instance();
    const QString project = folder.file(QStringLiteral("drei.STB"));
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/tests/app/data/bericht_drei_strecken.stb"), project));
    // The file dialog is scripted to return the copied project, so mProjektOpenClick opens it
    // without user input.
    answerer.expectFileDialog(project);
    form->mProjektOpenClick();
    answerer.verifyDone();
    // Three sections, all calculated, so the report contains section results and totals.
    ASSERT_EQ(form->Projekt.TSAnzahl, 3);
    ASSERT_TRUE(form->Projekt.AlleBerechnet);

    // The pages as recorded, through the preview.
    headerDialogClosed();
    form->mPreviewClick();
    answerer.verifyDone();
    const int recorded = int(rec.pages.size());
    // At least two pages are needed, because the totals are expected to stand on a page of their
    // own.
    ASSERT_GE(recorded, 2);
    // The text after the results reaches the totals' height: the totals
    // stand alone on the last page.
    const bericht_test::Page& last = rec.pages.back();
    ASSERT_TRUE(last.find(QStringLiteral("Gesamtergebnis:")));
    for (const bericht_test::Text& t : last.texts) EXPECT_FALSE(t.text.startsWith(QStringLiteral("Anmerkung")));
    EXPECT_TRUE(last.find(QStringLiteral("Volumenstrom gesamt:")));
    EXPECT_TRUE(last.find(QStringLiteral("erf. Wellenleistung:")));

    // Printed: the print dialog answered with PDF output.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    headerDialogClosed();
    answerer.expectPrintDialog([&](PrintDialogRequest& r) {
        // The dialog's highest page must equal the preview's page count, so preview and print
        // paginate alike. The paper code must be 9.
        EXPECT_EQ(r.maxPage, recorded);
        EXPECT_EQ(r.paperCode, 9);
        // Choosing the PDF printer together with a file name sends the output to that file;
        // printRange false prints all pages.
        r.printerName = TPrinter::PdfPrinterName();
        r.pdfFileName = pdf;
        r.printRange = false;
        return true;
    });
    form->mPrintClick();
    answerer.verifyDone();
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    // The Pages line must show the preview's page count, and the Title line the print job's title.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(recorded)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Druckverlustberechnungen drucken\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    // Liberation Sans faces only.
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    int faces = 0;
    for (const QString& line : fonts) {
        if (line.trimmed().isEmpty()) continue;
        ++faces;
        EXPECT_TRUE(line.contains(QStringLiteral("LiberationSans"))) << line.toStdString();
    }
    EXPECT_GE(faces, 2);  // regular and bold at least

    // Words from the PDF with page number and bounding box; all positions compared below are in
    // millimetres.
    const std::vector<Word> words = Words(pdf);
    ASSERT_FALSE(words.empty());
    // The left margin is 10 mm. The right edge is 797 px at 96 dpi minus 8 mm: 797/96 × 25.4 ≈
    // 210.87, minus 8 gives ≈ 202.87 mm. The centre is therefore ≈ 106.44 mm.
    const double left = 10.0, right = 797.0 / 96 * 25.4 - 8.0;
    const auto near = [](double a, double b) { return std::abs(a - b) <= 0.5; };
    for (int page = 1; page <= recorded; ++page) {
        SCOPED_TRACE(page);
        std::vector<const Word*> on;
        for (const Word& w : words)
            if (w.page == page) on.push_back(&w);
        ASSERT_FALSE(on.empty());
        // "Seite n von N", centred, at 288,1 mm.
        int found = 0;
        std::vector<const Word*> numberWords;
        // The bound i + 3 < size keeps four words in reach and avoids unsigned underflow when a
        // page has fewer than four words.
        for (size_t i = 0; i + 3 < on.size(); ++i) {
            if (on[i]->text != QLatin1String("Seite") || on[i + 1]->text != QString::number(page)
                || on[i + 2]->text != QLatin1String("von") || on[i + 3]->text != QString::number(recorded))
                continue;
            ++found;
            // The phrase is measured from the left of "Seite" to the right of the total, and its
            // midpoint must sit at ≈ 106.44 mm.
            EXPECT_NEAR((on[i]->xMin + on[i + 3]->xMax) / 2, (left + right) / 2, 0.5);
            EXPECT_NEAR(on[i]->yMin, 288.1, 0.5);
            for (size_t k = i; k < i + 4; ++k) numberWords.push_back(on[k]);
        }
        // The page number must appear exactly once per page.
        EXPECT_EQ(found, 1);
        // No two words overlap.
        for (size_t i = 0; i < on.size(); ++i)
            for (size_t j = i + 1; j < on.size(); ++j) {
                const Word& a = *on[i];
                const Word& b = *on[j];
                // The overlap extents on each axis. Both must exceed 0.05 mm to count, so touching
                // edges or rounding noise pass.
                const double ox = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double oy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                EXPECT_FALSE(ox > 0.05 && oy > 0.05) << a.text.toStdString() << " / " << b.text.toStdString();
            }
        // Everything but the footer lines and the page number ends above
        // the footer rule.
        for (const Word* w : on) {
            // Words starting at or below 276.9 mm belong to the footer; every other word must end
            // by 276.5 mm.
            if (w->yMin >= 276.9) continue;  // footer lines and page number
            EXPECT_LE(w->yMax, 276.5) << w->text.toStdString();
        }
        // The frame.
        bool title = false, tel = false, an = false, datum = false, date = false, projekt = false, vorgaben = false,
             ergebnisse = false, footer1 = false, footer2 = false;
        // Starts far below the page, so the first word in the body band (85 to 276 mm) lowers it.
        double firstBody = 1e9;
        // The date is expected on every page, in dd.MM.yyyy form.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        for (const Word* w : on) {
            const QString& t = w->text;
            if (t == QLatin1String("Strombauberechnung"))
                title = near((w->xMin + w->xMax) / 2, 106.1) && near(w->yMin, 23.0);
            // Only a "Tel:" left of 20 mm is checked. Each flag takes the verdict of the last
            // matching word, so a later match in the wrong place clears it.
            if (t == QLatin1String("Tel:") && w->xMin < 20) tel = near(w->xMin, 11.1) && near(w->yMin, 33.1);
            if (t == QLatin1String("An:")) an = near(w->yMin, 45.0);
            if (t == QLatin1String("Datum:")) datum = near(w->xMin, 133.1);
            if (t == today) date = near(w->xMin, 147.1);
            if (t == QLatin1String("Projekt:")) projekt = near(w->yMin, 68.8);
            if (t.startsWith(QLatin1String("Vorgabe"))) vorgaben = near(w->yMin, 76.7);
            if (t == QLatin1String("Ergebnisse")) ergebnisse = near(w->xMin, 91.0);
            if (t.startsWith(QLatin1String("Planungsb"))) footer1 = near(w->xMin, 10.1) && near(w->yMin, 277.0);
            if (t == QLatin1String("Berechnet")) footer2 = near(w->yMin, 283.1);
            if (w->yMin > 85.0 && w->yMin < 276.0) firstBody = std::min(firstBody, w->yMin);
        }
        EXPECT_TRUE(title);
        EXPECT_TRUE(tel);
        EXPECT_TRUE(an);
        EXPECT_TRUE(datum);
        EXPECT_TRUE(date);
        EXPECT_TRUE(projekt);
        EXPECT_TRUE(vorgaben);
        EXPECT_TRUE(ergebnisse);
        EXPECT_TRUE(footer1);
        EXPECT_TRUE(footer2);
        // The flat-oval section's shape name prints whole.
        for (size_t i = 0; i + 1 < on.size(); ++i)
            if (on[i]->text == QLatin1String("ovaler")) {
                // The word after "ovaler" must be "Rechteckkanal" on the same line (within 0.1
                // mm), i.e. the name is not wrapped.
                EXPECT_EQ(on[i + 1]->text, QStringLiteral("Rechteckkanal"));
                EXPECT_NEAR(on[i + 1]->yMin, on[i]->yMin, 0.1);
            }
        // The body of page 1 begins with the text before the results.
        if (page == 1) {
            // On page 1 the first body word starts at 90 mm.
            EXPECT_NEAR(firstBody, 90.0, 0.5);
        }
    }

    int ovalNames = 0;
    // Across the whole document "ovaler" occurs once, so the flat-oval name is not repeated or
    // split.
    for (const Word& w : words) ovalNames += w.text == QLatin1String("ovaler");
    EXPECT_EQ(ovalNames, 1);

    // Every page rendered; the logo on page 1 at its place.
    const QString base = dir.filePath(QStringLiteral("seite"));
    // Renders at 100 dpi to base-N.png. With 10 or more pages, pdftoppm pads N to two digits,
    // which the name built below follows.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, base});
    for (int page = 1; page <= recorded; ++page) {
        const QString png =
            recorded >= 10 ? QStringLiteral("%1-%2.png").arg(base).arg(page, 2, 10, QLatin1Char('0'))
                           : QStringLiteral("%1-%2.png").arg(base).arg(page);
        QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        // The logo's blue, and nothing else of it.
        int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // The threshold picks the logo's blue and tolerates anti-aliased edges, while
                // black text and grey lines stay out.
                if (qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        // x1 stays −1 when no blue pixel was found on the page.
        ASSERT_GE(x1, 0) << "no logo on page " << page;
        // One pixel at 100 dpi is 0.254 mm. For example, x0 ≈ 85.5 / 0.254 ≈ 337 px. Adding 1 to
        // x1 and y1 turns the last pixel into the box's outer edge.
        const double px = 25.4 / 100;
        EXPECT_NEAR(x0 * px, 85.5, 0.5);
        EXPECT_NEAR((x1 + 1) * px, 125.5, 0.5);
        EXPECT_NEAR(y0 * px, 10.1, 0.5);
        EXPECT_NEAR((y1 + 1) * px, 23.1, 0.5);
    }
}

}  // namespace
