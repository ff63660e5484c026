#include "mdlAccountsTravelTables.h"
#include "core/db/SchemaBuilder.h"

namespace mdlAccountsTravelTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_Currency",
         {Key("CurrencyID"), Text("CurrencyCode", 10), Text("CurrencyName", 100), Text("CurrencySymbol", 10),
          Money("ExchangeRate", "1"), Bit("IsBaseCurrency", "0"), Bit("IsActive", "1"), Int("TenantID")}},
        {"tbl_AccountGroup",
         {Key("AccountGroupID"), Int("TenantID"), Int("BranchID"), Text("GroupName", 100),
          Text("MainType", 50), Int("ParentGroupID"), Bit("IsSystem", "0"), Bit("IsActive", "1"),
          DateTime("AddedDate", kDefaultNow), Text("GroupType", 20)}},
        {"tbl_AccountHead",
         {Key("AccountHeadID"), Int("TenantID"), Int("BranchID"), Int("AccountGroupID"),
          Text("AccountName", 150), Money("OpeningBalance", "0"), Text("OpeningType", 10),
          Bit("IsSystem", "0"), Bit("IsActive", "1"), DateTime("AddedDate", kDefaultNow),
          Text("AccountCode", 50)}},
        {"tbl_Party",
         {Key("PartyID"), Int("TenantID"), Int("BranchID"), Text("PartyName", 150), Text("Phone", 50),
          Text("Email", 100), Text("Address", 500), Text("NIC", 50), Text("PassportNo", 50),
          Bit("IsCustomer", "0"), Bit("IsAgent", "0"), Bit("IsSupplier", "0"), Bit("IsStaff", "0"),
          Money("CommissionPercent", "0"), Money("OpeningBalance", "0"), Text("openingType", 10),
          Money("CreditLimit", "0"), Int("AccountHeadID"), Text("Notes", 1000), Bit("IsActive", "1"),
          DateTime("AddedDate", kDefaultNow), Text("PartyType", 50), Bit("AutoReceipt", "0"),
          Text("PartyCode", 50), Bit("IsWholesale", "0"), Int("PriceGroupID"), Int("LoyaltyTierID"),
          Int("LoyaltyPoints", "0"), DateTime("LoyaltyTierSince"), DateTime("LoyaltyGraceUntil")},
         // Every ledger row names the party whose head it is posted to, found through this index.
         {{.name = "IX_Party_Tenant_Head", .columns = {"TenantID", "AccountHeadID", "PartyID"}}}},
        {"tbl_Ledger",
         {Key("LedgerID"), Int("TenantID"), Int("BranchID"), DateTime("EntryDate"), Int("AccountHeadID"),
          Money("Debit", "0"), Money("Credit", "0"), Text("RefType", 50), Int("RefID"),
          Text("Narration", 500), Int("AddedBy"), DateTime("AddedDate", kDefaultNow), Date("LedgerDate"),
          Int("PartyID"), Text("RefNo", 50), Text("Description", 500), Bit("IsReconciled", "0"),
          DateTime("ReconciledDate"), Int("ReconciledBy")},
         // Balances read the amounts from the index alone; a document's rows are found by reference;
         // the statements, and the ticketing profit and loss with the postings it leaves out, read a
         // head's rows of a period (by their business day) from the index alone.
         {{.name = "IX_Ledger_Tenant_Account", .columns = {"TenantID", "AccountHeadID", "Debit", "Credit"}},
          {.name = "IX_Ledger_Tenant_Ref", .columns = {"TenantID", "RefType", "RefID"}},
          {.name = "IX_Ledger_Tenant_Account_Day_Ref",
           .columns = {"TenantID", "AccountHeadID", "LedgerDate", "Debit", "Credit", "RefType"}},
          // The party aging and the dashboard's party balances read a tenant's party rows from the index alone.
          {.name = "IX_Ledger_Tenant_Party",
           .columns = {"TenantID", "PartyID", "LedgerDate", "EntryDate", "Debit", "Credit"}},
          // A month summed again for the statements reads that month's rows alone, every head's at once.
          {.name = "IX_Ledger_Tenant_Day_Account", .columns = {"TenantID", "LedgerDate", "AccountHeadID", "Debit", "Credit"}}}},
        // The sums of each head's rows of a whole month before the current one, kept for the statements
        // (reports/mdlMonthBalances); head 0 marks a month summed whole, head -1 the month the books
        // begin in. The ledger's triggers unmark a month when a row of it changes.
        {"tbl_LedgerMonth",
         {Int("TenantID").NotNull(), Date("MonthStart").NotNull(), Int("AccountHeadID").NotNull(),
          Money("Debit", "0"), Money("Credit", "0")},
         // Read from the index alone; the months are built one writer at a time (under the ledger's lock).
         // The statements sum each head's months in head order from the second, which finds the marks too.
         {{.name = "IX_LedgerMonth_Tenant_Month_Head",
           .columns = {"TenantID", "MonthStart", "AccountHeadID", "Debit", "Credit"}},
          {.name = "IX_LedgerMonth_Tenant_Head_Month_Sums",
           .columns = {"TenantID", "AccountHeadID", "MonthStart", "Debit", "Credit"}}}},
        // Each head's kept months summed up to the start of a year (LastMonth the last month carried), kept
        // beside them (reports/mdlMonthBalances) so a statement of a late year reads one row a head for the
        // years before it; head 0 marks the carry made. The months' triggers move it by each month row it holds.
        {"tbl_LedgerCarry",
         {Int("TenantID").NotNull(), Date("LastMonth").NotNull(), Int("AccountHeadID").NotNull(),
          Money("Debit", "0"), Money("Credit", "0")},
         {{.name = "UX_LedgerCarry_Tenant_Head", .columns = {"TenantID", "AccountHeadID"}, .unique = true,
           .include = {"LastMonth", "Debit", "Credit"}}}},
        // The sums of each party's dated ledger rows up to the row that party 0 names (UpToLedgerID),
        // kept for the aging (reports/mdlPartyBalances) with the first and last day among them. The
        // ledger's triggers drop a party when a row of its sums changes.
        {"tbl_LedgerParty",
         {Int("TenantID").NotNull(), Int("PartyID").NotNull(), Money("Debit", "0"), Money("Credit", "0"),
          Date("FirstDay"), Date("LastDay"), Int("UpToLedgerID")},
         {{.name = "UX_LedgerParty_Tenant_Party", .columns = {"TenantID", "PartyID"}, .unique = true,
           .include = {"Debit", "Credit", "FirstDay", "LastDay", "UpToLedgerID"}}}},
        {"tbl_PaymentMethod",
         {Key("PaymentMethodID"), Int("TenantID"), Text("MethodName", 100), Text("MethodType", 50),
          Int("AccountHeadID"), Bit("IsActive", "1")}},
        {"tbl_Country",
         {Key("CountryID"), Text("CountryName", 150), Text("CountryCode", 20), Text("ISOCode", 10),
          Bit("IsActive", "1"), Text("CurrencyCode", 10)}},
        {"tbl_City",
         {Key("CityID"), Int("TenantID"), Int("BranchID"), Text("CityName", 150), Text("CityCode", 20),
          Int("CountryID"), Bit("IsActive", "1"), DateTime("AddedDate", kDefaultNow)}},
        {"tbl_Airline",
         {Key("AirlineID"), Int("TenantID"), Int("BranchID"), Text("AirlineName", 150),
          Text("AirlineCode", 20), Int("CountryID"), Text("Phone", 50), Text("Email", 100),
          Bit("IsActive", "1"), DateTime("AddedDate", kDefaultNow)}},
        {"tbl_Airport",
         {Key("AirportID"), Int("TenantID"), Int("BranchID"), Int("CityID"), Text("AirportName", 150),
          Text("AirportCode", 20), Bit("IsActive", "1"), DateTime("AddedDate", kDefaultNow)}},
        {"tbl_Route",
         {Key("RouteID"), Int("TenantID"), Int("OriginAirportID"), Int("DestAirportID"),
          Text("RouteName", 200), Bit("IsActive", "1")}},
        {"tbl_FlightSchedule",
         {Key("FlightScheduleID"), Int("TenantID"), Int("BranchID"), Int("AirlineID"),
          Int("FromAirportID"), Int("ToAirportID"), Text("FlightNo", 50), DateTime("DepartureTime"),
          DateTime("ArrivalTime"), Text("Duration", 50), Text("Days", 100), Money("Fare"),
          Bit("IsActive", "1"), DateTime("AddedDate", kDefaultNow)}},
    };
}

bool EnsureAccountsTravelTables()
{
    return db::EnsureTables(Tables());
}

} // namespace mdlAccountsTravelTables
