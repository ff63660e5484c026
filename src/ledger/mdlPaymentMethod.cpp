/*
 * Keeps the current tenant's payment methods and the ledger account each one posts to. A save
 * passes the permission, duplicate name, type and account checks before one audited write.
 * ActiveMethodColumns and ActiveMethodOf work as a pair: the first adds columns to a caller's
 * SELECT, the second reads them from its row under the same prefix. EnsurePaymentMethodAccount is
 * the one path here that makes a missing account, and it reports failure only by returning 0,
 * while the loaders show theirs in a message box.
 */
#include "ledger/mdlPaymentMethod.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlListQuery.h"
#include "ledger/mdlAuditedWrite.h"
#include "services/mdlPermission.h"

namespace mdlPaymentMethod {

namespace {

const QString kTable = QStringLiteral("tbl_PaymentMethod");

void ShowError(const QString& operation, const QString& error)
{
    MsgBox(operation + QStringLiteral(" Error : ") + error);
}

// One column of the current tenant's method; null when there is none.
QVariant MethodColumn(int paymentMethodId, const QString& column, const QString& caller)
{
    QString error;
    // A column name can't be a bound parameter, so it goes into the SQL text; pass only fixed
    // names, as the callers below do.
    auto rs = gConn.Query(
        QStringLiteral("SELECT %1 FROM tbl_PaymentMethod WHERE PaymentMethodID = ? AND TenantID = ?").arg(column),
        {paymentMethodId, gTenantID}, &error);
    if (!rs) {
        ShowError(caller, error);
        return {};
    }
    // A missing row gives a null QVariant, which the callers' toString and toInt turn into an
    // empty text or 0. A failed query ends the same way, after its message.
    return rs->Eof() ? QVariant() : rs->Value(0);
}

// Empty when the method may be written, else the refusal.
QString Refusal(const PaymentMethod& m, QString* error)
{
    // The comparison is case-sensitive: "CASH" passes, "cash" is refused.
    if (!MethodTypes().contains(m.type))
        return QStringLiteral("Select Method Type");
    // A method must post somewhere: a line paid through it could not be posted otherwise.
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_AccountHead WHERE AccountHeadID = ? AND TenantID = ?"),
                          {m.accountHeadId, gTenantID}, error);
    // The caller shows the returned text as it is, so a failed query gets its prefix here and
    // stops the save like any other refusal.
    if (!rs)
        return QStringLiteral("SavePaymentMethod Error : ") + *error;
    return rs->Eof() ? QStringLiteral("Select Account") : QString();
}

// An id of 0 inserts, any other updates. Both statements bind `values` by position, so their first
// four placeholders must stay in the order name, type, account, active.
bool Write(const PaymentMethod& m, QString* error)
{
    const QVariantList values{m.name, m.type, m.accountHeadId, m.isActive ? 1 : 0};
    const QString by = QStringLiteral(" | Name: ") + m.name + QStringLiteral(" | By: ") + gUsername;
    if (m.id != 0)
        return mdlAuditedWrite::Write(
            QStringLiteral("UPDATE tbl_PaymentMethod SET MethodName = ?, MethodType = ?, AccountHeadID = ?, "
                           "IsActive = ? WHERE PaymentMethodID = ? AND TenantID = ?"),
            values + QVariantList{m.id, gTenantID},
            {kTable, QStringLiteral("UPDATE"), m.id, m.id, QStringLiteral("Payment Method updated") + by}, error);
    // The new row has no id before the insert, so the audit entry is given 0 where the update
    // gives the method's id.
    return mdlAuditedWrite::Write(
        QStringLiteral("INSERT INTO tbl_PaymentMethod (MethodName, MethodType, AccountHeadID, IsActive, TenantID) "
                       "VALUES (?, ?, ?, ?, ?)"),
        values + QVariantList{gTenantID},
        {kTable, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Payment Method created") + by}, error);
}

} // namespace

QStringList MethodTypes()
{
    return {QStringLiteral("CASH"),   QStringLiteral("BANK"),   QStringLiteral("CARD"),   QStringLiteral("CHEQUE"),
            QStringLiteral("CREDIT"), QStringLiteral("ONLINE"), QStringLiteral("EWALLET")};
}

// A failed query counts as "exists", so a save never goes ahead on an unchecked name. `excludeId`
// lets an edited method keep its own name; a new one passes 0.
bool IsPaymentMethodExists(const QString& name, int excludeId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodName = ? "
                                         "AND PaymentMethodID <> ? LIMIT 1"),
                          {gTenantID, name, excludeId}, error);
    return !rs || !rs->Eof();
}

