/*
 * Turns a typed income, expense or journal entry into a numbered voucher with detail lines, ledger
 * rows and an audit row, and takes the ledger rows out again on cancel. Both save functions check
 * their input, build a Draft and pass it to Write, which draws the number, inserts everything and
 * commits once. The voucher type in upper case ties the parts together: it picks the number
 * prefix, and behind VOUCHER_ it names both the number series and the ledger reference, so a
 * cancel finds what a save posted. The account lists at the end only read.
 */
#include "books/mdlVoucher.h"
#include "books/mdlPeriodLock.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <limits>

namespace mdlVoucher {

namespace {

// Goes into a series row when the row is made; a series that exists already keeps its stored
// padding whatever stands here.
constexpr int kPadding = 5;
// Key space of the PostgreSQL advisory locks taken while a voucher series is created.
constexpr int kVoucherSeriesLock = 0x5643; // "VC"
// Totals that differ by more than 0.001 do not balance.
constexpr Currency kBalanceTolerance = Currency::FromRaw(10);

// Expects the type in upper case. The prefix is stored with a new series and also used to read old
// numbers back in HighestCounter, so a changed prefix would neither reach existing series nor find
// vouchers numbered under the old one.
QString PrefixOf(const QString& upperType)
{
    if (upperType == kIncome)
        return QStringLiteral("INC");
    if (upperType == kExpense)
        return QStringLiteral("EXP");
    if (upperType == kJournal)
        return QStringLiteral("JV");
    if (upperType == QLatin1String("TRANSFER"))
        return QStringLiteral("TRF");
    return QStringLiteral("VCH");
}

// One text for two uses: the DocType of the number series and the RefType of the ledger rows,
// VOUCHER_JOURNAL for a journal. Stored rows carry it, so changing it would cut existing vouchers
// off from their ledger rows and start new series.
QString RefTypeOf(const QString& upperType)
{
    return QStringLiteral("VOUCHER_") + upperType;
}

// The counter of the highest number of the type already stored or already handed out,
// so a series made for a tenant with vouchers continues their sequence.
bool HighestCounter(const QString& upperType, const QString& prefix, int* highest, QString* error)
{
    auto stored = gConn.Query(QStringLiteral("SELECT VoucherNo FROM tbl_Voucher WHERE TenantID = ? AND VoucherType = ? "
                                             "AND VoucherNo LIKE ?"),
                              {gTenantID, upperType, prefix + QStringLiteral("-%")}, error);
    // IsActive is not asked for, so numbers handed out by a series that has been switched off
    // count too and are not given out again.
    auto series = gConn.Query(QStringLiteral("SELECT COALESCE(MAX(LastNumber), 0) AS LastNumber FROM tbl_NumberSeries "
                                             "WHERE TenantID = ? AND BranchID = 0 AND DocType = ?"),
                              {gTenantID, RefTypeOf(upperType)}, error);
    if (!stored || !series)
        return false;
    *highest = series->Eof() ? 0 : series->Int(QStringLiteral("LastNumber"));
    for (; !stored->Eof(); stored->MoveNext()) {
        // Cuts off the prefix and the dash: JV-00012 with prefix JV leaves 00012, which counts as
        // 12.
        const QString digits = stored->Text(QStringLiteral("VoucherNo")).mid(prefix.size() + 1);
        bool ok = false;
        const qint64 counter = digits.toLongLong(&ok);
        // toLongLong also accepts a sign or blanks in front, hence the test for a digit. As ok
        // comes first, front() is not reached for an empty text. Numbers with other text in them,
        // or too large for an int, are passed over.
        if (ok && counter > *highest && counter <= std::numeric_limits<int>::max()
            && digits.front().isDigit())
            *highest = static_cast<int>(counter);
    }
    return true;
}

// The tenant's series of the type (no branch: one sequence across branches), made at
// the first draw. On PostgreSQL a lock per tenant and type makes two first draws wait
// for each other, so they never make two series that both start at the same number.
bool EnsureSeries(const QString& upperType, QString* error)
{
    // Needs an open transaction, which GetNextVoucherNo provides: the advisory lock taken below
    // lasts until that transaction ends, and so covers the insert as well.
    const QString docType = RefTypeOf(upperType);
    const QVariantList key{gTenantID, docType};
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = 0 "
                                         "AND DocType = ? AND IsActive = 1 LIMIT 1"),
                          key, error);
    if (!rs)
        return false;
    if (!rs->Eof())
        return true;
    if (gConn.GetBackend() == db::Backend::PostgreSQL
        && !gConn.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                          {kVoucherSeriesLock, QStringLiteral("%1|%2").arg(gTenantID).arg(docType)}, error))
        return false;
    // The highest number is read after the lock, not before it. With JV-00012 stored and no higher
    // number handed out, the new series starts with LastNumber 12. The insert looks for an active
    // series once more, because the first look came before the lock; if one has appeared since, no
    // row goes in and the step still counts as done.
    const QString prefix = PrefixOf(upperType);
    int highest = 0;
    return HighestCounter(upperType, prefix, &highest, error)
        && gConn.Execute(
               QStringLiteral("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, "
                              "UseYear, IsActive) SELECT ?, 0, ?, ?, ?, ?, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM "
                              "tbl_NumberSeries WHERE TenantID = ? AND BranchID = 0 AND DocType = ? AND IsActive = 1)"),
               QVariantList{gTenantID, docType, prefix, highest, kPadding} + key, error);
}

