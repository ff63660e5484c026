// The cheque, ticketing, purchase return and Village Care entries: tenant B's session
// handed tenant A's ids, or ids of no row, is refused with the guard's message, and
// nothing of either tenant is written.
#include "AdminFixture.h"
#include "books/mdlOpeningCheque.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyaltyBalance.h"
#include "pricing/mdlLoyalty.h"
#include "inventory/mdlProductUOMEditor.h"
#include "pos/mdlPOSShift.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "receipts/mdlCheque.h"
#include "services/mdlAttachment.h"
#include "services/mdlNotificationSettings.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlSettings.h"
#include "ticketing/mdlTicketADM.h"
#include "ticketing/mdlTicketBookingLines.h"
#include "ticketing/mdlTicketInvoice.h"
#include "ticketing/mdlTicketItem.h"
#include "ticketing/mdlTicketSettlement.h"
#include "villagecare/mdlVCFamily.h"
#include "villagecare/mdlVCFaraid.h"
#include "villagecare/mdlVCLoan.h"
#include "villagecare/mdlVCUluhiya.h"
#include <functional>

namespace tenant_guard_entries {

// This namespace repeats names of the sibling test, such as kNoRow, GuardCase and kCases. Keeping
// it separate lets both be compiled as one unit.
constexpr int kNoRow = 987654;
const QString kDone = QStringLiteral("(done)");

// The ids Fill returns for one tenant. Some are handed in as the foreign id, others, such as the
// cheque and the loan, are B's rows that a case works on.
struct Rows {
    int branch = 0;
    int party = 0;
    int head = 0;
    int product = 0;
    int airline = 0;
    int hotel = 0;
    int vehicleType = 0;
    int serviceType = 0;
    int method = 0;
    int invoice = 0;
    // A line of `invoice`, which the memo cases name as the ticket the memo is about.
    int ticketLine = 0;
    int adm = 0;
    int cheque = 0;
    int family = 0;
    int member = 0;
    int animal = 0;
    int loan = 0;
    int faraid = 0;
    int area = 0;
    int street = 0;
    int user = 0;
    int shift = 0; // open, on a terminal of the tenant
};

// Two tenants with rows of the same shape and a session that belongs to B, as in the sibling test.
// Here no case needs a prepared row, since the foreign id is handed to the entry directly.
class TenantGuardEntriesTest : public AdminFormTest {
protected:
    // Tenant A's number stays local because the tests reach A only through the ids in `a`. The
    // inherited tenant and branch are read after the base set-up has run.
    void SetUp() override
    {
        AdminFormTest::SetUp();
        const int tenantA = AddTenant("TENANT_A");
        a = Fill(tenantA, AddBranch(QStringLiteral("A BRANCH"), true, tenantA), QStringLiteral("A"));
        b = Fill(tenant, branch, QStringLiteral("B"));
        // Every right, so only the guard stands between the call and the write.
        QStringList keys;
        // Takes the keys from the table, so a right added there is granted without a change here.
        // A null result ends the loop at once and leaves the list empty.
        for (auto rs = gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_ActionKey")); rs && !rs->Eof(); rs->MoveNext())
            keys << rs->Text(QStringLiteral("ActionKey"));
        Grant(keys);
    }

public:
    // The order of the inserts follows the ids they bind: group, head and party first, then the
    // invoice before its ticket line, the family before its member and loan, the area before its
    // street, and the user and terminal before the shift.
    static Rows Fill(int tenantId, int branchId, const QString& tag)
    {
        Rows r;
        r.branch = branchId;
        const int group = Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, MainType, GroupType, IsActive) "
                                 "VALUES (?, 'BANKS', 'ASSET', 'ASSET', 1)",
                                 {tenantId}, "AccountGroupID");
        // Serves three purposes: the party's account, the payment method's account and the bank
        // head of the cheque cases.
        r.head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, IsActive) "
                        "VALUES (?, ?, ?, ?, 1)",
                        {tenantId, group, tag + QStringLiteral("-BANK"), tag + QStringLiteral(" BANK")}, "AccountHeadID");
        // Flagged as supplier and customer and given an account head, so B's row can play either
        // part when the tenant's own ids have to go through.
        r.party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsActive, IsSupplier, IsCustomer) "
                         "VALUES (?, ?, ?, 1, 1, 1)",
                         {tenantId, tag + QStringLiteral(" PARTY"), r.head}, "PartyID");
        r.product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, CostPrice, IsActive) "
                           "VALUES (?, ?, ?, 10, 4, 1)",
                           {tenantId, tag + QStringLiteral("-P"), tag + QStringLiteral(" PRODUCT")}, "ProductID");
        r.airline = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (?, ?, ?, 1)",
                           {tenantId, tag + QStringLiteral(" AIR"), tag + QStringLiteral("X")}, "AirlineID");
        // The hotel, vehicle type, service type and payment method are named alike for both
        // tenants, so only the id and the TenantID tell them apart.
        r.hotel = Insert("INSERT INTO tbl_Hotel (TenantID, HotelName, IsActive) VALUES (?, 'INN', 1)", {tenantId},
                         "HotelID");
        r.vehicleType = Insert("INSERT INTO tbl_VehicleType (TenantID, TypeName, IsActive) VALUES (?, 'VAN', 1)",
                               {tenantId}, "VehicleTypeID");
        r.serviceType = Insert("INSERT INTO tbl_ServiceType (TenantID, TypeName, IsActive) VALUES (?, 'VISA', 1)",
                               {tenantId}, "ServiceTypeID");
        r.method = Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                          "VALUES (?, 'CASH', 'CASH', ?, 1)",
                          {tenantId, r.head}, "PaymentMethodID");
        // A draft, so that the ticket, hotel, car and service cases can add lines to it.
        r.invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, CustomerPartyID, Status) "
                           "VALUES (?, ?, ?, ?, 'DRAFT')",
                           {tenantId, branchId, tag + QStringLiteral("-TI"), r.party}, "InvoiceID");
        r.ticketLine = Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, LineNo1, TicketNo, AirlineID, "
                              "SupplierPartyID, PaxName) VALUES (?, ?, 'TICKET', 1, '176', ?, ?, 'PAX')",
                              {r.invoice, tenantId, r.airline, r.party}, "ItemID");
        // 50 owed and nothing paid, so the payment of 5 in the memo case fits. It also counts
        // among the unpaid memos in Written.
        r.adm = Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, RefNumber, Amount, PaidAmount, SupplierPartyID, "
                       "Status) VALUES (?, 'ADM', 'R1', 50, 0, ?, 'OPEN')",
                       {tenantId, r.party}, "ADMID");
        // In hand, the state from which the deposit and clear cases start and which Written
        // counts.
        r.cheque = Insert("INSERT INTO tbl_Cheque (TenantID, BranchID, ChequeType, ChequeNo, Amount, Status, PartyID, "
                          "SourceType, SourceID) VALUES (?, ?, 'RECEIVABLE', ?, 100, 'IN_HAND', ?, 'OPENING', 0)",
                          {tenantId, branchId, tag + QStringLiteral("-CHQ"), r.party}, "ChequeID");
        r.family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status) VALUES (?, ?, ?, 'ACTIVE')",
                          {tenantId, tag + QStringLiteral("-1"), tag + QStringLiteral(" FAMILY")}, "FamilyID");
        // No TenantID is written, so the member's tenant is known only through the family.
        r.member = Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, IsActive) VALUES (?, ?, 1)",
                          {r.family, tag + QStringLiteral(" MEMBER")}, "MemberID");
        // Seven shares at 10 make the cost of 70. None is allocated, so the single share the cases
        // ask for is available.
        r.animal = Insert("INSERT INTO tbl_VC_Uluhiya (TenantID, BranchID, AnimalType, TotalShares, SharesAllocated, "
                          "SharePrice, TotalCost, Status) VALUES (?, ?, 'COW', 7, 0, 10, 70, 'PENDING')",
                          {tenantId, branchId}, "UluhiyaID");
        // The full 100 is still open, so the repayment of 5 is within the balance and its payment
        // method is the one thing to refuse.
        r.loan = Insert("INSERT INTO tbl_VC_Loan (TenantID, BranchID, LoanNo, FamilyID, Direction, PrincipalAmount, "
                        "AmountPaid, AmountRemaining, Status) VALUES (?, ?, ?, ?, 'TO_FAMILY', 100, 0, 100, 'ACTIVE')",
                        {tenantId, branchId, tag + QStringLiteral("-L1"), r.family}, "LoanID");
        r.faraid = Insert("INSERT INTO tbl_VC_Faraid (TenantID, BranchID, DeceasedName, TotalEstate, NetDistributable, "
                          "Status) VALUES (?, ?, 'DECEASED', 900, 900, 'DRAFT')",
                          {tenantId, branchId}, "FaraidID");
        r.area = Insert("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) VALUES (?, 'NORTH', 1)", {tenantId},
                        "AreaID");
        // Placed in the tenant's own area. The street case pairs B's area with A's street, so each
        // of the two ids has to be checked.
        r.street = Insert("INSERT INTO tbl_VC_Street (TenantID, AreaID, StreetName, IsActive) VALUES (?, ?, 'MAIN', 1)",
                          {tenantId, r.area}, "StreetID");
        // The shift's cashier, and for tenant A also the foreign approver of the shift case.
        r.user = Insert("INSERT INTO tbl_User (TenantID, Username, Password, IsActive) VALUES (?, ?, '', 1)",
                        {tenantId, tag + QStringLiteral("_MANAGER")}, "UserID");
        // Not kept in Rows, since no case hands in a terminal; the shift needs one to be open on.
        const int terminal = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo) VALUES (?, ?, ?)",
                                    {tenantId, branchId, tag + QStringLiteral("-T1")}, "TerminalID");
        // Opened with 200 in cash and no sales, which is the amount the close case passes, so a
        // cash difference is no reason for refusal.
        r.shift = Insert("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, CashierUserID, OpenedDate, "
                         "OpeningCash, Status) VALUES (?, ?, ?, ?, ?, 200, 'OPEN')",
                         {tenantId, branchId, terminal, r.user, db::NowText()}, "ShiftID");
        return r;
    }

    // Every row of the tables these entries write, the cheques still in hand and the
    // shares taken, over both tenants.
    static QList<int> Written()
    {
        // The table names are fixed literals, joined into the SQL because a name cannot be bound.
        // The list has to grow with kCases: a table left out would hide a write to it. Rows of
        // both tenants are counted, so a write to A's side shows too.
        static const char* const tables[] = {
            "tbl_Cheque", "tbl_Ledger", "tbl_TicketInvoice", "tbl_TicketItem", "tbl_TicketADM", "tbl_PurchaseReturn",
            "tbl_PurchaseReturnLine", "tbl_VC_Loan", "tbl_VC_LoanRepayment", "tbl_VC_UluhiyaShare",
            "tbl_VC_UluhiyaDistribution", "tbl_VC_Faraid", "tbl_VC_FaraidHeir", "tbl_VC_Family", "tbl_AuditLog",
            "tbl_Attachment", "tbl_NumberSeries", "tbl_SystemSettings", "tbl_NotificationSettings", "tbl_ProductUOM",
            "tbl_POSTerminalReport", "tbl_LoyaltyTransaction"};
        QList<int> counts;
        for (const char* table : tables)
            counts << Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)).toLatin1().constData());
        // These four see updates that add no row. Depositing a cheque changes its status, so
        // COUNT(*) stays as it was while the number in hand falls by one. In the same way an
        // allocated share raises the sum, a paid memo leaves the unpaid count and a closed shift
        // the open one.
        counts << Count("SELECT COUNT(*) FROM tbl_Cheque WHERE Status = 'IN_HAND'")
               << Count("SELECT COALESCE(SUM(SharesAllocated), 0) FROM tbl_VC_Uluhiya")
               << Count("SELECT COUNT(*) FROM tbl_TicketADM WHERE COALESCE(PaidAmount, 0) = 0")
               << Count("SELECT COUNT(*) FROM tbl_POSShift WHERE Status = 'OPEN'");
        return counts;
    }

    // Turns the flag and the out-message of an entry into one string. An entry that fails without
    // a message gives an empty string, which matches no refusal.
    static QString Told(bool done, const QString& message) { return done ? kDone : message; }

    Rows a; // tenant A's rows
    Rows b; // the signed-in tenant's
};

