#pragma once
// Goods receipt notes of the signed-in tenant: a note is received against an approved
// purchase order, saved (header and lines together, a later save updating the same
// note) and reloaded by id; posting lives in mdlGoodsReceiptPost.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlGoodsReceipt {

inline const QString kReceived = QStringLiteral("RECEIVED");
inline const QString kPosted = QStringLiteral("POSTED");

struct ReceiptLine {
    int grnLineID = 0;
    int poLineID = 0;
    int productID = 0;
    QString code;
    QString name;
    int ordered = 0;
    int outstanding = 0; // ordered less what posted receipts took
    int accepted = 0;
    int rejected = 0;
    QString reason;
    QString batch;
    QString expiry; // as typed
    int Received() const { return accepted + rejected; }
};

struct GoodsReceipt {
    int grnID = 0; // 0: not saved yet
    int purchaseOrderID = 0;
    int supplierID = 0;
    QString poNo;
    QString supplierName;
    QString grnNo;
    QString status;
    QDate receiptDate;
    QString notes;
    bool qcApproved = false;
    bool manualNumbering = false; // the tenant numbers its notes by hand: read with the order or note
    QList<ReceiptLine> lines;
};

// Empty when the line's quantities fit, else the warning to show.
QString LineRefusal(const ReceiptLine& line);

// The tenant's order with each of its lines proposed at what is still outstanding, in one
// read. False when there is no such order (`message` filled after a failed query).
bool LoadFromPO(int purchaseOrderID, GoodsReceipt* receipt, QString* message);
// A saved note of the tenant with its lines as stored, in one read.
bool LoadGRN(int grnID, GoodsReceipt* receipt, QString* message);
// The id of the tenant's note of this number (trimmed); 0 when there is none.
int FindGRN(const QString& grnNo);

// Saves the note in one transaction: a new one is created against its order (which must
// be the tenant's and APPROVED) with the next GRN number, replaced by `manualNumber` when
// one is given (manual numbering: required, and unique in the tenant); a saved one that is not posted yet is updated and its lines replaced. Every
// line must fit what is outstanding and carry a readable expiry. Needs GRN_ADD. Returns the
// note's id, 0 with `message` filled when nothing was saved.
int SaveGRN(const GoodsReceipt& receipt, const std::optional<QString>& manualNumber, QString* message);

// The note's header alone, inside the caller's transaction; 0 with `error` filled.
int CreateGRN(int purchaseOrderID, const QDate& receiptDate, const QString& notes, QString* error);
// One line of the note (the database keeps the note's value with it); the order line's
// received quantity grows when the note posts.
// The note and the order line must be the tenant's ("GRN not found", "Purchase order line
// not found" in `error`).
int AddGRNLine(int grnID, int poLineID, int productID, int quantityReceived, int quantityAccepted,
               int quantityRejected, const QString& rejectionReason, const QString& batchCode, const QDate& expiryDate,
               const QString& binLocation, QString* error);

// Records the quality-check approval on the tenant's note.
bool SetQCApproved(int grnID, QString* message);

} // namespace mdlGoodsReceipt
