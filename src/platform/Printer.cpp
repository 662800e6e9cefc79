/*
 * Drives printing through a QPrinter made on first use, with its own paper, orientation, copies
 * and quality settings, which are seeded from the default printer and applied to the device only
 * when a document begins. BeginDoc configures the device for a named system printer or for a PDF
 * file, opens a QPainter and creates a TPrinterCanvas on it; NewPage moves to the next sheet, and
 * EndDoc closes the canvas and then the painter. The canvas records the area of every shape it
 * draws in a map of horizontal bands before passing the call to TPainterCanvas. TextOut uses that
 * map to fill a white text background only where earlier drawing lies beneath the text.
 */
#include "platform/Printer.h"
#include "platform/ResourceStrings.h"

#include <QDir>
#include <QPolygonF>
#include <QRawFont>
#include <cmath>
#include <unordered_map>
#include <vector>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

// Each named quality code has a fixed resolution; any other positive value is taken as the
// resolution itself, and anything else falls back to `highResolution`, which configure reads from
// the device before changing it.
int QualityResolution(short quality, int highResolution)
{
    switch (quality) {
    case DMRES_MEDIUM: return 300;
    case DMRES_LOW: return 150;
    case DMRES_DRAFT: return 75;
    default: return quality > 0 ? quality : highResolution;
    }
}

// Where a sheet has been drawn on, kept in horizontal bands so that a text
// cell is tested against what lies near it only.
class TPrinterCanvas::TInkMap {
public:
    // The band height is at least 1, so band() never divides by zero; the canvas passes a quarter
    // of the vertical dpi, giving 150-pixel bands at 600 dpi.
    explicit TInkMap(int bandHeight) : m_band(qMax(1, bandHeight)) {}
    void add(const QRectF& r)
    {
        // QRectF::isEmpty is also true for zero width or height; lines still arrive here with some
        // size because ink() widens every rectangle by the pen.
        if (r.isEmpty()) return;
        // A rectangle is stored in every band it touches (band 150, top 140, bottom 320 gives
        // bands 0, 1 and 2), so a query only has to look in its own bands.
        const int first = band(r.top()), last = band(r.bottom());
        for (int b = first; b <= last; ++b) m_bands[b].push_back(r);
    }
    bool intersects(const QRectF& r) const
    {
        // A rectangle stored in several bands may be tested more than once, which changes nothing
        // in the answer.
        const int first = band(r.top()), last = band(r.bottom());
        for (int b = first; b <= last; ++b) {
            const auto it = m_bands.find(b);
            if (it == m_bands.end()) continue;
            for (const QRectF& q : it->second)
                if (q.intersects(r)) return true;
        }
        return false;
    }
    void clear() { m_bands.clear(); }

private:
    // floor puts negative coordinates into negative bands rather than truncating them into band 0.
    int band(double y) const { return int(std::floor(y / m_band)); }
    int m_band;
    std::unordered_map<int, std::vector<QRectF>> m_bands;
};

TPrinterCanvas::TPrinterCanvas(QPrinter* printer, QPainter* painter)
    : m_painter(painter), m_ppiX(printer->logicalDpiX()), m_ppiY(printer->logicalDpiY()),
      m_ink(std::make_unique<TInkMap>(printer->logicalDpiY() / 4))
{
    // m_page is the whole paper in device pixels; m_printable is the printable area measured from
    // the paper's corner.
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    m_page = paper.size();
    m_printable = QRect(page.topLeft() - paper.topLeft(), page.size());
}

TPrinterCanvas::~TPrinterCanvas() = default;

void TPrinterCanvas::NewSheet()
{
    // Each sheet starts blank, so drawing on an earlier page never causes text backgrounds to be
    // filled on this one.
    m_ink->clear();
}

void TPrinterCanvas::ink(const QRectF& r)
{
    // Widens by the pen width (at least 1) on every side so strokes count as ink: pen 3 on a line
    // (10,10)-(100,10) records (7,7)-(103,13).
    const double pen = qMax(1, Pen().Width());
    m_ink->add(r.normalized().adjusted(-pen, -pen, pen, pen));
}