using T = TenantGuardEntriesTest;

// Holds which field to read and not an id, because the table is built before SetUp has inserted
// any rows. The test reads the id from `a` when the case runs.
struct GuardCase {
    const char* entry;
    int Rows::*foreign; // the id of tenant A handed in, else kNoRow
    // Compared with a std::string, so the characters are compared and not the pointers.
    const char* refusal;
    std::function<QString(T&, int id)> call;
};

// Party and bank head are the two ids under test. The amount of 500 is above zero, which the last
// test shows is required, so it cannot be the reason for a refusal here.
QString OpeningCheque(int party, int bank)
{
    // Designated initialisers must follow the order in which the struct declares its members, and
    // members left out keep their defaults. The same holds for the other structs built this way
    // below.
    const mdlOpeningCheque::Entry entry{.chequeType = mdlCheque::kReceivable,
                                        .partyId = party,
                                        .chequeNo = QStringLiteral("900"),
                                        .bankAccountHeadId = bank,
                                        .bankName = QStringLiteral("BANK"),
                                        .amount = Currency::FromUnits(500),
                                        .chequeDate = QDate::currentDate()};
    QString error;
    return T::Told(mdlOpeningCheque::AddOpeningCheque(entry, &error) > 0, error);
}

// Supplier and agent are both refused with "Party not found", so the text alone does not say which
// was checked. The cases keep them apart by making only one of them foreign, and the trace label
// names it.
QString TicketLine(T& t, int airline, int supplier, int agent)
{
    const QVariantMap fields{{QStringLiteral("TicketNo"), QStringLiteral("1761234567")},
                             {QStringLiteral("AirlineID"), airline},
                             {QStringLiteral("SupplierPartyID"), supplier},
                             {QStringLiteral("AgentPartyID"), agent},
                             {QStringLiteral("PaxName"), QStringLiteral("PAX")}};
    // Starts at 0 on each call, so no id is carried over from an earlier line.
    int item = 0;
    QString message;
    return T::Told(mdlTicketItem::SaveTicketItem(item, t.b.invoice, fields, message), message);
}

