#include "pos/mdlPOSRefund.h"
#include "sales/mdlCreditNotePosting.h"
#include "core/base/Session.h"
#include "core/db/QuantityShare.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlProductHints.h"
#include "pos/mdlPOSPayment.h"
#include "pos/mdlPOSSale.h"
#include "ledger/mdlPaymentMethod.h"
#include "mdlPOSApproval.h"
#include "mdlPOSDrawer.h"
#include "mdlPOSRefundPoints.h"
#include "mdlPOSShift.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QHash>
#include <optional>

namespace mdlPOSRefund {

namespace {

const QString kNotFound = QStringLiteral("Receipt not found or already voided.");
const QString kRefundCode = QStringLiteral("POS_REFUND");
const QString kRefundKey = QStringLiteral("POSSALE_VOID");

QVariant Money(const Currency& amount)
{
    return QVariant::fromValue(amount);
}

// Locks the sale (so refunds of one receipt take turns) and reads its lines with what is
// left of each; false with `error` when it is not the tenant's live sale.
bool ReadSale(int saleID, QList<ReceiptLine>* lines, QString* error)
{
    int claimed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_POSTransaction SET TenantID = TenantID WHERE TransactionID = ? "
                                      "AND TenantID = ? AND COALESCE(IsRefund, 0) = 0 "
                                      "AND UPPER(COALESCE(Status, '')) NOT IN ('VOID', 'CANCELLED')"),
                       {saleID, gTenantID}, error, &claimed))
        return false;
    if (claimed == 0) {
        *error = kNotFound;
        return false;
    }
    // What earlier live refunds took of each line, and the unit cost of the sale's issue.
    auto rs = gConn.Query(
        QStringLiteral("SELECT l.TransactionLineID, l.ProductID, l.Quantity, l.LineAmount, l.TaxAmount, l.CostAmount, l.UOMCode, l.UOMFactor, "
                       "p.PurchasePrice, p.ProductCode, p.ProductName, r.Quantity AS RefundedQty, r.Amount AS RefundedAmount, "
                       "r.Tax AS RefundedTax, r.Cost AS RefundedCost, (SELECT s.CostPrice FROM tbl_StockLedger s "
                       "WHERE s.TenantID = ? AND s.ReferenceDocType = ? AND s.ReferenceDocID = l.TransactionID "
                       "AND s.ProductID = l.ProductID AND s.TransactionType = 'OUT' ORDER BY s.StockLedgerID LIMIT 1) "
                       "AS IssueCost FROM tbl_POSTransactionLine l "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                       "LEFT JOIN (SELECT rl.OriginalLineID, SUM(rl.Quantity) AS Quantity, SUM(rl.LineAmount) AS Amount, "
                       "SUM(rl.TaxAmount) AS Tax, SUM(rl.CostAmount) AS Cost FROM tbl_POSTransactionLine rl "
                       "JOIN tbl_POSTransaction t ON t.TransactionID = rl.TransactionID WHERE t.TenantID = ? "
                       "AND t.OriginalTransactionID = ? AND t.IsRefund = 1 "
                       "AND UPPER(COALESCE(t.Status, '')) NOT IN ('VOID', 'CANCELLED') GROUP BY rl.OriginalLineID) r "
                       "ON r.OriginalLineID = l.TransactionLineID "
                       "WHERE l.TransactionID = ? ORDER BY l.LineNumber, l.TransactionLineID"),
        {gTenantID, mdlPOSSale::kSaleRef, gTenantID, gTenantID, saleID, saleID}, error);
    if (!rs)
        return false;
    lines->clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        ReceiptLine line;
        line.lineID = rs->Int(QStringLiteral("TransactionLineID"));
        line.productID = rs->Int(QStringLiteral("ProductID"));
        line.code = rs->Text(QStringLiteral("ProductCode"));
        line.name = rs->Text(QStringLiteral("ProductName"));
        line.soldQuantity = rs->Money(QStringLiteral("Quantity"));
        line.lineAmount = rs->Money(QStringLiteral("LineAmount"));
        line.lineTax = rs->Money(QStringLiteral("TaxAmount"));
        const Currency purchase = rs->Money(QStringLiteral("PurchasePrice"));
        // A sale from before its lines kept their cost: at the purchase price, as it was booked.
        line.lineCost = rs->IsNull(QStringLiteral("CostAmount"))
            ? mdlInventoryAccounts::LineCost(purchase, line.soldQuantity)
            : rs->Money(QStringLiteral("CostAmount")).ToColumn2();
        line.stockCost = rs->IsNull(QStringLiteral("IssueCost")) ? purchase : rs->Money(QStringLiteral("IssueCost"));
        line.left = line.soldQuantity - rs->Money(QStringLiteral("RefundedQty"));
        line.refundedAmount = rs->Money(QStringLiteral("RefundedAmount"));
        line.refundedTax = rs->Money(QStringLiteral("RefundedTax"));
        line.refundedCost = rs->Money(QStringLiteral("RefundedCost"));
        line.unit = SoldUnit::Of(rs->Text(QStringLiteral("UOMCode")), rs->Int(QStringLiteral("UOMFactor")));
        lines->append(line);
    }
    return true;
}

