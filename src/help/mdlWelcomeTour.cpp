#include "mdlWelcomeTour.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlWelcomeTour {

namespace {

const QString kShowTourKey = QStringLiteral("SHOW_WELCOME_TOUR");

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text.append(QString::fromUtf8(line));
    return text.join(QLatin1Char('\n'));
}

} // namespace

const QList<TourPage>& TourPages()
{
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

bool ShouldShowAtLogin()
{
    if (gLoginScope == QLatin1String("SUPER") || gLoginScope == QLatin1String("PARTY") || gUserID <= 0)
        return false;
    const auto rs = OpenRS(QStringLiteral("SELECT SettingValue FROM tbl_UserSetting WHERE TenantID = ? AND UserID = ? "
                                          "AND SettingKey = ? ORDER BY UserSettingID LIMIT 1"),
                           {gTenantID, gUserID, kShowTourKey});
    if (!rs) // OpenRS has told the failure; no tour then
        return false;
    return rs->Eof() || rs->Text(QStringLiteral("SettingValue"), QStringLiteral("1")) == QLatin1String("1");
}

void SaveShowAgain(bool showAgain)
{
    if (gUserID <= 0)
        return;
    const QString value = showAgain ? QStringLiteral("1") : QStringLiteral("0");
    int changed = 0;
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