// Shared by the hotel, car and service lines. The selling price of 20 is above the cost of 10 that
// each of them comes to.
mdlTicketBookingLines::Charges Charges(int supplier)
{
    return {.supplierPartyID = supplier, .sellingPrice = Currency::FromUnits(20)};
}

// One room for one night at 10. The line goes onto B's own draft, so the hotel and the supplier
// inside it are what can be refused.
QString Hotel(T& t, int hotel, int supplier)
{
    mdlTicketBookingLines::HotelLine line{.hotelID = hotel, .numberOfRooms = 1, .numberOfNights = 1,
                                          .ratePerNight = Currency::FromUnits(10), .charges = Charges(supplier)};
    int item = 0;
    QString message;
    return T::Told(mdlTicketBookingLines::SaveHotelLine(0, t.b.invoice, line, item, message), message);
}

// Carries three ids, each of which has a case of its own. The fixed figures are the same for B's
// own ids, with which the memo is expected to save.
QString Memo(int line, int airline, int supplier)
{
    const mdlTicketADM::Memo memo{.ticketItemID = line,
                                  .admType = QStringLiteral("ADM"),
                                  .refNumber = QStringLiteral("M1"),
                                  .admDate = QDate::currentDate(),
                                  .amount = Currency::FromUnits(25),
                                  .airlineID = airline,
                                  .supplierPartyID = supplier};
    int id = 0;
    QString message;
    return T::Told(mdlTicketADM::SaveTicketADM(id, memo, message), message);
}

