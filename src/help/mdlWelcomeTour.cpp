/*
 * Decides whether a user sees the welcome tour after login, stores that choice and supplies the
 * pages. TourPages picks one of two fixed page lists by a business-kind code, and TenantTourPages
 * feeds it the code from the tenant's settings. ShouldShowAtLogin and SaveShowAgain meet in
 * tbl_UserSetting, under the session globals gTenantID and gUserID, so the login must have filled
 * these before either is called.
 */
#include "mdlWelcomeTour.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"

namespace mdlWelcomeTour {

namespace {

// Reading and saving both use this key; a new spelling would orphan the stored choices and show
// the tour again to users who had turned it off.
const QString kShowTourKey = QStringLiteral("SHOW_WELCOME_TOUR");

// Puts line breaks between the entries and none after the last, so an empty entry becomes a blank
// line: {"a", "", "b"} gives a, a blank line, then b. The literals are decoded as UTF-8.
QString Lines(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text.append(QString::fromUtf8(line));
    return text.join(QLatin1Char('\n'));
}

// A travel agency, a shop or any business the society tour does not fit.
const QList<TourPage>& GeneralPages()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The "6 steps" on the first page is plain text that counts the welcome page too: five
    // listed subjects plus one. Adding or dropping a page means editing that text and the bullet
    // list as well.
    static const QList<TourPage> pages = {
        {QStringLiteral("Welcome to VORN!"),
         Lines({"VORN is a multi-tenant ERP for travel agencies and small businesses.", "",
                "This quick tour will show you the basics in 6 steps:", "", "  - Receipts and Payments",
                "  - Ticket Invoices", "  - Cheque handling", "  - Reports", "  - Help system", "",
                "Click NEXT to start, or Skip Tour if you prefer to explore on your own."})},
        {QStringLiteral("Receipts (Money In)"),
         Lines({"When a customer pays you, use:", "  Accounts -> Receipt", "", "  1. Pick the customer",
                "  2. Add payment lines (CASH / CARD / CHEQUE)",
                "  3. For a card or cheque, a popup captures the details",
                "  4. Enter a narration explaining the payment", "  5. Click SAVE", "",
                "Result: Bank/Cash goes UP, Customer balance goes DOWN"})},
        {QStringLiteral("Ticket Invoices"),
         Lines({"Create a ticket booking under:", "  Ticketing -> New Ticket Invoice", "",
                "One invoice can hold several lines:", "  - TICKET (flights)", "  - HOTEL (accommodation)",
                "  - CAR (rental)", "  - SERVICE (visa, insurance, tours)", "",
                "Workflow: SAVE (DRAFT) -> COMMIT (posts to ledger)", "",
                "The agent's commission is computed from the agent's percentage."})},
        {QStringLiteral("Cheque Handling"),
         Lines({"A cheque moves through these stages:", "", "  IN_HAND --> DEPOSITED --> CLEARED",
                "     |            |", "  CANCELLED    RETURNED", "", "Accounts -> Cheque Register offers:",
                "  - DEPOSIT asks which bank", "  - MARK CLEARED confirms with the bank",
                "  - MARK RETURNED restores the party's balance by itself",
                "  - CANCEL stops a cheque before deposit"})},
        {QStringLiteral("Reports"),
         Lines({"Financial reports (Accounts menu):", "  - Trial Balance", "  - Balance Sheet", "  - P&L Statement",
                "  - Cash Flow Statement", "  - Bank Book", "  - Bank Reconciliation",
                "  - Customer / Supplier Aging", "", "Ticketing reports (Ticketing menu):",
                "  - Sales Register and Profit Report", "  - Commission Register and Refund Report"})},
        {QStringLiteral("Help is Always Available"),
         Lines({"Help is always at hand:", "  - The Help menu at the top of the main window",
                "  - The Help submenu of each module", "  - F1 on most forms (where supported)", "",
                "IMPORTANT FIRST STEPS:", "  1. Set up parties (customers, suppliers)",
                "  2. Configure payment methods", "  3. Enter opening balances (CRITICAL)",
                "  4. Start creating invoices and receipts", "", "Click FINISH to start using VORN!"})},
    };
    return pages;
}

// Shaped like the general tour, and its welcome text states the same count of 6, so it has to
// change with the list too.
const QList<TourPage>& SocietyPages()
{
    static const QList<TourPage> pages = {
        {QStringLiteral("Welcome to VORN!"),
         Lines({"VORN keeps your society's register, its collections and its books in one place.", "",
                "This quick tour will show you the basics in 6 steps:", "", "  - Families and members",
                "  - Monthly collections", "  - Donations, relief and loans", "  - Certificates and calculators",
                "  - Help system", "",
                "Click NEXT to start, or Skip Tour if you prefer to explore on your own."})},
        {QStringLiteral("Families and Members"),
         Lines({"Register each household under:", "  VillageCare -> Family Register", "",
                "  1. Pick its area and street", "  2. Enter the head and the members", "  3. Click SAVE",
                "     (the family gets its token)", "",
                "Births, deaths and marriages go under:", "  VillageCare -> Life Events (Birth/Death/Marriage)"})},
        {QStringLiteral("Monthly Collections"),
         Lines({"  VillageCare -> Collection Config: the monthly charge",
                "  VillageCare -> Generate Charges: each month's charges",
                "  VillageCare -> Record Collection: a family's payment", "",
                "A payment settles the oldest month first; what is paid", "beyond the charges is kept as the family's advance",
                "for its next charges.", "", "Result: Cash goes UP, Collection Income goes UP"})},
        {QStringLiteral("Donations, Relief and Loans"),
         Lines({"  - Donation Campaigns, Record Donation and Pledges",
                "  - Relief Campaigns and Relief Distribution",
                "  - Loans (Qarz-e-Hasana): given, repaid, written off", "",
                "Each receipt and payment reaches the books as it is saved."})},
        {QStringLiteral("Certificates and Calculators"),
         Lines({"  - Certificates: marriage, death, birth and character,", "    each with its serial",
                "  - Zakat Calculator", "  - Uluhiya / Qurban shares", "  - Faraid Calculator", "",
                "A case the Faraid rules here do not decide is sent to a scholar."})},
        {QStringLiteral("Help is Always Available"),
         Lines({"Help is always at hand:", "  - The Help menu at the top of the main window",
                "  - Village Care Help in the VillageCare menu", "  - F1 on most forms (where supported)", "",
                "IMPORTANT FIRST STEPS:", "  1. Add your areas and streets", "  2. Set the monthly charge",
                "  3. Configure payment methods", "  4. Register the families", "",
                "Click FINISH to start using VORN!"})},
    };
    return pages;
}

} // namespace

