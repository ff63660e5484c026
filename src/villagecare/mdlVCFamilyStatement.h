#pragma once
// A family's own statement: what the society charged it (monthly charges, loans it gave,
// qurban shares) against what the family paid (collections, with what they kept as an
// advance, loan repayments, share payments), brought forward to the first day and
// running to the last, read from the rows the books and the register hold.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCFamilyStatement {

struct Line {
    QDate date;
    QString reference; // the receipt, payment or loan number; a charge's month
    QString description;
    Currency charged;
    Currency paid;
    Currency balance; // what the family owes after the line (negative: held for it)
};

struct Statement {
    QString family; // "TOKEN - Name"
    QDate from;
    QDate to;
    Currency broughtForward;
    QList<Line> lines;
    Currency charged;
    Currency paid;
    Currency closing;
};

// The statement of the tenant's family from `from` to `to`, whole days; nullopt with
// `message` ("Select a family.", "Family not found.", or the error).
std::optional<Statement> LoadStatement(int familyId, const QDate& from, const QDate& to, QString* message);

// The statement as a finished A4 page for the document preview (print and PDF).
QString StatementPage(const Statement& statement, const QString& companyName);

} // namespace mdlVCFamilyStatement
