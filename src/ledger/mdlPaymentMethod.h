#pragma once
// The tenant's payment methods: a name, a type word and the account head the money
// is posted to.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class Recordset;
}

namespace mdlPaymentMethod {

// The closed type vocabulary, in the order it is offered.
QStringList MethodTypes(); // CASH, BANK, CARD, CHEQUE, CREDIT, ONLINE, EWALLET

struct PaymentMethod {
    int id = 0; // 0 = a new method
    QString name;
    QString type;
    int accountHeadId = 0;
    bool isActive = true;
};

struct MethodRow {
    int id = 0;
    QString name;
    QString type;
    QString accountName;
    bool isActive = false;
};

struct MethodChoice {
    int id = 0;
    QString name;
};

// True when another method of the tenant has exactly this name; an error reads as true.
bool IsPaymentMethodExists(const QString& name, int excludeId, QString* error = nullptr);

// Refuses without PAYMENTMETHOD_ADD (a new method) or _EDIT ("No Add Permission", "No Edit
// Permission"), then a taken name, a type outside the vocabulary and an account head that is not
// the tenant's, then writes the method and its audit row together. Every refusal and
// error is shown; true when it was written.
bool SavePaymentMethod(const PaymentMethod& method);

// The tenant's methods whose name or type contains `search`, by name; a failure is shown.
QList<MethodRow> LoadPaymentMethods(const QString& search);

std::optional<PaymentMethod> LoadPaymentMethodByID(int id);

// Needs PAYMENTMETHOD_DELETE; asks, then deletes. True when it was deleted.
bool DeletePaymentMethod(int id);

// The MethodType of the tenant's method; empty when none.
QString GetPaymentMethodType(int paymentMethodId);

// The account head of the tenant's method; 0 when it has none.
int GetPaymentMethodAccount(int paymentMethodId);

// The method's account head, made on demand (code "PM_" + id, named after the method,
// under the current assets) and linked to the method when it has none; runs inside
// the caller's transaction. 0 when the method is not the tenant's or no head could be made.
int EnsurePaymentMethodAccount(int paymentMethodId);

// The refusal of money paid through a method without an account head: names the method
// and the screen where its account is chosen.
QString LedgerMissingText(int paymentMethodId);

// The tenant's active method named `name` in any letter case, else its active method of the
// first of `kinds` it has, lowest id first, as two columns of the caller's own read: `<as>ID` and
// `<as>Head` (NULL when there is none); their values go onto `params` in the text's order.
QString ActiveMethodColumns(const QString& name, const QStringList& kinds, const QString& as, QVariantList* params);
// The method those columns found (its id and head), or nullopt.
std::optional<PaymentMethod> ActiveMethodOf(const db::Recordset& rs, const QString& as);

// The banks a cheque or card of the current tenant may name, by name, each once: its active
// BANK methods and its active bank heads (every head of "Bank Accounts", those of "Cash &
// Bank" whose name says bank).
QStringList LoadBankNames();

} // namespace mdlPaymentMethod
