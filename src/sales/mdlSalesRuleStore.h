#pragma once
// What the sales rule screens share: the typed numbers and validity days they accept, and
// writes to a rule table that need the table's right, touch only the tenant's rows and
// commit together with their audit row. Rules are never deleted, only made inactive.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace mdlSalesRuleStore {

struct RuleTable {
    const char* table;
    const char* keyColumn;
    const char* right;       // the action key every write needs
    const char* createdBy;   // the column that takes the author on insert; nullptr: none
};

// A row of a rule list: its key and its formatted cells.
struct ListRow {
    int id = 0;
    QStringList cells;
};

// A number typed into a box, the whole text one number (thousands separators allowed).
// An empty box is `ifEmpty`. Nothing, with `message`, when it is no number or lies
// outside `min`..`max`; `notNumeric` replaces "<field> must be numeric.".
struct NumberRule {
    QString field;
    Currency min;
    Currency max;
    Currency ifEmpty;
    QString notNumeric = {};
};
// Reads the boxes of one save in turn; after the first refusal the others read as 0 and
// `message` keeps that first refusal.
class Reader {
public:
    explicit Reader(QString* message) : m_message(message) {}
    Currency Number(const QString& typed, const NumberRule& rule);
    // Rounded half to even to a whole number.
    int Whole(const QString& typed, const NumberRule& rule);
    // A box that must not be blank.
    void Required(const QString& typed, const QString& refusal);
    void Refuse(const QString& refusal);
    bool Ok() const { return m_ok; }

private:
    QString* m_message;
    bool m_ok = true;
};

// The channels a rule applies to, "BOTH" first.
QStringList Channels();

// The ranges the rule columns hold.
Currency PercentMax();         // 100
Currency DecimalColumnMax();   // what DECIMAL(18,4) holds
NumberRule NonNegative(const QString& field); // 0 and above, empty 0
NumberRule Priority(int ifEmpty);            // any 32-bit whole number
// A discount of that type ("PERCENT": 0 to 100), "<field> must be numeric." when no number.
NumberRule Discount(const QString& discountType, const QString& field);

// The rule's values, bound in the order of `columns`.
struct Values {
    QStringList columns;
    QVariantList values;
    void Add(const char* column, const QVariant& value);
};

// A new row of the tenant (TenantID, IsActive 1, the author when the table keeps one);
// its id, or 0 with "Add error: ..." or the refusal in `message`.
int Insert(const RuleTable& table, const Values& values, const QString& description, QString* message);
// Changes the tenant's row; false with "Update error: ..." or the refusal.
bool Update(const RuleTable& table, int id, const Values& values, const QString& description, QString* message);
// Makes the tenant's row inactive; false with "Delete error: ..." or the refusal.
bool Deactivate(const RuleTable& table, int id, const QString& description, QString* message);
// The tenant's row of that id (all its columns); nothing when there is none.
std::optional<db::Recordset> LoadRow(const RuleTable& table, int id);

} // namespace mdlSalesRuleStore
