#pragma once
// The tenant's customer price groups and their product rules. Writes need PRODUCT_EDIT and,
// as what a buyer in the group pays, the manager's QUOTATION_APPROVE; they act only on the
// tenant's rows and never delete: groups and rules are switched off.
// Typed numbers are read by the number they begin with ("7abc" is 7, "abc" is 0).
#include <QList>
#include <QString>
#include <optional>

namespace mdlPriceGroup {

// Which input a refusal is about, so the screen can put the focus there.
enum class Fault { None, Code, Name, DefaultDiscount, Priority, Group, Product, RuleValues, Right, Database };

// May the signed-in user change the groups and their rules? False with the refusal, naming the
// right and who holds it, in `*why`.
bool MayChangeGroups(QString* why);

struct GroupRow {
    int groupID = 0;
    QString code, name, description, defaultPct, priority; // "0.00", "2"
    bool active = true;
    int rules = 0; // active rules
};
// Every group of the tenant, by priority then name.
bool ListGroups(QList<GroupRow>* groups, QString* error);

struct RuleRow {
    int ruleID = 0;
    QString productCode, productName, price, pct, amount, created; // "-" for a value not set
};
// The group's active rules whose product is there, by product name.
bool ListRules(int groupID, QList<RuleRow>* rules, QString* error);

struct GroupInput {
    int groupID = 0; // 0: a new group
    QString code, name, description, defaultPct, priority;
    bool active = true;
};
// The group's id (the new one for a new group); 0 with the message and the fault.
int SaveGroup(const GroupInput& input, QString* message, Fault* fault);
bool DeactivateGroup(int groupID, QString* message);

struct RuleInput {
    int ruleID = 0; // 0: a new rule
    int groupID = 0;
    int productID = 0;
    QString price, pct, amount;
};
// Each value above 0 is stored, each other as NULL. False with the message and the fault.
bool SaveRule(const RuleInput& input, QString* message, Fault* fault);
bool RemoveRule(int ruleID, QString* message);

// The tenant's first product of the code, as "code - name".
struct ProductRef {
    int productID = 0;
    QString text;
};
std::optional<ProductRef> ProductByCode(const QString& code);

} // namespace mdlPriceGroup
