#pragma once
// The assets that families and members hold: vehicles, property, equipment and others.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCAsset {

// The category codes in list order; with "ALL" first for filters.
QStringList AssetCategories(bool includeAll);

struct Asset {
    int assetID = 0;  // 0: a new asset
    int memberID = 0; // 0 or less: none (a family-level asset)
    int familyID = 0; // 0 or less: the member's family
    QString category;
    QString assetName;
    Currency assetValue;
    QDate acquiredDate; // invalid: none
    QString notes;
};

// Operations fill `message` with what the form shows (a refusal, or the operation's
// label, " Error: " and the error); each is one transaction with its audit row, on the
// current tenant's rows only. A row that is gone is refused.
bool SaveAsset(const Asset& asset, int* newID, QString* message);
// Marks the asset disposed (one way: nothing makes it held again).
bool DisposeAsset(int assetID, const QString& reason, QString* message);
// Removes the row, for assets entered in error; needs VCASSET_DELETE.
bool DeleteAsset(int assetID, QString* message);

struct StoredAsset {
    Asset asset;
    QString familyText; // "token - name" of its family, for a box that does not list it
    QString memberName; // for a box that does not list the member (no longer active)
};
// One of the tenant's assets; false with `error` empty when there is none.
bool ReadAsset(int assetID, StoredAsset* stored, QString* error);

// The active members of one of the tenant's families, the head first ("name  (Head)"),
// then by name.
bool LoadMemberChoices(int familyID, mdlComboData::Items* items);

struct AssetListRow {
    int assetID = 0;
    QString category;
    QString assetName;
    QString familyText; // token and family name
    QString memberName;
    Currency assetValue;
    QDate acquiredDate;
    bool isActive = true;
};

// The tenant's assets by category, newest first within one, at most `rowLimit`.
// Category "" or "ALL": any; the name filter is a LIKE fragment.
bool LoadAssetsGlobal(const QString& category, const QString& nameFilter, bool includeDisposed, int rowLimit,
                      QList<AssetListRow>* rows, QString* error);

} // namespace mdlVCAsset
