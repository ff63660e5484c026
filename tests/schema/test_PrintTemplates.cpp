/*
 * Checks the built-in print templates and the seeding that stores them for a tenant. The first
 * test needs no database: it holds each built-in HTML body against the key list and against simple
 * markup rules. The fixture tests then seed a tenant and compare the stored rows with kSeeded and
 * kPaper, run the seeding again over edited, emptied, renamed and deleted rows, and make single
 * statements fail. The last test covers the upgrade that rewords one row in stored Profit & Loss
 * templates.
 */
#include "DbFixture.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintKeys.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "schema/mdlStoredDocumentRepair.h"
#include <QDir>
#include <QRegularExpression>
#include <QSet>

using mdlSeedPrintTemplates::BuiltInTemplate;
using mdlSeedPrintTemplates::SeedPrintTemplates;
using mdlSeedPrintTemplates::SeedTenantTemplates;

namespace {

// Each built-in body with its placeholder keys in order of first appearance, from
// the key list that the document data builders fill from too.
QList<QPair<QString, QStringList>> BodiesOfTheKeyList()
{
    // Documents without body keys are left out, so a type in this list is one that must have a
    // built-in body.
    QList<QPair<QString, QStringList>> bodies;
    for (const mdlPrintKeys::DocumentKeys& document : mdlPrintKeys::Documents())
        if (!document.body.isEmpty())
            bodies.append({document.docType, document.body});
    return bodies;
}

// Its size also serves as the expected number of template files, so a file without a key list, or
// the reverse, is noticed.
const QList<QPair<QString, QStringList>> kBodies = BodiesOfTheKeyList();

// The report and voucher bodies show each value once; only the profit colour
// stands in two style declarations.
const QSet<QString> kEachKeyOnce = {"TRIAL_BALANCE", "LEDGER_STATEMENT", "REFUND", "CREDIT_NOTE",
                                    "SUPPLIER_PAYMENT", "SETTLEMENT"};

// Returns each key once, in order of first appearance, and counts every hit in occurrences. For
// {{A}}{{B}}{{A}} the list is A, B and the count is 3. The count starts from zero on each call, so
// a caller may reuse its variable.
QStringList KeysInOrder(const QString& html, int* occurrences)
{
    static const QRegularExpression keyRe(QStringLiteral("\\{\\{([A-Z0-9_]+)\\}\\}"));
    QStringList keys;
    *occurrences = 0;
    for (auto it = keyRe.globalMatch(html); it.hasNext();) {
        const QString key = it.next().captured(1);
        ++*occurrences;
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

// Empty when every element is closed in order; void elements stand alone.
QString TagProblem(const QString& html)
{
    // These elements have no closing tag, so they are never put on the stack of open ones.
    static const QSet<QString> voids = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "source", "track", "wbr"};
    // The last group takes in neither < nor >, so a tag broken by another bracket does not match
    // and is reported as a stray one.
    static const QRegularExpression tagRe(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)([^<>]*)>"));
    const QString doctype = QStringLiteral("<!DOCTYPE html>");
    if (!html.startsWith(doctype))
        return QStringLiteral("no doctype");
    // The doctype begins with "<!", which the tag pattern does not match. It is cut off here, or
    // it would count as a stray bracket; offsets in the messages therefore start after it.
    const QString text = html.mid(doctype.size());
    QStringList open;
    qsizetype from = 0;
    for (auto it = tagRe.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Whatever lies between two matched tags is text, and a bracket in it is something the
        // pattern did not accept. In "<p>a < b</p>" the gap between the two tags holds one.
        if (text.mid(from, m.capturedStart() - from).contains(QLatin1Char('<')))
            return QStringLiteral("stray '<' before offset %1").arg(m.capturedStart());
        from = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        // The bodies write their attributes in single quotes; a double quote inside a tag is
        // reported whatever its place.
        if (m.captured(3).contains(QLatin1Char('"')))
            return QStringLiteral("double-quoted attribute in <%1>").arg(name);
        // A closing slash at the end of a tag does not count as closing: <div/> is put on the
        // stack and still needs its </div>.
        if (m.captured(1).isEmpty()) {
            if (!voids.contains(name))
                open << name;
        } else {
            // A closing tag must fit the element opened last. "<b><i></b>" gives "</b> where <i>
            // is open", and a closing tag with an empty stack gives "nothing".
            const QString innermost = open.isEmpty() ? QStringLiteral("nothing") : open.takeLast();
            if (innermost != name)
                return QStringLiteral("</%1> where <%2> is open").arg(name, innermost);
        }
    }
    // The loop looks at the gaps before each tag, so the text after the last tag needs its own
    // check.
    if (text.mid(from).contains(QLatin1Char('<')))
        return QStringLiteral("stray '<' at the end");
    return open.isEmpty() ? QString() : QStringLiteral("unclosed: ") + open.join(QLatin1Char(' '));
}

TEST(BuiltInTemplates, EveryBodyIsCompleteAndCarriesItsKeysInOrder)
{
    static const QRegularExpression fontRe(QStringLiteral("font-family:([^;}]+)"));
    // The generic family has to be the last in the list: "Arial, sans-serif" passes, "sans-serif,
    // Arial" does not. A machine without the named fonts then still has something to fall back on.
    static const QRegularExpression genericRe(QStringLiteral("(^|,)\\s*(serif|sans-serif|monospace)\\s*$"));
    for (const auto& [docType, keys] : kBodies) {
        SCOPED_TRACE(docType.toStdString());
        const QString html = BuiltInTemplate(docType);
        ASSERT_FALSE(html.isEmpty());
        EXPECT_EQ(TagProblem(html), QString());
        EXPECT_TRUE(html.contains(QLatin1String("<meta charset='utf-8'>")));
        EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        int occurrences = 0;
        // Compares the order as well as the names, so moving a value in a body means moving its
        // key in the list too.
        EXPECT_EQ(KeysInOrder(html, &occurrences), keys);
        EXPECT_EQ(mdlPrintKeys::UnsettledKeys(docType, html), QStringList()) << "a key its builder fills otherwise";
        // A placeholder such as {{Name}} is not matched by the key pattern because of its small
        // letters and would be printed as it stands. It raises the count of brace pairs above the
        // count of keys.
        EXPECT_EQ(html.count(QLatin1String("{{")), occurrences) << "a brace pair that is not a key";
        if (kEachKeyOnce.contains(docType)) {
            EXPECT_EQ(occurrences, keys.size());
        }
        // ASSERT ends the test at the first such character, which saves one failure for each of
        // the rest.
        for (const QChar c : html)
            ASSERT_LT(c.unicode(), 128) << "non-ASCII text";
        for (auto it = fontRe.globalMatch(html); it.hasNext();) {
            const QString fonts = it.next().captured(1);
            EXPECT_TRUE(genericRe.match(fonts).hasMatch()) << fonts.toStdString();
        }
    }
    int occurrences = 0;
    KeysInOrder(BuiltInTemplate(QStringLiteral("PL_STATEMENT")), &occurrences);
    // One key stands twice, so there is exactly one hit more than there are distinct keys.
    EXPECT_EQ(occurrences, mdlPrintKeys::Find(QStringLiteral("PL_STATEMENT"))->body.size() + 1)
        << "the profit colour stands twice";
    EXPECT_EQ(QDir(QStringLiteral(":/templates")).entryList(QDir::Files).size(), kBodies.size());
    // LEDGER is a seeded type without a built-in body; asking for one gives an empty text.
    EXPECT_TRUE(BuiltInTemplate(QStringLiteral("LEDGER")).isEmpty());
}

// The rows a tenant gets: type, size, IsDefault and whether a built-in body comes with it.
struct SeededRow {
    const char* docType;
    const char* printSize;
    int isDefault;
    bool hasBody;
};

// The order is of no account, since rows are looked up by type and size. The 80MM rows come
// without a body although their types have a built-in one: that body belongs to the A4 row.
constexpr SeededRow kSeeded[] = {
    {"RECEIPT", "A4", 1, true},           {"RECEIPT", "80MM", 0, false},
    {"PAYMENT", "A4", 1, true},           {"PAYMENT", "80MM", 0, false},
    {"LEDGER", "A4", 1, false},           {"TRIAL_BALANCE", "A4", 1, true},
    {"TICKET", "A4", 1, true},            {"BOOKING", "A4", 1, true},
    {"BARCODE", "57MM", 1, false},        {"REFUND", "A4", 1, true},
    {"CREDIT_NOTE", "A4", 1, true},       {"SUPPLIER_PAYMENT", "A4", 1, true},
    {"SETTLEMENT", "A4", 1, true},        {"LEDGER_STATEMENT", "A4", 1, true},
    {"PL_STATEMENT", "A4", 1, true},      {"BALANCE_SHEET", "A4", 1, true},
    {"CASH_FLOW", "A4", 1, true},         {"VOUCHER", "A4", 1, true},
    {"VC_COLLECTION", "A4", 1, true},     {"VC_DONATION", "A4", 1, true},
    {"VC_RELIEF", "A4", 1, true},         {"CHEQUE_ADVICE", "A4", 1, true},
    {"VC_CERT_MARRIAGE", "A4", 1, true},  {"VC_CERT_DEATH", "A4", 1, true},
    {"VC_CERT_BIRTH", "A4", 1, true},     {"VC_CERT_CHARACTER", "A4", 1, true},
    {"VC_FAMILY_REG", "A4", 1, true},     {"VC_ID_CARD", "A6", 1, true},
};

// Width and height by print size. A size lacking here gives 0 and 0 from value(), so a new size in
// kSeeded needs an entry here as well.
const QHash<QString, QPair<int, int>> kPaper = {
    {"A4", {11906, 16838}}, {"80MM", {4536, 99999}}, {"57MM", {3231, 2268}}, {"A6", {5953, 8391}}};

// Works on one tenant number throughout. Rows of tenant 0, the system's own, are counted
// separately where they matter.
class PrintTemplatesTest : public DbTest {
protected:
    static constexpr int kTenant = 5;

    static int Rows(const QString& table, int tenantID)
    {
        return NZ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(table), {tenantID}), 0)
            .toInt();
    }
    static int Count(int tenantID) { return Rows(QStringLiteral("tbl_PrintTemplate"), tenantID); }
    // Returns the raw variant, because the tests must tell a NULL body from an empty text.
    static QVariant Body(const QString& docType, const QString& printSize)
    {
        return ExecScalar(QStringLiteral("SELECT HTMLContent FROM tbl_PrintTemplate "
                                         "WHERE TenantID = ? AND DocType = ? AND PrintSize = ?"),
                          {kTenant, docType, printSize});
    }
    // Changes every row of that type and size. ASSERT_TRUE leaves this helper alone on failure,
    // and the calling test goes on.
    static void SetBody(const QString& docType, const QString& printSize, const QVariant& body)
    {
        ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET HTMLContent = ? "
                                                 "WHERE TenantID = ? AND DocType = ? AND PrintSize = ?"),
                                  {body, kTenant, docType, printSize}));
    }
    // Holds the IDs too, so rows deleted and written anew with the same content would not compare
    // equal.
    static QList<QVariantList> Snapshot()
    {
        auto rs = gConn.Query(QStringLiteral("SELECT TemplateID, DocType, PrintSize, TemplateName, IsDefault, "
                                             "HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? "
                                             "ORDER BY TemplateID"),
                              {kTenant});
        return rs ? rs->Rows() : QList<QVariantList>{};
    }
};

