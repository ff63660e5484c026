/*
 * Works out the texts, column positions and page counts of the trial balance and the ledger
 * statement, without drawing anything itself. KindOf turns a report name into a kind, and LayoutOf
 * gives that kind the measurements the paging functions and TotalsRow work from. FitColumns moves
 * columns to make room for the widest texts, and ColumnsFit then judges its result, so both must
 * be given the same columns, widths and gap. Only ReadLetterhead goes outside its arguments, to
 * the settings.
 */
#include "mdlReportPages.h"
#include "core/db/Currency.h"
#include "services/mdlSettings.h"
#include <QLocale>
#include <cmath>

namespace mdlReportPages {

namespace {

// Leaves out empty parts, so a missing phone or address does not leave a stray separator behind.
QString JoinPresent(const QStringList& parts, const QString& separator)
{
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(separator);
}

QString Telephone(const Letterhead& letterhead)
{
    return letterhead.phone.isEmpty() ? QString() : QStringLiteral("Tel: ") + letterhead.phone;
}

} // namespace

// The case of the name does not matter; any name but these two gives None.
Kind KindOf(const QString& reportName)
{
    const QString upper = reportName.toUpper();
    if (upper == QLatin1String("TRIAL_BALANCE"))
        return Kind::TrialBalance;
    if (upper == QLatin1String("LEDGER_STATEMENT"))
        return Kind::LedgerStatement;
    return Kind::None;
}

Letterhead ReadLetterhead()
{
    Letterhead letterhead;
    letterhead.companyName = mdlSettings::GetSetting(QStringLiteral("COMPANY_NAME"), 0);
    // The application's name stands in when no company name is set.
    if (letterhead.companyName.isEmpty())
        letterhead.companyName = mdlSettings::GetGlobalSetting(QStringLiteral("APP_NAME"));
    letterhead.address = mdlSettings::GetSetting(QStringLiteral("COMPANY_ADDRESS"), 0);
    letterhead.phone = mdlSettings::GetSetting(QStringLiteral("OWNER_PHONE"), 0);
    letterhead.email = mdlSettings::GetSetting(QStringLiteral("OWNER_EMAIL"), 0);
    letterhead.footer = mdlSettings::GetGlobalSetting(QStringLiteral("APP_FOOTER"));
    return letterhead;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Treats every character as equally wide: 20 characters of 120 on a page of 15800 start at (15800
// - 2400) / 2 = 6700. A text wider than the page gives a negative start.
int CentredX(int pageWidth, int chars, int charWidth)
{
    return Nearest((pageWidth - chars * charWidth) / 2.0);
}

QString PrintedLine(const QDateTime& at, const QString& user)
{
    // A fixed English locale keeps the month names the same whatever the machine's language.
    return QStringLiteral("Printed: ") + QLocale(QLocale::English).toString(at, QStringLiteral("dd-MMM-yyyy hh:mm AP"))
           + QStringLiteral("  |  User: ") + user;
}

QString PeriodLine(const QDate& from, const QDate& to)
{
    const QLocale english(QLocale::English);
    const QString format = QStringLiteral("dd-MMM-yyyy");
    return QStringLiteral("Period : ") + english.toString(from, format) + QStringLiteral("  to  ")
           + english.toString(to, format);
}

QString PartyLine(const QString& party)
{
    return party.isEmpty() ? QString() : QStringLiteral("Party  : ") + party;
}

QString ClosingLine(const ScreenReport& report)
{
    return QStringLiteral("Closing Balance  ") + report.closingSide + QStringLiteral("  ") + report.closingBalance;
}

QString CanvasContactLine(Kind kind, const Letterhead& letterhead)
{
    QStringList parts{Telephone(letterhead), letterhead.email};
    if (kind == Kind::TrialBalance)
        parts.prepend(letterhead.address);
    return JoinPresent(parts, QStringLiteral("  |  "));
}

QString PrintedContactLine(const Letterhead& letterhead)
{
    return JoinPresent({Telephone(letterhead), letterhead.email}, QStringLiteral(" | "));
}

// The values are given by position and must follow the field order of Layout. Headings and column
// positions run in parallel, seven for the ledger statement and eight for the trial balance. Every
// kind other than LedgerStatement, None included, gets the trial balance.
Layout LayoutOf(Kind kind)
{
    if (kind == Kind::LedgerStatement)
        return {QStringLiteral("LEDGER STATEMENT"),
                {QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Narration"), QStringLiteral("Ref"),
                 QStringLiteral("Ref No"), QStringLiteral("Debit"), QStringLiteral("Credit")},
                {400, 800, 2000, 6400, 8200, 9600, 11000},
                5,
                3,
                2400,
                3390,
                3730,
                15000,
                7.5};
    return {QStringLiteral("TRIAL BALANCE"),
            {QStringLiteral("#"), QStringLiteral("Account"), QStringLiteral("B/F Debit"), QStringLiteral("B/F Credit"),
             QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Closing Debit"),
             QStringLiteral("Closing Credit")},
            {400, 800, 4300, 5500, 6700, 7900, 9100, 10300},
            2,
            2,
            0,
            3110,
            3450,
            15800,
            8};
}

// The ledger label sits in the cell before the debit total. The trial balance puts two cells ahead
// of amountTotals, so that list must start with the B/F debit. `printed` changes only the trial
// balance label.
QStringList TotalsRow(Kind kind, const ScreenReport& report, bool printed)
{
    if (kind == Kind::LedgerStatement)
        return WithAmounts({{}, {}, {}, {}, QStringLiteral("Totals:"), report.totalDebit, report.totalCredit},
                           LayoutOf(kind).firstAmount);
    return WithAmounts(QStringList{{}, printed ? QStringLiteral("TOTAL") : QStringLiteral("TOTALS")}
                           + report.amountTotals,
                       LayoutOf(kind).firstAmount);
}

QStringList WithAmounts(QStringList cells, int firstAmount)
{
    for (qsizetype c = qMax(0, firstAmount); c < cells.size(); ++c) {
        Currency amount;
        // Blank cells are passed over before parsing and stay blank, and a text that is no amount
        // is kept as it came.
        if (!cells.at(c).trimmed().isEmpty() && Currency::Parse(cells.at(c), amount))
            cells[c] = amount.Format();
    }
    return cells;
}

// With a first row at 1000, a limit of 1900 and rows 300 high, this gives 900 / 300 + 1 = 4: the
// row starting exactly at 1900 is still drawn.
int CanvasRowsPerPage(const Layout& layout)
{
    // A row is drawn while the one before it ended at or above the limit.
    return (layout.canvasRowLimit - layout.canvasFirstRow) / kRowHeight + 1;
}

int CanvasPageCount(const Layout& layout, int rows)
{
    const int perPage = CanvasRowsPerPage(layout);
    // Rounds up: at 40 rows a page, 40 rows take one page and 41 take two. An empty report still
    // has one page.
    return qMax(1, (rows + perPage - 1) / perPage);
}

// Columns before firstFitted are pushed right to clear the text on their left; the rest are pulled
// left so that their text ends before the next column or the right edge. Column 0 never moves.
// With columns 0, 1000, 5000, widths 300, 3900, 1500, firstFitted 2, right 6000 and gap 100, the
// last column moves to 4500.
QList<int> FitColumns(const QList<int>& columns, const QList<int>& widest, int firstFitted, int right, int gap)
{
    QList<int> fitted = columns;
    for (qsizetype i = 1; i < firstFitted && i < columns.size(); ++i)
        fitted[i] = qMax(columns.at(i), fitted.at(i - 1) + widest.value(i - 1) + gap);
    // Goes from right to left because each column needs the final position of the one after it.
    for (qsizetype i = columns.size() - 1; i >= qMax(1, firstFitted); --i) {
        const int end = i == columns.size() - 1 ? right : fitted.at(i + 1) - gap;
        fitted[i] = qMin(columns.at(i), end - widest.value(i));
    }
    return fitted;
}

bool ColumnsFit(const QList<int>& fitted, const QList<int>& columns, const QList<int>& widest, int firstFitted, int gap,
                int flexibleMinimum)
{
    // If the first fitted column was not pulled left, the column before it lost no room and
    // nothing needs measuring.
    if (firstFitted <= 0 || fitted.value(firstFitted) >= columns.value(firstFitted))
        return true;
    const int flexible = widest.value(firstFitted - 1);
    // A positive minimum lets the column before the fitted ones be cut down to that width. In the
    // FitColumns example its 3900 needs 1000 + 3900 + 100 = 5000, more than 4500; with a minimum
    // of 2000, 3100 is enough.
    const int needed = flexibleMinimum > 0 ? qMin(flexible, flexibleMinimum) : flexible;
    return fitted.value(firstFitted) >= fitted.value(firstFitted - 1) + needed + gap;
}

} // namespace mdlReportPages
