#pragma once
// A family's payment at the counter: one receipt made out to the collection system
// party, applied to the family's open charges oldest period first; what is left over is
// the family's advance (`mdlVCAdvance`), collection income on the receipt that later
// charges take as they are generated. And the waiver of one open charge with a reason.
#include "core/db/Currency.h"
#include "villagecare/mdlVCFamily.h"
#include <QDate>
#include <QString>

namespace mdlVCCollectionPosting {

inline const QString kRecordKey = QStringLiteral("VCCOLLECTION_RECORD");
inline const QString kWaiveKey = QStringLiteral("VCCOLLECTION_WAIVE");

struct Collection {
    int familyId = 0;
    QDate date;
    int methodId = 0;
    Currency amount;
    QString remarks;
    QString reference;
};

// Refuses a missing family ("Select a family."), an amount of 0 or less ("Amount must be
// greater than zero.") and a missing method ("Select a payment method."); the family must
// be one of the tenant's that is not cancelled and the method an active one. The receipt
// with its line and ledger rows, the charge updates, their allocation rows, the advance and
// its audit row are one transaction; the notices follow its commit (questions through `ask`).
// The receipt's id, or 0 with `message` (empty when the receipt service has shown why);
// after a posting `message` holds what of the notice could not be sent (empty when all went).
int PostCollection(const Collection& collection, const mdlVCFamily::AskYesNo& ask, QString* message);

// Waives a PENDING or PARTIAL charge of the tenant with its audit row (VCCOLLECTION_WAIVE, else
// "Access Denied."). A charge with
// payments is waived only when `ask` agrees; they stay recorded. False with `message`
// (empty for an id of 0 or a declined question).
bool WaiveCharge(int scheduleId, const QString& reason, const mdlVCFamily::AskYesNo& ask, QString* message);

// The family's open (PENDING or PARTIAL) charges of the tenant: their number and their
// unpaid total; 0 for family 0 or on failure.
int CountOutstandingCharges(int familyId);
Currency GetFamilyOutstanding(int familyId);

} // namespace mdlVCCollectionPosting
