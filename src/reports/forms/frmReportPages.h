#pragma once
// Draws the trial balance and the ledger statement as their screens show them: one page of
// the preview scaled into its rectangle on the canvas, or every page on a printer, the
// header and footer repeated on each. Amounts are never cut: their columns move left, and
// the type shrinks, until the widest amount ends inside the page; a text longer than its
// column (a long narration) is cut at the column's end.
#include "reports/mdlReportPages.h"
#include <QDateTime>

class QPainter;
class QPrinter;
class QRectF;

namespace frmReportPages {

struct Report {
    mdlReportPages::Kind kind = mdlReportPages::Kind::None;
    mdlReportPages::ScreenReport screen;
    mdlReportPages::Letterhead letterhead;
    QString user;
    QDateTime printedAt;
};

// The pages the preview shows of the report.
int CanvasPageCount(const Report& report);
// Draws the preview's page `page` (from 1) into `pageRect`, given in pixels of the painter.
void DrawCanvasPage(QPainter& painter, const QRectF& pageRect, const Report& report, int page);

// Prints every page as one job; true once the printer took the whole job, else `error`
// says why.
bool PrintReport(QPrinter& printer, const Report& report, QString* error);

} // namespace frmReportPages