// One unit at 4. The supplier sits in the header and the product in the line, so the two cases
// check both levels of the document.
QString Return(int supplier, int product)
{
    mdlPurchaseReturn::PurchaseReturn r{.returnDate = QDate::currentDate(), .supplierID = supplier};
    r.lines = {{.productID = product, .quantity = Currency::FromUnits(1), .unitCost = Currency::FromUnits(4)}};
    QString message;
    return T::Told(mdlPurchaseReturn::SaveReturn(&r, &message), message);
}

// Family and member are separate arguments, so each can be foreign while the other is B's.
QString Loan(int family, int member)
{
    const mdlVCLoan::NewLoan loan{.direction = mdlVCLoan::kToFamily,
                                  .familyId = family,
                                  .memberId = member,
                                  .principal = Currency::FromUnits(100),
                                  .issueDate = QDate::currentDate()};
    QString message;
    return T::Told(mdlVCLoan::IssueLoan(loan, &message) > 0, message);
}

// The animal is B's own in both cases and one share of its seven is asked for, so there is room
// and only the family or the member can be at fault.
QString Share(T& t, int family, int member)
{
    const mdlVCUluhiya::Share share{.uluhiyaId = t.b.animal, .familyId = family, .memberId = member, .sharesTaken = 1};
    QString message;
    return T::Told(mdlVCUluhiya::AllocateShare(share, &message) > 0, message);
}