const QList<BusinessKind>& BusinessKinds()
{
    // The code is what gets stored and compared, so a caption can be reworded freely, while a
    // changed code would no longer match settings already saved.
    static const QList<BusinessKind> kinds{{kGeneralBusiness, QStringLiteral("Travel agency or other business")},
                                           {kWelfareSociety, QStringLiteral("Village welfare society")}};
    return kinds;
}

const QList<TourPage>& TourPages(const QString& businessKind)
{
    // An exact, case-sensitive match: "SOCIETY" gets the society tour, while "society", an empty
    // string or an unknown code falls to the general one, so there are always pages to show.
    return businessKind == kWelfareSociety ? SocietyPages() : GeneralPages();
}

const QList<TourPage>& TenantTourPages()
{
    return TourPages(mdlSettings::GetSetting(kBusinessKindKey, 0));
}

bool ShouldShowAtLogin()
{
    // SUPER and PARTY logins are ruled out before any query, as is a session without a user id, to
    // which no stored choice could belong.
    if (gLoginScope == QLatin1String("SUPER") || gLoginScope == QLatin1String("PARTY") || gUserID <= 0)
        return false;
    // Should a user have several rows for the key, the one with the lowest UserSettingID decides,
    // so the answer does not vary between logins. SaveShowAgain updates all of them alike.
    const auto rs = OpenRS(QStringLiteral("SELECT SettingValue FROM tbl_UserSetting WHERE TenantID = ? AND UserID = ? "
                                          "AND SettingKey = ? ORDER BY UserSettingID LIMIT 1"),
                           {gTenantID, gUserID, kShowTourKey});
    if (!rs) // OpenRS has told the failure; no tour then
        return false;
    // Eof is tested first, so no field is read without a row, and a user who never chose gets the
    // tour. With a row, "1" shows it; "0" or another text such as "yes" does not.
    return rs->Eof() || rs->Text(QStringLiteral("SettingValue"), QStringLiteral("1")) == QLatin1String("1");
}

void SaveShowAgain(bool showAgain)
{
    if (gUserID <= 0)
        return;
    const QString value = showAgain ? QStringLiteral("1") : QStringLiteral("0");
    int changed = 0;
    // Two outcomes end here: a failed update, after which an insert could add a second row beside
    // an existing one, and an update that reached a row. A first save leaves `changed` at 0 and
    // goes on to the insert; a later switch from "1" to "0" finds that row, gets 1 and returns.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_UserSetting SET SettingValue = ? WHERE TenantID = ? AND UserID = ? "
                                      "AND SettingKey = ?"),
                       {value, gTenantID, gUserID, kShowTourKey}, nullptr, &changed)
        || changed > 0)
        return;
    gConn.Execute(QStringLiteral("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) "
                                 "VALUES (?, ?, ?, ?)"),
                  {gTenantID, gUserID, kShowTourKey, value});
}

} // namespace mdlWelcomeTour
