// The topic texts and the three lookups behind GetHelpContent.
#include "help/mdlHelp.h"
#include "help/mdlTradeHelp.h"
#include "help/mdlScreenHelp.h"
#include "help/mdlHelpTree.h"
#include "widgets/FormDispatchTable.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One row of the format table: the key passed to GetHelpContent and what its text must satisfy. A
// topic whose title, longest line or last line ending changes needs its row changed with it, as
// the test takes these values from here and none of them from the topic.
struct TopicRule {
    const char* key;
    // Compared with the whole first line, so letter case, brackets and version marks count.
    const char* title;
    int width;         // longest line allowed
    bool endsWithCrLf; // built line by line; one-piece topics end without it
    // Added to the title's length to give the expected underline. PRICE CODE MASTER has 17
    // characters and an extra of 1, so it needs 18 equals signs; PRODUCT LEDGER (IN / OUT /
    // BALANCE) has 35 and an extra of -1, so it needs 34. The default of 0 lets most rows leave it
    // out.
    int underlineExtra = 0;
};

// The widths are upper limits in characters: under this one a line of 73 passes and a line of 74
// fails. ACC_PAYMENT goes past it with an 80 of its own.
constexpr int kGeneralWidth = 73;
constexpr int kVillageCareWidth = 74;
constexpr int kStockWidth = 68;
constexpr int kPricingWidth = 72;
// Topics that keep each paragraph on one line, for the viewer to wrap.
constexpr int kParagraphWidth = 320;