TEST_F(PrintTemplatesTest, NewTenantGetsTheStandardRowsWithTheirBodies)
{
    ASSERT_TRUE(SeedPrintTemplates(kTenant));

    EXPECT_EQ(Count(kTenant), int(std::size(kSeeded)));
    // The neighbouring tenant must get nothing, which shows that the seeding keeps to the tenant
    // it is given.
    EXPECT_EQ(Count(kTenant + 1), 0);
    for (const SeededRow& expected : kSeeded) {
        SCOPED_TRACE(std::string(expected.docType) + " " + expected.printSize);
        auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_PrintTemplate "
                                             "WHERE TenantID = ? AND DocType = ? AND PrintSize = ?"),
                              {kTenant, expected.docType, expected.printSize});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_FALSE(rs->Text("TemplateName").isEmpty());
        EXPECT_EQ(rs->Int("PaperWidth"), kPaper.value(expected.printSize).first);
        EXPECT_EQ(rs->Int("PaperHeight"), kPaper.value(expected.printSize).second);
        // The fallback "null" would show if the column were NULL, so this asks for a stored empty
        // text.
        EXPECT_EQ(rs->Text("PrinterName", "null"), QString());
        EXPECT_EQ(rs->Int("Copies"), 1);
        EXPECT_EQ(rs->Int("IsDefault"), expected.isDefault);
        EXPECT_EQ(rs->Int("IsActive"), 1);
        if (expected.hasBody) {
            EXPECT_EQ(rs->Text("HTMLContent"), BuiltInTemplate(expected.docType));
        } else {
            // A row without a built-in body holds NULL and not an empty text.
            EXPECT_TRUE(rs->IsNull("HTMLContent"));
        }
    }
    // These names contain an ampersand, a slash and brackets, which must be stored as they are.
    for (const char* name : {"Profit & Loss Statement A4", "Voucher A4 (Income/Expense/Journal)"})
        EXPECT_EQ(NZ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_PrintTemplate "
                                               "WHERE TenantID = ? AND TemplateName = ?"),
                                {kTenant, name}),
                     0)
                      .toInt(),
                  1)
            << name;
}

