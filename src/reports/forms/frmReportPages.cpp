/*
 * Draws a tabular report as one page on a screen canvas or as a whole print job. Both routes scale
 * the painter so that one unit is one twip and write through PageInk. FitColumns measures the
 * table first; its positions and shrink then serve headings, rows and totals alike. DrawCanvasPage
 * computes which rows belong to the requested page, while PrintPages carries a running y down the
 * paper and lets PaperPages change pages. Text uses the font last set on the painter, so the order
 * of SetFont and drawing calls matters.
 */
#include "frmReportPages.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QtMath>

namespace frmReportPages {

namespace {

namespace pages = mdlReportPages;

const QColor kNavy(0, 51, 102);
const QColor kLightBlue(180, 210, 255);
const QColor kStripe(242, 246, 252);
const QColor kSeparator(220, 228, 240);
const QColor kClosingBand(230, 240, 255);
const QColor kRowText(30, 30, 30);
const QColor kPeriodGrey(80, 80, 80);
const QColor kCanvasStampGrey(150, 150, 150);
const QColor kCanvasFooterRule(200, 200, 200);
const QColor kPaperStampGrey(100, 100, 100);
const QColor kPaperFooterRule(180, 180, 180);
const QColor kPaperFooterText(130, 130, 130);

constexpr int kColumnGap = 100;
// Where a printed page's content starts, just below the title drawn at 2370.
constexpr int kHeaderEnd = 2750;

QString PageFontFamily()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    return font.defaultFamily();
}

// Writes on a page in twips. On the canvas a font of p points is drawn p x scale x 1.2
// points high on the screen (4 to 72), so the page reads at any zoom.
class PageInk {
public:
    // A canvasScale of 0 selects paper, where a point is a plain 20 twips. The painter is held by
    // reference and must outlive this object.
    PageInk(QPainter& painter, double canvasScale)
        : m_painter(painter)
        , m_canvasScale(canvasScale)
        , m_family(PageFontFamily())
    {
    }

