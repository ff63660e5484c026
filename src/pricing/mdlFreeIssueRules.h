#pragma once
// The free-issue rules of one product ("buy X get Y free"): listed, read back whole (the
// free product included), added, changed and removed under the product rights, each
// write with its audit row; adding or changing one needs the manager's price right too.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlFreeIssueRules {

inline const QString kRatio = QStringLiteral("RATIO");

struct Rule {
    int id = 0;
    Currency buyQty;
    Currency freeQty;
    QString mode = kRatio;
    int freeProductId = 0;  // 0: the product itself
    QString freeProductText; // "code - name" of the free product; empty for the product itself
    QDate validFrom;        // invalid: open
    QDate validTo;
    QString notes;
};

// The product's active rules of the tenant (IsActive 1 or NULL) by buy quantity. False
// with `error` filled when they cannot be read.
bool ListRules(int productId, QList<Rule>* rules, QString* error);
// The tenant's rule; false when there is none.
bool LoadRule(int ruleId, Rule* rule);

// "Buy 6 get 2 (repeats)" for RATIO, "Exactly 6 = 2 free" otherwise.
QString Example(const Rule& rule);

// Refusals: "Load a product first." (adding), "Quantities must be greater than 0.", the
// rights; "Add error: " / "Update error: " with the reason.
bool AddRule(int productId, const Rule& rule, QString* message);
bool UpdateRule(const Rule& rule, QString* message);
bool RemoveRule(int ruleId, QString* message);

} // namespace mdlFreeIssueRules