// Every key with its title, width and last line ending; underlines differ only where noted.
const TopicRule kTopics[] = {
    // general, accounts and ticketing
    {"WELCOME", "WELCOME TO VORN", kGeneralWidth, true},
    {"GETTING_STARTED", "GETTING STARTED", kGeneralWidth, true},
    {"GENERAL", "GENERAL TIPS", kGeneralWidth, true},
    {"GEN_SHORTCUTS", "KEYBOARD SHORTCUTS", kGeneralWidth, true},
    {"GEN_KEYS", "ENTER KEY BEHAVIOR (V5.14+)", kGeneralWidth, true},
    {"GEN_TROUBLE", "TROUBLESHOOTING", kGeneralWidth, true},
    {"GEN_DAILY", "DAILY WORKFLOW", kGeneralWidth, true},
    {"GEN_MONTHLY", "MONTHLY ROUTINE", kGeneralWidth, true},
    {"ACCOUNTS", "ACCOUNTS MODULE", kGeneralWidth, true},
    {"ACC_RECEIPT", "RECEIPT (MONEY IN)", kGeneralWidth, true},
    // the label that names the airline clearing-house settlement in full
    {"ACC_PAYMENT", "PAYMENT (MONEY OUT)", 80, true},
    {"ACC_VOUCHER", "VOUCHERS", kGeneralWidth, true},
    {"ACC_CHEQUE", "CHEQUE LIFECYCLE", kGeneralWidth, true},
    {"ACC_OPENING", "OPENING BALANCES (CRITICAL!)", kGeneralWidth, true},
    {"ACC_REPORTS", "FINANCIAL REPORTS", kGeneralWidth, true},
    {"ACC_PERIOD", "PERIOD LOCK & CLOSE", kGeneralWidth, true},
    {"ACC_FIXED", "FIXED ASSETS & DEPRECIATION", kGeneralWidth, true},
    {"ACC_RECURRING", "RECURRING JOURNALS", kGeneralWidth, true},
    {"ACC_BUDGET", "BUDGET vs ACTUAL", kGeneralWidth, true},
    {"ACC_ACCHEAD", "ACCOUNT HEADS & GROUPS", kGeneralWidth, true},
    {"ACC_PAYMETHOD", "PAYMENT METHODS", kGeneralWidth, true},
    {"ACC_SETTLEMENT", "SETTLEMENT (APPLY RECEIPTS TO INVOICES)", kGeneralWidth, true},
    {"ACC_TB", "TRIAL BALANCE", kGeneralWidth, true},
    {"ACC_BANKRECON", "BANK RECONCILIATION", kGeneralWidth, true},
    {"ACC_AGING", "CUSTOMER / SUPPLIER AGING", kGeneralWidth, true},
    {"ACC_FX", "CURRENCIES & FX RATES", kGeneralWidth, true},
    {"ACC_CREDITNOTE", "CREDIT NOTES", kGeneralWidth, true},
    {"ACC_SETUP", "ALREADY-RUNNING BUSINESS SETUP", kGeneralWidth, true, 1},
    {"ACC_OPENING_CHQ", "OPENING CHEQUES", kGeneralWidth, true},
    {"ACC_OPENING_PARTY", "OPENING PARTY BALANCES", kGeneralWidth, true},
    {"ACC_SHARED_REPORTS", "WHY FINANCIAL REPORTS SHOW ALL MODULES", kGeneralWidth, true},
    {"ACC_FLOW", "HOW TRANSACTIONS FLOW TO FINANCIAL STATEMENTS", kGeneralWidth, true, 1},
    {"TICKETING", "TICKETING MODULE", kGeneralWidth, true},
    {"TKT_INVOICE", "NEW TICKET INVOICE", kGeneralWidth, true},
    {"TKT_TYPES", "TICKET ITEM TYPES", kGeneralWidth, true},
    {"TKT_SETTLE", "SETTLEMENT", kGeneralWidth, true},
    {"TKT_REFUND", "REFUND / VOID", kGeneralWidth, true},
    {"TKT_COMMISSION", "AGENT COMMISSIONS", kGeneralWidth, true},
    {"TKT_SUPPLIER_PAY", "SUPPLIER PAYMENT (TICKETS)", kGeneralWidth, true},
    {"TKT_ADM", "ADM / ACM", kGeneralWidth, true},
    {"TKT_BULK", "BULK TICKET IMPORT", kGeneralWidth, true},
    {"TKT_LIST", "TICKET INVOICE LIST & SEARCH", kGeneralWidth, true},
    {"TKT_HOTEL", "HOTEL BOOKING", kGeneralWidth, true},
    {"TKT_TOUR", "TOUR SERVICES", kGeneralWidth, true},
    {"TKT_DASHBOARD", "TICKETING DASHBOARD", kGeneralWidth, true},
    {"TKT_REPORTS", "TICKETING REPORTS", kGeneralWidth, true},
    // administration and Village Care
    {"VILLAGECARE", "VILLAGE CARE MODULE", kVillageCareWidth, true},
    {"VC_OVERVIEW", "VILLAGE CARE - QUICK START GUIDE", kVillageCareWidth, true, 1},
    {"VC_AREA_STREET", "AREAS & STREETS SETUP", kVillageCareWidth, true},
    {"VC_FAMILY", "FAMILY REGISTER", kVillageCareWidth, true},
    {"VC_MEMBER_TRANSFER", "MEMBER TRANSFER", kVillageCareWidth, true},
    {"VC_PHOTO", "MEMBER PHOTOS", kVillageCareWidth, true},
    {"VC_IDCARD", "MEMBER ID CARDS", kVillageCareWidth, true},
    {"VC_COLLECTION", "MONTHLY COLLECTION", kVillageCareWidth, true},
    {"VC_PENDING", "PENDING COLLECTIONS FOLLOW-UP", kVillageCareWidth, true},
    {"VC_DONATION", "DONATIONS & CAMPAIGNS", kVillageCareWidth, true},
    {"VC_PLEDGE", "PLEDGE TRACKING", kVillageCareWidth, true},
    {"VC_RELIEF", "RELIEF DISTRIBUTION", kVillageCareWidth, true},
    {"VC_ZAKAT", "ZAKAT CALCULATOR", kVillageCareWidth, true},
    {"VC_LOAN", "LOANS (QARZ-E-HASANA)", kVillageCareWidth, true},
    {"VC_ULUHIYA", "ULUHIYA / QURBAN (Eid-ul-Adha)", kVillageCareWidth, true, 1},
    {"VC_LIFEEVENTS", "LIFE EVENTS TRACKING", kVillageCareWidth, true},
    {"VC_CERT", "CERTIFICATES (4 TYPES + FAMILY FORM)", kVillageCareWidth, true, 1},
    {"VC_WELFARE", "WELFARE STATUS TAGS", kVillageCareWidth, true},
    {"VC_SMS", "SMS / EMAIL NOTIFICATIONS", kVillageCareWidth, true},
    {"VC_REPORTS", "VILLAGE CARE REPORTS", kVillageCareWidth, true},
    {"VC_ANALYTICS", "VC ANALYTICS DASHBOARD", kVillageCareWidth, true},
    {"VC_DASH", "VC DASHBOARD & ALERTS", kVillageCareWidth, true},
    {"VC_GL", "VC GL INTEGRATION", kVillageCareWidth, true},
    {"VC_BROADCAST", "MASS SMS / EMAIL BROADCAST", kVillageCareWidth, true},
    {"VC_FARAID", "FARAID - ISLAMIC INHERITANCE CALCULATOR", kVillageCareWidth, true, 1},
    {"VC_PORTAL", "FAMILY SELF-SERVICE PORTAL", kVillageCareWidth, true},
    {"ADMIN", "ADMIN & SYSTEM", kVillageCareWidth, true},
    {"ADM_TENANT", "TENANTS", kVillageCareWidth, true},
    {"ADM_BRANCH", "BRANCHES", kVillageCareWidth, true},
    {"ADM_USERS", "USERS & ROLES", kVillageCareWidth, true},
    {"ADM_PERMISSIONS", "PERMISSIONS", kVillageCareWidth, true},
    {"ADM_AUDIT", "AUDIT TRAIL", kVillageCareWidth, true},
    {"ADM_NUMBER", "NUMBER SERIES", kVillageCareWidth, true},
    {"ADM_PARTY", "PARTIES (CUSTOMER / SUPPLIER / AGENT)", kVillageCareWidth, true},
    // inventory and stock
    {"INVENTORY", "INVENTORY MODULE", kStockWidth, true},
    {"INV_PRODUCT", "PRODUCT MASTER (frmProduct)", kStockWidth, true},
    {"INV_PRODUCT_LIST", "PRODUCT LIST (frmProductList)", kStockWidth, true},
    {"INV_CATEGORY", "CATEGORY MASTER (frmCategorySearch)", kStockWidth, true},
    {"INV_SUBCATEGORY", "SUB-CATEGORY MASTER (frmSubCategorySearch)", kStockWidth, true},
    {"INV_UNIT", "UNIT MASTER (frmUnitSearch)", kStockWidth, true},
    {"INV_BARCODE", "BARCODE MANAGEMENT", kStockWidth, true},
    {"INV_STOCK", "STOCK MANAGEMENT (frmStock)", kStockWidth, true},
    {"INV_STOCK_ADJUST", "STOCK ADJUSTMENT (frmStockAdjust)", kStockWidth, true},
    {"INV_STOCK_TRANSFER", "STOCK TRANSFER (frmStockTransfer)", kStockWidth, true, 1},
    {"INV_REPORTS", "INVENTORY REPORTS (frmInventoryReports)", kStockWidth, true},
    {"INV_KEYBOARD", "KEYBOARD SHORTCUTS - INVENTORY", kStockWidth, true, 1},
    {"BATCH_TRACKING", "BATCH + EXPIRY TRACKING", kStockWidth, true},
    {"MULTI_UOM", "MULTI-UOM (MULTIPLE UNITS OF MEASURE)", kStockWidth, true},
    {"INV_STOCKTAKE", "STOCK TAKE (Physical Inventory)", kStockWidth, false, 2},
    {"INV_WAREHOUSE", "WAREHOUSES", kStockWidth, false},
    {"VARIANTS", "PRODUCT VARIANTS", kStockWidth, false},
    {"OPENING_STOCK", "OPENING STOCK ENTRY", kStockWidth, false},
    {"REORDER", "REORDER SUGGESTIONS", kStockWidth, false},
    {"FIND_ANYTHING", "FIND ANYTHING (Universal Search)", kStockWidth, false},
    {"PRODUCT_INFO", "PRODUCT INFO HUB (F6)", kStockWidth, false},
    {"SERIALS", "SERIAL NUMBER TRACKING", kStockWidth, false},
    {"SHORTCUTS", "KEYBOARD SHORTCUTS (V5.24.19+)", kStockWidth, false},
    {"REORDER_CREATE_PO", "GENERATE PO FROM REORDER", kParagraphWidth, false},
    {"GL_DIAG", "INVENTORY <-> ACCOUNTS GL DIAGNOSTIC", kParagraphWidth, false, -1},
    {"STOCK_VALUATION", "STOCK VALUATION REPORT", kParagraphWidth, false},
    {"TOP_SELLING", "TOP-SELLING PRODUCTS REPORT", kParagraphWidth, false},
    {"PRODUCT_INLINE_TABS", "PRODUCT INLINE DETAILS", kParagraphWidth, false},
    {"CUSTOM_FIELDS", "CUSTOM FIELDS PER PRODUCT", kParagraphWidth, false},
    {"PRODUCT_MANAGER", "PRODUCT DATA MANAGEMENT (by Product)", kParagraphWidth, false},
    {"PRODUCT_LIST_EDIT", "PRODUCT FORM - LIST + EDIT IN PLACE", kParagraphWidth, false},
    {"PRODUCT_LEDGER", "PRODUCT LEDGER (IN / OUT / BALANCE)", kParagraphWidth, false, -1},
    // sales, purchasing, POS and printing
    {"SALES", "SALES MODULE", kStockWidth, true},
    {"SALES_INVOICE", "SALES INVOICE (frmSalesInvoice)", kStockWidth, true},
    {"SALES_INVOICELIST", "SALES INVOICE LIST (frmSalesInvoiceList)", kStockWidth, true},
    {"SALES_CREDITNOTE", "CREDIT NOTE (frmCreditNote)", kStockWidth, true},
    {"SALES_REGISTER", "SALES REGISTER (frmSalesRegister)", kStockWidth, true},
    {"SALES_AGING", "CUSTOMER AGING REPORT (frmSalesAgingReport)", kStockWidth, true},
    {"PURCHASE", "PURCHASE MODULE", kStockWidth, true},
    {"PURCH_PO", "PURCHASE ORDER (frmPurchaseOrder)", kStockWidth, true, 1},
    {"PURCH_POLIST", "PURCHASE ORDER LIST (frmPurchaseOrderList)", kStockWidth, true, 1},
    {"PURCH_GRN", "GOODS RECEIPT NOTE (frmGRN)", kStockWidth, true},
    {"PURCH_INVOICE", "SUPPLIER INVOICE (frmSupplierInvoice)", kStockWidth, true, 1},
    {"PURCH_AGING", "SUPPLIER AGING REPORT (frmSupplierAgingReport)", kStockWidth, true},
    {"POS", "POS (POINT OF SALE)", kStockWidth, true},
    {"POS_MAIN", "POS TERMINAL (frmPOSMain)", kStockWidth, true},
    {"POS_MIXED", "MIXED PAYMENT (frmPOSMixedPayment)", kStockWidth, true, 1},
    {"POS_XREPORT", "X-REPORT (frmPOSXReport)", kStockWidth, true, 1},
    {"POS_ZREPORT", "Z-REPORT (frmPOSZReport)", kStockWidth, true},
    {"PRINTING", "PRINTING IN VORN", kStockWidth, true},
    {"PRINT_TEMPLATES", "CUSTOMIZING PRINT TEMPLATES", kStockWidth, true},
    {"PAYMENT", "PAYMENT DIALOG", kParagraphWidth, false},
    {"PURCHASE_RETURN", "PURCHASE RETURN", kParagraphWidth, false},
    {"QUOTATION", "QUOTATION / SALES ORDER", kParagraphWidth, false},
    {"PURCHASE_REGISTER", "PURCHASE REGISTER", kParagraphWidth, false},
    {"PURCHASE_AGING", "PURCHASE AGING REPORT", kParagraphWidth, false},
    {"SALES_LINE_OPTIONS", "SALES LINE OPTIONS (F12)", kParagraphWidth, false},
    {"DEFAULT_ROLES", "DEFAULT USER ROLES", kParagraphWidth, false},
    {"POS_TERMINAL", "POS TERMINAL MANAGEMENT", kStockWidth, false},
    // pricing and policies
    {"AUTO_PRICING", "AUTO-PRICING ON PURCHASE", kPricingWidth, true},
    {"CUSTOMER_PRICING", "CUSTOMER-SPECIFIC PRICING", kPricingWidth, false},
    {"QTY_BREAK", "QUANTITY-BREAK PRICING (Tier Discounts)", kPricingWidth, false},
    {"PRICE_GROUP", "PRICE GROUPS (Customer Tiers)", kPricingWidth, false},
    {"PRICE_CODE", "PRICE CODE MASTER", kParagraphWidth, false, 1},
    {"SUBSTITUTE", "PRODUCT SUBSTITUTES", kParagraphWidth, false},
    {"FREE_ISSUE", "FREE ISSUE ON INVOICE LINES", kParagraphWidth, false, 1},
    {"FREE_ISSUE_RULES", "PRODUCT FREE ISSUE RULES", kParagraphWidth, false},
    {"PRICING_ENGINE", "PRICING ENGINE", kParagraphWidth, false},
    {"GLOBAL_POLICY", "GLOBAL PRODUCT POLICIES", kParagraphWidth, false},
    {"PRODUCT_POLICY", "PER-PRODUCT POLICIES", kParagraphWidth, false},
    {"POLICY_OVERRIDE", "POLICY OVERRIDE", kParagraphWidth, false},
    // later features
    {"SALES_CREDIT_NOTE_ENTRY", "CREDIT NOTE ENTRY (V57)", kPricingWidth, true},
    {"SALES_CUSTOMER_STATEMENT", "CUSTOMER STATEMENT (V57)", kPricingWidth, true},
    {"SALES_AGING_V557", "SALES AGING / RECEIVABLES (V57)", kPricingWidth, true},
    {"SALES_COMMISSION_SETUP", "COMMISSION SETUP (V57 LEGACY)", kPricingWidth, true},
    {"SALES_COMMISSION_RULES", "COMMISSION RULES (V58)", kPricingWidth, true},
    {"SALES_POLICY_SETTINGS", "SALES POLICY SETTINGS (V58)", kPricingWidth, true},
    {"SALES_PER_LINE_SALESMAN", "PER-LINE SALESMAN ON SALES INVOICE (V59)", kPricingWidth, true},
    {"POS_OPEN_DRAWER", "POS OPEN DRAWER (V56)", kPricingWidth, true},
    {"POS_CLOSE_DRAWER", "POS CLOSE DRAWER (V56)", kPricingWidth, true},
    {"POS_REFUND", "POS REFUND (V56)", kPricingWidth, true},
    {"POS_HELD_BILLS", "POS HELD BILLS (V62)", kPricingWidth, true},
    {"POS_PRODUCT_PICKER", "POS PRODUCT SEARCH (V62)", kPricingWidth, true},
    {"POS_CASH_FLOW", "POS CASH FLOW - Drop / Expense / Pay-In (V62)", kPricingWidth, true, 1},
    {"POS_DASHBOARD", "POS SALES DASHBOARD (V62)", kPricingWidth, true},
    {"POS_SALESMAN_PICKER", "POS SALESMAN PICKER (V59)", kPricingWidth, true},
    {"PURCHASE_RETURN_VOID", "PURCHASE RETURN VOID (V60)", kPricingWidth, true},
    {"SUPPLIER_STATEMENT", "SUPPLIER STATEMENT (V60)", kPricingWidth, true},
    {"PENDING_PO_TRACKER", "PENDING PO TRACKER (V60)", kPricingWidth, true},
    {"PO_APPROVAL", "PO APPROVAL DASHBOARD (V60)", kPricingWidth, true},
    {"GL_HEALTH_CHECK", "GL HEALTH CHECK (V61)", kPricingWidth, true},
};

