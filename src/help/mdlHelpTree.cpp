/*
 * Holds the help browser's topics as static data and picks the part that an opening key asks for.
 * Groups lists the modules, and BuildTopicTree copies the matching ones and puts the general tips
 * after them. The browser later looks up a topic's text by the node's key, so a key must keep
 * matching its text, while a caption matters only for display and search. BrowserTitle and
 * IsGroupKey work on the same keys and have to agree with the tree.
 */
#include "mdlHelpTree.h"
#include <QStringList>

namespace mdlHelpTree {

namespace {

using Nodes = QList<TopicNode>;

// A part of the tree that can be opened on its own. WELCOME has two roots, its topics standing at
// the top level without a heading; the other groups have one root.
struct Group {
    // Kept in upper case, because callers upper-case the key they look for and then compare
    // exactly.
    QString key;
    Nodes roots;
};

// A topic without children. Both texts are read as Latin-1, one character for each byte, so a
// caption with characters beyond ASCII in a UTF-8 source would come out garbled.
TopicNode Leaf(const char* key, const char* caption)
{
    return {QString::fromLatin1(key), QString::fromLatin1(caption), {}};
}

// A heading with topics below it. The list is copied into the node, which therefore does not
// depend on the caller's temporary.
TopicNode Root(const char* key, const char* caption, std::initializer_list<TopicNode> children)
{
    return {QString::fromLatin1(key), QString::fromLatin1(caption), Nodes(children)};
}

// The key is used twice, for the group and for its root. This lets the browser find the root when
// it is opened with a group key, and gives the heading a topic key of its own to load when it is
// clicked.
Group Single(const char* key, const char* caption, std::initializer_list<TopicNode> children)
{
    return {QString::fromLatin1(key), {Root(key, caption, children)}};
}

// The groups in the tree's order; the general tips come last in every tree.
const QList<Group>& Groups()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The order matters beyond display: the search takes the first matching caption, so
    // moving a group can change which topic a word finds. A new group needs an entry only here,
    // since the tree and IsGroupKey both walk this list.
    static const QList<Group> groups = {
        {QStringLiteral("WELCOME"),
         {Leaf("WELCOME", "Welcome to VORN"), Leaf("GETTING_STARTED", "Getting Started")}},
        Single("ACCOUNTS", "Accounts Module",
               {Leaf("ACC_SETUP", "*** Already-Running Business Setup ***"), Leaf("ACC_RECEIPT", "Receipts (Money In)"),
                Leaf("ACC_PAYMENT", "Payments (Money Out)"), Leaf("ACC_VOUCHER", "Vouchers (Income/Expense/Journal)"),
                Leaf("ACC_CHEQUE", "Cheque Lifecycle"), Leaf("ACC_OPENING", "Opening Balances (Assets/Liab/Capital)"),
                Leaf("ACC_OPENING_CHQ", "Opening Cheques"), Leaf("ACC_OPENING_PARTY", "Opening Party Balances"),
                Leaf("ACC_ACCHEAD", "Account Heads & Groups"), Leaf("ACC_PAYMETHOD", "Payment Methods"),
                Leaf("ACC_SETTLEMENT", "Settlement (Apply Receipts)"), Leaf("ACC_TB", "Trial Balance"),
                Leaf("ACC_BANKRECON", "Bank Reconciliation"), Leaf("ACC_AGING", "Customer / Supplier Aging"),
                Leaf("ACC_REPORTS", "Financial Reports Catalog"), Leaf("ACC_SHARED_REPORTS", "Why Reports Show ALL Modules"),
                Leaf("ACC_FLOW", "*** How Transactions Flow to Balance Sheet ***"), Leaf("ACC_PERIOD", "Period Lock & Close"),
                Leaf("ACC_FIXED", "Fixed Assets & Depreciation"), Leaf("ACC_RECURRING", "Recurring Journals"),
                Leaf("ACC_BUDGET", "Budget vs Actual"), Leaf("ACC_FX", "Currencies & FX Rates"),
                Leaf("ACC_CREDITNOTE", "Credit Notes")}),
        Single("TICKETING", "Ticketing Module",
               {Leaf("TKT_INVOICE", "New Ticket Invoice"), Leaf("TKT_TYPES", "Item Types"),
                Leaf("TKT_LIST", "Ticket Invoice List & Search"), Leaf("TKT_SETTLE", "Settlement"),
                Leaf("TKT_REFUND", "Refund / Void"), Leaf("TKT_COMMISSION", "Agent Commissions"),
                Leaf("TKT_SUPPLIER_PAY", "Supplier Payment (airline clearing-house settlement)"),
                Leaf("TKT_ADM", "ADM / ACM"), Leaf("TKT_BULK", "Bulk Import"), Leaf("TKT_HOTEL", "Hotel Booking"),
                Leaf("TKT_TOUR", "Tour Services"), Leaf("TKT_DASHBOARD", "Ticketing Dashboard"),
                Leaf("TKT_REPORTS", "Ticketing Reports")}),
        Single("VILLAGECARE", "Village Care Module",
               {Leaf("VC_OVERVIEW", "*** Quick Start - Read First ***"), Leaf("VC_AREA_STREET", "1. Areas & Streets Setup"),
                Leaf("VC_FAMILY", "2. Family Register"), Leaf("VC_MEMBER_TRANSFER", "3. Member Transfer"),
                Leaf("VC_PHOTO", "4. Member Photos"), Leaf("VC_IDCARD", "5. Print Member ID Cards"),
                Leaf("VC_COLLECTION", "6. Monthly Collection"), Leaf("VC_PENDING", "7. Pending Collections Follow-up"),
                Leaf("VC_DONATION", "8. Donation Campaigns"), Leaf("VC_PLEDGE", "9. Pledge Tracking"),
                Leaf("VC_RELIEF", "10. Relief Campaigns & Distribution"), Leaf("VC_ZAKAT", "11. Zakat Calculator"),
                Leaf("VC_LOAN", "12. Loans (Qarz-e-Hasana)"), Leaf("VC_ULUHIYA", "13. Uluhiya / Qurban"),
                Leaf("VC_LIFEEVENTS", "14. Life Events (Birth/Death/Marriage)"), Leaf("VC_CERT", "15. Certificates (Print)"),
                Leaf("VC_WELFARE", "16. Welfare Status Tags"), Leaf("VC_SMS", "17. SMS / Email Notifications"),
                Leaf("VC_REPORTS", "18. Reports"), Leaf("VC_ANALYTICS", "19. VC Analytics Dashboard"),
                Leaf("VC_DASH", "20. VC Dashboard & Alerts"), Leaf("VC_GL", "21. GL / Accounting Integration"),
                Leaf("VC_BROADCAST", "22. Mass SMS / Email Broadcast"),
                Leaf("VC_FARAID", "23. Faraid - Inheritance Calculator"),
                Leaf("VC_PORTAL", "24. Family Self-Service Portal")}),
        Single("INVENTORY", "Inventory Module",
               {Leaf("QUICK_GUIDE", "*** Quick Start Guide ***"), Leaf("PRODUCT_SHORTCUTS", "Product Form Shortcuts"),
                Leaf("AUTO_PRICING", "Auto-Pricing on Purchase"), Leaf("INV_PRODUCT", "Product Master"),
                Leaf("INV_PRODUCT_LIST", "Product List"), Leaf("INV_CATEGORY", "Category Master"),
                Leaf("INV_SUBCATEGORY", "Sub-Category Master"), Leaf("INV_UNIT", "Unit Master"),
                Leaf("INV_BARCODE", "Barcode Management"), Leaf("INV_STOCK", "Stock Management"),
                Leaf("INV_STOCK_ADJUST", "Stock Adjustment"), Leaf("INV_STOCK_TRANSFER", "Stock Transfer"),
                Leaf("INV_REPORTS", "Inventory Reports"), Leaf("BATCH_EXPIRY", "Batch & Expiry Tracking"),
                Leaf("FEFO", "FEFO Picking"), Leaf("MULTI_UOM", "Multi-UOM (Units of Measure)"),
                Leaf("INV_KEYBOARD", "*** Keyboard Shortcuts ***")}),
        Single("SALES", "Sales Module",
               {Leaf("SALES_INVOICE", "Sales Invoice"), Leaf("SALES_INVOICELIST", "Sales Invoice List"),
                Leaf("SALES_CREDITNOTE", "Credit Note"), Leaf("SALES_REGISTER", "Sales Register"),
                Leaf("SALES_AGING", "Customer Aging Report")}),
        Single("PURCHASE", "Purchase Module",
               {Leaf("PURCH_PO", "Purchase Order"), Leaf("PURCH_POLIST", "PO List"),
                Leaf("PURCH_GRN", "Goods Receipt Note"), Leaf("PURCH_INVOICE", "Supplier Invoice"),
                Leaf("PURCH_AGING", "Supplier Aging Report")}),
        Single("POS", "Point of Sale",
               {Leaf("POS_MAIN", "POS Terminal"), Leaf("POS_MIXED", "Mixed Payment"),
                Leaf("POS_XREPORT", "X-Report (Mid-Day)"), Leaf("POS_ZREPORT", "Z-Report (End-of-Day)")}),
        Single("ADMIN", "Admin & System",
               {Leaf("ADM_TENANT", "Tenants"), Leaf("ADM_BRANCH", "Branches"), Leaf("ADM_USERS", "Users & Roles"),
                Leaf("ADM_PERMISSIONS", "Permissions"), Leaf("ADM_AUDIT", "Audit Trail"),
                Leaf("ADM_NUMBER", "Number Series"), Leaf("ADM_PARTY", "Parties (Customer/Supplier/Agent)")}),
    };
    return groups;
}

// Kept out of Groups, so GENERAL is not a group key. Opening the help with it still works: no
// group matches, this root stands alone in the tree, and the browser selects the first root and
// loads the text for GENERAL.
const TopicNode& GeneralTips()
{
    static const TopicNode general =
        Root("GENERAL", "General Tips",
             {Leaf("GEN_SHORTCUTS", "Keyboard Shortcuts"), Leaf("GEN_KEYS", "Enter Key Behavior"),
              Leaf("GEN_TROUBLE", "Troubleshooting"), Leaf("GEN_DAILY", "Daily Workflow"),
              Leaf("GEN_MONTHLY", "Monthly Routine")});
    return general;
}

} // namespace

