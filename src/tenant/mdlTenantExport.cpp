/*
 * Writes one tenant's rows into an Excel XML workbook, a summary sheet first and then one sheet
 * for each entry of kSheets. Permission and tenant are checked before the output file is opened.
 * Each entry is turned into a paged SELECT bound to the tenant id, and each value read passes
 * through CellFor, which picks its cell type. The XML writer is shared by all the sheet methods,
 * and each must close what it opens except the prologue, which leaves the workbook element open.
 * The member photos are copied before the file is committed, and the log entries follow the
 * commit.
 */
#include "mdlTenantExport.h"
#include "core/base/AppPaths.h"
#include "ScopedTenant.h"
#include "services/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTenant.h"
#include "services/mdlAuditLog.h"
#include "villagecare/mdlVCPhoto.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <limits>
#include <iterator>

namespace mdlTenantExport {

namespace {

// Rows asked for in one query. It serves both as the LIMIT and as the measure of a full page, so
// only this many rows are requested at a time. A cap need not be a multiple of it: a cap of 2500
// would be read as 1000, 1000 and 500.
constexpr int kPageRows = 1000;
// Excel knows the workbook's elements by this exact namespace text, so it must not be altered. The
// prologue binds it twice, as the default for the elements and under "ss" for the attributes.
const QString kSpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// One sheet of the workbook, described by texts that are pasted into the SQL as they stand. They
// must therefore stay constants of the program and never come from a user. Adding a sheet needs
// only a new entry in kSheets; the query, the header row and the progress share all follow from
// it.
struct Sheet {
    // Shown on the sheet's tab and named in the message when the sheet cannot be read. Excel wants
    // tab names unique within the workbook and at most 31 characters long.
    const char* name;
    // Whatever may follow FROM: a table, a join, or a bracketed SELECT with an alias. It must
    // offer exactly one column named TenantID, because the filter uses that name without a prefix;
    // two of them in a join would make the query ambiguous.
    const char* table;
    // "|"-separated; "Header=expression" where the header is not the column itself.
    const char* columns;
    // On a capped sheet the order also decides which rows are kept: "LogID DESC" with a cap of
    // 5000 keeps the 5000 highest ids and leaves the lower ones out.
    const char* order; // ends with the key, so pages never overlap
    // Counts rows of data, not the header row. With 5000 the sheet ends after five full pages,
    // even if the table holds more.
    int cap = 0; // rows at most; 0: all
};

// In the order of writing; every sheet keeps to the tenant's rows.
constexpr Sheet kSheets[] = {
    {"Tenant", "tbl_Tenant", "TenantID|TenantCode|TenantName|Email|Phone|OwnerName|BaseCurrency|IsActive|SignupDate",
     "TenantID"},
    {"Branches", "tbl_Branch", "BranchID|BranchName|Address|Phone|isActive=IsActive", "BranchID"},
    {"Users", "tbl_User", "UserID|Username|FullName|Email|Phone|IsActive", "UserID"},
    {"Roles", "tbl_Role", "RoleID|RoleName", "RoleID"},
    {"RoleRights", "tbl_ActionPermission", "ActionPermissionID|RoleID|ActionKey|IsAllowed", "ActionPermissionID"},
    {"RoleModuleRights", "tbl_Permission", "PermissionID|RoleID|ModuleName|CanView|CanAdd|CanEdit|CanDelete",
     "PermissionID"},
    // A backup in clear: secrets (passwords, keys) stay out.
    {"Settings",
     "(SELECT s.SettingID, s.TenantID, s.BranchID, s.SettingKey, s.SettingValue FROM tbl_SystemSettings s "
     "WHERE COALESCE(s.IsEncrypted, 0) = 0 AND NOT EXISTS (SELECT 1 FROM tbl_SettingDefinition d "
     "WHERE d.SettingKey = s.SettingKey AND d.InputType = 'PASSWORD')) ts",
     "SettingID|BranchID|SettingKey|SettingValue", "SettingID"},
    {"Parties", "tbl_Party", "PartyID|PartyName|PartyType|Email|Phone|Address|OpeningBalance|IsActive", "PartyID"},
    {"PartyUsers", "tbl_PartyUser", "PartyUserID|PartyID|VCFamilyID|Username|IsActive|LastLogin", "PartyUserID"},
    {"PartyRoles", "tbl_PartyRole", "PartyRoleID|RoleName|IsDefault|IsActive", "PartyRoleID"},
    {"PartyPermissions", "tbl_PartyPermission", "PermissionID|PartyRoleID|ActionKey|IsAllowed", "PermissionID"},
    {"AccountGroups", "tbl_AccountGroup", "AccountGroupID|GroupName|MainType|IsActive", "AccountGroupID"},
    {"AccountHeads", "tbl_AccountHead", "AccountHeadID|AccountCode|AccountName|OpeningBalance|OpeningType|IsActive",
     "AccountHeadID"},
    {"PaymentMethods", "tbl_PaymentMethod", "PaymentMethodID|MethodName|MethodType|IsActive", "PaymentMethodID"},
    {"Currencies", "tbl_Currency", "CurrencyID|CurrencyCode|CurrencyName|ExchangeRate|IsBaseCurrency|IsActive",
     "CurrencyID"},
    {"Airlines", "tbl_Airline", "AirlineID|AirlineName|AirlineCode|CountryID|Phone|Email|IsActive", "AirlineID"},
    {"Cities", "tbl_City", "CityID|CityName|CityCode|CountryID|IsActive", "CityID"},
    {"Airports", "tbl_Airport", "AirportID|AirportName|AirportCode|CityID|IsActive", "AirportID"},
    {"Receipts", "tbl_Receipt",
     "ReceiptID|ReceiptNo|ReceiptDate|PartyID|TotalAmount|Remarks|IsCancelled=COALESCE(IsCancelled, 0)",
     "ReceiptDate DESC NULLS LAST, ReceiptID DESC"},
    {"Payments", "tbl_Payment", "PaymentID|PaymentNo|PaymentDate|PartyID|TotalAmount|Remarks",
     "PaymentDate DESC NULLS LAST, PaymentID DESC"},
    {"Ledger", "tbl_Ledger",
     "LedgerID|LedgerDate|EntryDate|AccountHeadID|PartyID|RefType|RefNo|Description|Debit|Credit", "LedgerID"},
    {"Vouchers", "tbl_Voucher",
     "VoucherID|VoucherNo|VoucherType|VoucherDate|ReferenceNo|Narration|TotalAmount|Status|IsCancelled", "VoucherID"},
    {"VoucherLines", "tbl_VoucherDetail", "VoucherDetailID|VoucherID|LineNo=LineNo1|AccountHeadID|PartyID|DrAmount|"
     "CrAmount|Narration", "VoucherDetailID"},
    {"Cheques", "tbl_Cheque",
     "ChequeID|ChequeType|ChequeNo|ChequeDate|BankName|PartyID|Amount|Status|SourceType|SourceID|DepositedDate|"
     "ClearedDate|ReturnedDate|ReturnReason", "ChequeID"},
    {"PeriodLocks", "tbl_PeriodLock", "LockID|LockUpToDate|Reason|LockedBy|LockedDate", "LockID"},
    {"FiscalYears", "tbl_FiscalYear", "FiscalYearID|FYCode|StartDate|EndDate|IsClosed|IsActive", "FiscalYearID"},
    {"FixedAssets", "tbl_FixedAsset",
     "AssetID|AssetCode|AssetName|AssetCategory|PurchaseDate|PurchaseCost|SalvageValue|UsefulLifeYears|"
     "DepreciationMethod|DepreciationRate|AccumulatedDepreciation|DisposedDate|DisposedAmount|Status",
     "AssetID"},
    {"Depreciation", "tbl_DepreciationSchedule",
     "ScheduleID|AssetID|PeriodMonth|PeriodYear|DepreciationAmount|AccumDepBefore|AccumDepAfter|NetBookValue",
     "ScheduleID"},
    {"RecurringJournals", "tbl_RecurringJournal",
     "RecurringID|TemplateName|Frequency|NextDueDate|EndDate|LastPostedDate|PostedCount|IsActive|Narration",
     "RecurringID"},
    {"FXRates", "tbl_FXRate", "FXRateID|FromCurrency|ToCurrency|Rate|EffectiveDate|Source|IsActive", "FXRateID"},
    {"FlightSchedules", "tbl_FlightSchedule",
     "FlightScheduleID|BranchID|AirlineID|FromAirportID|ToAirportID|FlightNo|DepartureTime|ArrivalTime|Duration|Days|"
     "Fare|IsActive",
     "FlightScheduleID"},
    {"Routes", "tbl_Route", "RouteID|OriginAirportID|DestAirportID|RouteName|IsActive", "RouteID"},
    {"Hotels", "tbl_Hotel",
     "HotelID|HotelCode|HotelName|Address|City|Country|StarRating|ContactPhone|ContactEmail|DefaultSupplierPartyID|"
     "Notes|IsActive",
     "HotelID"},
    {"VehicleTypes", "tbl_VehicleType", "VehicleTypeID|TypeCode|TypeName|Description|DefaultDailyRate|Seats|IsActive",
     "VehicleTypeID"},
    {"ServiceTypes", "tbl_ServiceType",
     "ServiceTypeID|TypeCode|TypeName|Category|Description|DefaultPrice|IsActive", "ServiceTypeID"},
    {"TicketInvoices", "tbl_TicketInvoice",
     "InvoiceID|BranchID|DocumentNo|DocumentDate|CustomerPartyID|ReferenceNo|Narration|TotalCost|TotalSelling|"
     "TotalProfit|Status|IsCancelled|RefundedAmount|RefundedDate|RefundReason|CreditNoteID",
     "InvoiceID"},
    {"TicketLines", "tbl_TicketItem",
     "ItemID|InvoiceID|LineNo=LineNo1|ItemType|TicketNo|AirlineID|SupplierPartyID|AgentPartyID|Sector|PaxName|"
     "SupplierAmount|SellingPrice|Profit|AgentCommission|Remarks|Status|IsDeleted|DeleteReason",
     "ItemID"},
    {"TicketTaxes", "tbl_TicketTaxBreakdown", "TaxBreakdownID|TicketItemID|TaxCode|TaxAmount", "TaxBreakdownID"},
    {"TicketSettlements", "tbl_TicketSettlement",
     "SettlementID|InvoiceID|LineNo=LineNo1|PaymentMethodID|AccountHeadID|ReferenceNo|Amount|SettleDate|Notes",
     "SettlementID"},
    {"TicketReceiptApplications", "tbl_TicketReceiptApply", "ApplyID|ReceiptID|InvoiceID|Amount|AppliedDate",
     "ApplyID"},
    {"TicketMemos", "tbl_TicketADM",
     "ADMID|TicketItemID|ADMType|RefNumber|ADMDate|Amount|AirlineID|SupplierPartyID|Reason|Status|PaidAmount|PaidDate",
     "ADMID"},
    {"SupplierTicketPayments", "tbl_SupplierTicketPayment",
     "PaymentID|BranchID|PaymentNo|PaymentDate|SupplierPartyID|PaymentMethodID|ReferenceNo|TotalAmount|Notes|Status",
     "PaymentID"},
    {"SupplierTicketPaymentLines", "tbl_SupplierTicketPaymentItem", "PaymentItemID|PaymentID|TicketItemID|Amount",
     "PaymentItemID"},
    {"CreditNotes", "tbl_CreditNote",
     "CreditNoteID|CreditNoteNo|IssueDate|CustomerPartyID|OriginalInvoiceID|Amount|UsedAmount|BalanceAmount|Status|"
     "ExpiryDate|Reason",
     "CreditNoteID"},
    {"CreditNoteUsage", "tbl_CreditNoteUsage", "UsageID|CreditNoteID|AppliedInvoiceID|AppliedDate|Amount",
     "UsageID"},
    {"SalesInvoices", "tbl_SalesInvoice",
     "InvoiceID|InvoiceNo|InvoiceType|InvoiceDate|DueDate|CustomerID|SalesmanID|PONumber|Status|SubTotal|"
     "DiscountAmount|TaxAmount|Total|AmountPaid|BalanceAmount|PaymentStatus|Notes|VoidReason",
     "InvoiceID"},
    {"SalesInvoiceLines", "tbl_SalesInvoiceLine l JOIN tbl_SalesInvoice h ON h.InvoiceID = l.InvoiceID",
     "InvoiceLineID|InvoiceID=l.InvoiceID|LineNumber|ProductID|Quantity|UnitPrice|DiscountPercent|"
     "DiscountAmount=l.DiscountAmount|TaxRate|TaxAmount=l.TaxAmount|LineAmount|UOMCode|VariantID|SerialNumber|"
     "IsFreeIssue",
     "InvoiceLineID"},
    {"SalesCreditNotes", "tbl_CreditNote",
     "CreditNoteID|CreditNoteNo|CreditDate|CustomerID|InvoiceID|SubTotal|TaxAmount|Total|AmountUsed|Status|IsGoodwill|"
     "RefundedToStock|Reason|NotesDescription",
     "CreditNoteID"},
    {"SalesCreditNoteLines", "tbl_CreditNoteLine l JOIN tbl_CreditNote h ON h.CreditNoteID = l.CreditNoteID",
     "CreditNoteLineID|CreditNoteID=l.CreditNoteID|LineNumber|InvoiceLineID|ProductID|Quantity|UnitPrice|LineAmount",
     "CreditNoteLineID"},
    {"Commissions", "tbl_Commission",
     "CommissionID|PartyID|SourceType|SourceID|SourceRefNo|BaseAmount|CommissionPercent|CommissionAmount|Status|"
     "EarnedDate|PaidDate|Notes",
     "CommissionID"},
    {"Budgets", "tbl_Budget", "BudgetID|BudgetName|FiscalYear|StartDate|EndDate|Status|Notes", "BudgetID"},
    {"BudgetLines", "tbl_BudgetLine",
     "BudgetLineID|BudgetID|AccountHeadID|Amount01|Amount02|Amount03|Amount04|Amount05|Amount06|Amount07|Amount08|"
     "Amount09|Amount10|Amount11|Amount12|AnnualTotal",
     "BudgetLineID"},
    {"ProfitPartners", "tbl_ProfitPartner", "PartnerID|PartnerName|SharePercent|PartyID|Notes|IsActive", "PartnerID"},
    {"ProfitDistributions", "tbl_ProfitDistribution",
     "DistributionID|PeriodFrom|PeriodTo|TotalProfit|DistributedDate|Status|Notes", "DistributionID"},
    {"PartyRequests", "tbl_PartyRequest",
     "RequestID|RequestDate=CreatedDate|PartyID|ModuleKey|RequestType|Subject|Priority|Status", "RequestID"},
    {"PortalPayments", "tbl_PaymentTransaction",
     "TransactionID|PartyID|PaymentDate|Amount|Currency|PaymentMethod|GatewayName|Status|ReferenceNo|Notes|CreatedDate",
     "TransactionID"},
    {"NotificationRules", "tbl_NotificationSettings",
     "NotificationID|BranchID|ActionKey|SmsEnabled|WhatsappEnabled|EmailEnabled|NotifyOwner|NotifyAgent|NotifyParty|"
     "NotifyStaff", "NotificationID"},
    {"NotificationTemplates", "tbl_NotificationTemplate", "TemplateID|ActionKey|TemplateType|Subject|MessageBody|IsActive",
     "TemplateID"},
    {"NotificationLog", "tbl_NotificationLog",
     "LogID|SentAt|BranchID|ActionKey|RefID|Channel|RecipientName|RecipientAddress|MessageSent|Status|ErrorMsg",
     "LogID DESC", 5000},
    {"PrintTemplates", "tbl_PrintTemplate",
     "TemplateID|TemplateName|DocType|PrintSize|PaperWidth|PaperHeight|PrinterName|Copies|IsDefault|IsActive|CreatedAt|"
     "HTMLContent",
     "TemplateID"},
    {"PrintOverrides", "tbl_PrintTemplateOverride",
     "OverrideID|BranchID|DocType|PrintSize|TemplateID|PrinterName|Copies|AutoPrint|CreatedDate", "OverrideID"},
    {"VCAreas", "tbl_VC_Area", "AreaID|AreaName|AreaCode|OfficerUserID|Remarks|IsActive", "AreaID"},
    {"VCStreets", "tbl_VC_Street", "StreetID|AreaID|StreetName|Remarks|IsActive", "StreetID"},
    {"VCFamilies", "tbl_VC_Family",
     "FamilyID|BranchID|TokenNo|FamilyName|AreaID|StreetID|AddressLine|ContactNo|AltContactNo|HeadMemberID|Status|"
     "StatusReason|RegisteredDate|MonthlyCharge|IsExempt|ExemptReason|IsCancelled|CancelledDate|CancelReason",
     "FamilyID"},
    // Members carry no tenant: they are the tenant's through their family.
    {"VCMembers",
     "(SELECT m.*, f.TenantID FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID) vm",
     "MemberID|FamilyID|FullName|NickName|Gender|DOB|NIC|BirthCertNo|RelationToHead|IsHead|Occupation|PhoneNo|"
     "IsActive|DeceasedDate|RemoveReason|MaritalStatus|PhotoPath",
     "MemberID"},
    {"VCMemberTransfers", "tbl_VC_MemberTransfer", "TransferID|MemberID|FromFamilyID|ToFamilyID|TransferDate|Reason",
     "TransferID"},
    {"VCMemberAssets", "tbl_VC_MemberAsset",
     "AssetID|MemberID|FamilyID|AssetCategory|AssetName|AssetValue|AcquiredDate|IsActive|DisposedDate|DisposedReason",
     "AssetID"},
    {"VCLifeEvents", "tbl_VC_LifeEvent",
     "EventID|MemberID|FamilyID|EventType|EventDate|EventPlace|Cause|RelatedMemberID|WitnessNames|Notes|IsPrivate",
     "EventID"},
    {"VCCollectionConfig", "tbl_VC_CollectionConfig",
     "ConfigID|DefaultMonthlyCharge|IncomeAccountID|SystemPartyID|DueDay|GracePeriodDays|LateFeeAmount|AllowPartial|"
     "IsActive",
     "ConfigID"},
    {"VCCharges", "tbl_VC_ChargeSchedule",
     "ScheduleID|FamilyID|PeriodYear|PeriodMonth|DueDate|AmountDue|AmountPaid|Status|IsWaived|WaiverReason|"
     "GeneratedDate|ClosedDate",
     "ScheduleID"},
    {"VCCollectionPayments", "tbl_VC_CollectionPayment",
     "CollectionPaymentID|ScheduleID|ReceiptID|AmountApplied|AppliedDate", "CollectionPaymentID"},
    {"VCFamilyAdvances", "tbl_VC_FamilyAdvance", "AdvanceID|FamilyID|ReceiptID|AdvanceDate|Amount|AmountApplied",
     "AdvanceID"},
    {"VCDonationCampaigns", "tbl_VC_DonationCampaign",
     "CampaignID|BranchID|CampaignName|CampaignCode|CampaignType|TargetAmount|StartDate|EndDate|Status|"
     "IncomeAccountID|SystemPartyID|AllowAnonymous|Notes|ClosedDate|ClosedBy|CloseReason",
     "CampaignID"},
    {"VCPledges", "tbl_VC_Pledge",
     "PledgeID|CampaignID|DonorFamilyID|DonorName|DonorPhone|DonorEmail|PledgeAmount|AmountReceived|PledgeDate|"
     "ExpectedDate|Status|Notes|CancelReason",
     "PledgeID"},
    {"VCDonations", "tbl_VC_Donation",
     "DonationID|CampaignID|PledgeID|DonorFamilyID|DonorName|DonorPhone|DonorEmail|IsAnonymous|DonationAmount|"
     "DonationDate|ReceiptID|Notes|IsCancelled",
     "DonationID"},
    {"VCReliefCampaigns", "tbl_VC_ReliefCampaign",
     "ReliefCampaignID|BranchID|ReliefName|ReliefCode|ReliefType|BudgetAmount|StartDate|EndDate|Status|"
     "ExpenseAccountID|SystemPartyID|DistributionType|MaxPerFamily|RequireEligibility|Notes|ClosedDate|ClosedBy|"
     "CloseReason",
     "ReliefCampaignID"},
    {"VCReliefDistributions", "tbl_VC_ReliefDistribution",
     "DistributionID|ReliefCampaignID|FamilyID|DistributionDate|AmountOrUnits|GoodsDescription|ReceivedBy|"
     "ReceivedByMemberID|Status|PaymentID|Remarks|CancelReason|CancelledDate",
     "DistributionID"},
    {"AuditLog", "tbl_AuditLog", "LogID|LogDate|UserID|TableName|Action|Description", "LogID DESC", 5000},
    // The credentials (ApiKey, ApiSecret, SmtpPass) stay out.
    {"NotificationGateways", "tbl_NotificationGateway",
     "GatewayID|BranchID|GatewayType|ProviderName|ApiUrl|SenderID|SmtpHost|SmtpPort|SmtpUser|SmtpSSL|IsActive",
     "GatewayID"},
    {"FaraidCases", "tbl_VC_Faraid",
     "FaraidID|BranchID|DeceasedFamilyID|DeceasedMemberID|DeceasedName|DeathDate|TotalEstate|FuneralExpenses|Debts|"
     "BequestsWasiyya|NetDistributable|Status|Notes|CreatedBy|CreatedDate|UpdatedBy|UpdatedDate",
     "FaraidID"},
    // Heirs carry no tenant: the join's TenantID is their case's.
    {"FaraidHeirs", "tbl_VC_FaraidHeir h JOIN tbl_VC_Faraid f ON f.FaraidID = h.FaraidID",
     "HeirID|FaraidID=h.FaraidID|HeirRelation|HeirName|MemberID|HeirCount|ShareFraction|ShareAmount|ShareType|"
     "Notes=h.Notes",
     "HeirID"},
    {"ZakatAssessments", "tbl_VC_ZakatHeader",
     "ZakatID|BranchID|FamilyID|HijriYear|GregorianYear|CalcDate|NisabAmount|NisabType|TotalZakatable|ZakatDue|"
     "ZakatPaid|Status|PaidDate|Notes|CreatedBy|CreatedDate|UpdatedBy|UpdatedDate",
     "ZakatID"},
    // Lines, shares and portions carry no tenant: the join's TenantID is their parent's.
    {"ZakatLines", "tbl_VC_ZakatDetail d JOIN tbl_VC_ZakatHeader h ON h.ZakatID = d.ZakatID",
     "DetailID|ZakatID=d.ZakatID|MemberID|CashOnHand|CashInBank|GoldGrams|GoldValue|SilverGrams|SilverValue|"
     "BusinessInventory|BusinessCash|Investments|LivestockValue|DebtsOwedToMember|DebtsOwedByMember|"
     "PersonalUseAssets|MemberZakatable|MemberZakatDue|Notes=d.Notes",
     "DetailID"},
    {"UluhiyaAnimals", "tbl_VC_Uluhiya",
     "UluhiyaID|BranchID|EventYear|HijriYear|EventDate|AnimalType|AnimalCode|TotalShares|SharesAllocated|SharePrice|"
     "TotalCost|SupplierName|Weight|Color|Status|Notes|CreatedBy|CreatedDate|UpdatedBy|UpdatedDate",
     "UluhiyaID"},
    {"UluhiyaShares", "tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = s.UluhiyaID",
     "ShareID|UluhiyaID=s.UluhiyaID|FamilyID|MemberID|PartyName|PartyPhone|OnBehalfOf|SharesTaken|AmountPaid|"
     "PaymentStatus|Notes=s.Notes|CreatedDate=s.CreatedDate",
     "ShareID"},
    {"UluhiyaMeat", "tbl_VC_UluhiyaDistribution d JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = d.UluhiyaID",
     "DistID|UluhiyaID=d.UluhiyaID|FamilyID|RecipientName|RecipientType|PortionKg|DistDate|Notes=d.Notes",
     "DistID"},
    {"Loans", "tbl_VC_Loan",
     "LoanID|BranchID|LoanNo|FamilyID|MemberID|PartyName|PartyPhone|Direction|PrincipalAmount|AmountPaid|"
     "AmountRemaining|IssueDate|DueDate|Status|Purpose|Notes|ClosedDate|WriteOffDate|WriteOffReason|CreatedBy|"
     "CreatedDate|UpdatedBy|UpdatedDate",
     "LoanID"},
    // A repayment is the tenant's through its loan.
    {"LoanRepayments",
     "(SELECT r.RepaymentID, r.LoanID, r.RepaymentDate, r.Amount, r.PaymentMethodID, r.ReferenceNo, r.Notes, "
     "r.CreatedBy, r.CreatedDate, l.TenantID FROM tbl_VC_LoanRepayment r JOIN tbl_VC_Loan l ON l.LoanID = r.LoanID) lr",
     "RepaymentID|LoanID|RepaymentDate|Amount|PaymentMethodID|ReferenceNo|Notes|CreatedBy|CreatedDate", "RepaymentID"},
    {"Certificates", "tbl_VC_Certificate",
     "CertID|BranchID|CertType|SerialNo|FamilyID|MemberID|LifeEventID|IssueDate|IssuedBy|RequestedBy|Purpose|"
     "ValidUntil|Fee|Notes|Status|CancelReason|CreatedBy|CreatedDate",
     "CertID"},
    // Password verifiers stay out of the export.
    {"FamilyPortalLogins", "tbl_VC_FamilyLogin",
     "LoginID|FamilyID|MemberID|Username|Email|IsActive|LastLogin|FailedAttempts|CreatedBy|CreatedDate", "LoginID"},
    {"VCAlertRules", "tbl_VC_AlertRule",
     "AlertRuleID|RuleCode|RuleName|RuleType|ThresholdValue|Severity|Description|IsActive|CreatedBy|CreatedDate|"
     "UpdatedBy|UpdatedDate",
     "AlertRuleID"},
    {"VCAlerts", "tbl_VC_Alert",
     "AlertID|AlertRuleID|RefType|RefID|AlertTitle|AlertMessage|Severity|FirstDetectedDate|LastSeenDate|"
     "IsAcknowledged|AcknowledgedBy|AcknowledgedDate|AckNotes|IsResolved|ResolvedDate|CreatedDate",
     "AlertID"},
    {"VCNotificationPrefs", "tbl_VC_NotificationPreference",
     "PrefID|UserID|ActionKey|EmailEnabled|SMSEnabled|InAppEnabled|QuietHoursStart|QuietHoursEnd|CreatedBy|"
     "CreatedDate|UpdatedBy|UpdatedDate",
     "PrefID"},
    {"VCNotificationLog", "tbl_VC_NotificationLog",
     "NotificationLogID|ActionKey|RefType|RefID|RecipientUserID|RecipientAddress|ChannelType|AlertTitle|"
     "AlertMessage|Status|ErrorMessage|RetryCount|CreatedDate|SentDate",
     "NotificationLogID DESC", 5000},
    {"VCBroadcasts", "tbl_VC_Broadcast",
     "BroadcastID|BranchID|Title|Channel|TargetType|TargetFilter|Subject|MessageBody|TotalRecipients|SuccessCount|"
     "FailedCount|Status|ScheduledFor|SentAt|CreatedBy|CreatedDate",
     "BroadcastID"},
    {"Products", "tbl_Product",
     "ProductID|ProductCode|ProductName|Category|SubCategory|UnitOfMeasure|PurchasePrice|SalesPrice|CostPrice|"
     "IsBatchEnabled|IsActive",
     "ProductID"},
    {"Categories", "tbl_Category", "CategoryID|CategoryCode|CategoryName|Description|DisplayOrder|IsActive",
     "CategoryID"},
    {"SubCategories", "tbl_SubCategory",
     "SubCategoryID|CategoryID|SubCategoryCode|SubCategoryName|Description|DisplayOrder|IsActive", "SubCategoryID"},
    {"Units", "tbl_Unit", "UnitID|UnitCode|UnitName|UnitSymbol|UnitType|ConversionFactor|IsActive", "UnitID"},
    {"Barcodes", "tbl_Barcode", "BarcodeID|ProductID|BarcodeValue|BarcodeType|IsActive", "BarcodeID"},
    {"Stock", "tbl_Stock",
     "StockID|BranchID|ProductID|BatchCode|ExpiryDate|QuantityOnHand|QuantityReserved|QuantityAvailable|CostPrice|"
     "StockValue",
     "StockID"},
    {"StockLedger", "tbl_StockLedger",
     "StockLedgerID|BranchID|TransactionType|ReferenceDocType|ReferenceDocID|ReferenceDocNo|ProductID|QuantityMoved|"
     "CostPrice|Amount|TransactionDate|Narration",
     "StockLedgerID"},
    {"Batches", "tbl_Batch", "BatchID|ProductID|BatchCode|ExpiryDate|SupplierID|GRNID|UnitCost|Status", "BatchID"},
    {"BatchBalances", "tbl_StockBatchBalance", "BalanceID|BranchID|ProductID|BatchID|QuantityOnHand", "BalanceID"},
    {"BatchMovements", "tbl_BatchMovement",
     "MovementID|BranchID|BatchID|ProductID|MovementDate|MovementType|Quantity|ReferenceType|ReferenceID|Notes",
     "MovementID"},
    {"ProductUOMs", "tbl_ProductUOM",
     "ProductUOMID|ProductID|UOMCode|UOMName|ConversionFactor|IsBase|IsPurchaseDefault|IsSaleDefault|Barcode|IsActive",
     "ProductUOMID"},
    {"AdjustReasons", "tbl_AdjustReason", "ReasonID|ReasonCode|ReasonName|DirectionType|IsActive", "ReasonID"},
    {"OpeningStockBatches", "tbl_OpeningStockBatch",
     "BatchID|BranchID|Status|CreatedBy|CreatedDate|ApprovedBy|ApprovedDate|PostedBy|PostedDate|Notes", "BatchID"},
    // Lines carry no tenant: the join's TenantID is their batch's.
    {"OpeningStockLines", "tbl_OpeningStockLine l JOIN tbl_OpeningStockBatch b ON b.BatchID = l.BatchID",
     "LineID|BatchID=l.BatchID|ProductID|Quantity|UnitCost|Notes=l.Notes", "LineID"},
    {"PurchaseOrders", "tbl_PurchaseOrder",
     "PurchaseOrderID|BranchID|PONo|SupplierID|PODate|RequiredDate|Status|DeliveryTerms|PaymentTerms|SubTotal|"
     "DiscountAmount|TaxAmount|ShippingCharge|Total|Notes|ApprovedBy|ApprovedDate|RequestedBy|RejectedBy|RejectedDate|"
     "RejectionReason|CreatedBy|CreatedDate",
     "PurchaseOrderID"},
    // Order and receipt lines carry no tenant: the join's TenantID is their header's.
    {"PurchaseOrderLines", "tbl_PurchaseOrderLine l JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID",
     "POLineID|PurchaseOrderID=l.PurchaseOrderID|LineNumber|ProductID|QuantityOrdered|QuantityReceived|UnitPrice|"
     "DiscountPercent|DiscountAmount=l.DiscountAmount|TaxRate|TaxAmount=l.TaxAmount|LineAmount",
     "POLineID"},
    {"GoodsReceiptNotes", "tbl_GoodsReceiptNote",
     "GRNID|BranchID|GRNNo|PurchaseOrderID|SupplierID|ReceiptDate|Status|QCApproved|Notes|ReceivedBy|VerifiedBy|"
     "VerifiedDate|CreatedDate",
     "GRNID"},
    {"GoodsReceiptNoteLines", "tbl_GoodsReceiptNoteLine l JOIN tbl_GoodsReceiptNote g ON g.GRNID = l.GRNID",
     "GRNLineID|GRNID=l.GRNID|POLineID|ProductID|QuantityReceived|QuantityAccepted|QuantityRejected|RejectionReason|"
     "BatchCode|ExpiryDate|BinLocation",
     "GRNLineID"},
    {"SupplierInvoices", "tbl_SupplierInvoice",
     "SupplierInvoiceID|BranchID|SupplierInvoiceNo|SupplierBillNumber|SupplierID|GRNID|POID|InvoiceDate|DueDate|Status|"
     "SubTotal|TaxAmount|Total|AmountPaid|BalanceAmount|PaymentStatus|Notes|PostedBy|PostedDate|CreatedBy|CreatedDate",
     "SupplierInvoiceID"},
    {"SupplierInvoiceLines",
     "tbl_SupplierInvoiceLine l JOIN tbl_SupplierInvoice i ON i.SupplierInvoiceID = l.SupplierInvoiceID",
     "SupplierInvoiceLineID|SupplierInvoiceID=l.SupplierInvoiceID|LineNumber|ProductID|Quantity|UnitPrice|"
     "TaxRate|TaxAmount=l.TaxAmount|LineAmount",
     "SupplierInvoiceLineID"},
    {"PurchaseReturns", "tbl_PurchaseReturn",
     "PurchaseReturnID|BranchID|ReturnNo|SupplierID|ReturnDate|ReasonCode|Status|Total|CreatedBy|CreatedDate|PostedBy|"
     "PostedDate|VoidedBy|VoidedDate|VoidReason",
     "PurchaseReturnID"},
    {"PurchaseReturnLines", "tbl_PurchaseReturnLine l JOIN tbl_PurchaseReturn r ON r.PurchaseReturnID = l.PurchaseReturnID",
     "ReturnLineID|PurchaseReturnID=l.PurchaseReturnID|ProductID|QuantityReturned|UnitPrice|LineAmount", "ReturnLineID"},
    {"Warehouses", "tbl_Warehouse", "WarehouseID|BranchID|WarehouseCode|WarehouseName|Address|WarehouseType|IsActive",
     "WarehouseID"},
    {"StockTransfers", "tbl_StockTransfer",
     "TransferID|TransferNumber|TransferDate|FromBranchID|ToBranchID|Reason|Status|CreatedBy|ApprovedBy|ApprovedDate|"
     "InTransitDate|ReceivedDate|ReceivedBy|PostedDate|CancelledDate|CancelledBy",
     "TransferID"},
    {"StockTransferLines", "tbl_StockTransferLine l JOIN tbl_StockTransfer t ON t.TransferID = l.TransferID",
     "TransferLineID|TransferID=l.TransferID|ProductID|Quantity|UnitCost|BatchCode|ExpiryDate|ShippedValue|"
     "ReceivedQuantity",
     "TransferLineID"},
    {"StockTakes", "tbl_StockTake",
     "StockTakeID|BranchID|StockTakeNo|StockTakeDate|WarehouseID|Status|Notes|CreatedBy|ApprovedBy|ApprovedDate",
     "StockTakeID"},
    {"StockTakeLines", "tbl_StockTakeLine l JOIN tbl_StockTake t ON t.StockTakeID = l.StockTakeID",
     "StockTakeLineID|StockTakeID=l.StockTakeID|ProductID|BatchCode|SystemQuantity|PhysicalQuantity|Variance|Notes=l.Notes",
     "StockTakeLineID"},
    {"StockReservations", "tbl_StockReservation", "ReservationID|BranchID|ProductID|Quantity|RefDocType|RefDocID|Status",
     "ReservationID"},
    {"PriceChanges", "tbl_PriceChangeHistory",
     "ChangeID|ProductID|ChangeDate|ChangeType|FieldName|OldValue|NewValue|ReferenceType|ReferenceID|CreatedBy",
     "ChangeID"},
    {"ProductVariants", "tbl_ProductVariant",
     "VariantID|ProductID|VariantCode|VariantName|AttrSize|AttrColor|AttrOther|Barcode|PriceOverride|CostOverride|IsActive",
     "VariantID"},
    {"CustomerPricing", "tbl_CustomerPricing",
     "PricingID|CustomerID|ProductID|SpecialPrice|DiscountPct|StartDate|EndDate|IsActive|Notes", "PricingID"},
    {"QuantityBreaks", "tbl_QuantityBreak", "BreakID|ProductID|MinQuantity|DiscountPct|SpecialPrice|IsActive", "BreakID"},
    {"PriceGroups", "tbl_PriceGroup", "GroupID|GroupCode|GroupName|Description|DefaultDiscountPct|Priority|IsActive",
     "GroupID"},
    {"PriceGroupRules", "tbl_PriceGroupRule",
     "RuleID|GroupID|ProductID|SpecialPrice|DiscountPct|DiscountAmount|IsActive", "RuleID"},
    {"ReorderSuggestions", "tbl_ReorderSuggestion",
     "SuggestionID|BranchID|ProductID|CurrentStock|ReorderLevel|SuggestedQty|LastPurchasePrice|GeneratedDate|Status|POID",
     "SuggestionID"},
    {"Serials", "tbl_Serial",
     "SerialID|ProductID|SerialNumber|BatchID|Status|GRNID|GRNLineID|SalesInvoiceID|SalesLineID|WarrantyMonths|"
     "WarrantyExpiry",
     "SerialID"},
    {"PriceCodes", "tbl_PriceCode", "PriceCodeID|Code|Description|Price|ValidFrom|ValidTo|IsActive", "PriceCodeID"},
    {"ProductSubstitutes", "tbl_ProductSubstitute", "SubstituteID|ProductID|SubstituteProductID|Priority|Notes|IsActive",
     "SubstituteID"},
    {"FreeIssueRules", "tbl_ProductFreeIssue",
     "FreeIssueID|ProductID|BuyQty|FreeQty|Mode|FreeProductID|ValidFrom|ValidTo|IsActive|Notes", "FreeIssueID"},
    {"GlobalPolicies", "tbl_GlobalPolicy", "PolicyID|PolicyKey|IsAllowed|ValidFrom|ValidTo|Notes|AllowNegativeStock",
     "PolicyID"},
    {"ProductPolicies", "tbl_ProductPolicy",
     "ProductPolicyID|ProductID|PolicyKey|IsAllowed|ValidFrom|ValidTo|Notes|AllowNegativeStock", "ProductPolicyID"},
    {"PolicyOverrides", "tbl_PolicyOverride",
     "OverrideID|PolicyKey|ProductID|RefType|RefID|Violation|Reason|OverriddenBy|OverriddenDate", "OverrideID"},
    {"ChargeRules", "tbl_ChargeRule",
     "ChargeRuleID|ChargeName|ChargeType|ChargeValue|AppliesTo|MinInvoiceTotal|IsAutomatic|IsActive|Notes",
     "ChargeRuleID"},
    {"InvoiceDiscountRules", "tbl_InvoiceDiscountRule",
     "RuleID|RuleName|MinQty|MinItems|MinTotal|DiscountType|DiscountValue|AppliesTo|ValidFrom|ValidTo|Priority|IsActive",
     "RuleID"},
    {"ItemOffers", "tbl_ItemOffer",
     "OfferID|OfferName|ScopeType|ScopeValue|MinQty|MinLineTotal|DiscountType|DiscountValue|ValidFrom|ValidTo|"
     "Priority|IsActive",
     "OfferID"},
    {"ItemCharges", "tbl_ItemCharge",
     "ItemChargeID|ChargeName|ScopeType|ScopeValue|ChargeType|ChargeValue|AppliesTo|ValidFrom|ValidTo|ExemptWholesale|"
     "Priority|IsActive",
     "ItemChargeID"},
    {"CommissionRules", "tbl_CommissionRule",
     "RuleID|RuleName|ScopeType|SalesmanPartyID|ProductID|CategoryName|MinQty|MinAmount|CommissionPercent|Priority|"
     "IsActive",
     "RuleID"},
    {"CommissionConfig", "tbl_CommissionConfig", "ConfigID|SalesmanPartyID|CommissionPercent|IsDefault|IsActive",
     "ConfigID"},
    {"SalesPolicy", "tbl_SalesPolicy",
     "PolicyID|CustomerMandatory|SalesmanMandatory|CommissionScope|SalesmanScope|POSCustomerMandatory|"
     "POSSalesmanMandatory",
     "PolicyID"},
    {"LoyaltyConfig", "tbl_LoyaltyConfig",
     "ConfigID|IsEnabled|SpendPerPoint|PointValueCurrency|MinInvoiceForEarn|MinPointsForRedeem|MaxRedeemPctPerInvoice",
     "ConfigID"},
    {"LoyaltyTiers", "tbl_LoyaltyTier",
     "TierID|TierName|TierLevel|MinAnnualSpend|EarnMultiplier|ExpiryMonths|GraceMonths|IsActive", "TierID"},
    {"LoyaltyTransactions", "tbl_LoyaltyTransaction",
     "TxnID|CustomerID|TxnType|Points|RefDocType|RefDocID|RefDocNo|ExpiresOn|Notes|CreatedBy|CreatedDate", "TxnID"},
    {"POSTerminals", "tbl_POSTerminal",
     "TerminalID|BranchID|TerminalNo|TerminalName|TerminalType|IsActive|Status|OpeningBalance|CurrentBalance|"
     "ClosingBalance|OpenedBy|OpenedDate|ClosedBy|ClosedDate",
     "TerminalID"},
    {"POSConfig", "tbl_POSConfig", "ConfigID|MaxVarianceWithoutApproval|RequireOpeningCashCount|AllowBlindRefund",
     "ConfigID"},
    {"POSShifts", "tbl_POSShift",
     "ShiftID|BranchID|TerminalID|CashierUserID|OpenedDate|ClosedDate|OpeningCash|DeclaredClosingCash|"
     "ExpectedClosingCash|Variance|VarianceReason|ApprovedByUserID|Status|TotalCashSales|TotalCardSales|"
     "TotalOtherSales|TotalRefunds|TransactionCount",
     "ShiftID"},
    {"POSTransactions", "tbl_POSTransaction",
     "TransactionID|BranchID|TerminalID|TransactionNo|CustomerID|TransactionDate|Status|SubTotal|DiscountAmount|"
     "TaxAmount|TotalAmount|IsRefund|OriginalTransactionID|ShiftID|VoidReason|CreatedBy|ApprovedBy",
     "TransactionID"},
    // Lines and payments carry no tenant: the join's TenantID is their transaction's.
    {"POSTransactionLines", "tbl_POSTransactionLine l JOIN tbl_POSTransaction t ON t.TransactionID = l.TransactionID",
     "TransactionLineID|TransactionID=l.TransactionID|LineNumber|ProductID|Quantity|UnitPrice|DiscountPercent|"
     "DiscountAmount=l.DiscountAmount|TaxRate|TaxAmount=l.TaxAmount|LineAmount|OriginalLineID",
     "TransactionLineID"},
    {"POSPayments", "tbl_POSPayment p JOIN tbl_POSTransaction t ON t.TransactionID = p.TransactionID",
     "PaymentID|TransactionID=p.TransactionID|PaymentMethod|AmountPaid|ReferenceNumber|PaymentStatus|AuthCode|CardLast4|"
     "CreatedDate=p.CreatedDate",
     "PaymentID"},
    {"POSHeldBills", "tbl_POSHoldBill", "HoldBillID|TerminalID|BillCode|CustomerInfo|BillData|CreatedDate|ExpiryDate|IsResumed",
     "HoldBillID"},
    {"POSCashFlows", "tbl_POSCashFlow", "CashFlowID|ShiftID|TerminalID|FlowType|Amount|Reason|CreatedBy|CreatedDate|ApprovedBy",
     "CashFlowID"},
    {"POSTerminalReports", "tbl_POSTerminalReport",
     "ReportID|BranchID|TerminalID|ReportType|ReportDate|StartTime|EndTime|OpeningBalance|CashSales|CardSales|"
     "OtherSales|TotalSales|TaxCollected|Discounts|CashDrawn|ExpectedBalance|ActualBalance|Variance|VarianceReason|"
     "VarianceApprovedBy|ShiftID|GeneratedBy|OnAccountSales",
     "ReportID"},
};

// One column of a sheet. The header goes to the first row and the expression into the SELECT; the
// two are tied only by their place in the list, as the expression gets no alias.
struct Column {
    QString header;
    // In a join this carries the table prefix where both tables have the column, as in
    // "Notes=h.Notes": the query stays clear while the heading remains plain "Notes".
    QString expr;
};

// Splits the column text into header and expression pairs. "IsCancelled=COALESCE(IsCancelled, 0)"
// gives the header IsCancelled and the expression COALESCE(IsCancelled, 0), while a plain
// "Remarks" serves as both.
QList<Column> ColumnsOf(const Sheet& sheet)
{
    QList<Column> columns;
    // The split knows nothing of SQL, so an expression must not contain "|" itself; it would be
    // torn into two columns.
    for (const QString& part : QString::fromLatin1(sheet.columns).split(u'|')) {
        // Only the first "=" divides, so an expression may hold further ones. For "LineNo=LineNo1"
        // the position is 6, which leaves LineNo on the left and LineNo1 on the right.
        const qsizetype eq = part.indexOf(u'=');
        columns.append(eq < 0 ? Column{part, part} : Column{part.left(eq), part.mid(eq + 1)});
    }
    return columns;
}

// Builds the page query with three placeholders, in this order: tenant id, page size, rows to
// skip. WriteTableSheet must pass its values in the same order. Only these three are bound; the
// rest is constant text from kSheets.
QString SelectSql(const Sheet& sheet, const QList<Column>& columns)
{
    // The order of the expressions is the order of the result's fields, and so the order of the
    // cells under the header row.
    QStringList exprs;
    for (const Column& c : columns)
        exprs << c.expr;
    // The tenant filter stands here once for every sheet, so an entry of kSheets cannot leave it
    // out. All three texts go into a single arg call, which fills the places in one pass and does
    // not look for markers inside the inserted texts.
    return QStringLiteral("SELECT %1 FROM %2 WHERE TenantID = ? ORDER BY %3 LIMIT ? OFFSET ?")
        .arg(exprs.join(u", "), QLatin1String(sheet.table), QLatin1String(sheet.order));
}

// Shortens a decimal text without changing its value: "12.500000" becomes "12.5" and "3.000000"
// becomes "3". It works on the characters, so no rounding can creep in.
QString TrimZeros(QString number)
{
    // Without a decimal point the zeros at the end count: "100" must stay "100" and would
    // otherwise shrink to "1".
    if (!number.contains(u'.'))
        return number;
    // This loop cannot eat into the whole part, since it stops at the decimal point at the latest.
    while (number.endsWith(u'0'))
        number.chop(1);
    // A point left bare after the zeros are gone is dropped too, as in "3." from "3.000000".
    if (number.endsWith(u'.'))
        number.chop(1);
    return number;
}

// Writes one cell with its data element. The style must be the id of one declared in
// WritePrologue, "hdr" or "title"; by default the cell has none.
void WriteCell(QXmlStreamWriter& xml, const Cell& cell, const QString& style = {})
{
    // An empty type marks a cell without a value. It is still written, because cells are placed by
    // their order in the row: leaving it out would move all later values one column to the left. A
    // style is not applied to such a cell.
    if (cell.type.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("Cell"));
        return;
    }
    xml.writeStartElement(QStringLiteral("Cell"));
    // The attribute has to be written before the Data element is started, as the writer adds
    // attributes to the element opened last.
    if (!style.isEmpty())
        xml.writeAttribute(QStringLiteral("ss:StyleID"), style);
    xml.writeStartElement(QStringLiteral("Data"));
    // The type tells Excel how to read the text. A text that is no valid number must not be marked
    // "Number", or Excel may refuse the workbook; CellFor sees to this for table values.
    xml.writeAttribute(QStringLiteral("ss:Type"), cell.type);
    // The writer escapes "<", ">" and "&" itself, so texts must not be escaped beforehand.
    xml.writeCharacters(cell.text);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Makes a text cell from program texts and free texts alike. The type is set even for an empty
// text, so the result is a cell with an empty string, unlike the valueless cell that CellFor
// gives.
Cell Text(const QString& text)
{
    return {QStringLiteral("String"), CleanXmlText(text)};
}

// One row of the summary sheet, label on the left and value on the right. Both are always text, so
// a tenant code such as "0012" keeps its zeros.
void WriteLabelRow(QXmlStreamWriter& xml, const QString& label, const QString& value)
{
    xml.writeStartElement(QStringLiteral("Row"));
    WriteCell(xml, Text(label));
    WriteCell(xml, Text(value));
    xml.writeEndElement();
}

// Writes what must precede the first sheet and leaves the Workbook element open for the sheets
// that follow; ExportTenantData closes it. It has to be called once, before any sheet, since the
// cells refer to the styles declared here.
void WritePrologue(QXmlStreamWriter& xml)
{
    xml.writeStartDocument();
    // Makes Windows open the XML in Excel rather than in a general XML viewer. It only works ahead
    // of the root element.
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeAttribute(QStringLiteral("xmlns"), kSpreadsheetNs);
    // A default namespace does not cover attributes in XML, so they need the prefix. The names
    // with "ss:" are written as plain text throughout and rely on this declaration.
    xml.writeAttribute(QStringLiteral("xmlns:ss"), kSpreadsheetNs);
    xml.writeStartElement(QStringLiteral("Styles"));
    xml.writeStartElement(QStringLiteral("Style"));
    // Style of the header row on each table sheet; WriteTableSheet refers to it by this id.
    xml.writeAttribute(QStringLiteral("ss:ID"), QStringLiteral("hdr"));
    // An empty element takes the attributes written right after it, so Bold and Color belong to
    // the font and the next Color to the fill.
    xml.writeEmptyElement(QStringLiteral("Font"));
    xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("ss:Color"), QStringLiteral("#FFFFFF"));
    xml.writeEmptyElement(QStringLiteral("Interior"));
    xml.writeAttribute(QStringLiteral("ss:Color"), QStringLiteral("#1F3864"));
    xml.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Style"));
    // Style for the heading line of the summary sheet only.
    xml.writeAttribute(QStringLiteral("ss:ID"), QStringLiteral("title"));
    xml.writeEmptyElement(QStringLiteral("Font"));
    xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("ss:Size"), QStringLiteral("14"));
    xml.writeEndElement();
    // Closes Styles; the call before it closed the second style. Workbook is now the only element
    // still open.
    xml.writeEndElement();
}