// Splits a topic at CR LF and drops the one empty piece that a closing break leaves, so a text
// ending with a break and the same text without it give the same list. A lone CR or LF does not
// split and stays inside its line.
QStringList Lines(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // split gives at least one piece even for an empty text, so last() has something to read. One
    // empty piece goes and no more: a text ending in two breaks keeps an empty last line, which
    // the topic test then refuses.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Adds nothing to the base but the parameter type, so that each table row runs and is reported as
// a test of its own.
class TopicText : public ::testing::TestWithParam<TopicRule> {};

TEST_P(TopicText, FollowsTheTopicFormat)
{
    const TopicRule& rule = GetParam();
    // Goes through the public lookup, so a key that is missing there brings back the not-found
    // text and fails on its title below.
    const QString text = mdlHelp::GetHelpContent(QString::fromLatin1(rule.key));
    const QString title = QString::fromLatin1(rule.title);
    const QStringList lines = Lines(text);
    // Title, underline, blank line and at least one line of text make four. It has to be an
    // ASSERT, since the first three lines are indexed next and a shorter list would be read past
    // its end.
    ASSERT_GE(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], title);
    EXPECT_EQ(lines[1], QString(title.size() + rule.underlineExtra, QLatin1Char('=')));
    EXPECT_TRUE(lines[2].isEmpty());
    // Asked of the raw text, because Lines has already dropped the closing break from the list.
    EXPECT_EQ(text.endsWith(QStringLiteral("\r\n")), rule.endsWithCrLf);
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n\r\n"))) << "a blank line after the last one";
    EXPECT_FALSE(lines.last().isEmpty());
    // Every break is CR LF, indentation is blanks only.
    EXPECT_EQ(QString(text).remove(QStringLiteral("\r\n")).indexOf(QRegularExpression(QStringLiteral("[\r\n\t]"))), -1);
    // Widths are checked on the split lines, so the two characters of the break do not count
    // towards them. The failing line itself is printed, which finds it faster than its number
    // would.
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), rule.width) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << "trailing blank: " << line.toStdString();
    }
    // Texts name no product of another maker.
    static const QRegularExpression products(
        QStringLiteral("\\b(Excel|SQL Server|DBCC|Windows|BSP|Crystal|Outlook)\\b"));
    // The word boundaries and the letter case both narrow the search: a longer word that merely
    // begins with one of the names passes, and so does the plain word "windows". On a failure the
    // message shows the name that was found.
    EXPECT_FALSE(products.match(text).hasMatch()) << products.match(text).captured().toStdString();
    // Nothing depends on the moment of the call.
    EXPECT_EQ(mdlHelp::GetHelpContent(QString::fromLatin1(rule.key)), text);
}