// REF-yymmddhhnnss, with -2, -3, ... when the tenant has that refund number already.
bool RefundNumber(QString* number, QString* error)
{
    const QString base = QStringLiteral("REF-") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TenantID = ? AND IsRefund = 1 "
                                         "AND (TransactionNo = ? OR TransactionNo LIKE ?)"),
                          {gTenantID, base, base + QStringLiteral("-%")}, error);
    if (!rs || rs->Eof())
        return false;
    const int taken = rs->Value(0).toInt();
    *number = taken == 0 ? base : base + QStringLiteral("-%1").arg(taken + 1);
    return true;
}

struct PricedLine {
    int originalLineID = 0;
    int productID = 0;
    Currency quantity;
    Currency unitPrice;
    Currency value;
    Currency tax;
    std::optional<Currency> cost; // none (a blind refund): at the stock cost per unit
    Currency stockCost;           // per unit, for a blind refund
    SoldUnit unit;                // the unit the sale's line was sold in, for the slip
};

// What a line's goods come back at: what the sale booked for it, a blind refund at the product's cost.
Currency LineCost(const PricedLine& l)
{
    return l.cost ? *l.cost : mdlStockMovement::MovementValue(l.quantity, l.stockCost);
}

// Receipt lines priced at their share of what was paid, each within what is left of its line.
bool PriceLinked(int saleID, const QList<RefundLine>& asked, QList<PricedLine>* priced, QString* error)
{
    QList<ReceiptLine> sold;
    if (!ReadSale(saleID, &sold, error))
        return false;
    QHash<int, ReceiptLine> byID;
    for (const ReceiptLine& l : sold)
        byID.insert(l.lineID, l);
    for (const RefundLine& a : asked) {
        const auto it = byID.find(a.lineID);
        if (it == byID.end()) {
            *error = kNotFound;
            return false;
        }
        ReceiptLine& line = *it;
        if (a.quantity > line.left) {
            *error = QStringLiteral("Refund is more than is left of the sale: ") + line.code;
            return false;
        }
        const PricedLine p{a.lineID,
                           line.productID,
                           a.quantity,
                           line.UnitPaid(),
                           line.ValueOf(a.quantity),
                           QuantityShare(line.lineTax, line.refundedTax, line.soldQuantity, line.left, a.quantity),
                           QuantityShare(line.lineCost, line.refundedCost, line.soldQuantity, line.left, a.quantity),
                           line.stockCost,
                           line.unit};
        // A second ask of the same line in this refund goes on from where the first ended.
        line.left -= a.quantity;
        line.refundedAmount += p.value;
        line.refundedTax += p.tax;
        line.refundedCost += *p.cost;
        priced->append(p);
    }
    return true;
}

bool ProductOfTenant(int productID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                          {productID, gTenantID}, error);
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