TEST_F(PrintTemplatesTest, SecondRunChangesNothing)
{
    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    const QList<QVariantList> first = Snapshot();

    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(PrintTemplatesTest, EditedBodiesSurviveAndEmptyStandardBodiesAreFilled)
{
    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    // Contains a genuine key, so the body is a usable layout that differs from the built-in one.
    const QString edited = QStringLiteral("<p>{{RECEIPT_NO}} our own layout</p>");
    struct Case {
        const char* docType;
        const char* printSize;
        QVariant stored;
        bool builtInAfter;  // otherwise the stored value stays
    };
    // Three rules are covered. A body with text stays, even when it differs from the built-in one
    // in letter case alone, as for BOOKING. An empty or NULL body is filled for PAYMENT and
    // TRIAL_BALANCE. For VC_CERT_DEATH and CREDIT_NOTE an emptied body stays empty although a
    // built-in one exists, and LEDGER has none to fill in.
    const Case cases[] = {
        {"RECEIPT", "A4", edited, false},
        {"TICKET", "A4", edited, false},
        {"VC_ID_CARD", "A6", edited, false},
        {"BOOKING", "A4", BuiltInTemplate("BOOKING").toUpper(), false},
        {"REFUND", "A4", edited, false},
        {"PAYMENT", "A4", QStringLiteral(""), true},
        {"TRIAL_BALANCE", "A4", QVariant(), true},
        {"VC_CERT_DEATH", "A4", QStringLiteral(""), false},
        {"CREDIT_NOTE", "A4", QVariant(), false},
        {"LEDGER", "A4", QVariant(), false},
    };
    // All bodies are set before the one seeding run, so the cases also show that the rows do not
    // affect each other.
    for (const Case& c : cases)
        SetBody(c.docType, c.printSize, c.stored);

    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.docType) + " " + c.printSize);
        const QVariant body = Body(c.docType, c.printSize);
        if (c.builtInAfter) {
            EXPECT_EQ(body.toString(), BuiltInTemplate(c.docType));
        } else {
            // NULL and an empty text both turn into an empty string, so the null state is compared
            // first.
            EXPECT_EQ(body.isNull(), c.stored.isNull());
            EXPECT_EQ(body.toString(), c.stored.toString());
        }
    }
    EXPECT_EQ(Count(kTenant), int(std::size(kSeeded)));
}