// Takes the same pair of ids as Loan and Share. The refused case must also leave tbl_VC_Faraid at
// its count, where Fill has already put one case for each tenant.
QString Estate(int family, int member)
{
    const mdlVCFaraid::Estate estate{.deceasedName = QStringLiteral("DECEASED"),
                                     .deathDate = QDate::currentDate(),
                                     .totalEstate = Currency::FromUnits(900),
                                     .familyId = family,
                                     .memberId = member};
    QString message;
    return T::Told(mdlVCFaraid::CreateFaraidCase(estate, &message) > 0, message);
}

// The parent is itself a family, so a foreign one is refused with the family message. The area and
// street cases pass 0 for it.
QString Family(int area, int street, int parent)
{
    const mdlVCFamily::Family family{.familyName = QStringLiteral("NEW FAMILY"),
                                     .areaID = area,
                                     .streetID = street,
                                     .addressLine = QStringLiteral("1 MAIN ROAD"),
                                     .parentTokenID = parent};
    int id = 0;
    QString message;
    return T::Told(mdlVCFamily::SaveFamily(family, &id, &message), message);
}

// In each entry the ids beside the varied one are B's, so the message can belong to that id alone.
// Entries also share B's rows: the cheque must still be in hand when the clear case follows the
// deposit case, which holds as long as the earlier ones write nothing.
const GuardCase kCases[] = {
    {"DepositCheque bank head", &Rows::head, "Account head not found",
     [](T& t, int id) {
         QString error;
         return T::Told(mdlCheque::DepositCheque(t.b.cheque, QDateTime::currentDateTime(), id, &error), error);
     }},
    {"ClearCheque bank head", &Rows::head, "Account head not found",
     [](T& t, int id) {
         // Here the bank head comes before the date, the other way round from DepositCheque.
         QString error;
         return T::Told(mdlCheque::ClearCheque(t.b.cheque, id, QDateTime::currentDateTime(), &error), error);
     }},
    {"RegisterCheque party", &Rows::party, "Party not found",
     [](T&, int id) {
         QString error;
         // Names no bank head, which leaves the party as the one id to refuse.
         const mdlCheque::Cheque cheque{.chequeType = mdlCheque::kReceivable,
                                        .chequeNo = QStringLiteral("901"),
                                        .partyId = id,
                                        .amount = Currency::FromUnits(5)};
         return T::Told(mdlCheque::RegisterCheque(cheque, &error) > 0, error);
     }},
    {"Opening cheque party", &Rows::party, "Party not found", [](T& t, int id) { return OpeningCheque(id, t.b.head); }},
    {"Opening cheque bank head", &Rows::head, "Account head not found",
     [](T& t, int id) { return OpeningCheque(t.b.party, id); }},
    {"Ticket invoice customer", &Rows::party, "Customer not found",
     [](T&, int id) {
         // The header check answers "Customer not found", while the lines of the same invoice say
         // "Party not found" for a row of the same table.
         int invoice = 0;
         QString message;
         return T::Told(mdlTicketInvoice::SaveTicketInvoiceHeader(
                            invoice, {.customerPartyID = id, .documentDate = QDate::currentDate()}, message),
                        message);
     }},
    {"Ticket line airline", &Rows::airline, "Airline not found",
     [](T& t, int id) { return TicketLine(t, id, t.b.party, 0); }},
    {"Ticket line supplier", &Rows::party, "Party not found",
     [](T& t, int id) { return TicketLine(t, t.b.airline, id, 0); }},
    {"Ticket line agent", &Rows::party, "Party not found",
     [](T& t, int id) { return TicketLine(t, t.b.airline, t.b.party, id); }},
    {"Hotel line hotel", &Rows::hotel, "Hotel not found", [](T& t, int id) { return Hotel(t, id, t.b.party); }},
    {"Hotel line supplier", &Rows::party, "Party not found", [](T& t, int id) { return Hotel(t, t.b.hotel, id); }},
    {"Car line vehicle type", &Rows::vehicleType, "Vehicle type not found",
     [](T& t, int id) {
         // One day at 10, with B's own supplier in the charges, so only the vehicle type is
         // foreign.
         mdlTicketBookingLines::CarLine line{.vehicleTypeID = id, .numberOfDays = 1,
                                             .ratePerDay = Currency::FromUnits(10), .charges = Charges(t.b.party)};
         int item = 0;
         QString message;
         return T::Told(mdlTicketBookingLines::SaveCarLine(0, t.b.invoice, line, item, message), message);
     }},
    {"Service line service type", &Rows::serviceType, "Service type not found",
     [](T& t, int id) {
         mdlTicketBookingLines::ServiceLine line{.serviceTypeID = id, .supplierCost = Currency::FromUnits(10),
                                                 .charges = Charges(t.b.party)};
         int item = 0;
         QString message;
         return T::Told(mdlTicketBookingLines::SaveServiceLine(0, t.b.invoice, line, item, message), message);
     }},
    {"ADM ticket line", &Rows::ticketLine, "Ticket line not found",
     [](T& t, int id) { return Memo(id, t.b.airline, t.b.party); }},
    {"ADM airline", &Rows::airline, "Airline not found", [](T& t, int id) { return Memo(t.b.ticketLine, id, t.b.party); }},
    {"ADM supplier", &Rows::party, "Party not found",
     [](T& t, int id) { return Memo(t.b.ticketLine, t.b.airline, id); }},
    {"ADM payment method", &Rows::method, "Payment method not found",
     [](T& t, int id) {
         // Pays 5 of the 50 on B's own memo. If it went through, PaidAmount would no longer be 0
         // and the unpaid count in Written would drop.
         QString message;
         return T::Told(mdlTicketADM::PayTicketADM(t.b.adm, id, QDate::currentDate(), {}, Currency::FromUnits(5), message),
                        message);
     }},
    {"Purchase return supplier", &Rows::party, "Supplier not found",
     [](T& t, int id) { return Return(id, t.b.product); }},
    {"Purchase return line product", &Rows::product, "Product not found",
     [](T& t, int id) { return Return(t.b.party, id); }},
    {"Loan family", &Rows::family, "Family not found.", [](T& t, int id) { return Loan(id, t.b.member); }},
    {"Loan member", &Rows::member, "Member not found.", [](T& t, int id) { return Loan(t.b.family, id); }},
    {"Loan repayment payment method", &Rows::method, "Payment method not found",
     [](T& t, int id) {
         QString message;
         return T::Told(mdlVCLoan::RecordRepayment(t.b.loan, QDate::currentDate(), Currency::FromUnits(5), id, {}, {},
                                                   &message)
                            > 0,
                        message);
     }},
    {"Qurban share family", &Rows::family, "Family not found.", [](T& t, int id) { return Share(t, id, t.b.member); }},
    {"Qurban share member", &Rows::member, "Member not found.", [](T& t, int id) { return Share(t, t.b.family, id); }},
    {"Meat distribution family", &Rows::family, "Family not found.",
     [](T& t, int id) {
         // Two kilograms of B's own animal. A recipient name is given as well, and the foreign
         // family must still be refused.
         const mdlVCUluhiya::Portion portion{.uluhiyaId = t.b.animal,
                                             .familyId = id,
                                             .recipientName = QStringLiteral("RECIPIENT"),
                                             .kilograms = Currency::FromUnits(2)};
         QString message;
         return T::Told(mdlVCUluhiya::DistributeMeat(portion, &message) > 0, message);
     }},
    {"Family area", &Rows::area, "Area not found.", [](T& t, int id) { return Family(id, t.b.street, 0); }},
    {"Family street", &Rows::street, "Street not found.", [](T& t, int id) { return Family(t.b.area, id, 0); }},
    {"Family parent", &Rows::family, "Family not found.",
     [](T& t, int id) { return Family(t.b.area, t.b.street, id); }},
    {"Inheritance case family", &Rows::family, "Family not found.",
     [](T& t, int id) { return Estate(id, t.b.member); }},
    {"Inheritance case member", &Rows::member, "Member not found.",
     [](T& t, int id) { return Estate(t.b.family, id); }},
    {"Inheritance heir member", &Rows::member, "Member not found.",
     [](T& t, int id) {
         // The inheritance case is B's own, so the foreign member has to be caught on the heir
         // itself.
         QString message;
         return T::Told(mdlVCFaraid::AddFaraidHeir(t.b.faraid, QStringLiteral("SON"), QStringLiteral("HEIR"), id, 1,
                                                   &message)
                            > 0,
                        message);
     }},
    {"Attachment family", &Rows::family, "Family not found.",
     [](T&, int id) {
         // The path leads to no file. As the expected text is about the family, the guard has to
         // answer before the file is looked for; otherwise the message would be about the file.
         QString message;
         return T::Told(mdlAttachment::SaveAttachment(QStringLiteral("VC_FAMILY"), id, QStringLiteral("/no/such/file.pdf"),
                                                      {}, &message)
                            > 0,
                        message);
     }},
    {"Number series branch", &Rows::branch, "Branch not found",
     [](T&, int id) {
         QString message;
         return T::Told(mdlNumberSeries::SaveNumberSeries(
                            {.branchId = id, .docType = QStringLiteral("RECEIPT"), .prefix = QStringLiteral("RCT")}, &message),
                        message);
     }},
    {"Setting branch", &Rows::branch, "Branch not found",
     [](T&, int id) {
         // A setting can be kept for a branch, so the branch id needs the same check as a
         // document's. The message comes back in the error argument.
         QString error;
         return T::Told(mdlSettings::SaveSettingValue(QStringLiteral("COMPANY_NAME"), QStringLiteral("X"), id, &error),
                        error);
     }},
    {"Notification rule branch", &Rows::branch, "Branch not found",
     [](T& t, int id) {
         // This entry returns a bare bool and shows its refusal in a box, so the text is read from
         // msgs. All boxes are joined, so a second one beside the refusal would fail the
         // comparison.
         const bool saved = mdlNotificationSettings::SaveNotificationSetting(QStringLiteral("RECEIPT_CREATE"), id, {true});
         return T::Told(saved, t.msgs.texts.join(u'\n'));
     }},
    {"Product unit product", &Rows::product, "Product not found",
     [](T&, int id) {
         QString message;
         // The factor is passed as text, and "12" is a usable one: B's own product takes the same
         // unit in the next test.
         return T::Told(mdlProductUOMEditor::SaveUnit(id, {.code = QStringLiteral("BOX"), .factor = QStringLiteral("12")},
                                                      &message),
                        message);
     }},
    {"Shift close approver", &Rows::user, "User not found",
     [](T& t, int id) {
         // The shift is B's own and open, and only the approver is foreign. CloseShift has two
         // outputs, of which the error is compared and the summary is not read.
         QString summary, error;
         return T::Told(mdlPOSShift::CloseShift(t.b.shift, Currency::FromUnits(200), {}, id,
                                                     QStringLiteral("secret"), &summary, &error),
                        error);
     }},
    {"Loyalty adjustment customer", &Rows::party, "Party not found",
     [](T&, int id) {
         QString error;
         return T::Told(mdlLoyalty::AdjustLoyaltyPoints(id, 5, QStringLiteral("FIX"), &error), error);
     }},
    {"Loyalty balance adjustment customer", &Rows::party, "Party not found",
     [](T&, int id) {
         // A second way to adjust points, in another module than the case above. Both must refuse,
         // as a guard in one does not cover a direct call of the other.
         QString message;
         return T::Told(mdlLoyaltyBalance::Adjust(id, 5, QStringLiteral("FIX"), &message), message);
     }},
    {"Ticket settlement account head", &Rows::head, "Account head not found",
     [](T& t, int id) {
         // The invoice is B's own, so what is refused is the account head that 20 would be posted
         // to.
         QString error;
         return T::Told(mdlTicketSettlement::PostTicketSettlementLedger(t.b.invoice, id, Currency::FromUnits(20),
                                                                        QStringLiteral("S1"), &error),
                        error);
     }},
};