// An empty key takes every group, a group key that group, and any other key none. SALES gives two
// roots, Sales Module and General Tips; WELCOME gives three, its two topics and the tips; an empty
// key gives eleven.
QList<TopicNode> BuildTopicTree(const QString& initialKey)
{
    const QString key = initialKey.toUpper();
    Nodes roots;
    for (const Group& group : Groups())
        if (key.isEmpty() || key == group.key)
            roots += group.roots;
    // Added whatever the key, so the result is never empty and the browser has a first node to
    // select.
    roots.append(GeneralTips());
    return roots;
}

// WELCOME shares the plain title with an empty key. Other keys are not checked against the groups:
// sales gives SALES HELP, and acc_tb gives ACC_TB HELP although it names a single topic.
QString BrowserTitle(const QString& initialKey)
{
    const QString key = initialKey.toUpper();
    if (key.isEmpty() || key == QLatin1String("WELCOME"))
        return QStringLiteral("HELP CENTER");
    return key + QStringLiteral(" HELP");
}

// Compares exactly, so the caller upper-cases first: SALES is a group key, sales is not. Keys of
// single topics such as SALES_INVOICE give false, and so does an empty key.
bool IsGroupKey(const QString& key)
{
    for (const Group& group : Groups())
        if (group.key == key)
            return true;
    return false;
}

// Quotes the search text as typed, with its case and outer spaces, although the search itself
// trims and lower-cases it. The line breaks are CR LF, as in the topic texts.
QString NoMatchText(const QString& typed)
{
    return QStringLiteral("No topics match: ") + typed + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Try different keywords like 'receipt', 'invoice', 'cheque', 'family', etc.");
}

} // namespace mdlHelpTree