    // Converts points to twips. On a canvas at scale 0.5, 8 points become 8 x 0.5 x 1.2 = 4.8
    // screen points, or 4.8 x 20 / 0.5 = 192 twips; on paper they are 160. At scale 0.3 the result
    // of 2.88 is raised to 4, giving about 267 twips. The shrink comes after these limits, so a
    // shrunk table can go below 4.
    void SetFont(double points, bool bold, bool italic, double shrink = 1.0)
    {
        const double twips = m_canvasScale > 0 ? qBound(4.0, points * m_canvasScale * 1.2, 72.0) * 20 / m_canvasScale
                                               : points * 20;
        QFont font(m_family);
        // Set in pixels because the painter's unit is already a twip; a point size would be
        // converted by the device resolution and then scaled again. Qt needs a size above 0, hence
        // the floor of 1.
        font.setPixelSize(qMax(1, pages::Nearest(twips * shrink)));
        font.setBold(bold);
        font.setItalic(italic);
        m_painter.setFont(font);
    }
    // Rounded up, so a column made as wide as its text holds it uncut.
    int Width(const QString& text) const
    {
        return qCeil(QFontMetricsF(m_painter.font()).horizontalAdvance(text));
    }
    // Takes y as the top of the text and adds the ascent, since drawText expects the baseline.
    void Text(int x, int y, const QString& text, const QColor& colour)
    {
        m_painter.setPen(colour);
        m_painter.drawText(QPointF(x, y + QFontMetricsF(m_painter.font()).ascent()), text);
    }
    void Fill(int left, int top, int right, int bottom, const QColor& colour)
    {
        m_painter.fillRect(QRectF(left, top, right - left, bottom - top), colour);
    }
    void Line(int left, int y, int right, const QColor& colour, int width = 1)
    {
        QPen pen(colour);
        // A cosmetic pen keeps its width in device pixels whatever the painter's scale, so thin
        // rules do not vanish on a small canvas.
        pen.setCosmetic(true);
        pen.setWidth(width);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    // Amount columns (from `firstAmount` on) end where the next column starts, less the gap,
    // the last at `right`: figures line up on their decimals.
    void Cells(const QList<int>& columns, int firstAmount, int right, int y, const QStringList& cells,
               const QColor& colour)
    {
        // Stops at the shorter of the two lists, so a row with too few or too many cells is
        // harmless to the indexing.
        for (qsizetype c = 0; c < cells.size() && c < columns.size(); ++c) {
            if (cells.at(c).isEmpty())
                continue;
            // With columns at 1000 and 3000 the first one ends at 2900, and an amount 400 wide in
            // it starts at 2500. Amounts are not shortened: one wider than its column runs out to
            // the left.
            const int end = c + 1 < columns.size() ? columns.at(c + 1) - kColumnGap : right;
            // A firstAmount of 0 means the table has no amount columns.
            if (firstAmount > 0 && c >= firstAmount) {
                Text(end - Width(cells.at(c)), y, cells.at(c), colour);
                continue;
            }
            // A text longer than its column (a long narration) is cut there, never drawn over the next.
            const QString shown = QFontMetricsF(m_painter.font()).elidedText(cells.at(c), Qt::ElideRight,
                                                                            qMax(0, end - columns.at(c)));
            Text(columns.at(c), y, shown, colour);
        }
    }

private:
    QPainter& m_painter;
    double m_canvasScale;
    QString m_family;
};

// A row as drawn: its number, then the screen's cells, the amounts with their separators.
QStringList NumberedRow(const pages::Layout& layout, const pages::ScreenReport& screen, qsizetype index)
{
    // The running number becomes cell 0 and moves the screen's cells one place right, so
    // firstAmount counts the number column too. Index 0 is shown as 1.
    return pages::WithAmounts(QStringList{QString::number(index + 1)} + screen.rows.at(index), layout.firstAmount);
}

// The type of one part of the table: its size in points and whether it is bold.
struct TableType {
    double points;
    bool bold;
};

// The result of FitColumns: left edges, the font factor they were measured with, and the amount
// settings Cells needs. Drawing with another shrink would break the fit.
struct FittedColumns {
    QList<int> x;
    double shrink = 1.0;
    int firstAmount = 0;
    int right = 0;
};

// Places the columns for every row of the report, so they stand alike on every page.
FittedColumns FitColumns(PageInk& ink, const Report& report, const pages::Layout& layout, const QStringList& totals,
                         TableType headings, TableType rows, TableType totalsType, int bandRight)
{
    // The last figures stop short of the band's edge.
    const int right = bandRight - kColumnGap / 2;
    // Tries full size first and takes a tenth off the font until the columns fit.
    for (double shrink = 1.0;; shrink *= 0.9) {
        QList<int> widest(layout.columns.size(), 0);
        // Raises each column's widest value by one set of cells, measured in the font set just
        // before the call; that is why a SetFont precedes each use.
        const auto measure = [&](const QStringList& cells) {
            for (qsizetype c = 0; c < cells.size() && c < widest.size(); ++c)
                widest[c] = qMax(widest.at(c), ink.Width(cells.at(c)));
        };
        ink.SetFont(headings.points, headings.bold, false, shrink);
        measure(layout.headings);
        ink.SetFont(rows.points, rows.bold, false, shrink);
        // Goes through the whole report and not just one page's rows, so the work grows with the
        // row count and is repeated for each canvas page drawn.
        for (qsizetype i = 0; i < report.screen.rows.size(); ++i)
            measure(NumberedRow(layout, report.screen, i));
        ink.SetFont(totalsType.points, totalsType.bold, false, shrink);
        measure(totals);
        const QList<int> fitted = pages::FitColumns(layout.columns, widest, layout.firstFitted, right, kColumnGap);
        // The loop must end: the factor is about 0.31 after eleven cuts and 0.28 after twelve, and
        // that thirteenth try is accepted even if it does not fit. Cells then shortens the texts
        // that are too long.
        if (shrink < 0.3
            || pages::ColumnsFit(fitted, layout.columns, widest, layout.firstFitted, kColumnGap, layout.flexibleMinimum))
            return {fitted, shrink, layout.firstAmount, right};
    }
}

// The closing line starts at the Ref No column unless it would run past `right`.
void DrawClosingLine(PageInk& ink, const Report& report, int y, int right, const QColor& colour)
{
    const QString closing = pages::ClosingLine(report.screen);
    ink.Text(qMin(8200, right - ink.Width(closing)), y, closing, colour);
}

} // namespace

int CanvasPageCount(const Report& report)
{
    return pages::CanvasPageCount(pages::LayoutOf(report.kind), static_cast<int>(report.screen.rows.size()));
}

void DrawCanvasPage(QPainter& painter, const QRectF& pageRect, const Report& report, int page)
{
    // Nothing is drawn for an empty report, not even the letterhead. The return comes before save,
    // so save and restore stay paired.
    if (report.kind == pages::Kind::None || report.screen.rows.isEmpty())
        return;
    const pages::Layout layout = pages::LayoutOf(report.kind);
    const bool ledger = report.kind == pages::Kind::LedgerStatement;
    const int width = pages::kPageWidth;
    const int right = width - pages::kMargin;
    painter.save();
    painter.translate(pageRect.topLeft());
    // From here coordinates are page twips; the page is stretched to fill pageRect, so width and
    // height may scale differently.
    painter.scale(pageRect.width() / width, pageRect.height() / pages::kPageHeight);
    // Canvas twips (15 to the pixel) per page twip.
    PageInk ink(painter, pageRect.height() * 15.0 / pages::kPageHeight);

    ink.SetFont(7, false, true);
    const QString printed = pages::PrintedLine(report.printedAt, report.user);
    // Placed by an estimate of 90 twips a character: a line of 40 characters starts 3600 twips
    // before the page's right edge.
    ink.Text(width - static_cast<int>(printed.size()) * 90, 200, printed, kCanvasStampGrey);
    ink.Fill(pages::kMargin, 400, right, 1600, kNavy);
    const QString& company = report.letterhead.companyName;
    ink.SetFont(18, true, false);
    ink.Text(pages::CentredX(width, static_cast<int>(company.size()), 160), 480, company, Qt::white);
    const QString contact = pages::CanvasContactLine(report.kind, report.letterhead);
    ink.SetFont(8, false, false);
    if (!contact.isEmpty())
        ink.Text(pages::CentredX(width, static_cast<int>(contact.size()), 80), 1050, contact, kLightBlue);
    ink.SetFont(13, true, false);
    ink.Text(pages::CentredX(width, static_cast<int>(layout.title.size()), 140), 2370, layout.title, kNavy);
    ink.SetFont(8, false, false);
    ink.Text(pages::kMargin, 2750, pages::PeriodLine(report.screen.from, report.screen.to), kPeriodGrey);
    if (ledger && !report.screen.party.isEmpty())
        ink.Text(pages::kMargin, 3030, pages::PartyLine(report.screen.party), kPeriodGrey);

    const QStringList totals = pages::TotalsRow(report.kind, report.screen, false);
    // The sizes and weights given here must match the SetFont calls for headings, rows and totals
    // below, or the measured widths will not hold for the drawn text.
    const FittedColumns columns = FitColumns(ink, report, layout, totals, {8, true}, {layout.canvasRowPoints, false},
                                             {9, true}, right);
    ink.Fill(pages::kMargin, layout.canvasHeadingTop, right, layout.canvasHeadingTop + 340, kNavy);
    ink.SetFont(8, true, false, columns.shrink);
    ink.Cells(columns.x, columns.firstAmount, columns.right, layout.canvasHeadingTop + 30, layout.headings, Qt::white);

    const int perPage = pages::CanvasRowsPerPage(layout);
    // Pages count from 1. With 30 rows to a page, page 2 covers indexes 30 to 59, and a last page
    // ends at the row count instead.
    const qsizetype first = static_cast<qsizetype>(page - 1) * perPage;
    const qsizetype end = qMin(report.screen.rows.size(), first + perPage);
    int y = layout.canvasFirstRow;
    ink.SetFont(layout.canvasRowPoints, false, false, columns.shrink);
    for (qsizetype i = first; i < end; ++i) {
        // The shown number decides the stripe: row 1 is white, row 2 tinted.
        ink.Fill(pages::kMargin, y, right, y + pages::kRowHeight, (i + 1) % 2 == 0 ? kStripe : QColor(Qt::white));
        ink.Cells(columns.x, columns.firstAmount, columns.right, y + 20, NumberedRow(layout, report.screen, i), kRowText);
        ink.Line(pages::kMargin, y + pages::kRowHeight, right, kSeparator);
        y += pages::kRowHeight;
    }
    // True once the page reaches the last row, so earlier pages carry no totals. Here y already
    // stands below that row.
    if (end == report.screen.rows.size()) {
        ink.Fill(pages::kMargin, y + 40, right, y + 360, kNavy);
        ink.SetFont(9, true, false, columns.shrink);
        ink.Cells(columns.x, columns.firstAmount, columns.right, y + 60, totals, Qt::white);
        if (ledger) {
            ink.Fill(pages::kMargin, y + 400, right, y + 700, kClosingBand);
            // Uses the bold 9 point font still set from the totals.
            DrawClosingLine(ink, report, y + 410, right, kNavy);
        }
    }

    ink.Line(pages::kMargin, 16200, right, kCanvasFooterRule);
    ink.SetFont(7, false, true);
    ink.Text(pages::kMargin, 16280, report.letterhead.footer, kCanvasStampGrey);
    const QString pageText = QStringLiteral("Page ") + QString::number(page);
    ink.Text(width - static_cast<int>(pageText.size()) * 90 - pages::kMargin, 16280, pageText, kCanvasStampGrey);
    painter.restore();
}

namespace {

// The pages of one print job: the letterhead at the top of each, the footer at the bottom.
class PaperPages {
public:
    // Printer, ink and report are kept by reference and must live as long as the job; width and
    // height are the printable area in twips.
    PaperPages(QPrinter& printer, PageInk& ink, const Report& report, int width, int height)
        : m_printer(printer)
        , m_ink(ink)
        , m_report(report)
        , m_width(width)
        , m_height(height)
    {
    }