void TPrinterCanvas::DrawLineSegment(QPoint from, QPoint to)
{
    // The points may be in any order; ink() normalizes the rectangle.
    ink(QRectF(from, to));
    TPainterCanvas::DrawLineSegment(from, to);
}

void TPrinterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    ink(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    TPainterCanvas::Rectangle(x1, y1, x2, y2);
}

void TPrinterCanvas::FillRect(const QRect& rect)
{
    ink(rect);
    TPainterCanvas::FillRect(rect);
}

void TPrinterCanvas::FrameRect(const QRect& rect)
{
    ink(rect);
    TPainterCanvas::FrameRect(rect);
}

void TPrinterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    ink(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    TPainterCanvas::Ellipse(x1, y1, x2, y2);
}

void TPrinterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Arc and Pie record their whole bounding ellipse, not only the part that is drawn.
    ink(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    TPainterCanvas::Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TPrinterCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ink(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    TPainterCanvas::Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TPrinterCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    ink(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    TPainterCanvas::RoundRect(x1, y1, x2, y2, x3, y3);
}

void TPrinterCanvas::Polyline(const QVector<QPoint>& points)
{
    // An empty point list records nothing but is still passed on.
    if (!points.isEmpty()) ink(QPolygonF(QPolygon(points)).boundingRect());
    TPainterCanvas::Polyline(points);
}

void TPrinterCanvas::Polygon(const QVector<QPoint>& points)
{
    if (!points.isEmpty()) ink(QPolygonF(QPolygon(points)).boundingRect());
    TPainterCanvas::Polygon(points);
}

void TPrinterCanvas::StretchDraw(const QRect& rect, const TPicture& picture)
{
    ink(rect);
    TPainterCanvas::StretchDraw(rect, picture);
}

void TPrinterCanvas::TextOut(int x, int y, const QString& text)
{
    // Empty text draws nothing and leaves no ink.
    if (text.isEmpty()) return;
    const QRawFont& font = rawFont();
    if (!font.isValid()) return;
    // The cell height is ascent plus descent, rounded to whole pixels.
    const double height = qRound(font.ascent() + font.descent());
    if (FontEscapement() != 0) {
        // Turned text: whatever it may cover around its start.
        const double reach = Advances(font, text) + height;
        // The direction is not worked out here, so a square of twice the reach centred on the
        // start point is recorded.
        ink(QRectF(x - reach, y - reach, 2 * reach, 2 * reach));
        TPainterCanvas::TextOut(x, y, text);
        return;
    }
    QVector<quint32> glyphs;
    QVector<QPointF> advances;
    const double width = Advances(font, text, &glyphs, &advances);
    // The text cell starts at (x, y), with the glyph run's width rounded to whole pixels.
    const QRectF cell(x, y, qRound(width), height);
    // The background fill and the glyphs are drawn over what is already there, whatever mode was
    // set before.
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Brush().Style() != bsClear) {
        const QColor back = PageColor(Brush().Color());
        // A coloured background is always filled; a white one is filled only where it would cover
        // earlier ink, because on blank paper it would change nothing.
        if (back.rgb() != qRgb(255, 255, 255) || m_ink->intersects(cell)) m_painter->fillRect(cell, back);
    }
    drawGlyphs(*m_painter, font, QPointF(x, y), glyphs, advances, width);
    // The cell becomes ink after drawing, so later text over it fills its white background.
    m_ink->add(cell);
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter()
{
    // An open document is finished so that the painter ends properly.
    if (m_printing) EndDoc();
}

QString TPrinter::PdfPrinterName()
{
    return QStringLiteral("PDF");
}

QStringList TPrinter::Printers() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // The PDF entry is added to every list, even when no system printer exists.
    names.append(PdfPrinterName());
    return names;
}

QPrinter* TPrinter::Device()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer name is fixed when the device is first made, so a later change of the system
        // default does not affect it.
        if (m_printerName.isEmpty()) m_printerName = PrinterName();
        // The device settings start as the default printer's own.
        const QPageLayout layout = m_printer->pageLayout();
        // A page size with no code (0 or less) leaves paperCode as it was.
        const int code = layout.pageSize().windowsId();
        if (code > 0) m_settings.paperCode = short(code);
        m_settings.orientation =
            layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    return m_printer.get();
}