// Writes the first sheet, which says whose data this is, when it was taken and by whom. Its rows
// are not added to the exported row count.
void WriteSummarySheet(QXmlStreamWriter& xml, const QString& tenantName, const QString& tenantCode)
{
    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Summary"));
    xml.writeStartElement(QStringLiteral("Table"));
    // Column elements must come before the first row of the table. The widths are in points, the
    // first for the labels and the second for the values.
    for (const char* width : {"180", "300"}) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        xml.writeAttribute(QStringLiteral("ss:Width"), QLatin1String(width));
    }
    xml.writeStartElement(QStringLiteral("Row"));
    WriteCell(xml, Text(QStringLiteral("VORN Tenant Data Export")), QStringLiteral("title"));
    xml.writeEndElement();
    // An empty row keeps its place and so makes a blank line.
    xml.writeEmptyElement(QStringLiteral("Row"));
    WriteLabelRow(xml, QStringLiteral("Tenant Code:"), tenantCode);
    WriteLabelRow(xml, QStringLiteral("Tenant Name:"), tenantName);
    WriteLabelRow(xml, QStringLiteral("Export Date:"),
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Taken from the session, so it names the user who is logged in, not anyone of the exported
    // tenant.
    WriteLabelRow(xml, QStringLiteral("Exported By:"), gUsername);
    xml.writeEmptyElement(QStringLiteral("Row"));
    WriteLabelRow(xml, QStringLiteral("Note:"),
                  QStringLiteral("This file contains all tenant data as of the export time. Each sheet represents a "
                                 "table."));
    xml.writeEndElement();
    xml.writeEndElement();
}