// One tender's share of a refund: a payment row of the refund. CASH leaves the drawer; a card
// or wallet goes back to its method, on account back to the customer's account.
struct TenderBack {
    QString method; // as the sale's payment names it
    int methodID = 0;
    Currency amount;
};

// What a refund gives back: each money tender its share, and the share of what the sale
// gave in points and invoice discount, which no tender paid (`allowed`).
struct GivenBack {
    QList<TenderBack> tenders;
    Currency allowed;
    Currency Paid() const
    {
        Currency paid;
        for (const TenderBack& t : tenders)
            paid += t.amount;
        return paid;
    }
    Currency FromDrawer() const
    {
        Currency cash;
        for (const TenderBack& t : tenders)
            if (t.method == QLatin1String("CASH"))
                cash += t.amount;
        return cash;
    }
    bool ToCard() const
    {
        for (const TenderBack& t : tenders)
            if (t.method.startsWith(QLatin1String("CARD")) && t.amount > Currency())
                return true;
        return false;
    }
};

// `whole` shared out over `parts` in proportion, to the cent; the largest part takes the cent
// that keeps the sum. All of it to the last place when the parts come to nothing.
QList<Currency> Shares(const Currency& whole, const QList<Currency>& parts)
{
    Currency total;
    qsizetype largest = parts.size() - 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        total += parts[i];
        if (parts[i] > parts[largest])
            largest = i;
    }
    QList<Currency> shares(parts.size());
    if (parts.isEmpty())
        return shares;
    Currency given;
    for (qsizetype i = 0; total > Currency() && i < parts.size(); ++i) {
        shares[i] = parts[i] <= Currency() ? Currency() : parts[i].MulDiv(whole.Raw(), total.Raw()).ToColumn2();
        given += shares[i];
    }
    shares[largest] += whole - given;
    return shares;
}

// The sale's tenders, each less what its earlier refunds gave back of it (a refund of before
// wrote a row only for a card: the rest of it was cash), and what is left of the lines and of
// the points and invoice discount it gave.
struct SaleTenders {
    QStringList methods;
    QList<Currency> left;
    Currency linesLeft;
    Currency allowedLeft;
};

std::optional<SaleTenders> ReadTenders(int saleID, QString* error)
{
    const QString refunds = QStringLiteral("SELECT r.TransactionID FROM tbl_POSTransaction r WHERE r.TenantID = ? "
                                           "AND r.OriginalTransactionID = ? AND r.IsRefund = 1 "
                                           "AND UPPER(COALESCE(r.Status, '')) NOT IN ('VOID', 'CANCELLED')");
    auto head = gConn.Query(
        QStringLiteral("SELECT t.DiscountAmount - COALESCE((SELECT SUM(l.DiscountAmount) FROM tbl_POSTransactionLine l "
                       "WHERE l.TransactionID = t.TransactionID), 0) - COALESCE((SELECT SUM(r.DiscountAmount) "
                       "FROM tbl_POSTransaction r WHERE r.TransactionID IN (%1)), 0) AS AllowedLeft, "
                       "COALESCE((SELECT SUM(l.LineAmount) FROM tbl_POSTransactionLine l WHERE l.TransactionID = t.TransactionID), 0) "
                       "- COALESCE((SELECT SUM(l.LineAmount) FROM tbl_POSTransactionLine l WHERE l.TransactionID IN (%1)), 0) "
                       "AS LinesLeft, COALESCE((SELECT SUM(r.TotalAmount) FROM tbl_POSTransaction r "
                       "WHERE r.TransactionID IN (%1)), 0) - COALESCE((SELECT SUM(p.AmountPaid) FROM tbl_POSPayment p "
                       "WHERE p.TransactionID IN (%1) AND UPPER(p.PaymentMethod) <> 'CASH'), 0) AS CashBack "
                       "FROM tbl_POSTransaction t WHERE t.TransactionID = ? AND t.TenantID = ?")
            .arg(refunds),
        {gTenantID, saleID, gTenantID, saleID, gTenantID, saleID, gTenantID, saleID, saleID, gTenantID},
        error);
    auto pays = gConn.Query(
        QStringLiteral("SELECT m.Method, m.Paid, COALESCE(b.Back, 0) AS Back FROM (SELECT UPPER(TRIM(PaymentMethod)) AS Method, "
                       "SUM(AmountPaid) AS Paid FROM tbl_POSPayment WHERE TransactionID = ? GROUP BY UPPER(TRIM(PaymentMethod))) m "
                       "LEFT JOIN (SELECT UPPER(TRIM(PaymentMethod)) AS Method, SUM(AmountPaid) AS Back FROM tbl_POSPayment "
                       "WHERE TransactionID IN (%1) GROUP BY UPPER(TRIM(PaymentMethod))) b ON b.Method = m.Method ORDER BY m.Method")
            .arg(refunds),
        {saleID, gTenantID, saleID}, error);
    if (!head || !pays || head->Eof())
        return std::nullopt;
    SaleTenders sale{{}, {}, head->Money(QStringLiteral("LinesLeft")),
                     std::max(head->Money(QStringLiteral("AllowedLeft")), Currency())};
    for (; !pays->Eof(); pays->MoveNext()) {
        const QString method = pays->Text(QStringLiteral("Method"));
        const Currency back = method == QLatin1String("CASH") ? head->Money(QStringLiteral("CashBack"))
                                                              : pays->Money(QStringLiteral("Back"));
        sale.methods << method;
        sale.left << std::max(pays->Money(QStringLiteral("Paid")) - back, Currency());
    }
    return sale;
}