    int Right() const { return m_width - pages::kMargin; }
    // The lowest y at which a line may start, 200 twips above the footer's rule.
    int Bottom() const { return m_height - 700; }

    // The letterhead and title; the y where the page's content goes on.
    int Header()
    {
        const int m = pages::kMargin;
        m_ink.SetFont(7, false, true);
        const QString printed = pages::PrintedLine(m_report.printedAt, m_report.user);
        // The further left of two starts is used: the estimate of 90 a character, or the measured
        // width. If 30 characters measure 3000, the estimate of 2700 would run off the page, so
        // 3000 counts.
        m_ink.Text(qMin(m_width - static_cast<int>(printed.size()) * 90, m_width - m_ink.Width(printed)), 200, printed,
                   kPaperStampGrey);
        m_ink.Fill(m, 400, Right(), 1600, kNavy);
        const QString& company = m_report.letterhead.companyName;
        m_ink.SetFont(16, true, false);
        m_ink.Text(Centred(company, 160), 480, company, Qt::white);
        const QString contact = pages::PrintedContactLine(m_report.letterhead);
        m_ink.SetFont(8, false, false);
        if (!contact.isEmpty())
            m_ink.Text(Centred(contact, 80), 1050, contact, kLightBlue);
        const QString title = pages::LayoutOf(m_report.kind).title;
        m_ink.SetFont(14, true, false);
        m_ink.Text(Centred(title, 150), 2370, title, kNavy);
        // Left set for the caller: PrintPages writes the period and party lines in this font
        // straight after the first header.
        m_ink.SetFont(9, false, false);
        return kHeaderEnd;
    }