// The sheet's data rows, a page at a time, with `pageDone` after each; false with
// `error` when a page cannot be read.
bool WriteTableSheet(QXmlStreamWriter& xml, const Sheet& sheet, int tenantId, int* rows, QString* error,
                     const std::function<void()>& pageDone)
{
    xml.writeStartElement(QStringLiteral("Worksheet"));
    // Must differ from "Summary" and from the other entries, as a workbook cannot hold two sheets
    // of one name.
    xml.writeAttribute(QStringLiteral("ss:Name"), QLatin1String(sheet.name));
    xml.writeStartElement(QStringLiteral("Table"));
    const QList<Column> columns = ColumnsOf(sheet);
    // The header row is written before anything is read, so a table without rows still gives a
    // sheet with its headings. It is not counted in the rows.
    xml.writeStartElement(QStringLiteral("Row"));
    for (const Column& c : columns)
        WriteCell(xml, Text(c.header), QStringLiteral("hdr"));
    xml.writeEndElement();
    const QString sql = SelectSql(sheet, columns);
    // "All rows" is expressed as the largest int, so the loop below needs no separate case for
    // sheets without a cap.
    const int limit = sheet.cap > 0 ? sheet.cap : std::numeric_limits<int>::max();
    *rows = 0;
    // Stops on the first page that is not full or once the cap is reached. With 2500 rows the
    // pages hold 1000, 1000 and 500, and the short one ends it. With exactly 2000 a third query is
    // needed, which finds nothing.
    for (bool more = true; more && *rows < limit;) {
        // Shortens the last page to what the cap still allows, so the count can never pass it.
        const int page = std::min(kPageRows, limit - *rows);
        // The rows written so far are the offset of the next page: 0, then 1000, then 2000. The
        // count must therefore grow by one for each row read and by nothing else.
        auto rs = gConn.Query(sql, {tenantId, page, *rows}, error);
        if (!rs)
            return false;
        // Compared with the size asked for, not with kPageRows, as the last page under a cap may
        // be smaller.
        more = rs->RecordCount() == page;
        // Advances the record and the count together, which keeps the next offset right.
        for (; !rs->Eof(); rs->MoveNext(), ++*rows) {
            xml.writeStartElement(QStringLiteral("Row"));
            // Fields are read by position, as the expressions have no aliases. Null values give an
            // empty cell, so each row has as many cells as the header row.
            for (int i = 0; i < rs->FieldCount(); ++i)
                WriteCell(xml, CellFor(rs->Value(i)));
            xml.writeEndElement();
        }
        // Called after an empty page too, so at least one call is made for each sheet that can be
        // read.
        pageDone();
    }
    // Closes Table and then Worksheet. When a page cannot be read these calls are skipped, which
    // does no harm since the caller then throws the whole file away.
    xml.writeEndElement();
    xml.writeEndElement();
    return true;
}