// Names each run after its key, so a single topic can be picked with a filter such as
// EveryKey/TopicText.FollowsTheTopicFormat/ACC_TB. GoogleTest accepts letters, digits and
// underscores in these names and wants them unique, so a key with another character or one listed
// twice stops the test program.
INSTANTIATE_TEST_SUITE_P(EveryKey, TopicText, ::testing::ValuesIn(kTopics),
                         [](const auto& info) { return std::string(info.param.key); });

// An unknown key does not fail here: the lookup answers with its not-found text and the lines of
// that come back. The counts and comparisons of the caller are what catch a misspelt key.
QStringList TopicLines(const char* key)
{
    return Lines(mdlHelp::GetHelpContent(QString::fromLatin1(key)));
}

// Columns a fixed-width reading relies on: the lines matching `row` start their text at `column`.
struct AlignedColumn {
    // Also names the run, so a topic can have one row in this suite; several shapes of line go
    // into one pattern as alternatives.
    const char* key;
    const char* row; // the first capture ends where the aligned text starts
    // Counted from 0, so it equals the number of characters before the aligned text: "Symptom: "
    // is nine long with its colon and blank, and the text after it starts at column 9.
    qsizetype column;
    // How many lines must match. Without it, a line that lost its shape would no longer match the
    // pattern and its misalignment would go unseen.
    int rows;
};