bool SavePaymentMethod(const PaymentMethod& method)
{
    const bool isNew = method.id == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("PAYMENTMETHOD_ADD") : QStringLiteral("PAYMENTMETHOD_EDIT"),
                                    isNew ? QStringLiteral("No Add Permission") : QStringLiteral("No Edit Permission")))
        return false;
    QString error;
    if (IsPaymentMethodExists(method.name, method.id, &error)) {
        // True has two causes, told apart by `error`: empty means a real duplicate, filled means
        // the query failed.
        if (error.isEmpty())
            MsgBox(QStringLiteral("Payment Method already exists"));
        else
            ShowError(QStringLiteral("SavePaymentMethod"), error);
        return false;
    }
    if (const QString refusal = Refusal(method, &error); !refusal.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    if (!Write(method, &error)) {
        ShowError(QStringLiteral("SavePaymentMethod"), error);
        return false;
    }
    return true;
}

QList<MethodRow> LoadPaymentMethods(const QString& search)
{
    mdlListQuery::Conditions c;
    // Placeholders are bound by position, so each condition and its parameter must be added in the
    // same order, the tenant first.
    c.where << QStringLiteral("m.TenantID = ?");
    c.params << gTenantID;
    c.AddSearch({QStringLiteral("m.MethodName"), QStringLiteral("m.MethodType")}, search);
    QString error;
    // The LEFT JOIN keeps methods whose account is missing or belongs to another tenant; an inner
    // join would hide just the ones that need mending.
    auto rs = gConn.Query(QStringLiteral("SELECT m.PaymentMethodID, m.MethodName, m.MethodType, m.IsActive, "
                                         "h.AccountName FROM tbl_PaymentMethod m "
                                         "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = m.AccountHeadID "
                                         "AND h.TenantID = m.TenantID")
                              + c.Sql() + QStringLiteral(" ORDER BY m.MethodName, m.PaymentMethodID"),
                          c.params, &error);
    QList<MethodRow> rows;
    if (!rs) {
        ShowError(QStringLiteral("LoadPaymentMethods"), error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("PaymentMethodID")), rs->Text(QStringLiteral("MethodName")),
                     rs->Text(QStringLiteral("MethodType")), rs->Text(QStringLiteral("AccountName")),
                     rs->Bool(QStringLiteral("IsActive"))});
    return rows;
}

std::optional<PaymentMethod> LoadPaymentMethodByID(int id)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT MethodName, MethodType, AccountHeadID, IsActive "
                                         "FROM tbl_PaymentMethod WHERE PaymentMethodID = ? AND TenantID = ?"),
                          {id, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("LoadPaymentMethodByID"), error);
        return std::nullopt;
    }
    // Not found returns nullopt silently, while a failed query has already shown its error; the
    // caller sees the same value for both.
    if (rs->Eof())
        return std::nullopt;
    return PaymentMethod{id, rs->Text(QStringLiteral("MethodName")), rs->Text(QStringLiteral("MethodType")),
                         rs->Int(QStringLiteral("AccountHeadID")), rs->Bool(QStringLiteral("IsActive"))};
}