// The tenant's method a tender goes back to, with a head; nothing with `error` said.
std::optional<int> MethodBack(const QString& method, QString* error)
{
    QVariantList params;
    const QString columns =
        mdlPaymentMethod::ActiveMethodColumns(method, mdlPOSPayment::MethodKinds(method), QStringLiteral("Tender"), &params);
    auto found = gConn.Query(QStringLiteral("SELECT ") + columns, params, error);
    if (!found || found->Eof())
        return std::nullopt;
    const std::optional<mdlPaymentMethod::PaymentMethod> m = mdlPaymentMethod::ActiveMethodOf(*found, QStringLiteral("Tender"));
    if (!m || m->accountHeadId <= 0) {
        *error = m ? mdlPaymentMethod::LedgerMissingText(m->id)
                   : QStringLiteral("The refund cannot go back to %1: the tenant has no payment method for it.").arg(method);
        return std::nullopt;
    }
    return m->id;
}

// What refunding `goods` of the sale gives back: each tender in proportion to what it paid
// (the refund that empties the sale's lines takes what is left of each), and the share of
// its points and invoice discount, which no tender paid. With `cashBack` a card's share
// leaves the drawer instead.
std::optional<GivenBack> GiveBack(int saleID, const Currency& goods, bool cashBack, QString* error)
{
    const std::optional<SaleTenders> sale = ReadTenders(saleID, error);
    if (!sale)
        return std::nullopt;
    GivenBack back;
    back.allowed = goods >= sale->linesLeft || sale->linesLeft <= Currency()
        ? sale->allowedLeft
        : sale->allowedLeft.MulDiv(goods.Raw(), sale->linesLeft.Raw()).ToColumn2();
    back.allowed = std::min(back.allowed, goods);
    const Currency money = goods - back.allowed;
    const QList<Currency> shares = Shares(money, sale->left);
    Currency cash = sale->left.isEmpty() ? money : Currency();
    for (qsizetype i = 0; i < shares.size(); ++i) {
        const QString& method = sale->methods[i];
        if (shares[i] <= Currency())
            continue;
        if (method == QLatin1String("CASH") || (cashBack && method.startsWith(QLatin1String("CARD")))) {
            cash += shares[i];
            continue;
        }
        const std::optional<int> id = MethodBack(method, error);
        if (!id)
            return std::nullopt;
        back.tenders.append({method, *id, shares[i]});
    }
    if (cash > Currency())
        back.tenders.prepend({QStringLiteral("CASH"), 0, cash});
    return back;
}

