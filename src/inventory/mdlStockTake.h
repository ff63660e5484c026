#pragma once
// Stock take cycles of the login branch: a cycle is saved (DRAFT, COUNTING or REVIEWED),
// its lines are loaded from the branch's stock (of one warehouse or all), counted line
// by line, and the cycle is approved once, which puts each line's variance (counted
// minus the book quantity at approval) on the product's first stock row through the
// stock core. Load Stock and Approve are one transaction each; nothing changes an
// approved cycle.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "inventory/mdlListRows.h"
#include <QDate>
#include <QStringList>
#include <optional>

namespace mdlStockTake {

inline const QString kApproved = QStringLiteral("APPROVED");

// DRAFT, COUNTING, REVIEWED, APPROVED.
QStringList Statuses();
// "(All Warehouses)" is the screen's; these are the tenant's active warehouses.
mdlComboData::Source Warehouses();

struct Cycle {
    int stockTakeID = 0; // 0 until the first save
    QString number;      // empty: "ST-" and the time of the save, unique in the tenant
    QDate date;
    int warehouseID = 0; // 0: every warehouse of the branch
    QString status = QStringLiteral("DRAFT");
    QString notes;
};

// False with `message`: "No permission", the refusal, or "Save error: " and the reason.
// A new cycle's id and a generated number go into `cycle`.
bool SaveCycle(Cycle* cycle, QString* message);

// Replaces the cycle's lines with one per product that has active stock rows in the
// cycle's branch (of the warehouse when one is given, which the cycle then keeps),
// at its summed on-hand quantity. False with `message`.
bool LoadStock(int stockTakeID, int warehouseID, QString* message);

// The counted quantity typed for a line: a number of 0 or more, fractions kept.
bool ApplyCount(int stockTakeLineID, const QString& typed, QString* message);

// Empty when the login may approve a count; otherwise the refusal, naming who may.
QString ApprovalRefusal();

// Applies the variances and marks the cycle APPROVED, once: each counted line's system
// quantity becomes the book quantity at approval, so what moved since loading stays. `applied` receives the
// number of variances. False with `message` ("No permission to approve", ...).
bool Approve(int stockTakeID, int* applied, QString* message);

// The cycle's lines by product name: ID, code, name, system, physical, variance, notes;
// negative variances red, positive blue. A row's id is the line's.
std::optional<mdlListRows::Table> ListLines(int stockTakeID, QString* error);

// The tenant's cycles not yet approved, of every branch, newest first: number, date, branch,
// warehouse, status and lines. A row's id is the cycle's.
std::optional<mdlListRows::Table> ListOpen(QString* error);

// The tenant's cycle by id, or by its number (case-blind) when the id is 0; nothing when it
// has none.
std::optional<Cycle> Load(int stockTakeID, const QString& number, QString* error);

} // namespace mdlStockTake
