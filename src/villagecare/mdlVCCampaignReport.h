#pragma once
// The campaign report: the donation campaigns with target, pledged and received, or the
// relief campaigns with budget, distributed and families reached, of the campaigns that
// started within a range of years, each report one query.
#include "core/db/Currency.h"
#include "villagecare/mdlVCRelief.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCCampaignReport {

inline const QString kViewKey = QStringLiteral("VCCAMPAIGN_REPORT_VIEW");

struct Selection {
    int firstYear = 0;
    int lastYear = 0;
    QString status; // ALL in any case: every status
};

struct DonationRow {
    QString name;
    QString type;
    Currency target;
    Currency pledged;  // pledges that are not cancelled
    Currency received; // donations that are not cancelled
    QString status;
    QDate startDate;
    QDate endDate; // invalid: open
};

struct ReliefRow {
    QString name;
    QString type;
    QString distributionType;
    Currency budget;
    mdlVCRelief::ReliefTotal distributed;
    int families = 0; // different families among the counted distributions
    QString status;
    QDate startDate;
};

// The tenant's campaigns whose start lies in the years, newest start first, then by name.
bool RunDonationCampaignReport(const Selection& selection, QList<DonationRow>* rows, QString* message);
bool RunReliefCampaignReport(const Selection& selection, QList<ReliefRow>* rows, QString* message);

// `part` as a share of `base`: "-" when the base is 0 or less, else "33.3%" (one decimal,
// halves away from zero, no upper bound).
QString PercentText(Currency part, Currency base);

// "2 campaigns | Target 1,235 | Pledged 0 | Received 150"
QString DonationTotalsLine(const QList<DonationRow>& rows);
// "2 campaigns | Budget 10,000 | Distributed 1,000 + 5 units | Family-touches 3"; a family
// reached by two campaigns counts twice.
QString ReliefTotalsLine(const QList<ReliefRow>& rows);

} // namespace mdlVCCampaignReport
