/*
 * Parks the cart as one row of text in tbl_POSHoldBill and later turns that row back into cart
 * lines. Holding writes the lines through CartText and empties the cart once the row is committed;
 * resuming deletes the row, gets its text from the same statement and rebuilds the lines through
 * Restore. CartText and Restore must agree on the order of the fields, since nothing in the text
 * names them. Each statement on the table is tied to gTenantID, so an id of another tenant finds
 * no row.
 */
#include "pos/mdlPOSHeldBill.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "pos/mdlPOS.h"
#include "services/mdlPermission.h"

namespace mdlPOSHeldBill {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The text ends in CR LF, so splitting it leaves an empty last piece. Dropping blank pieces makes
// the size of the result the number of held lines, which GetHeldBills reports as a bill's items.
QStringList HeldLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(kLineEnd))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

// The code of the moment, with a suffix when the tenant holds it already.
QString FreeCode(int terminalID, QString* error)
{
    const QString base = QStringLiteral("HOLD-%1-%2").arg(terminalID).arg(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    auto rs = gConn.Query(QStringLiteral("SELECT BillCode FROM tbl_POSHoldBill WHERE TenantID = ? AND "
                                         "(BillCode = ? OR BillCode LIKE ?)"),
                          {gTenantID, base, base + QStringLiteral("-%")}, error);
    // An empty code tells HoldBill that the lookup failed; it then skips the insert and shows the
    // error.
    if (!rs)
        return {};
    QStringList taken;
    for (; !rs->Eof(); rs->MoveNext())
        taken << rs->Text(QStringLiteral("BillCode")).toUpper();
    QString code = base;
    // With the base and "-2" taken this stops at "-3"; with only "-2" taken the base itself is
    // used. Both sides are compared in upper case, so codes differing only in letter case count as
    // the same.
    for (int n = 2; taken.contains(code.toUpper()); ++n)
        code = base + QStringLiteral("-%1").arg(n);
    return code;
}

void Restore(const QString& text)
{
    for (const QString& held : HeldLines(text)) {
        const QStringList f = held.split(QLatin1Char('|'));
        // Five fields are the least CartText writes for a line. A shorter one is passed over and
        // the lines after it are still restored.
        if (f.size() < 5)
            continue;
        // The tax rate in f[4] is not handed on. The fields from the sixth on may be absent, so
        // they are read with value(), which gives an empty string past the end where an index
        // would be out of range.
        mdlPOS::RestoreCartLine(f[0].trimmed().toInt(), f[1].trimmed().toInt(), Currency::FromString(f[2].trimmed()),
                                f[3].trimmed().toDouble(), Currency::FromString(f.value(5).trimmed()),
                                SoldUnit::Of(f.value(6), f.value(7).trimmed().toInt()));
    }
}

} // namespace

QString CartText(const QList<POSCartLine>& cart)
{
    // Plain decimals with a point and no trailing zeros: 9.99, 5, 12.5.
    const auto Plain = mdlStockMovement::QuantityText;
    QString text;
    // An item offer's share of a line's discount follows as a sixth field, and the unit a line is sold
    // in with its factor as a seventh and an eighth, which older programs pass over: the quantity and
    // the price stay in base units, so they resume such a line right, in base units.
    for (const POSCartLine& l : cart) {
        const Currency offer = mdlPOS::GetLineOffer(l);
        // Left empty when there is no offer, so that a plain line in base units keeps to five
        // fields.
        const QString offerField = offer > Currency() ? Plain(offer) : QString();
        // Two boxes of 100 of product 7 at 9.99, with 5 percent discount, 10 percent tax and no
        // offer, become "7|200|9.99|5|10||BOX|100". The empty sixth field has to stay there, or
        // Restore would read the unit's code as the offer.
        text += QStringLiteral("%1|%2|%3|%4|%5").arg(l.ProductID).arg(l.Quantity).arg(Plain(l.UnitPrice),
                                                                                      Plain(Currency::FromDouble(l.DiscountPercent)),
                                                                                      Plain(Currency::FromDouble(l.TaxRate)))
            + (!l.Unit.IsBase() ? QStringLiteral("|%1|%2|%3").arg(offerField, l.Unit.code).arg(l.Unit.factor)
                                : !offerField.isEmpty() ? QStringLiteral("|") + offerField : QString())
            + kLineEnd;
    }
    return text;
}