// Carries the AlignedColumn parameter and no state, like TopicText.
class TopicColumns : public ::testing::TestWithParam<AlignedColumn> {};

TEST_P(TopicColumns, LineUp)
{
    const AlignedColumn& c = GetParam();
    const QRegularExpression row(QString::fromLatin1(c.row));
    int matched = 0;
    // Skips the title, underline and blank line, which could match a loose pattern. In
    // GEN_SHORTCUTS the title KEYBOARD SHORTCUTS would match with its capture ending at 9, against
    // the 10 asked of the rows.
    for (const QString& line : TopicLines(c.key).mid(3)) {
        const QRegularExpressionMatch m = row.match(line);
        // Headings and running text are passed over here; the count after the loop makes sure that
        // no expected row went the same way.
        if (!m.hasMatch())
            continue;
        ++matched;
        // capturedEnd gives the position just after the first group, which is the index of the
        // first aligned character. A pattern without a group would give -1 and fail on each match.
        EXPECT_EQ(m.capturedEnd(1), c.column) << line.toStdString();
    }
    EXPECT_EQ(matched, c.rows);
}

// In each row the pattern is followed by the column and then the number of lines. An alternative
// made of blanks alone catches continuation lines, which must start under the text of the line
// they continue. Numbered steps are aligned on their right: with one digit three blanks stand
// before it, with two digits two, so "   9. " and "  10. " both end at 6.
INSTANTIATE_TEST_SUITE_P(
    Topics, TopicColumns,
    ::testing::Values(AlignedColumn{"GEN_SHORTCUTS", "^(\\S+ +| +)\\S", 10, 12},
                      AlignedColumn{"VC_WELFARE", "^(  [A-Z][A-Z ]+- |                      )\\S", 22, 9},
                      AlignedColumn{"GEN_TROUBLE", "^(Symptom: |Fix:     |         )\\S", 9, 18},
                      AlignedColumn{"VC_LIFEEVENTS", "^( +\\d+\\. )", 6, 10},
                      AlignedColumn{"ACC_RECEIPT", "^( +\\d+\\. )", 6, 9},
                      AlignedColumn{"ACC_PAYMETHOD", "^(  [A-Za-z ]+ +)-> ", 23, 4},
                      AlignedColumn{"SALES_CUSTOMER_STATEMENT", "^(  [A-Za-z ]+)= ", 15, 3},
                      AlignedColumn{"SUPPLIER_STATEMENT", "^(  [A-Za-z ]+)= ", 18, 3},
                      AlignedColumn{"SALES_COMMISSION_RULES", "^(  [A-Z_]+ *)\\(", 21, 6},
                      AlignedColumn{"POS_DASHBOARD", "^(  [A-Za-z ]+ *)\\(", 16, 5},
                      AlignedColumn{"GLOBAL_POLICY", "^( [A-Z_]+ +)[=a-z]", 14, 8}),
    [](const auto& info) { return std::string(info.param.key); });