// A blind refund is paid out of the drawer.
GivenBack BlindBack(const Currency& goods)
{
    return {{{QStringLiteral("CASH"), 0, goods}}, {}};
}

// What a line gives back of each batch: of the batches the sale's line drew them from, less what
// earlier refunds of that line put back and what this refund's earlier lines of it give
// (`alsoBack`), the rest onto plain stock; a blind refund's all onto plain stock.
std::optional<QList<mdlStockMovement::Draw>> DrawsOf(int saleID, const PricedLine& l, const Currency& cost,
                                                     const QList<mdlStockMovement::Draw>& alsoBack, QString* error)
{
    if (saleID <= 0 || l.originalLineID <= 0)
        return QList<mdlStockMovement::Draw>{{{}, {}, l.quantity, cost}};
    auto earlier = gConn.Query(QStringLiteral("SELECT rl.TransactionID, rl.TransactionLineID FROM tbl_POSTransactionLine rl "
                                              "JOIN tbl_POSTransaction t ON t.TransactionID = rl.TransactionID "
                                              "WHERE t.TenantID = ? AND t.OriginalTransactionID = ? AND t.IsRefund = 1 "
                                              "AND UPPER(COALESCE(t.Status, '')) NOT IN ('VOID', 'CANCELLED') "
                                              "AND rl.OriginalLineID = ?"),
                               {gTenantID, saleID, l.originalLineID}, error);
    if (!earlier)
        return std::nullopt;
    QList<mdlBatchDraws::LoggedLine> back;
    for (; !earlier->Eof(); earlier->MoveNext())
        back << mdlBatchDraws::LoggedLine{kRefundCode, earlier->Int(QStringLiteral("TransactionID")),
                                          earlier->Int(QStringLiteral("TransactionLineID"))};
    return mdlBatchDraws::DrawsBack({mdlPOSSale::kSaleBatchRef, saleID, l.originalLineID}, back, l.quantity, cost, error,
                                    alsoBack);
}

// Every line's goods back into stock at what the sale booked for it (a blind refund at the
// product's cost), before any line is written: a refund line that stands before its goods came
// back is a previous desk's, whose goods the database takes into the register itself.
std::optional<QList<QList<mdlStockMovement::Draw>>> GoodsBack(int saleID, int refundID, const QString& number,
                                                               const QList<PricedLine>& lines, QString* error)
{
    const QString narration = (saleID > 0 ? QStringLiteral("POS Refund ") : QStringLiteral("POS Blind Refund ")) + number;
    QList<QList<mdlStockMovement::Draw>> back;
    QHash<int, QList<mdlStockMovement::Draw>> givenOfLine;
    for (const PricedLine& l : lines) {
        const std::optional<QList<mdlStockMovement::Draw>> draws =
            DrawsOf(saleID, l, LineCost(l), givenOfLine.value(l.originalLineID), error);
        if (!draws)
            return std::nullopt;
        const mdlStockMovement::Result received = mdlBatchDraws::ReceiveRows(
            {l.productID, gBranchID, l.quantity, {}, kRefundCode, refundID, number, {}, {}, narration, false}, *draws);
        if (received.outcome != mdlStockMovement::Outcome::Done) {
            *error = received.message;
            return std::nullopt;
        }
        givenOfLine[l.originalLineID] += *draws;
        back << *draws;
    }
    return back;
}