// One detail row and the ledger row posted beside it. The drafts fill it by position, so swapping
// two fields of the same type, such as debit and credit, would still compile and post to the wrong
// side.
struct Line {
    int lineNo = 0;
    int accountHeadId = 0;
    int partyId = 0;
    Currency debit;
    Currency credit;
    QString narration;
};

// One voucher as it is written: header, lines and one ledger row per line.
struct Draft {
    // Must be in upper case already, since RefTypeOf and PrefixOf take it as it stands.
    QString upperType;
    QDateTime date;
    QString reference;
    QString narration;
    // Stored as TotalAmount and shown in the audit text; Write does not compare it with the lines,
    // so the caller has to make them agree.
    Currency total;
    QList<Line> lines;
    QString auditSubject; // "INCOME voucher", "Journal voucher"
    QString label;        // "SaveIncomeExpense error: "
    QString noHeader;     // the refusal when the header gets no id
};

// Everything in one transaction: a failure at any statement leaves nothing written and
// the series counter where it was.
// Every line's head, and its party when it names one, must be the tenant's; `failure`
// is filled when that could not be read.
// A lock that could not be read is told as the failure it was, not as a locked date.
QString PostingDateRefusal(const QDateTime& date)
{
    // An empty return means the date may be used. Call this before Write: the check may ask the
    // user a question, which should not happen with a transaction open or once per retry.
    QString readError;
    if (mdlPeriodLock::CheckPostingDate(date, &readError))
        return {};
    return readError.isEmpty() ? QStringLiteral("Posting date is locked") : readError;
}

// Stops at the first line refused and names it by its lineNo. The party is looked up only after
// the head has passed. The caller tells a failed read from a foreign row by `failure`, not by the
// returned text.
QString ForeignLineRefusal(const QList<Line>& lines, QString* failure)
{
    for (const Line& line : lines) {
        QString refusal = db::ForeignRowRefusal({{db::TenantRow::AccountHead, line.accountHeadId}}, failure);
        if (refusal.isEmpty() && line.partyId != 0)
            refusal = db::ForeignRowRefusal({{db::TenantRow::Party, line.partyId}}, failure);
        if (!refusal.isEmpty())
            return QStringLiteral("Line %1: %2").arg(line.lineNo).arg(refusal);
    }
    return {};
}

