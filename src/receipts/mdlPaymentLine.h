#pragma once
// One line of a receipt or payment: a payment method and the amount paid through it,
// with the card or cheque details confirmed for it. The receipt and payment forms, the
// payment dialog and the services all work on this one model.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlPaymentLine {

// One detail of a line, stored as an attribute row of the line (CHEQUE_NO, CARD_TYPE ...).
struct Attribute {
    QString key;
    QString value;
    bool operator==(const Attribute&) const = default;
};
using Attributes = QList<Attribute>;

struct PaymentLine {
    int methodId = 0;
    QString methodName;
    QString methodType; // upper case (CASH, BANK, CARD, CHEQUE ...); empty when the method has none
    Currency amount;
    QString reference;
    QString remarks;
    Attributes details; // in the order they are stored
};
using PaymentLines = QList<PaymentLine>;

// A payment method a line can choose.
struct MethodOption {
    int id = 0;
    QString name;
    QString type; // upper case
};

// The current tenant's active methods by name. False with `error` filled on failure.
bool ActiveMethods(QList<MethodOption>* methods, QString* error);

// "1250.00": two decimals, no separators.
QString AmountText(const Currency& amount);
// "12.5", "0": no separators and no trailing zeros, as audit texts write amounts.
QString PlainAmountText(const Currency& amount);

Currency Total(const PaymentLines& lines);
// Stored lines have a method and an amount above zero; the others are left out.
bool IsStored(const PaymentLine& line);
// The index of the first line with an amount but no method, or -1.
int FirstLineWithoutMethod(const PaymentLines& lines);
// The refusal of such a line.
inline const QString kNoMethodText = QStringLiteral("Pick a payment method");

// The value of a detail of the line; empty when it has none.
QString Detail(const PaymentLine& line, const QString& key);

} // namespace mdlPaymentLine