TEST_F(PrintTemplatesTest, RowsAreKnownByTypeAndSizeNotByName)
{
    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    // The deleted row must come back, while the renamed one must be recognised and not added a
    // second time under its standard name.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'LEDGER'"),
                              {kTenant}));
    ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET TemplateName = 'Our roll' "
                                             "WHERE TenantID = ? AND DocType = 'RECEIPT' AND PrintSize = '80MM'"),
                              {kTenant}));
    // A second empty receipt page of the same type and size is filled like the first.
    SetBody("RECEIPT", "A4", QVariant());
    // The type and size are written in small letters, so the seeding has to recognise the row
    // whatever the case.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, "
                                             "PrintSize, HTMLContent) VALUES (?, 'Copy', 'receipt', 'a4', '')"),
                              {kTenant}));

    ASSERT_TRUE(SeedPrintTemplates(kTenant));
    // The LEDGER row is back and the renamed row has no double, so the copy is the one row above
    // the standard number.
    EXPECT_EQ(Count(kTenant), int(std::size(kSeeded)) + 1);
    EXPECT_EQ(NZ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ? "
                                           "AND DocType = 'LEDGER' AND PrintSize = 'A4'"),
                            {kTenant}),
                 0)
                  .toInt(),
              1);
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT TemplateName FROM tbl_PrintTemplate WHERE TenantID = ? "
                                        "AND DocType = 'RECEIPT' AND PrintSize = '80MM'"),
                         {kTenant})
                  .toString(),
              QStringLiteral("Our roll"));
    auto rs = gConn.Query(QStringLiteral("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? "
                                         "AND DocType = 'RECEIPT' AND PrintSize = 'A4'"),
                          {kTenant});
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    for (; !rs->Eof(); rs->MoveNext())
        EXPECT_EQ(rs->Text("HTMLContent"), BuiltInTemplate("RECEIPT"));
}