// Returns the new VoucherID, or 0 with `error` filled. Leaving without tx.Commit() is what
// discards the work, so the commit has to stay behind the last statement that can fail.
int Write(const Draft& d, QString* error)
{
    QString reason;
    // Comes before the transaction, so a refused line draws no number. A foreign row is told as it
    // is, a failed read with the label in front.
    if (const QString refusal = ForeignLineRefusal(d.lines, &reason); !refusal.isEmpty()) {
        *error = reason.isEmpty() ? refusal : d.label + reason;
        return 0;
    }
    db::Transaction tx(gConn);
    // A transaction that did not open gives an empty number too and shares the branch below;
    // reason is then empty, and the connection's last error is told instead.
    const QString number = tx.Active() ? GetNextVoucherNo(d.upperType, &reason) : QString();
    if (number.isEmpty()) {
        *error = d.label + (reason.isEmpty() ? gConn.LastError() : reason);
        return 0;
    }
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Voucher (TenantID, BranchID, VoucherNo, VoucherType, VoucherDate, ReferenceNo, "
                       "Narration, TotalAmount, Status, IsCancelled, CreatedBy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'POSTED', 0, ?)"),
        {gTenantID, gBranchID, number, d.upperType, db::DateTimeText(d.date), d.reference, d.narration,
         QVariant::fromValue(d.total.ToColumn2()), gUserID},
        QStringLiteral("VoucherID"), &reason));
    if (id <= 0) {
        *error = d.noHeader;
        return 0;
    }
    bool ok = true;
    // Once ok is false the remaining lines are skipped, so reason keeps the first failure and no
    // later statement writes over it.
    for (const Line& line : d.lines)
        ok = ok
            && gConn.Execute(QStringLiteral("INSERT INTO tbl_VoucherDetail (VoucherID, TenantID, LineNo1, AccountHeadID, "
                                            "PartyID, DrAmount, CrAmount, Narration) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {id, gTenantID, line.lineNo, line.accountHeadId,
                              line.partyId > 0 ? QVariant(line.partyId) : QVariant(),
                              QVariant::fromValue(line.debit.ToColumn2()), QVariant::fromValue(line.credit.ToColumn2()),
                              line.narration},
                             &reason);
    // PostLedger gets no text to fill, so when it fails reason stays empty and the message comes
    // from gConn.LastError().
    for (const Line& line : d.lines)
        ok = ok
            && mdlLedger::PostLedger(d.date, line.accountHeadId, line.debit, line.credit, RefTypeOf(d.upperType), id,
                                     line.narration);
    if (ok) {
        // The audit row swallows its own failure; the voucher goes in only with it.
        const int errorsBefore = gConn.ErrorCount();
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Voucher"), QStringLiteral("CREATE"), 0, id,
                                   d.auditSubject + QLatin1Char(' ') + number + QStringLiteral(" for ")
                                       + d.total.Format());
        ok = gConn.ErrorCount() == errorsBefore && tx.Commit();
    }
    if (!ok) {
        *error = d.label + (reason.isEmpty() ? gConn.LastError() : reason);
        return 0;
    }
    return id;
}

// "1001 - Cash in Hand", or the name alone for a head without a code.
QString DisplayName(const QString& code, const QString& name)
{
    return code.trimmed().isEmpty() ? name : code + QStringLiteral(" - ") + name;
}

// The query must return AccountHeadID, AccountCode, AccountName and GroupName under these names. A
// failed query gives an empty list, just as one without rows does.
QList<AccountRow> AccountRows(const QString& sql, const QVariantList& params)
{
    QList<AccountRow> rows;
    auto rs = gConn.Query(sql, params);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("AccountName"));
        rows.append({rs->Int(QStringLiteral("AccountHeadID")),
                     DisplayName(rs->Text(QStringLiteral("AccountCode")), name), name,
                     rs->Text(QStringLiteral("GroupName"))});
    }
    return rows;
}

} // namespace

