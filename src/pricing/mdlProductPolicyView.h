#pragma once
// The product policy screen's reads and save: each selling policy's tenant-wide, product
// and effective value for one product, the product's own row of a policy, and storing it.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace mdlProductPolicyView {

struct PolicyRow {
    QString key;
    QString description;
    QString global;    // "(not set)", "ALLOW" or "BLOCK"
    QString product;   // the same
    QString effective; // "ALLOW (GLOBAL)", "BLOCK (DEFAULT)", ...
    bool allowed = false;
    QString notes;
};
// The four policies in their fixed order; nothing for a product id below 1.
QList<PolicyRow> PolicyRows(int productId);

struct ProductSetting {
    bool found = false;
    QVariant allowed; // null: use default
    QDate validFrom, validTo;
    QString notes;
};
ProductSetting ReadProductSetting(int productId, const QString& policyKey);

// Needs PRODUCT_EDIT, a chosen policy and a product of the tenant. False with the message
// to show when nothing was stored.
bool Save(int productId, const QString& policyKey, const ProductSetting& setting, QString* error);
extern const QString kSelectPolicy; // "Select a policy from the list first."

} // namespace mdlProductPolicyView