// Goes through each case with A's id and then with kNoRow, and expects the same text and the same
// counts both times. The message check alone would miss an entry that writes a row first and
// refuses afterwards.
TEST_F(TenantGuardEntriesTest, EntriesRefuseIdsOfAnotherTenantOrOfNoRowAndWriteNothing)
{
    for (const GuardCase& c : kCases) {
        for (const int id : {a.*c.foreign, kNoRow}) {
            // Gives a label such as "Loan member / no row". The assertions sit in one loop, so
            // their position would not say which case failed.
            SCOPED_TRACE(std::string(c.entry) + (id == kNoRow ? " / no row" : " / tenant A"));
            // Taken anew for each call, so one entry that writes is reported once and does not
            // make the later cases fail as well.
            const QList<int> before = Written();
            // The notification case reads its text from the boxes, so one left by an earlier call
            // would be joined to its answer.
            msgs.Clear();
            EXPECT_EQ(c.call(*this, id).toStdString(), c.refusal);
            EXPECT_EQ(Written(), before);
        }
    }
}

// The counterpart of the refusals. It uses the same helpers with the same fixed figures, so it
// shows that those arguments are acceptable and that the refusals come from the ids. A guard that
// refused everything would pass the test above and fail here.
TEST_F(TenantGuardEntriesTest, TheTenantsOwnIdsGoThrough)
{
    // The same entries with B's own rows write: the guard refuses only what is not B's.
    EXPECT_EQ(OpeningCheque(b.party, b.head), kDone);
    // One party is both supplier and agent, which is allowed.
    EXPECT_EQ(TicketLine(*this, b.airline, b.party, b.party), kDone);
    // Uses the ticket line that Fill made, so it does not depend on the line saved just before.
    EXPECT_EQ(Memo(b.ticketLine, b.airline, b.party), kDone);
    EXPECT_EQ(Loan(b.family, b.member), kDone);
    // Takes one of the animal's seven shares.
    EXPECT_EQ(Share(*this, b.family, b.member), kDone);
    EXPECT_EQ(Estate(b.family, b.member), kDone);
    EXPECT_EQ(Return(b.party, b.product), kDone);
    // The family from Fill becomes the parent of the new one, so an id of the tenant's own is
    // accepted there too.
    EXPECT_EQ(Family(b.area, b.street, b.family), kDone);
    // Shared by the three calls below and printed when one of them fails, so the reason is seen in
    // the test output.
    QString message;
    EXPECT_TRUE(mdlNumberSeries::SaveNumberSeries(
        {.branchId = b.branch, .docType = QStringLiteral("RECEIPT"), .prefix = QStringLiteral("RCT")}, &message))
        << message.toStdString();
    EXPECT_TRUE(mdlSettings::SaveSettingValue(QStringLiteral("COMPANY_NAME"), QStringLiteral("B"), b.branch, &message))
        << message.toStdString();
    EXPECT_TRUE(mdlProductUOMEditor::SaveUnit(b.product, {.code = QStringLiteral("BOX"), .factor = QStringLiteral("12")},
                                              &message))
        << message.toStdString();
}