// These banners have a fixed length, unlike the underline of a title. The two do not mix in the
// counts: the ACC_FLOW title has 45 characters and an extra of 1, so its underline is 46 long and
// is not taken for a banner of 47.
TEST(TopicLayout, BannersDivideTheMigrationAndFlowTopics)
{
    const QString banner(47, QLatin1Char('='));
    const QStringList flow = TopicLines("ACC_FLOW");
    // count compares whole lines, so a banner that is indented or has another length is left out
    // and the number falls short.
    EXPECT_EQ(flow.count(banner), 10);
    // Two banners with one line between them enclose a heading. For such a pair at i and i + 2,
    // the lines around it, i - 1 and i + 3, must be blank. value() gives an empty string outside
    // the list, so a pair at either end of the topic counts as having its blank line.
    for (qsizetype i = 0; i < flow.size(); ++i)
        if (flow[i] == banner && flow.value(i + 2) == banner) {
            EXPECT_TRUE(flow.value(i - 1).isEmpty());
            EXPECT_TRUE(flow.value(i + 3).isEmpty());
        }
    const QStringList setup = TopicLines("ACC_SETUP");
    EXPECT_EQ(setup.count(banner), 3);
    // The heading must follow the last banner directly. If the topic had no banner, lastIndexOf
    // would give -1 and the line read would be the title at index 0, which fails the comparison
    // instead of reading outside the list.
    EXPECT_EQ(setup.value(setup.lastIndexOf(banner) + 1), QStringLiteral("AFTER SETUP IS DONE:"));
}