// Notes a finished export twice, in the export log and in the audit log. It must run after the
// commit: before that the file does not exist under its final name and its size could not be read.
void RecordExport(int tenantId, const QString& path, int rows)
{
    // The size is that of the workbook alone; the photos beside it are not included. The row count
    // is the one returned to the caller.
    gConn.Execute(QStringLiteral(
                      "INSERT INTO tbl_DataExportLog (TenantID, ExportedBy, ExportType, ExportFormat, FileName, "
                      "RowsExported, FileSize) VALUES (?, ?, 'FULL_TENANT', 'XLS_XML', ?, ?, ?)"),
                  {tenantId, gUserID, path, rows, QFileInfo(path).size()});
    // Lives to the end of the method, so it covers the audit entry but not the insert above it,
    // which names the tenant id itself.
    const ScopedTenant scope(tenantId);
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_DataExportLog"), QStringLiteral("EXPORT"), tenantId, gUserID,
                               QStringLiteral("Tenant data exported to %1 (%2 rows)").arg(path).arg(rows));
}

// Lets the export leave with a message in a single return statement. The pointer must not be null.
QString Failed(QString* error, const QString& text)
{
    *error = text;
    // The empty path is what tells the caller of ExportTenantData that it failed.
    return {};
}

} // namespace

// The right to export one given tenant. ExportTenantData asks it again itself, so a screen that
// uses it to show or hide a button is not the only barrier.
bool MayExport(int tenantId)
{
    // System administrators may export any tenant and need no action right for it.
    if (mdlTenant::IsSystemAdministrator())
        return true;
    // Others need all three: a login of tenant scope, their own tenant, and the export right. A
    // user who holds the right in tenant 5 is still refused for tenant 6.
    return gLoginScope == QLatin1String("TENANT") && tenantId == gTenantID
        && mdlPermission::IsActionAllowed(kExportKey);
}