// The permission is checked before the question is asked. The DELETE names the method's row alone,
// not the account it posts to.
bool DeletePaymentMethod(int id)
{
    if (!mdlPermission::CheckAction(QStringLiteral("PAYMENTMETHOD_DELETE")))
        return false;
    if (MsgBox(QStringLiteral("Delete Payment Method?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    QString error;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PaymentMethod WHERE PaymentMethodID = ? AND TenantID = ?"),
                       {id, gTenantID}, &error)) {
        ShowError(QStringLiteral("DeletePaymentMethod"), error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

QString GetPaymentMethodType(int paymentMethodId)
{
    return MethodColumn(paymentMethodId, QStringLiteral("MethodType"), QStringLiteral("GetPaymentMethodType"))
        .toString();
}

// 0 stands for no such method, no account or a failed query, so test for it before posting.
int GetPaymentMethodAccount(int paymentMethodId)
{
    return MethodColumn(paymentMethodId, QStringLiteral("AccountHeadID"), QStringLiteral("GetPaymentMethodAccount"))
        .toInt();
}

QString LedgerMissingText(int paymentMethodId)
{
    const QString methodName
        = MethodColumn(paymentMethodId, QStringLiteral("MethodName"), QStringLiteral("LedgerMissingText")).toString();
    return QStringLiteral("Payment Method Ledger Missing: the payment method \"%1\" has no account. "
                          "Choose its account under Accounts > Payment Methods.")
        .arg(methodName);
}

// For name "Till" and kinds CASH, BANK, a method named Till ranks 0, another of type CASH 1 and
// one of type BANK 2. The rest get NULL and are filtered out; the lowest rank wins, then the
// lowest id.
QString ActiveMethodColumns(const QString& name, const QStringList& kinds, const QString& as, QVariantList* params)
{
    // Rank 0 for the name, then the kinds in their order.
    QString rank = QStringLiteral("CASE WHEN UPPER(MethodName) = ? THEN 0");
    QVariantList values{name.trimmed().toUpper()};
    for (int i = 0; i < kinds.size(); ++i) {
        rank += QStringLiteral(" WHEN UPPER(MethodType) = ? THEN %1").arg(i + 1);
        values << kinds[i].toUpper();
    }
    rank += QStringLiteral(" END");
    // The tenant's placeholder follows those of the rank, so its value goes last. The whole set is
    // appended twice, once per subselect, so the caller must add these columns and their
    // parameters at the same point of its statement.
    values << gTenantID;
    // A subselect used as a column can return only one value, hence one for the id and one for the
    // account. Both rank and order alike, so they pick the same method.
    const QString first = QStringLiteral("(SELECT %1 FROM (SELECT PaymentMethodID, COALESCE(AccountHeadID, 0) AS Head, "
                                         "%2 AS MethodRank FROM tbl_PaymentMethod WHERE TenantID = ? "
                                         "AND COALESCE(IsActive, 1) = 1) m WHERE MethodRank IS NOT NULL "
                                         "ORDER BY MethodRank, PaymentMethodID LIMIT 1) AS %3");
    *params << values << values;
    return first.arg(QStringLiteral("PaymentMethodID"), rank, as + QStringLiteral("ID")) + QStringLiteral(", ")
        + first.arg(QStringLiteral("Head"), rank, as + QStringLiteral("Head"));
}

std::optional<PaymentMethod> ActiveMethodOf(const db::Recordset& rs, const QString& as)
{
    // A NULL id means no active method matched.
    if (rs.IsNull(as + QStringLiteral("ID")))
        return std::nullopt;
    PaymentMethod method;
    method.id = rs.Int(as + QStringLiteral("ID"));
    // Head is 0 when the method has no account. Only the id and account are filled; name and type
    // are not read from the row.
    method.accountHeadId = rs.Int(as + QStringLiteral("Head"));
    return method;
}

int EnsurePaymentMethodAccount(int paymentMethodId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT m.MethodName, h.AccountHeadID FROM tbl_PaymentMethod m "
                                         "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = m.AccountHeadID "
                                         "AND h.TenantID = m.TenantID "
                                         "WHERE m.PaymentMethodID = ? AND m.TenantID = ?"),
                          {paymentMethodId, gTenantID});
    if (!rs || rs->Eof())
        return 0;
    // The id comes from the joined account row, not from the method's own column, so a method
    // pointing at an account that no longer exists is treated as having none.
    if (const int head = rs->Int(QStringLiteral("AccountHeadID")); head > 0)
        return head;
    // Creating the account and linking it to the method share one transaction, so a failed link
    // does not commit an account that no method uses.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return 0;
    // The key is built from the id, as PM_7 for method 7, so renaming the method does not change
    // it.
    const int head = mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("PM_") + QString::number(paymentMethodId),
                                                             rs->Text(QStringLiteral("MethodName")),
                                                             QStringLiteral("CURRENT ASSETS"));
    // The order matters: the link is written only with a valid head, and the commit is tried only
    // after the update succeeded.
    if (head <= 0
        || !gConn.Execute(QStringLiteral("UPDATE tbl_PaymentMethod SET AccountHeadID = ? WHERE PaymentMethodID = ? "
                                         "AND TenantID = ?"),
                          {head, paymentMethodId, gTenantID})
        || !tx.Commit())
        return 0;
    return head;
}

QStringList LoadBankNames()
{
    QString error;
    // Names come from active BANK methods and from active accounts in the bank groups. "Cash &
    // Bank" also holds cash accounts, so there the account name itself must contain BANK. Each
    // half of the UNION binds its own tenant.
    auto rs = gConn.Query(
        QStringLiteral("SELECT MethodName AS BankName FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodType = 'BANK' "
                       "AND IsActive = 1 UNION SELECT h.AccountName FROM tbl_AccountHead h JOIN tbl_AccountGroup g "
                       "ON g.AccountGroupID = h.AccountGroupID WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 "
                       "AND (g.GroupName = 'Bank Accounts' OR (g.GroupName = 'Cash & Bank' "
                       "AND UPPER(h.AccountName) LIKE '%BANK%'))"),
        {gTenantID, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("LoadBankNames"), error);
        return {};
    }
    QStringList banks;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("BankName"));
        // Skips blank names and those differing only in case: after "Main", "MAIN" is dropped and
        // the first spelling stays.
        if (!name.trimmed().isEmpty() && !banks.contains(name, Qt::CaseInsensitive))
            banks << name;
    }
    // The UNION promises no order, so the list is sorted here.
    banks.sort(Qt::CaseInsensitive);
    return banks;
}

} // namespace mdlPaymentMethod