// Returns the text whole, with its line breaks, where TopicLines returns it split. The lookup
// tests compare whole texts to show that two keys reach the same topic.
QString Content(const char* key)
{
    return mdlHelp::GetHelpContent(QString::fromUtf8(key));
}

TEST(HelpLookup, LetterCaseFindsTheTopicButBlanksOnlyReachTheThirdSet)
{
    // Equal texts prove that the topic was found: the not-found text quotes the key as it was
    // passed, so two spellings that both missed would give different texts.
    for (const char* key : {"acc_receipt", "Acc_Receipt"})
        EXPECT_EQ(Content(key), Content("ACC_RECEIPT")) << key;
    // Equality does not say which topic came back; the opening title does.
    EXPECT_TRUE(Content("ACC_RECEIPT").startsWith(QStringLiteral("RECEIPT (MONEY IN)\r\n")));
    for (const char* key : {"inventory", "Inventory"})
        EXPECT_EQ(Content(key), Content("INVENTORY")) << key;
    // The first two sets do not trim; the third trims but holds no such topic.
    for (const char* key : {" WELCOME", " INVENTORY", "INVENTORY "})
        EXPECT_EQ(Content(key), mdlHelp::GetHelpNotFoundText(QString::fromLatin1(key))) << key;
    // Asks one set directly. A set answers a miss with an empty string, and the sentence shown to
    // the reader comes from GetHelpContent.
    EXPECT_TRUE(mdlTradeHelp::GetV524HelpText(QStringLiteral(" INVENTORY")).isEmpty());
}

TEST(HelpLookup, TheThirdSetTrimsBlanksAndIgnoresCase)
{
    // Kept as the reference for the spellings below, after its title has shown that it is the
    // topic and not the not-found text.
    const QString check = Content("GL_HEALTH_CHECK");
    EXPECT_TRUE(check.startsWith(QStringLiteral("GL HEALTH CHECK (V61)\r\n")));
    for (const char* key : {"gl_health_check", "  GL_HEALTH_CHECK  ", " Gl_Health_Check"})
        EXPECT_EQ(Content(key), check) << key;
    // A second topic of the same set, so the rule is not held by one key alone.
    for (const char* key : {"pos_refund", " POS_REFUND ", "Pos_Refund"})
        EXPECT_EQ(Content(key), Content("POS_REFUND")) << key;
    // Trimming takes blanks from the ends only: one inside the key is not read as an underscore,
    // so POS_REFUND is not found this way.
    EXPECT_TRUE(mdlScreenHelp::GetV563HelpText(QStringLiteral("POS REFUND")).isEmpty());
    // An empty key is a miss like others and gives an empty text.
    EXPECT_TRUE(mdlScreenHelp::GetV563HelpText({}).isEmpty());
}

// Keys the screens pass on F1 or their Help button, the menu's group keys included.
TEST(HelpLookup, EveryKeyAScreenAsksForHasATopic)
{
    // The list is written by hand and not read from the screens, so a screen that passes a new key
    // needs it added here. A miss is told by the opening words of the not-found text, which means
    // that no topic may itself begin with them.
    for (const char* key :
         {"WELCOME", "ACCOUNTS", "TICKETING", "VILLAGECARE", "INVENTORY", "SALES", "PURCHASE", "POS", "ADMIN",
          "PAYMENT", "POS_TERMINAL", "PRICE_CODE", "FREE_ISSUE_RULES", "GLOBAL_POLICY", "PRODUCT_LEDGER",
          "TOP_SELLING", "STOCK_VALUATION", "GL_DIAG", "SALES_CREDIT_NOTE_ENTRY", "SALES_CUSTOMER_STATEMENT",
          "SALES_AGING_V557", "SALES_COMMISSION_SETUP", "SALES_COMMISSION_RULES", "SALES_POLICY_SETTINGS",
          "POS_OPEN_DRAWER", "POS_CLOSE_DRAWER", "POS_REFUND", "POS_HELD_BILLS", "POS_PRODUCT_PICKER",
          "POS_CASH_FLOW", "POS_DASHBOARD", "SUPPLIER_STATEMENT", "PENDING_PO_TRACKER", "PO_APPROVAL",
          "GL_HEALTH_CHECK"})
        EXPECT_FALSE(Content(key).startsWith(QStringLiteral("Help topic '"))) << key;
}

