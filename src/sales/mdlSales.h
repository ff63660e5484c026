#pragma once
// Sales documents of the signed-in tenant (tax and pro-forma invoices, quotations, sales
// orders): saving a draft with its lines, posting, approving, voiding and paying. Each
// operation is one transaction: a refusal or a failure at any statement leaves nothing, and
// the status test is part of the change, so a retry never posts or voids twice. Refusals
// and failures are shown here; callers get 0 or false.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "pricing/mdlSellingPolicy.h"
#include "sales/mdlSalesDocument.h"
#include <QString>
#include <optional>

namespace mdlSales {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kApproved = QStringLiteral("APPROVED");
inline const QString kPosted = QStringLiteral("POSTED");
inline const QString kVoid = QStringLiteral("VOID");
inline const QString kSeries = QStringLiteral("SALESINVOICE");
inline const QString kVoidRef = QStringLiteral("SALESINVOICE_VOID");
inline const QString kDocKind = QStringLiteral("SALES_INVOICE");
// Lines carry no tenant: they are reached through their header, the invoice id and the
// tenant bound in that order.
inline const QString kTenantLines =
    QStringLiteral("InvoiceID IN (SELECT h.InvoiceID FROM tbl_SalesInvoice h WHERE h.InvoiceID = ? AND h.TenantID = ?)");

// The checks of the sales policy, the lines, the user's right, the customer and products
// (the tenant's: "Customer not found", "Product not found"), the pricing policies (asking
// `prompt` for an override) and the numbering; then the header, its lines with their
// options, the reservations of a quotation or sales order and the audit row. A new document
// takes the next number of the series, or the typed one in MANUAL numbering (refused when
// the tenant has it already). An existing document must still be a DRAFT. The salesman must be a
// party of the tenant, an active one unless the document holds him already; a user without
// SALESMAN_ASSIGN saves under his own (`mdlOwnSalesman::HoldToOwn`). The id, or 0.
int SaveSalesDocument(const mdlSalesDocument::SalesDocument& doc, const mdlSellingPolicy::OverridePrompt& prompt);

// A DRAFT tax or pro-forma invoice: every line's stock issued, the ledger (customer Dr total,
// sales Cr gross and charges, tax Cr, discounts Dr "Discount Allowed") and the cost of goods
// written, batches allocated, reservations released, commission and loyalty points recorded,
// status POSTED. Refused "Customer not found" for a customer that is not the tenant's.
bool PostSalesInvoice(int invoiceId);

// A DRAFT quotation or sales order becomes APPROVED; needs QUOTATION_APPROVE or SALESORDER_APPROVE
// ("No permission to approve").
bool ApproveSalesDocument(int invoiceId);

// Needs SALESINVOICE_VOID ("Access Denied"). Any status but VOID becomes VOID with the reason. A posted invoice first takes back its
// stock at the cost it left at, its ledger and cost rows, its pending commission and the
// points it earned; the reservations of every document are released. A posted invoice
// with credit notes standing against it is refused ("Cancel its credit notes first"). A commission
// already paid is taken back from the salesman's next payment (a negative PENDING row); `takenBack`
// adds how much.
bool VoidSalesInvoice(int invoiceId, const QString& reason, Currency* takenBack = nullptr);

struct StoredDocument {
    QString number;
    QString type;
    QString status;
    Currency total;
    Currency paid;
    Currency balance;
    QString paymentStatus;
};
// The tenant's document; nothing when it has none.
std::optional<StoredDocument> ReadDocument(int invoiceId);

// A stored document as the entry screen shows it again: its type, status, salesman, the
// lines with their options and salesmen, and the points redeemed on it.
struct LoadedDocument {
    mdlSalesDocument::SalesDocument doc; // typedNumber is the stored number
    QString status;
    QString customerName;
    QString salesmanName;
    bool salesmanActive = true; // a salesman who has left keeps the documents he made
};
// The tenant's document; nothing when it has none or it could not be read (`error` set then).
std::optional<LoadedDocument> LoadSalesDocument(int invoiceId, QString* error);

// Redeems the customer's points against a saved DRAFT once, under SALESINVOICE_EDIT: the
// loyalty row, the lowered balance and the document's lowered total in one transaction. The
// value redeemed; 0 when nothing was (the refusal or failure in `message`, empty when the
// programme redeemed nothing).
Currency RedeemOnDocument(int invoiceId, int points, const QString& mode, const Currency& subtotal,
                          QString* message);

// The tenant's active staff parties, who can be a document's salesman.
mdlComboData::Source Salesmen();

} // namespace mdlSales