int HoldBill(int terminalID, const QString& customerInfo)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_HOLD"))) {
        MsgBox(QStringLiteral("No permission"), MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    if (mdlPOS::gPOSCart.isEmpty()) {
        MsgBox(QStringLiteral("Cart is empty"), MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::PosTerminal, terminalID}}); !refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    QString error;
    int id = 0;
    {
        // Finding the code and inserting the row share one transaction. The inner block ends it
        // before the error message below opens, so it does not wait on the cashier.
        db::Transaction tx(gConn);
        const QString code = tx.Active() ? FreeCode(terminalID, &error) : QString();
        const QDateTime now = QDateTime::currentDateTime();
        if (!code.isEmpty())
            id = static_cast<int>(gConn.InsertReturningId(
                QStringLiteral("INSERT INTO tbl_POSHoldBill (TenantID, TerminalID, BillCode, CustomerInfo, BillData, "
                               "CreatedDate, ExpiryDate, IsResumed) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                {gTenantID, terminalID, code, customerInfo, CartText(mdlPOS::gPOSCart), db::DateTimeText(now),
                 db::DateTimeText(now.addDays(30))},
                QStringLiteral("HoldBillID"), &error));
        // A failed commit has to clear the id too, or the code below would empty the cart for a
        // bill that was not stored.
        if (id <= 0 || !tx.Commit())
            id = 0;
    }
    if (id <= 0) {
        MsgBox(QStringLiteral("HoldBill Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return 0;
    }
    mdlPOS::ClearCart();
    return id;
}

bool ResumeHeldBill(int holdBillID)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_RESUME"))) {
        MsgBox(QStringLiteral("No permission"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    QString error;
    // Deleting and reading in one statement: of two programs resuming together, one gets it.
    auto rs = gConn.Query(QStringLiteral("DELETE FROM tbl_POSHoldBill WHERE HoldBillID = ? AND TenantID = ? "
                                         "RETURNING BillData"),
                          {holdBillID, gTenantID}, &error);
    if (!rs) {
        MsgBox(QStringLiteral("ResumeHeldBill Error: ") + error);
        return false;
    }
    // No row came back: the bill was taken already or is not this tenant's. This returns without a
    // message, and the cart is untouched because it is cleared only below, once the bill's text is
    // in hand.
    if (rs->Eof())
        return false;
    mdlPOS::ClearCart();
    Restore(rs->Text(QStringLiteral("BillData")));
    return true;
}

bool GetHeldBills(int terminalID, QList<HeldBill>* bills, QString* error)
{
    // ResumeHeldBill deletes its row instead of marking it, so the IsResumed condition matters
    // only for rows marked elsewhere. ExpiryDate is returned but not filtered on; HoldBillID
    // settles the order of bills created at the same moment.
    auto rs = gConn.Query(QStringLiteral("SELECT HoldBillID, BillCode, CustomerInfo, CreatedDate, ExpiryDate, "
                                         "COALESCE(BillData, '') AS BD FROM tbl_POSHoldBill WHERE TenantID = ? AND "
                                         "TerminalID = ? AND COALESCE(IsResumed, 0) = 0 "
                                         "ORDER BY CreatedDate DESC, HoldBillID DESC"),
                          {gTenantID, terminalID}, error);
    if (!rs)
        return false;
    bills->clear();
    // The values fill HeldBill by position, so their order must follow its members.
    for (; !rs->Eof(); rs->MoveNext())
        bills->append({rs->Int(QStringLiteral("HoldBillID")), rs->Text(QStringLiteral("BillCode")),
                       rs->Text(QStringLiteral("CustomerInfo")),
                       static_cast<int>(HeldLines(rs->Text(QStringLiteral("BD"))).size()),
                       rs->DateTime(QStringLiteral("CreatedDate")), rs->DateTime(QStringLiteral("ExpiryDate"))});
    return true;
}

bool DeleteHeldBill(int holdBillID, QString* error)
{
    // The held bills are listed, resumed and dropped under one right.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_RESUME"))) {
        *error = QStringLiteral("No permission");
        return false;
    }
    // True means the statement ran, not that a row went: a bill already gone gives true as well.
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_POSHoldBill WHERE HoldBillID = ? AND TenantID = ?"),
                         {holdBillID, gTenantID}, error);
}

} // namespace mdlPOSHeldBill
