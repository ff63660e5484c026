#pragma once
// Opening stock of a branch: a batch of product lines (quantity, unit cost) saved as
// DRAFT, APPROVED, then POSTED, when each line replaces the product's plain stock row
// in the batch's branch (a product counted by an earlier posted batch of the branch moves by
// the difference of the counts instead, so what was sold since stays sold) and the value that
// adds to stock is journalled on the batch's opening day (mdlOpeningStockJournal). Every write needs STOCK_EDIT and is one transaction; a status
// moves only from the one it was read in, so two workstations never post twice.
#include "core/base/WorkProgress.h"
#include "core/db/Currency.h"
#include "inventory/mdlListRows.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlOpeningStock {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kApproved = QStringLiteral("APPROVED");
inline const QString kPosted = QStringLiteral("POSTED");

struct Line {
    int productID = 0;
    QString code, name;
    Currency quantity; // four places, as typed
    Currency unitCost;
    QString batchCode; // a batch-tracked product's batch; empty: its plain row
    QDate expiry;      // the batch's; invalid: none
};

struct Batch {
    int batchID = 0; // 0 until the first save
    int branchID = 0;
    QString status = kDraft;
    QList<Line> lines;
    QDate openingDate; // the cut-over day; invalid: the tenant's
};

// Whether `line` may join `lines`: "Pick a product first.", "Qty cannot be negative.",
// a product already on the batch with that batch code, or a batch-tracked product's missing
// batch or expiry. Empty when it may.
QString LineRefusal(const QList<Line>& lines, const Line& line);

// Saves the batch as a DRAFT: the first save makes the row (its id goes into `batch`),
// later ones move it to the chosen branch and replace its lines. False with `message`
// ("Branch not found", "Product not found" for rows not the tenant's).
bool SaveDraft(Batch* batch, QString* message);

// DRAFT to APPROVED. False with `message`.
bool Approve(int batchID, QString* message);

// APPROVED to POSTED with every saved line applied in the batch's own branch, the journal of
// the value on the batch's opening day and the audit row, all or nothing (a closed month
// refuses it). `posted` receives the number of lines. Stopped through
// `progress`, nothing is posted and the batch stays APPROVED.
bool Post(int batchID, int* posted, QString* message, const WorkProgress& progress = {});

// Batches still DRAFT or APPROVED, the one waiting longest first; a row's id is the batch's.
// Where a storekeeper's draft waits for the approver, and an approved one for its posting.
std::optional<mdlListRows::Table> ListOpen(QString* error);

// The stored batch with its lines; nothing when the tenant has no such batch.
std::optional<Batch> Load(int batchID, QString* error);

// The stock-ledger document number of a posted batch: OPN-12.
QString DocumentNo(int batchID);

} // namespace mdlOpeningStock