QString GetNextVoucherNo(const QString& voucherType, QString* error)
{
    const QString upperType = voucherType.toUpper();
    QString reason;
    db::Transaction tx(gConn);
    QString number;
    // The series has to exist before a number can be drawn from it. Branch 0 matches the row
    // EnsureSeries makes; passing gBranchID here would look for a series of that branch instead.
    if (tx.Active() && EnsureSeries(upperType, &reason))
        number = mdlNumberSeries::DrawNextNumber(gConn, gTenantID, 0, RefTypeOf(upperType), &reason);
    // A number whose commit failed is withheld, because its counter was not stored and the same
    // number could come up again.
    if (number.isEmpty() || !tx.Commit()) {
        // `error` may be null here only; the two save functions and CancelVoucher write through it
        // unchecked and need a real pointer.
        if (error)
            *error = reason.isEmpty() ? gConn.LastError() : reason;
        return {};
    }
    return number;
}

int SaveIncomeExpense(const QString& voucherType, const QDateTime& voucherDate, int categoryAccountId,
                      int paymentAccountId, const Currency& amount, const QString& reference,
                      const QString& narration, QString* error)
{
    const QString upperType = voucherType.toUpper();
    // The right is tested before the date, so a user without it is not asked about a locked day.
    QString refusal = mdlPermission::IsActionAllowed(QStringLiteral("INCOME_EXPENSE_CREATE"))
                          ? PostingDateRefusal(voucherDate)
                          : mdlPermission::DeniedText(mdlPermission::Right::Add, QStringLiteral("INCOME_EXPENSE_CREATE"));
    if (!refusal.isEmpty()) {
        *error = refusal;
        return 0;
    }
    // Only the first failing check is told, in this order.
    if (amount <= Currency())
        refusal = QStringLiteral("Amount must be greater than zero");
    else if (categoryAccountId <= 0)
        refusal = QStringLiteral("Select a category account");
    else if (paymentAccountId <= 0)
        refusal = QStringLiteral("Select a payment method");
    else if (upperType != kIncome && upperType != kExpense)
        refusal = QStringLiteral("Invalid voucher type");
    if (!refusal.isEmpty()) {
        *error = refusal;
        return 0;
    }
    // Money received is debited to the payment account and credited to the category; an expense
    // runs the other way. An income of 500 debits cash 500 and credits the income head 500; an
    // expense of 500 debits the expense head and credits cash.
    const bool income = upperType == kIncome;
    const int debitAccount = income ? paymentAccountId : categoryAccountId;
    const int creditAccount = income ? categoryAccountId : paymentAccountId;
    // Both lines carry the same amount on opposite sides, so this voucher balances by construction
    // and needs no balance test. The 0 in third place means no party.
    Draft d{.upperType = upperType,
            .date = voucherDate,
            .reference = reference,
            .narration = narration,
            .total = amount,
            .lines = {{1, debitAccount, 0, amount, Currency(), narration},
                      {2, creditAccount, 0, Currency(), amount, narration}},
            .auditSubject = upperType + QStringLiteral(" voucher"),
            .label = QStringLiteral("SaveIncomeExpense error: "),
            .noHeader = QStringLiteral("Failed to create voucher header")};
    // Write takes the draft as const, so a repeated attempt starts from the same data, with a new
    // transaction and a newly drawn number. The checks above are not run again.
    return db::RetryOnConflict(gConn, [&] { return Write(d, error); });
}

