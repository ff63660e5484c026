#pragma once
// Vouchers typed directly by users: income, expense and journal. A save numbers the
// voucher from its series and writes header, lines, ledger rows and audit row in one
// transaction, or nothing. Vouchers are never edited, only cancelled. Operations show
// nothing themselves (the period-lock check asks its own question) and fill `error`.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVoucher {

inline const QString kIncome = QStringLiteral("INCOME");
inline const QString kExpense = QStringLiteral("EXPENSE");
inline const QString kJournal = QStringLiteral("JOURNAL");

struct JournalLine {
    int accountHeadId = 0;
    int partyId = 0; // 0: no party
    Currency debit;
    Currency credit;
    std::optional<QString> narration; // absent: the voucher's narration
};

// The next number of the voucher type's series (INC-00001, EXP-00001, JV-00001); the
// number is consumed. Empty with `error` filled when it cannot be drawn.
QString GetNextVoucherNo(const QString& voucherType, QString* error = nullptr);

// The new VoucherID, or 0 with `error` filled and nothing written. Needs INCOME_EXPENSE_CREATE
// or JOURNAL_VOUCHER_CREATE. Every line's head, and
// its party when it names one, must be the tenant's ("Line 2: Account head not found").
int SaveIncomeExpense(const QString& voucherType, const QDateTime& voucherDate, int categoryAccountId,
                      int paymentAccountId, const Currency& amount, const QString& reference,
                      const QString& narration, QString* error);
int SaveJournalVoucher(const QDateTime& voucherDate, const QString& reference, const QString& narration,
                       const QList<JournalLine>& lines, QString* error);

// Removes the voucher's ledger rows and marks it cancelled, with its audit row, in one
// transaction; needs JOURNAL_VOUCHER_CANCEL or INCOME_EXPENSE_CANCEL by the voucher's type.
// False with `error` filled when refused or failed.
bool CancelVoucher(int voucherId, QString* error);

struct AccountRow {
    int accountHeadId = 0;
    QString displayName; // code + " - " + name; empty for a head without a code
    QString accountName;
    QString groupName;
};

// Active heads of the tenant's groups of that type (INCOME, EXPENSE ...), the party
// groups left out, by code and name.
QList<AccountRow> GetCategoryAccounts(const QString& groupType);
// The cash and bank accounts (the one rule of mdlLedgerLookup), by code and name.
QList<AccountRow> GetCashBankAccounts();
// Every active head, by group, code and name.
QList<AccountRow> GetAllAccounts();
// The display name of one head of the tenant; empty when there is none.
QString GetAccountDisplayName(int accountHeadId);

} // namespace mdlVoucher