    void Footer()
    {
        const int m = pages::kMargin;
        m_ink.Line(m, m_height - 500, Right(), kPaperFooterRule);
        m_ink.SetFont(7, false, true);
        m_ink.Text(m, m_height - 400, m_report.letterhead.footer, kPaperFooterText);
        const QString pageText = QStringLiteral("Page ") + QString::number(m_number);
        m_ink.Text(m_width - static_cast<int>(pageText.size()) * 90 - m, m_height - 400, pageText, kPaperFooterText);
    }

    // Ends the page with its footer and starts the next with its header.
    bool Next(int* y, QString* error)
    {
        // The footer must come before newPage, while the old page is still being drawn and
        // m_number is still its number.
        Footer();
        if (!m_printer.newPage()) {
            *error = QStringLiteral("The printer did not take page %1.").arg(m_number + 1);
            return false;
        }
        // Raised after the printer has accepted the page, so a refusal names the page that was
        // wanted.
        ++m_number;
        *y = Header();
        return true;
    }

private:
    int Centred(const QString& text, int charWidth) const
    {
        // A text estimated wider than the page would get a start left of the margin; it is held at
        // the margin instead.
        return qMax(pages::kMargin, pages::CentredX(m_width, static_cast<int>(text.size()), charWidth));
    }

