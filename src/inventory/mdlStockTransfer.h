#pragma once
// Stock transfers between two branches of the tenant: a document saved as DRAFT, then
// either posted at once (DRAFT to POSTED: out of the source, into the destination) or
// approved, shipped (out of the source) and received (into the destination). Every
// step needs STOCK_TRANSFER (approving and a direct post the approver's right too) and
// is one transaction that moves from the status stored, so a step never runs twice;
// stock moves through the stock core, on hand and available alike, and a refused or
// failed movement leaves nothing written. Each batch
// the source gives travels as a line of its own, with its expiry and cost, into the
// destination's row of that batch, and the batch register moves with the stock rows.
// Shipping moves the value from the inventory head to goods in transit and receiving back.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "inventory/mdlListRows.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlStockTransfer {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kApproved = QStringLiteral("APPROVED");
inline const QString kInTransit = QStringLiteral("IN_TRANSIT");
inline const QString kReceived = QStringLiteral("RECEIVED");
inline const QString kPosted = QStringLiteral("POSTED");
inline const QString kCancelled = QStringLiteral("CANCELLED");

struct Line {
    int productID = 0;
    QString code, name, unit;
    Currency quantity;
    Currency sourceStock; // what the source had when the line was added
    QString batchCode;    // empty: the source's batches first expiry first; shipped: the batch carried
};

struct Transfer {
    int transferID = 0; // 0 until the first save
    QString number;     // drawn at the first save
    QString date;       // "yyyy-mm-dd" as typed
    int fromBranchID = 0;
    int toBranchID = 0;
    QString reason;
    QString status = kDraft;
    QList<Line> lines;
};

// The branches the user may send from, and every active branch of the tenant.
bool SourceBranches(mdlComboData::Items* items, QString* error);
mdlComboData::Source DestinationBranches();

// The product's available quantity in the branch, of the batch when one is named (0 without
// rows or on error).
Currency Available(int productID, int branchID, const QString& batchCode = {});
// The tenant's product as a line (code, name, unit); nothing when it has none.
std::optional<Line> ProductLine(int productID);

// Saves the document as DRAFT: the first save draws its STOCKTRANSFER number and makes
// the header, later ones change date, branches and reason; the lines are replaced.
// Only a DRAFT may be changed. False with `message`.
bool Save(Transfer* transfer, QString* message);

// Cancel closes an APPROVED transfer that will not ship; nothing has moved.
enum class Step { Approve, Ship, Receive, PostDirect, Cancel };
// What becomes of shipped goods that did not arrive.
enum class Shortfall { BackToSender, WriteOff };

// Moves the stored transfer on by one step. False with `message`: the refusal (right,
// status, stock) or the step's label and the database error.
bool Advance(int transferID, Step step, QString* message);

// A shipped line as it arrived: its id and the quantity received, 0 up to the quantity shipped.
struct Arrival {
    int lineID = 0;
    Currency quantity;
};
// Receives an IN_TRANSIT transfer with what arrived of each line named (a line not named
// arrived whole). The rest goes back into the sender's row of its batch at its share of the
// value, or is written off out of transit with the reason, which must be given. False with
// `message`, nothing written.
bool ReceiveShort(int transferID, const QList<Arrival>& arrivals, Shortfall shortfall, const QString& reason,
                  QString* message);

// The transfer's lines as they were shipped, to enter what arrived.
struct ShippedLine {
    int lineID = 0;
    QString product; // code " - " name
    QString batchCode;
    Currency quantity;
};
std::optional<QList<ShippedLine>> ShippedLines(int transferID, QString* error);

// The stored transfer, with its lines; nothing when the tenant has no such transfer.
std::optional<Transfer> Load(int transferID, QString* error);

// Transfers still DRAFT, APPROVED or IN_TRANSIT, newest first; a row's id is the
// transfer's.
std::optional<mdlListRows::Table> ListOpen(QString* error);

} // namespace mdlStockTransfer