// The refund's rows; false with `error` filled, or with it empty after a refusal already set.
bool WriteRefund(int terminalID, int shiftID, int saleID, const QList<PricedLine>& lines, const QString& reason,
                 const GivenBack& back, int* refundID, QString* error)
{
    QString number;
    if (!RefundNumber(&number, error))
        return false;
    Currency total;
    Currency tax;
    for (const PricedLine& l : lines) {
        total += l.value;
        tax += l.tax;
    }
    // The refund is the sale's customer's.
    int customerID = 0;
    if (saleID > 0) {
        auto rs = gConn.Query(QStringLiteral("SELECT CustomerID FROM tbl_POSTransaction WHERE TransactionID = ? AND TenantID = ?"),
                              {saleID, gTenantID}, error);
        if (!rs)
            return false;
        customerID = rs->Eof() ? 0 : rs->Int(QStringLiteral("CustomerID"));
    }
    const QString now = db::NowText();
    *refundID = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
                       "TransactionDate, Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, IsRefund, OriginalTransactionID, "
                       "ShiftID, VoidReason, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, terminalID, number, customerID > 0 ? QVariant(customerID) : QVariant(), now,
         Money(total - tax), Money(back.allowed), Money(tax), Money(back.Paid()), saleID, shiftID, reason.left(200),
         gUserID, now},
        QStringLiteral("TransactionID"), error));
    if (*refundID <= 0)
        return false;
    // What went back of each tender; the points and invoice discount stand as its DiscountAmount.
    for (const TenderBack& t : back.tenders)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethodID, PaymentMethod, "
                                          "AmountPaid, PaymentStatus, CreatedDate) VALUES (?, ?, ?, ?, 'APPROVED', ?)"),
                           {*refundID, t.methodID > 0 ? QVariant(t.methodID) : QVariant(), t.method, Money(t.amount), now},
                           error))
            return false;
    const std::optional<QList<QList<mdlStockMovement::Draw>>> goods = GoodsBack(saleID, *refundID, number, lines, error);
    if (!goods)
        return false;
    // Then each line, and the batches its goods went into onto the register under it.
    for (int i = 0; i < lines.size(); ++i) {
        const PricedLine& l = lines[i];
        const int lineID = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, "
                           "UnitPrice, TaxAmount, LineAmount, CostAmount, OriginalLineID, UOMCode, UOMFactor) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {*refundID, i + 1, l.productID, Money(l.quantity), Money(l.unitPrice), Money(l.tax), Money(l.value),
             Money(LineCost(l)), l.originalLineID > 0 ? QVariant(l.originalLineID) : QVariant(),
             l.unit.IsBase() ? QVariant() : QVariant(l.unit.code), l.unit.IsBase() ? QVariant() : QVariant(l.unit.factor)},
            QStringLiteral("TransactionLineID"), error));
        if (lineID <= 0
            || !mdlBatchDraws::Register(l.productID, gBranchID, (*goods)[i], 1, kRefundCode, *refundID, lineID, error))
            return false;
    }
    mdlCreditNotePosting::PostPOSRefundToGL(*refundID);
    return saleID <= 0 || mdlPOSRefundPoints::MovePoints(saleID, customerID, *refundID, number, error);
}

// The checks that need no database. A cashier who sells starts a refund; a holder of the
// refund key approves it (Approved).
bool CheckRequest(int linkedSaleID, const QList<RefundLine>& lines, const QString& reason, QString* error)
{
    if (!mdlPermission::IsActionAllowed(kRefundKey) && !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_ADD"))) {
        *error = QStringLiteral("No permission");
        return false;
    }
    if (lines.isEmpty()) {
        *error = QStringLiteral("Nothing to refund.");
        return false;
    }
    if (reason.trimmed().isEmpty()) {
        *error = QStringLiteral("Enter refund reason.");
        return false;
    }
    for (const RefundLine& l : lines)
        if (l.quantity <= Currency() || (linkedSaleID <= 0 && l.unitPrice <= Currency())) {
            *error = QStringLiteral("Refund quantity and price must be above 0.");
            return false;
        }
    return true;
}