// Goes through the lines twice: first to check and add them up, then, once the whole voucher is
// accepted, to build the draft.
int SaveJournalVoucher(const QDateTime& voucherDate, const QString& reference, const QString& narration,
                       const QList<JournalLine>& lines, QString* error)
{
    // Returns 0, the failure value of this function, so a check can refuse in one statement.
    auto refuse = [error](const QString& text) {
        *error = text;
        return 0;
    };
    if (!mdlPermission::IsActionAllowed(QStringLiteral("JOURNAL_VOUCHER_CREATE")))
        return refuse(mdlPermission::DeniedText(mdlPermission::Right::Add, QStringLiteral("JOURNAL_VOUCHER_CREATE")));
    if (const QString refusal = PostingDateRefusal(voucherDate); !refusal.isEmpty())
        return refuse(refusal);
    if (lines.isEmpty())
        return refuse(QStringLiteral("No lines provided"));
    if (lines.size() < 2)
        return refuse(QStringLiteral("Journal voucher needs at least 2 lines"));
    Currency debitTotal, creditTotal;
    for (int i = 0; i < lines.size(); ++i) {
        const JournalLine& line = lines[i];
        if (line.debit < Currency() || line.credit < Currency())
            return refuse(QStringLiteral("Line %1 has a negative amount").arg(i + 1));
        // A line left out of the posting would leave the ledger unbalanced.
        if (line.accountHeadId <= 0 && (line.debit > Currency() || line.credit > Currency()))
            return refuse(QStringLiteral("Line %1 has an amount but no account").arg(i + 1));
        debitTotal += line.debit;
        creditTotal += line.credit;
    }
    // The totals are tested because lines that fit one by one can still add up to more than a
    // money column holds.
    if (!debitTotal.FitsMoney() || !creditTotal.FitsMoney())
        return refuse(Currency::OutOfRangeText());
    // Tested in both directions, with the limit itself allowed: 100.0010 against 100.0000 differs
    // by 10 raw units and passes, 100.0011 differs by 11 and is refused.
    const Currency difference = debitTotal - creditTotal;
    if (difference > kBalanceTolerance || -difference > kBalanceTolerance)
        return refuse(QStringLiteral("Journal voucher not balanced. DR=") + debitTotal.Format() + QStringLiteral(" CR=")
                      + creditTotal.Format());
    // Catches the voucher with no amounts at all, which passes the balance test as 0 against 0.
    if (debitTotal <= Currency())
        return refuse(QStringLiteral("Total amount must be greater than zero"));

    // The total is the debit side; the credit side may differ from it by no more than the
    // tolerance.
    Draft d{.upperType = kJournal,
            .date = voucherDate,
            .reference = reference,
            .narration = narration,
            .total = debitTotal,
            .lines = {},
            .auditSubject = QStringLiteral("Journal voucher"),
            .label = QStringLiteral("SaveJournalVoucher error: "),
            .noHeader = QStringLiteral("Failed to create journal header")};
    for (int i = 0; i < lines.size(); ++i) {
        const JournalLine& line = lines[i];
        // Lines without an amount are skipped; their numbers are not reused.
        if (line.accountHeadId > 0 && (line.debit > Currency() || line.credit > Currency()))
            d.lines.append({i + 1, line.accountHeadId, line.partyId, line.debit, line.credit,
                            line.narration.value_or(narration)});
    }
    return db::RetryOnConflict(gConn, [&] { return Write(d, error); });
}