// Only a proposal for the caller to use; ExportTenantData does not fall back on it and takes the
// folder it is given.
QString DefaultFolder()
{
    return AppPaths::ExportDir();
}

// Returns the full path of the finished workbook, or an empty text with the reason in the error.
// Both output pointers must be valid, as they are written without a test. The row count stays 0
// unless the export succeeds.
QString ExportTenantData(int tenantId, const QString& folder, QString* error, int* rowsExported,
                         const Progress& progress)
{
    // Clears what an earlier call may have left, so a message found afterwards belongs to this
    // export.
    error->clear();
    *rowsExported = 0;
    // Ids start above zero, so 0 or less means no tenant was chosen; this is settled before any
    // query.
    if (tenantId <= 0)
        return Failed(error, QStringLiteral("Invalid tenant ID"));
    // Stands before the tenant is looked up, so someone without the right gets the same answer
    // whether or not the tenant exists.
    if (!MayExport(tenantId))
        return Failed(error, QStringLiteral("You do not have permission to export this tenant's data."));
    // Kept apart from the caller's error, so that the database text can be put behind a sentence
    // that says what failed.
    QString dbError;
    auto tenant = gConn.Query(QStringLiteral("SELECT TenantName, TenantCode FROM tbl_Tenant WHERE TenantID = ?"),
                              {tenantId}, &dbError);
    // No result means the query failed, whereas a result without a row means there is no such
    // tenant. The two get different messages.
    if (!tenant)
        return Failed(error, QStringLiteral("Export error: ") + dbError);
    if (tenant->Eof())
        return Failed(error, QStringLiteral("Tenant not found"));

    // Only the last level is made: a mistyped parent is not created silently.
    const QDir dir(folder);
    if (!dir.exists() && !QDir().mkdir(folder))
        return Failed(error, QStringLiteral("Export error: The folder cannot be created: ") + folder);
    // The code in the name is cleaned for use in a file name, while the summary sheet shows it
    // unchanged. The time in the name keeps exports made at different seconds apart.
    const QString path = dir.absoluteFilePath(
        ExportFileName(tenant->Text(QStringLiteral("TenantCode")), QDateTime::currentDateTime()));
    // The file appears only once it is complete; a failed export leaves none.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(error, QStringLiteral("Export error: ") + file.errorString());
    // Writes straight into the file as the pages arrive, so the workbook is never held in memory
    // as a whole. The writer must not outlive the file, which is why it is declared after it.
    QXmlStreamWriter xml(&file);
    // The line breaks and indents go between the elements and do not get into the cell texts. A
    // step of one keeps the file from growing much.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    WritePrologue(xml);
    WriteSummarySheet(xml, tenant->Text(QStringLiteral("TenantName")), tenant->Text(QStringLiteral("TenantCode")));

    constexpr std::size_t sheets = std::size(kSheets);
    // Wider than int, because the sum over many sheets could pass the range that one sheet's count
    // fits in.
    qint64 total = 0;
    for (std::size_t i = 0; i < sheets; ++i) {
        int rows = 0;
        // Share done before this sheet, in whole percent. If there were 50 sheets, the one at
        // index 10 would report 20 during its pages and 22 when finished.
        const int done = static_cast<int>(i * 100 / sheets);
        // Repeats the same figure after each page, so the callback is also reached during a long
        // sheet although the percentage stands still. The progress function is held by reference,
        // which is fine as the lambda is used only within this turn of the loop.
        const auto pageDone = [&progress, done] {
            if (progress)
                progress(done);
        };
        // One unreadable sheet ends the whole export; a workbook with a sheet missing would pass
        // for complete.
        if (!WriteTableSheet(xml, kSheets[i], tenantId, &rows, &dbError, pageDone)) {
            // Discards what has been written, so nothing appears under the final name.
            file.cancelWriting();
            return Failed(error,
                          QStringLiteral("Export error: The %1 sheet cannot be read: %2")
                              .arg(QLatin1String(kSheets[i].name), dbError));
        }
        // Added only after the sheet succeeded; header rows are not in it.
        total += rows;
        // Sheets count alike whatever their size. The last one gives exactly 100, which is
        // reported before the photos are copied and the file is committed.
        if (progress)
            progress(static_cast<int>((i + 1) * 100 / sheets));
    }
    // Closes the Workbook element that WritePrologue left open.
    xml.writeEndElement();
    // Ends the XML while the file is still uncommitted, so that an error in the photo step can
    // still withdraw it.
    xml.writeEndDocument();
    // The member photos go beside the workbook, in a folder named after it.
    if (!mdlVCPhoto::CopyTenantPhotos(tenantId, path.chopped(4) + QStringLiteral("_Photos"), &dbError)) {
        // Without its photos the export counts as failed, so the workbook is withdrawn as well.
        file.cancelWriting();
        return Failed(error, QStringLiteral("Export error: ") + dbError);
    }
    // The order matters: if the writer has met an error, commit is not reached and the file is
    // dropped when it goes out of scope. Commit itself also fails if an earlier write did not get
    // through, for instance on a full disk, and otherwise gives the file its final name.
    if (xml.hasError() || !file.commit())
        return Failed(error, QStringLiteral("Export error: ") + file.errorString());

    // The caller and the log take an int, so a larger total is held at the highest int instead of
    // wrapping to a negative number.
    const int count = static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max()));
    // From here on the export has succeeded; the method no longer returns a failure.
    RecordExport(tenantId, path, count);
    *rowsExported = count;
    return path;
}