// A refund started by a cashier without the refund key stands on the approval of a user who
// holds it; a blind one, or one beyond the cash the shift's drawer holds, on a manager's.
// Checked here under the refund's lock; false with `error` when it has none.
bool Approved(int shiftID, bool blind, const GivenBack& back, bool cashBack, RefundApproval* approval, int* approver,
              QString* error)
{
    mdlPOSShift::ShiftHead head;
    if (!mdlPOSShift::ReadShift(shiftID, &head, error))
        return false;
    const std::optional<mdlPOSDrawer::DrawerFigures> drawer = mdlPOSDrawer::ShiftFigures(shiftID, head.openingCash, error);
    if (!drawer)
        return false;
    QStringList why;
    QStringList keys;
    if (!mdlPermission::IsActionAllowed(kRefundKey)) {
        why << QStringLiteral("A refund needs the approval of a manager who may refund.");
        keys << kRefundKey;
    }
    // Only the cash share leaves the drawer.
    const Currency cash = back.FromDrawer();
    const bool beyondDrawer = cash > drawer->Expected();
    if (blind)
        why << QStringLiteral("A refund without a receipt needs a manager's approval.");
    else if (beyondDrawer)
        why << QStringLiteral("The refund (%1) is more than the drawer holds (%2): it needs a manager's approval.")
                   .arg(cash.Format(), drawer->Expected().Format());
    if (cashBack)
        why << QStringLiteral("A card sale paid back in cash needs a manager's approval.");
    if (blind || beyondDrawer || cashBack)
        keys << mdlPOSApproval::kApprovalKey;
    *approver = mdlPOSApproval::ApproverOf(why.join(QLatin1Char(' ')), approval);
    return mdlPOSApproval::Judge(why.join(QLatin1Char(' ')), approval, error, keys);
}

// The refund's approver kept on it and in the audit trail.
bool Approve(int refundID, int approver, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("UPDATE tbl_POSTransaction SET ApprovedBy = ? WHERE TransactionID = ? "
                                         "AND TenantID = ? RETURNING TotalAmount"),
                          {approver, refundID, gTenantID}, error);
    return rs && !rs->Eof()
        && mdlPOSApproval::AuditApproval(QStringLiteral("tbl_POSTransaction"), refundID, QStringLiteral("Refund"),
                                         rs->Money(QStringLiteral("TotalAmount")).Format(), approver, error);
}

// The asked lines priced: a linked one at its share of what was paid, a blind one at the
// price typed for a product of the tenant.
bool PriceLines(int linkedSaleID, const QList<RefundLine>& lines, QList<PricedLine>* priced, QString* error)
{
    if (linkedSaleID > 0)
        return PriceLinked(linkedSaleID, lines, priced, error);
    for (const RefundLine& l : lines) {
        if (!ProductOfTenant(l.productID, error)) {
            if (error->isEmpty())
                *error = QStringLiteral("Product not found");
            return false;
        }
        priced->append({0, l.productID, l.quantity, l.unitPrice, l.unitPrice.MulDiv(l.quantity.Raw(), 10000), {},
                        std::nullopt, mdlProductHints::GetProductCost(l.productID)});
    }
    return true;
}

Currency ValueOf(const QList<PricedLine>& priced)
{
    Currency total;
    for (const PricedLine& l : priced)
        total += l.value;
    return total;
}

// What the refund of `total` gives back; `cashInstead` when a card's share is paid out of the
// drawer, a choice only where a card takes a share of it.
std::optional<GivenBack> BackOf(int linkedSaleID, const Currency& total, bool cashBack, bool* cashInstead,
                                QString* error)
{
    std::optional<GivenBack> back = linkedSaleID > 0 ? GiveBack(linkedSaleID, total, false, error) : BlindBack(total);
    *cashInstead = cashBack && back && back->ToCard();
    if (*cashInstead)
        back = GiveBack(linkedSaleID, total, true, error);
    return back;
}

} // namespace

std::optional<Planned> PlanRefund(int linkedSaleID, const QList<RefundLine>& lines, bool cashBack, QString* error)
{
    error->clear();
    if (lines.isEmpty()) {
        *error = QStringLiteral("Nothing to refund.");
        return std::nullopt;
    }
    db::Transaction tx(gConn); // the read takes the sale's lock; nothing is written
    QList<PricedLine> priced;
    bool cashInstead = false;
    const std::optional<GivenBack> back = PriceLines(linkedSaleID, lines, &priced, error)
        ? BackOf(linkedSaleID, ValueOf(priced), cashBack, &cashInstead, error)
        : std::nullopt;
    if (!back)
        return std::nullopt;
    Planned planned{ValueOf(priced), {}};
    for (const TenderBack& t : back->tenders)
        planned.tenders.append({t.method, t.amount});
    return planned;
}

