#pragma once
// The pages of the trial balance and the ledger statement as their screens show them: the
// letterhead from the tenant's settings, the period, party, closing and contact lines, the
// places of the columns and how the rows fall on the preview's pages. Positions are twips
// of an A4 page. The drawing belongs to the forms.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlReportPages {

constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 400;
constexpr int kRowHeight = 280;

enum class Kind { None, TrialBalance, LedgerStatement };
// "TRIAL_BALANCE" and "LEDGER_STATEMENT" in any case; any other name draws nothing.
Kind KindOf(const QString& reportName);

// What a report screen shows, as its controls hold it.
struct ScreenReport {
    QList<QStringList> rows; // the grid's data rows, the cells after the hidden id
    QDate from;
    QDate to;
    QString party; // the chosen party's entry (ledger statement); empty when none is chosen
    QString totalDebit;
    QString totalCredit;
    QString closingBalance; // ledger statement
    QString closingSide;    // "Dr" or "Cr"
    QStringList amountTotals; // trial balance: the total of each amount column
};

struct Letterhead {
    QString companyName; // the tenant's COMPANY_NAME, else the program's APP_NAME
    QString address;
    QString phone;
    QString email;
    QString footer; // APP_FOOTER
};
// A setting that cannot be read counts as empty.
Letterhead ReadLetterhead();

// The whole number nearest to `value`, a half going to the even neighbour.
int Nearest(double value);
// Where a text of `chars` characters, each counted `charWidth` wide, starts centred.
int CentredX(int pageWidth, int chars, int charWidth);

// "Printed: dd-MMM-yyyy hh:mm AM  |  User: name".
QString PrintedLine(const QDateTime& at, const QString& user);
// "Period : 01-Mar-2024  to  31-Mar-2024".
QString PeriodLine(const QDate& from, const QDate& to);
// "Party  : name"; empty when no party is chosen.
QString PartyLine(const QString& party);
// "Closing Balance  Dr  500.00".
QString ClosingLine(const ScreenReport& report);
// The contact line of the preview's page (the trial balance puts the address first);
// empty when there is nothing to show.
QString CanvasContactLine(Kind kind, const Letterhead& letterhead);
// The contact line of a printed page.
QString PrintedContactLine(const Letterhead& letterhead);

// Where a report's texts go.
struct Layout {
    QString title;
    QStringList headings;  // "#" first
    QList<int> columns;    // x of each heading and cell, the row number first
    int firstAmount = 0;   // the amount columns are the last ones, from this one on
    int firstFitted = 0;   // the columns from this one on take the room their texts need, from the right
    int flexibleMinimum = 0; // the narrowest the column before them may become (its text then cut); 0: its widest text
    int canvasHeadingTop = 0;
    int canvasFirstRow = 0;
    int canvasRowLimit = 0;
    double canvasRowPoints = 8;
};
Layout LayoutOf(Kind kind);

// The totals under the rows, one text per column.
QStringList TotalsRow(Kind kind, const ScreenReport& report, bool printed);
// The cells with each amount from `firstAmount` on as "#,##0.00"; a cell that is no number stays.
QStringList WithAmounts(QStringList cells, int firstAmount);
// The rows the preview's page `page` (from 1) holds: the first page holds what fits above its
// row limit, later pages as many again.
int CanvasRowsPerPage(const Layout& layout);
int CanvasPageCount(const Layout& layout, int rows);

// Column starts that keep every text whole but the flexible column's (the one before
// `firstFitted`): the columns before it move right of their places as far as the widest text
// of the one before needs, `gap` after it; from the last column back to `firstFitted`, a column
// moves left of its place as far as its widest text needs to end by `right`, `gap` before the
// column after it.
QList<int> FitColumns(const QList<int>& columns, const QList<int>& widest, int firstFitted, int right, int gap);
// Columns from `firstFitted` on that stayed in place fit; moved left, they must leave the
// flexible column its widest text, or `flexibleMinimum` when that is above 0 (a longer text
// there is cut).
bool ColumnsFit(const QList<int>& fitted, const QList<int>& columns, const QList<int>& widest, int firstFitted,
                int gap, int flexibleMinimum = 0);

} // namespace mdlReportPages
