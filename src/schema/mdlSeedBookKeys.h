#pragma once
// The keys that guard the writing actions of screens (locking a period, moving a cheque
// on, saving a budget), each filed under its screen's module. Roles that could open the screen before these keys existed get
// them once, so nobody loses an action at the upgrade; a later refusal stands.
#include <QString>

namespace mdlSeedBookKeys {

inline const QString kPeriodLock = QStringLiteral("PERIOD_LOCK_CREATE");
inline const QString kChequeDeposit = QStringLiteral("CHEQUE_DEPOSIT");
inline const QString kChequeClear = QStringLiteral("CHEQUE_CLEAR");
inline const QString kChequeReturn = QStringLiteral("CHEQUE_RETURN");
inline const QString kChequeCancel = QStringLiteral("CHEQUE_CANCEL");
inline const QString kChequeImport = QStringLiteral("CHEQUE_IMPORT");
inline const QString kAssetPurchase = QStringLiteral("FIXED_ASSET_PURCHASE");
inline const QString kAssetDispose = QStringLiteral("FIXED_ASSET_DISPOSE");
inline const QString kDepreciationRun = QStringLiteral("DEPRECIATION_RUN");
inline const QString kRecurringSave = QStringLiteral("RECURRING_JOURNAL_SAVE");
inline const QString kRecurringGenerate = QStringLiteral("RECURRING_JOURNAL_GENERATE");
inline const QString kBankReconSave = QStringLiteral("BANK_RECON_SAVE");
inline const QString kOpeningPost = QStringLiteral("OPENING_BALANCE_POST");
inline const QString kBudgetSave = QStringLiteral("BUDGET_SAVE");
inline const QString kProfitPartnerSave = QStringLiteral("PROFIT_PARTNER_SAVE");
inline const QString kProfitPartnerDelete = QStringLiteral("PROFIT_PARTNER_DELETE");
inline const QString kProfitDistribute = QStringLiteral("PROFIT_DISTRIBUTE");
inline const QString kNotificationRuleSave = QStringLiteral("NOTIFICATION_RULE_SAVE");
inline const QString kNotificationTemplateSave = QStringLiteral("NOTIFICATION_TEMPLATE_SAVE");
inline const QString kNotificationTemplateDelete = QStringLiteral("NOTIFICATION_TEMPLATE_DELETE");

// Adds the keys to the catalogue and grants each to every role of every tenant that is
// allowed the screen's view key (or the key named beside it) and has no row for the new key. False when a statement failed.
bool SeedBookWriteKeys();

} // namespace mdlSeedBookKeys
