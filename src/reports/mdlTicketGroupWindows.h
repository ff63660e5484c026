#pragma once
// The ticket profit report by ticket over many lines, a window of groups at a time. Nearly every
// ticket is a group of one line, whose profit is the line's: those come from the lines walked
// largest profit first (IX_TicketItem_Tenant_Profit), merged with the few groups of more than one
// line, summed whole beforehand; the number of groups and the totals come from the kept months
// (reports/mdlTicketMonths), so they are exact before any window is read.
#include "reports/mdlTicketProfitReport.h"

namespace mdlTicketGroupWindows {

struct Sizes {
    // Periods of fewer chosen lines are read whole: quicker than walking the profit index past
    // the lines of other periods and statuses.
    qint64 wholeReadLines = 20000;
    qsizetype window = 200; // groups a window
};

// The report by ticket: a window at a time (`windowed` set) when the period holds many lines,
// else read whole. False with `error` set when a statement fails.
bool Open(const mdlTicketProfitReport::Filter& filter, mdlTicketProfitReport::Report* out, bool* windowed, QString* error,
          const Sizes& sizes = {});

} // namespace mdlTicketGroupWindows