TEST_F(PrintTemplatesTest, SignInSeedingIsForRealTenantsOnly)
{
    const QString notes = QStringLiteral("tbl_NotificationTemplate");
    // The system's rows are counted before the call instead of being taken as none, since the
    // database may already hold some for tenant 0.
    const int systemRows = Count(0) + Rows(notes, 0);
    // Tenant 0 counts as success without writing, so a sign-in without a real tenant is not
    // reported as a failure.
    EXPECT_TRUE(SeedTenantTemplates(0));
    EXPECT_EQ(Count(0) + Rows(notes, 0), systemRows);

    EXPECT_TRUE(SeedTenantTemplates(kTenant));
    EXPECT_EQ(Count(kTenant), int(std::size(kSeeded)));
    // The sign-in seeding covers notification templates as well as print templates.
    EXPECT_GT(Rows(notes, kTenant), 0);
}

TEST_F(PrintTemplatesTest, FailedStatementLeavesNothingBehind)
{
    // The failure falls on the first statement, on one in the midst of the work and on a later
    // one. Each number must stay within what a full seeding executes; beyond that nothing would
    // fail and the run would return true.
    for (int n : {1, 20, 45}) {
        SCOPED_TRACE(n);
        gConn.FailNthStatement(n);
        EXPECT_FALSE(SeedPrintTemplates(kTenant));
        // Zero switches the failure off, so that the count and the next round run undisturbed.
        gConn.FailNthStatement(0);
        // By the later failures other statements have already gone through; a count of 0 shows
        // that their rows are taken back with the failed one.
        EXPECT_EQ(Count(kTenant), 0);
    }
    // After three failed runs a normal one must still give the full set, so no half-open state may
    // remain on the connection.
    EXPECT_TRUE(SeedPrintTemplates(kTenant));
    EXPECT_EQ(Count(kTenant), int(std::size(kSeeded)));
}

} // namespace

// A Profit & Loss template stored before the agents' commission was named for what it is says
// "Agent Commissions" after the upgrade; another type's row and a row the user worded otherwise stay.
TEST_F(PrintTemplatesTest, AnUpgradeNamesTheStoredCommissionRowAgentCommissions)
{
    ASSERT_TRUE(SeedTenantTemplates(kTenant));
    const QString older = BuiltInTemplate("PL_STATEMENT").replace("<td>Agent Commissions</td>", "<td>Commissions Paid</td>");
    // If the caption in the built-in body ever changes, the replacement finds nothing and the
    // older body equals the current one. This check then stops the test before it passes without
    // proving anything.
    ASSERT_TRUE(older.contains("<td>Commissions Paid</td>"));
    SetBody("PL_STATEMENT", "A4", older);
    // The same cell in a voucher shows that the upgrade goes by the document type and not by the
    // text alone.
    SetBody("VOUCHER", "A4", "<td>Commissions Paid</td>");

    const QStringList done = mdlStoredDocumentRepair::RepairStoredDocuments(QStringLiteral("5.24.22"));
    EXPECT_TRUE(done.contains("1 Profit & Loss template(s) call the commission owed \"Agent Commissions\""))
        << done.join(" | ").toStdString();
    // Equality with the whole built-in body shows that the caption was changed and nothing around
    // it.
    EXPECT_EQ(Body("PL_STATEMENT", "A4").toString(), BuiltInTemplate("PL_STATEMENT"));
    EXPECT_EQ(Body("VOUCHER", "A4").toString(), "<td>Commissions Paid</td>");

    // A caption in the user's own words does not match the old text, so the same upgrade step must
    // leave it.
    SetBody("PL_STATEMENT", "A4", "<td>Commissions Settled</td>");
    mdlStoredDocumentRepair::RepairStoredDocuments(QStringLiteral("5.24.22"));
    EXPECT_EQ(Body("PL_STATEMENT", "A4").toString(), "<td>Commissions Settled</td>");
    // The old body is put back so that there is something to change; the version passed in is then
    // the sole reason for leaving it.
    SetBody("PL_STATEMENT", "A4", older);
    mdlStoredDocumentRepair::RepairStoredDocuments(QStringLiteral("5.24.23"));
    EXPECT_EQ(Body("PL_STATEMENT", "A4").toString(), older) << "a database of this schema is not repaired again";
}