TEST(HelpLookup, OnePieceTopicsEndWithTheirLastWords)
{
    // These three texts must stop at their last full stop; endsWith would fail on a line break
    // after it.
    EXPECT_TRUE(Content("PAYMENT").endsWith(QStringLiteral("module.")));
    EXPECT_TRUE(Content("PRODUCT_LEDGER").endsWith(QStringLiteral("out).")));
    EXPECT_TRUE(Content("PRICE_CODE").endsWith(
        QStringLiteral("Codes are unique per tenant. Inactive codes fall back to SalesPrice.")));
    // This topic is built line by line and keeps its closing break. The break before the last line
    // is part of the comparison, so the indent of two blanks is held as well.
    EXPECT_TRUE(Content("AUTO_PRICING").endsWith(QStringLiteral("\r\n  expiry of the new batch.\r\n")));
    // Index 3 is the first line after title, underline and blank line. Its 314 characters stand on
    // one line, within the 320 of kParagraphWidth, and a break put into the paragraph would
    // shorten it. A missing line would read as an empty string of size 0.
    EXPECT_EQ(Content("POLICY_OVERRIDE").split(QStringLiteral("\r\n")).value(3).size(), 314);
}

// The key goes into the answer unchanged, blanks and line break included, and an empty key leaves
// the two quotes side by side. Keys shaped like paths are looked up as plain names and miss, and
// ACC_TB followed by a line break misses although ACC_TB is a topic.
TEST(HelpLookup, UnknownKeysQuoteTheKeyAsPassed)
{
    for (const char* key : {"", "no_such_key", "POS REFUND", "../main/WELCOME", "WELCOME/../ACCOUNTS", "ACC_TB\n"})
        EXPECT_EQ(Content(key), QStringLiteral("Help topic '") + QString::fromLatin1(key)
                                    + QStringLiteral("' not yet available.\r\n\r\n"
                                                     "Please select a topic from the tree on the left.\r\n\r\n"
                                                     "Or use Search to find a specific topic.\r\n"))
            << key;
}

TEST(HelpLookup, AliasesShowTheTopicTheyName)
{
    // The aliases have no rows in kTopics, so the format of their text is checked under the main
    // key alone. The last entry is the main key in lower case, which must lead to the same place.
    // A missing alias would quote itself and differ.
    for (const char* key : {"FEFO", "EXPIRY_TRACKING", "BATCH_EXPIRY", "batch_tracking"})
        EXPECT_EQ(Content(key), Content("BATCH_TRACKING")) << key;
    EXPECT_EQ(Content("QUICK_GUIDE"), Content("INVENTORY"));
    EXPECT_EQ(Content("PRODUCT_SHORTCUTS"), Content("SHORTCUTS"));
}

TEST(HelpTree, EveryNodeShowsATopic)
{
    // The std::function gives the lambda a name by which it can call itself. It is captured by
    // reference, as it is still empty while the lambda is being made, and it stays in scope for
    // the whole walk.
    std::function<void(const QList<mdlHelpTree::TopicNode>&)> check = [&](const auto& nodes) {
        for (const mdlHelpTree::TopicNode& node : nodes) {
            // Nodes with children are checked as well as those without, since selecting a group
            // also asks for a topic.
            EXPECT_FALSE(mdlHelp::GetHelpContent(node.key).startsWith(QStringLiteral("Help topic '")))
                << node.key.toStdString();
            // The recursion ends at a node without children, where the loop has nothing to run
            // over.
            check(node.children);
        }
    };
    // The tree is a temporary that lives until this call returns, so the references to its nodes
    // hold through the whole recursion.
    check(mdlHelpTree::BuildTopicTree({}));
}

TEST(HelpTree, EveryHelpMenuRowOpensAGroupWithItsTopic)
{
    // Counts the rows that pass the filter, because the expectations inside the loop say nothing
    // when no row gets that far.
    int helpRows = 0;
    for (const FormDispatchTable::Row& row : FormDispatchTable::MenuRows()) {
        // Both parts must agree: a row of another kind is skipped even if its target has this
        // name, and so is an operation with another target.
        if (row.action.kind != FormDispatchTable::Kind::Operation || row.action.target != QLatin1String("ShowHelpTopic"))
            continue;
        ++helpRows;
        // The argument of the row is the topic key. It has to be a group of the tree and also have
        // a text, so both are asked for.
        EXPECT_TRUE(mdlHelpTree::IsGroupKey(row.action.argument)) << row.action.argument.toStdString();
        EXPECT_FALSE(mdlHelp::GetHelpContent(row.action.argument).startsWith(QStringLiteral("Help topic '")));
    }
    // A renamed target or kind would leave the loop with nothing to check, and this number turns
    // that into a failure. A help row added to or taken from the menu changes it.
    EXPECT_EQ(helpRows, 9);
}

} // namespace