// Name of the workbook, made from the tenant code and the given time. The time is passed in, so
// the same arguments always give the same name.
QString ExportFileName(const QString& tenantCode, const QDateTime& when)
{
    // The ending must stay four characters long, because ExportTenantData cuts off exactly four to
    // name the photo folder. Year first and no separators within date and time make the names of
    // one tenant sort by age.
    return QStringLiteral("VORN_Export_%1_%2.xls")
        .arg(SafeFileName(tenantCode), when.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

// Turns any text into a part of a file name that Windows accepts. "A/B:1" becomes "A_B_1", so
// different codes may end up with the same name.
QString SafeFileName(const QString& text)
{
    QString safe = text;
    // The characters Windows forbids in file names. The slashes matter most: left in, they would
    // make the code a path and move the file to another folder.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        safe.replace(c, u'_');
    // Only an empty input gets here empty, as the replacing above keeps the length.
    if (safe.isEmpty())
        safe = QStringLiteral("tenant");
    // Limits the length last, so that a long code cannot make the whole path too long.
    return safe.left(50);
}

// Drops the control characters below 32 that XML 1.0 does not allow; tab, line feed and carriage
// return stay. A single one of the others, even when escaped, would make the whole workbook
// unreadable.
QString CleanXmlText(const QString& text)
{
    QString clean;
    // The result is never longer than the input, so one reservation is enough.
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32 || c == u'\t' || c == u'\n' || c == u'\r')
            clean += c;
    return clean;
}

// Chooses the type of a cell from the value, and for texts from their form, not from the column.
// The order of the tests matters: null, then the typed numbers, then date, number and plain text.
// An empty result means a cell without a value.
Cell CellFor(const QVariant& value)
{
    // Only texts that survive as a number unchanged in value. "007" keeps its zeros as text, and a
    // whole part of 16 digits stays text because Excel holds only 15 significant digits. "+5" and
    // "1e5" stay text too. The pattern is compiled once, as this runs for every cell.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?$"));
    // A date alone or with a time, parted by a space or a "T". The first group is the date, the
    // second the time with or without seconds; fractions of a second are accepted but belong to no
    // group and so are lost.
    static const QRegularExpression date(
        QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2})(?:[ T]([0-9]{2}:[0-9]{2}(?::[0-9]{2})?)(?:\\.[0-9]+)?)?$"));
    const QString numberType = QStringLiteral("Number");
    // Comes before the types, because a null of a number type would otherwise be written as 0.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // As 1 and 0, so that flags can be summed and look the same whether the database gives a
        // bool or a number.
        return {numberType, value.toBool() ? QStringLiteral("1") : QStringLiteral("0")};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Whole numbers go out in full and are not trimmed; even a long one keeps its "Number"
        // type here, unlike a long number that arrives as text.
        return {numberType, value.toString()};
    case QMetaType::Double:
        // The fixed form avoids exponents, which large or small values would otherwise get. It
        // keeps six decimals, and the padding is then cut: 0.1 becomes "0.100000" and then "0.1".
        return {numberType, TrimZeros(QString::number(value.toDouble(), 'f', 6))};
    // All other types, texts included, are judged below by their text form.
    default:
        break;
    }
    const QString text = value.toString();
    if (text.isEmpty())
        return {};
    // Dates get one common form. The pattern checks only the digits, so the values are still
    // tested below.
    if (const auto m = date.match(text); m.hasMatch()) {
        // A date without a time is taken as midnight, so that all dates in the workbook have the
        // same length and sort correctly as text.
        QString time = m.captured(2).isEmpty() ? QStringLiteral("00:00:00") : m.captured(2);
        // Five characters means hours and minutes only: "14:30" becomes "14:30:00", which the
        // format below requires.
        if (time.size() == 5)
            time += QStringLiteral(":00");
        const QDateTime when
            = QDateTime::fromString(m.captured(1) + u' ' + time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // An impossible date such as one with month 13 fits the pattern but fails here. It then
        // goes on to the later tests and is written as the text it was. Valid dates are written as
        // text as well, so Excel shows them exactly like this.
        if (when.isValid())
            return {QStringLiteral("String"), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    }
    // Decimals that arrive as text are written as numbers so that Excel can add them up: "1500.00"
    // becomes 1500 and "0.50" becomes 0.5.
    if (number.match(text).hasMatch())
        return {numberType, TrimZeros(text)};
    // Cleaned here first to see whether anything is left: a text made up only of forbidden control
    // characters becomes an empty cell. Text cleans once more, which changes nothing.
    const QString clean = CleanXmlText(text);
    return clean.isEmpty() ? Cell{} : Text(clean);
}

} // namespace mdlTenantExport