Currency ReceiptLine::UnitPaid() const
{
    return soldQuantity <= Currency() ? Currency() : lineAmount.MulDiv(10000, soldQuantity.Raw());
}

Currency ReceiptLine::ValueOf(const Currency& quantity) const
{
    return QuantityShare(lineAmount, refundedAmount, soldQuantity, left, quantity);
}

bool LoadReceipt(const QString& receiptNo, int* transactionID, QList<ReceiptLine>* lines, QString* error)
{
    *transactionID = 0;
    const QString number = receiptNo.trimmed();
    if (number.isEmpty()) {
        *error = QStringLiteral("Enter receipt number.");
        return false;
    }
    auto rs = gConn.Query(QStringLiteral("SELECT TransactionID FROM tbl_POSTransaction WHERE TenantID = ? AND TransactionNo = ? "
                                         "AND COALESCE(IsRefund, 0) = 0 AND UPPER(COALESCE(Status, '')) NOT IN ('VOID', 'CANCELLED') "
                                         "ORDER BY TransactionID LIMIT 1"),
                          {gTenantID, number}, error);
    if (!rs)
        return false;
    if (rs->Eof()) {
        *error = kNotFound;
        return false;
    }
    const int saleID = rs->Int(QStringLiteral("TransactionID"));
    db::Transaction tx(gConn); // the read takes the sale's lock; nothing is written
    if (!ReadSale(saleID, lines, error))
        return false;
    *transactionID = saleID;
    return true;
}

int CreateRefundTransaction(int terminalID, int linkedSaleID, const QList<RefundLine>& lines, const QString& reason,
                            QString* error, RefundApproval* approval, bool cashBack)
{
    error->clear();
    if (approval)
        approval->needed = false;
    if (!CheckRequest(linkedSaleID, lines, reason, error))
        return 0;
    const int shiftID = mdlPOSShift::GetOpenShiftID(terminalID);
    if (shiftID <= 0) {
        *error = QStringLiteral("No shift open. Open shift first.");
        return 0;
    }
    if (linkedSaleID <= 0 && !mdlPOSShift::GetAllowBlindRefund()) {
        *error = QStringLiteral("Blind refunds are not allowed.");
        return 0;
    }
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    QList<PricedLine> priced;
    const bool ok = tx.Active() && PriceLines(linkedSaleID, lines, &priced, error);
    QList<mdlStockMovement::StockPlace> places;
    for (const PricedLine& l : priced)
        places.append({l.productID, gBranchID});
    if (!ok || !mdlInventory::LockStock(places, error))
        return 0;
    // The shift's refunds and drawer take turns with the close, under the terminal's lock.
    bool cashInstead = false;
    const std::optional<GivenBack> back = BackOf(linkedSaleID, ValueOf(priced), cashBack, &cashInstead, error);
    int approver = 0;
    if (!back || !mdlPOSShift::LockTerminal(terminalID, error)
        || !Approved(shiftID, linkedSaleID <= 0, *back, cashInstead, approval, &approver, error)) {
        if (error->isEmpty())
            *error = QStringLiteral("CreateRefundTransaction error: ") + gConn.LastError();
        return 0;
    }
    int refundID = 0;
    // The ledger posting swallows its failures; the error count still sees them.
    if (WriteRefund(terminalID, shiftID, linkedSaleID > 0 ? linkedSaleID : 0, priced, reason.trimmed(), *back, &refundID,
                    error)
        && (approver <= 0 || Approve(refundID, approver, error)) && gConn.ErrorCount() == errorsBefore && tx.Commit())
        return refundID;
    *error = QStringLiteral("CreateRefundTransaction error: ") + (error->isEmpty() ? gConn.LastError() : *error);
    return 0;
}

} // namespace mdlPOSRefund