QString TPrinter::PrinterName() const
{
    // The name is looked up in order: the chosen printer, then the system default, then the PDF
    // entry when there is no default.
    if (!m_printerName.isEmpty()) return m_printerName;
    const QString def = QPrinterInfo::defaultPrinterName();
    return def.isEmpty() ? PdfPrinterName() : def;
}

QString TPrinter::PdfFileName() const
{
    if (!m_pdfFileName.isEmpty()) return m_pdfFileName;
    QString base = m_title.isEmpty() ? QStringLiteral("Druck") : m_title;
    // Characters that file names cannot hold become '_': a title "Netz A/B" gives "Netz A_B.pdf".
    for (QChar& c : base)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = '_';
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no documents folder or it does not exist.
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
    return QDir(dir).filePath(base + QStringLiteral(".pdf"));
}

bool TPrinter::GetSettings(TPrinterSettings& settings)
{
    // Device() runs first so the settings have been seeded from the printer before they are read.
    Device();
    settings = m_settings;
    return true;
}

void TPrinter::SetSettings(const TPrinterSettings& settings)
{
    // Seeds the settings before replacing them, so a later Device() call does not overwrite these
    // values with the printer's defaults.
    Device();
    m_settings = settings;
}

void TPrinter::configure()
{
    QPrinter* p = Device();
    // Fixes the name now, so the error text and the device use the same one.
    m_printerName = PrinterName();
    if (IsPdf()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(PdfFileName());
    } else {
        p->setOutputFormat(QPrinter::NativeFormat);
        p->setPrinterName(m_printerName);
    }
    // Read before setResolution, so the highest-quality fallback is the device's own resolution.
    const int highResolution = p->resolution();
    const QPageSize::PageSizeId id = QPageSize::id(int(m_settings.paperCode));
    // Paper codes that QPageSize does not know map to Custom and leave the page size as it is.
    if (id != QPageSize::Custom) p->setPageSize(QPageSize(id));
    p->setPageOrientation(m_settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    // A copy count of zero or below prints one copy.
    p->setCopyCount(qMax(1, int(m_settings.copies)));
    p->setResolution(QualityResolution(m_settings.quality, highResolution));
    p->setDocName(m_title);
    p->setCreator(QStringLiteral("Strombaurechner"));
    // The painter's origin is the corner of the printable area.
    p->setFullPage(false);
    // With zero margins, a PDF page is printable to its edges.
    if (IsPdf()) p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool TPrinter::BeginDoc()
{
    // Calling BeginDoc again while a document is open changes nothing.
    if (m_printing) return true;
    m_errorText.clear();
    configure();
    m_painter = std::make_unique<QPainter>();
    // If the device cannot be opened, no painter or canvas remains and ErrorText names the file or
    // the printer.
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_errorText = IsPdf() ? FmtLoadResString(SPdfNotWritten, {QDir::toNativeSeparators(PdfFileName())})
                              : FmtLoadResString(SPrinterCannotPrint, {m_printerName});
        return false;
    }
    // The canvas keeps the painter, so it is made only after begin() succeeds.
    m_canvas = std::make_unique<TPrinterCanvas>(m_printer.get(), m_painter.get());
    setPrinting(true);
    return true;
}

void TPrinter::NewPage()
{
    // NewPage is ignored outside a document.
    if (!m_printing) return;
    if (m_printer) m_printer->newPage();
    if (m_canvas) m_canvas->NewSheet();
    countSheet();
}

void TPrinter::EndDoc()
{
    if (!m_printing) return;
    // The canvas uses the painter, so it is destroyed before the painter ends.
    m_canvas.reset();
    if (m_painter) m_painter->end();
    m_painter.reset();
    m_printing = false;
}

TCanvas* TPrinter::Canvas()
{
    // Null outside a document.
    return m_canvas.get();
}
