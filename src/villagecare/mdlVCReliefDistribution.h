#pragma once
// What a family receives from a relief campaign. Cash becomes an ordinary payment made
// out to the campaign's system party (so the payment posting debits the campaign's
// expense head) with one distribution row beside it; goods are only recorded. A
// cancelled cash distribution takes its payment and ledger rows with it.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "villagecare/mdlVCFamily.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCReliefDistribution {

inline const QString kRecordKey = QStringLiteral("VCDISTRIB_RECORD");
inline const QString kCancelKey = QStringLiteral("VCDISTRIB_CANCEL");
inline const QString kNoticeKey = QStringLiteral("VCRELIEFDIST_RECORD");

struct Recipient {
    int campaignId = 0;
    int familyId = 0;
    QDate date;
    QString receivedBy;
    int receivedByMemberId = 0; // 0: only a name was given
    QString remarks;
};

struct CashDistribution {
    Recipient to;
    int methodId = 0;
    Currency amount;
    QString reference; // kept on the payment line
};

struct GoodsDistribution {
    Recipient to;
    Currency units;
    QString description;
};

// Refuses, in this order: no campaign ("Select a relief campaign."), no family ("Select a
// recipient family."), an amount of 0 or less ("Amount must be positive."), no method
// ("Select a payment method."), a missing right, a campaign the tenant lacks ("Campaign
// not found."), one not ACTIVE ("Campaign is not active (status: X)."), one without its
// party, a family the tenant lacks. `ask` then puts the cap and earlier-relief questions
// (money only: goods units never count against the cap); any No ends with nothing written.
// A campaign requiring eligibility refuses a family not ACTIVE or SUSPENDED. The payment
// with its line and ledger rows, the distribution row and the audit row are one
// transaction; the payment's notification and the family's notice follow the commit.
// The payment's id, or 0 with `message` (empty when a question was declined or the
// payment service has shown why); after a posting `message` holds what of the notice could
// not be sent (empty when all went).
int PostDistribution(const CashDistribution& cash, const mdlVCFamily::AskYesNo& ask, QString* message);

// Refuses no campaign ("Select a relief campaign."), no family ("Select a recipient
// family."), units of 0 or less ("Enter units / quantity in the Amount field."), no
// description ("Enter a Goods description."), a missing right, a campaign not ACTIVE ("Campaign is not active.")
// and a family the tenant lacks. The row and its audit row; the row's id, or 0 with `message`.
int PostDistributionGoods(const GoodsDistribution& goods, QString* message);

// Refuses a blank reason ("A cancellation reason is required.") and a missing right. A
// cash distribution whose payment stands is cancelled with it (its ledger rows removed)
// after `ask` agreed; one transaction. False with `message` (empty when declined).
bool CancelDistribution(int distributionId, const QString& reason, const mdlVCFamily::AskYesNo& ask, QString* message);

struct GridRow {
    int distributionId = 0;
    QDate date;
    QString token;
    QString family;
    Currency amountOrUnits;
    QString goods; // empty for cash
    QString receivedBy;
    QString paymentNo; // empty for goods
    QString status;
};
// The tenant's distributions in every status, of the campaign and the family when each is
// above 0, newest first.
bool LoadDistributionsGrid(int campaignId, int familyId, QList<GridRow>* rows, QString* message);

// The distribution screen's line of one of the tenant's families: "token  -  name   |
// contact   |  [status]", and "   |  Already received from this campaign: " with what it
// received (money, then goods units apart) when it has; nothing when there is no such family.
bool FamilyInfoLine(int campaignId, int familyId, std::optional<QString>* line, QString* message);

// The active members of one of the tenant's families by full name, the head first.
bool LoadReceiverChoices(int familyId, mdlComboData::Items* items, QString* message);

} // namespace mdlVCReliefDistribution