// Reads the voucher first, because its type decides which right is needed and which ledger rows
// belong to it. Reading, deleting, marking and auditing share one transaction, and each refusal
// returns before the commit.
bool CancelVoucher(int voucherId, QString* error)
{
    const QString label = QStringLiteral("CancelVoucher error: ");
    QString reason;
    db::Transaction tx(gConn);
    // The nullopt lets a transaction that did not open take the same error path as a failed read.
    auto rs = tx.Active() ? gConn.Query(QStringLiteral("SELECT VoucherType, COALESCE(IsCancelled, 0) AS IsCancelled "
                                                       "FROM tbl_Voucher WHERE VoucherID = ? AND TenantID = ?"),
                                        {voucherId, gTenantID}, &reason)
                          : std::nullopt;
    if (!rs) {
        *error = label + (reason.isEmpty() ? gConn.LastError() : reason);
        return false;
    }
    // A voucher of another tenant yields no row here and is told as not found.
    const QString upperType = rs->Eof() ? QString() : rs->Text(QStringLiteral("VoucherType")).toUpper();
    if (upperType.isEmpty()) {
        *error = QStringLiteral("Voucher not found");
        return false;
    }
    // The right of the voucher's own kind, as the voucher list asks.
    if (!mdlPermission::IsActionAllowed(upperType == kJournal ? QStringLiteral("JOURNAL_VOUCHER_CANCEL")
                                                              : QStringLiteral("INCOME_EXPENSE_CANCEL"))) {
        *error = QStringLiteral("Access Denied");
        return false;
    }
    if (rs->Bool(QStringLiteral("IsCancelled"))) {
        *error = QStringLiteral("Voucher already cancelled");
        return false;
    }
    // The update tests IsCancelled again in its WHERE, so of two cancels at the same time only one
    // changes a row. The other sees changed at 0 and returns without committing, which also drops
    // its deletion of ledger rows.
    int changed = 0;
    bool ok = mdlLedger::DeleteLedgerEntries(RefTypeOf(upperType), voucherId, &reason)
        && gConn.Execute(QStringLiteral("UPDATE tbl_Voucher SET IsCancelled = 1, Status = 'CANCELLED', ModifiedBy = ?, "
                                        "ModifiedDate = ? WHERE VoucherID = ? AND TenantID = ? "
                                        "AND COALESCE(IsCancelled, 0) = 0"),
                         {gUserID, db::NowText(), voucherId, gTenantID}, &reason, &changed);
    if (ok && changed == 0) {
        // Another workstation cancelled it after the read.
        *error = QStringLiteral("Voucher already cancelled");
        return false;
    }
    if (ok) {
        // As in Write, the error count is the only sign of a failed audit row, and without that
        // row the cancel is not committed.
        const int errorsBefore = gConn.ErrorCount();
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Voucher"), QStringLiteral("CANCEL"), voucherId, voucherId,
                                   QStringLiteral("Voucher cancelled"));
        ok = gConn.ErrorCount() == errorsBefore && tx.Commit();
    }
    if (!ok) {
        *error = label + (reason.isEmpty() ? gConn.LastError() : reason);
        return false;
    }
    return true;
}

// The inner join leaves out heads without a group, as they have no type to match. A head whose
// IsActive is NULL counts as active.
QList<AccountRow> GetCategoryAccounts(const QString& groupType)
{
    return AccountRows(
        QStringLiteral("SELECT h.AccountHeadID, h.AccountCode, h.AccountName, g.GroupName FROM tbl_AccountHead h "
                       "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                       "WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 AND g.GroupType = ? "
                       "AND g.GroupName NOT IN ('PARTY RECEIVABLE', 'PARTY PAYABLE') "
                       "ORDER BY h.AccountCode NULLS FIRST, h.AccountName NULLS FIRST"),
        {gTenantID, groupType.toUpper()});
}

// Keeps the order the lookup delivers and builds the display name the same way as the other lists.
QList<AccountRow> GetCashBankAccounts()
{
    QList<AccountRow> rows;
    for (const mdlLedgerLookup::AccountChoice& a : mdlLedgerLookup::GetCashBankAccounts())
        rows.append({a.id, DisplayName(a.code, a.name), a.name, a.groupName});
    return rows;
}

// The left join keeps heads without a group; their group name becomes empty text, which sorts them
// ahead of the named groups.
QList<AccountRow> GetAllAccounts()
{
    return AccountRows(
        QStringLiteral("SELECT h.AccountHeadID, h.AccountCode, h.AccountName, COALESCE(g.GroupName, '') AS GroupName "
                       "FROM tbl_AccountHead h LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                       "WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 "
                       "ORDER BY COALESCE(g.GroupName, ''), h.AccountCode NULLS FIRST, h.AccountName NULLS FIRST"),
        {gTenantID});
}

// IsActive is not tested, so a head that has been switched off still gets its name. A failed read
// gives an empty text as well.
QString GetAccountDisplayName(int accountHeadId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountCode, AccountName FROM tbl_AccountHead "
                                         "WHERE AccountHeadID = ? AND TenantID = ?"),
                          {accountHeadId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    return DisplayName(rs->Text(QStringLiteral("AccountCode")), rs->Text(QStringLiteral("AccountName")));
}

} // namespace mdlVoucher