// The ids are B's own, so the guard has nothing to object to and the amount is the one thing
// wrong. Zero is tried as well as a negative amount because the limit itself must be refused.
TEST_F(TenantGuardEntriesTest, AnOpeningChequeOfNothingOrLessIsRefused)
{
    for (const int units : {0, -500}) {
        SCOPED_TRACE(units);
        const QList<int> before = Written();
        // Payable here, where the helper above makes a receivable cheque. Built in place because
        // OpeningCheque has a fixed amount.
        mdlOpeningCheque::Entry entry{.chequeType = mdlCheque::kPayable,
                                      .partyId = b.party,
                                      .chequeNo = QStringLiteral("902"),
                                      .bankAccountHeadId = b.head,
                                      .amount = Currency::FromUnits(units),
                                      .chequeDate = QDate::currentDate()};
        QString error;
        // AddOpeningCheque returns the new id, so 0 means that nothing was saved.
        EXPECT_EQ(mdlOpeningCheque::AddOpeningCheque(entry, &error), 0);
        EXPECT_EQ(error, QStringLiteral("The cheque amount must be greater than zero."));
        // A refused amount must leave no cheque, ledger or audit row, just like a refused id.
        EXPECT_EQ(Written(), before);
    }
}

} // namespace tenant_guard_entries