    QPrinter& m_printer;
    PageInk& m_ink;
    const Report& m_report;
    int m_width;
    int m_height;
    int m_number = 1;
};

// Lays out the whole job from top to bottom and returns false as soon as a page change fails, with
// the reason in error. The first header is drawn here and later ones by Next.
bool PrintPages(QPrinter& printer, PageInk& ink, const Report& report, int width, int height, QString* error)
{
    const pages::Layout layout = pages::LayoutOf(report.kind);
    const bool ledger = report.kind == pages::Kind::LedgerStatement;
    const int m = pages::kMargin;
    PaperPages paper(printer, ink, report, width, height);
    const QStringList totals = pages::TotalsRow(report.kind, report.screen, true);
    // All three parts are measured at 9 points, the size the SetFont calls below use.
    const FittedColumns columns =
        FitColumns(ink, report, layout, totals, {9, true}, {9, false}, {9, true}, paper.Right());

    int y = paper.Header();
    ink.Text(m, y, pages::PeriodLine(report.screen.from, report.screen.to), Qt::black);
    if (ledger) {
        // In a ledger the party line's space is kept even when there is no party, so the table
        // starts at 2750 + 280 + 360 = 3390; other kinds start it at 3130.
        y += 280;
        if (!report.screen.party.isEmpty())
            ink.Text(m, y, pages::PartyLine(report.screen.party), Qt::black);
        y += 360;
    } else {
        y += 380;
    }
    // Every page's rows stand under the column headings, so a later page reads on its own.
    const auto headings = [&] {
        ink.SetFont(9, true, false, columns.shrink);
        ink.Cells(columns.x, columns.firstAmount, columns.right, y, layout.headings, kNavy);
        y += pages::kRowHeight;
        ink.Line(m, y, paper.Right(), kNavy);
        y += 80;
    };
    headings();
    for (qsizetype i = 0; i < report.screen.rows.size(); ++i) {
        // Tested before a row is drawn, so a new page is started just when a row is waiting for
        // it. The font is set again for each row because header and headings change it.
        if (y > paper.Bottom()) {
            if (!paper.Next(&y, error))
                return false;
            headings();
        }
        ink.SetFont(9, false, false, columns.shrink);
        ink.Cells(columns.x, columns.firstAmount, columns.right, y, NumberedRow(layout, report.screen, i), Qt::black);
        y += pages::kRowHeight;
    }
    // The totals (and the closing line) stay together above the footer.
    const int lastLine = y + 80 + (ledger ? 380 : 0);
    // For a ledger with Bottom at 15300 and y at 14900, the closing line would start at 15360, so
    // the whole block moves to a new page. Other kinds need 14980 and stay. No headings are
    // repeated over a block that moves.
    if (lastLine > paper.Bottom() && !paper.Next(&y, error))
        return false;
    ink.Line(m, y, paper.Right(), kNavy, 2);
    y += 80;
    ink.SetFont(9, true, false, columns.shrink);
    ink.Cells(columns.x, columns.firstAmount, columns.right, y, totals, Qt::black);
    if (ledger)
        DrawClosingLine(ink, report, y + 380, paper.Right(), Qt::black);
    // Next closes the earlier pages; the last one gets its footer here.
    paper.Footer();
    return true;
}

} // namespace

// Returns true after the painter has finished and the printer shows no error; otherwise error
// holds a message for the user.
bool PrintReport(QPrinter& printer, const Report& report, QString* error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    // There are 1440 twips to the inch: at 600 dots per inch a twip is about 0.417 device pixels,
    // and an area 4800 pixels wide comes to 11520 twips.
    const double devicePerTwip = printer.resolution() / 1440.0;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    painter.scale(devicePerTwip, devicePerTwip);
    PageInk ink(painter, 0);
    if (!PrintPages(printer, ink, report, mdlReportPages::Nearest(area.width() / devicePerTwip),
                    mdlReportPages::Nearest(area.height() / devicePerTwip), error)) {
        // Drops the run after a failed page change, so a report cut short is not finished as if it
        // were whole.
        printer.abort();
        return false;
    }
    // Ending the painter closes the document, and a failure may show up no sooner than that, so
    // both the result and the printer's state are checked.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        *error = QStringLiteral("The printer did not take the document.");
        return false;
    }
    return true;
}

} // namespace frmReportPages
