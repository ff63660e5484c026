#pragma once
// The pledge register: the tenant's pledges filtered by campaign, status and donor, the
// totals tiles and the CSV file. A pledge is overdue when it is OUTSTANDING or PARTIAL
// and its expected day lies before today; the filter, the status text and the tile all
// use that one rule.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCPledgeRegister {

// The status filter's entries, their index being the filter's number.
QStringList StatusFilters(); // "-- All Statuses --", "OUTSTANDING", "PARTIAL", "FULFILLED / PAID", "OVERDUE", "CANCELLED"
inline constexpr int kOverdueFilter = 4;

struct Filter {
    int campaignId = 0; // 0: every campaign
    int status = 0;     // index into StatusFilters()
    QString donor;      // found literally in the donor's name or phone
    QDate today = QDate::currentDate();
};

struct Row {
    QString campaign; // "(unknown)" when the campaign is gone
    QString donor;
    QString phone;
    Currency pledged;
    Currency received;
    QDate pledgedOn;
    QDate expectedBy;
    QString statusText; // the stored status (OUTSTANDING when none), or OVERDUE
    Currency Remaining() const { return pledged - received; }
};

// Newest pledge date first, then the highest id. False with `message` on failure.
bool LoadRegister(const Filter& filter, QList<Row>* rows, QString* message);

struct Tiles {
    Currency pledged;
    Currency received;
    int overdue = 0;
    Currency Gap() const { return pledged - received; }
};
// Over every row listed, whatever its status.
Tiles Totals(const QList<Row>& rows);

// The campaign filter: the tenant's campaigns that are not cancelled, by name.
bool LoadCampaignFilter(mdlComboData::Items* items);

// The header and one line per row, every data field quoted, amounts without separators.
QStringList CsvLines(const QList<Row>& rows);
// The lines as a new VC_Pledges_<stamp>.csv in the export folder: its path, or "" with `error`.
QString ExportCsv(const QList<Row>& rows, QString* error);

} // namespace mdlVCPledgeRegister
