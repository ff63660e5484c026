/*
 * Reads the application's sources as text and fails when a writer declared in a swept header
 * neither reaches a right test nor stands in the table of exceptions. Regular expressions collect
 * the function definitions of the mdl*.cpp files with the names each one calls. That call graph is
 * then closed over, so a function counts as guarded when a chain of calls leads to a right test.
 * The test matches the writers found in the headers against that set, and checks the table both
 * ways. Everything is joined by plain strings, "module::name" in the graph and "header:name" in
 * the table, so the spelling of both must agree throughout.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Every public writer of the shared services, of the pricing, sales, administration and
// receipts areas, and of the modules whose writers a clerk once reached with no right,
// tests a right through mdlPermission (itself, or through a function of any module that
// does), or is one of the few below that write no user's business, each with why.
namespace {

// Two directories up from this source's own path as compiled, so /x/tests/services gives /x/src/.
// The sources must still be there when the test runs. The closing slash matters, because callers
// append "area/file" directly.
const QString kSource =
    QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../../src")) + u'/';

// Swept whole.
const QStringList kAreas = {"services", "pricing", "sales", "admin", "receipts"};
// Swept besides.
const QStringList kNamedModules = {"notify/mdlDirectSend.h", "tenant/mdlPasswordReset.h"};

// A key is the header's path below src, a colon and the function's name, exactly as the test
// builds it. Overloads share one key. Only the keys are checked; the reasons are for the reader.
const QHash<QString, QString> kWithoutARight = {
    {"admin/mdlPartyUser.h:GeneratePassword", "a password's text, no row"},
    {"notify/mdlDirectSend.h:SendTenantEmail", "in the signed-in tenant's name only, from the screens that send"},
    {"notify/mdlDirectSend.h:SendTenantSms", "in the signed-in tenant's name only, from the screens that send"},
    {"pricing/mdlLoyalty.h:LockBalance", "a row lock inside its caller's transaction"},
    {"sales/mdlSalesDocument.h:RemoveLine", "a line out of the document on the screen, in memory; no row"},
    {"pricing/mdlLoyalty.h:RecordLoyaltyEarn", "only for a sale of the customer's that has earned nothing yet"},
    {"pricing/mdlLoyalty.h:WritePoints", "needs a PointsWriter, made only by the void, the adjustment by hand and the expiry run"},
    {"receipts/mdlCheque.h:CancelCarriedCheque", "needs a CarriedChequeWriter, made only by the money-document saver"},
    {"receipts/mdlCheque.h:UpdateCarriedCheque",
     "needs a CarriedChequeWriter, made only by the money-document saver and a source's guarded payment details"},
    {"receipts/mdlMoneyDoc.h:CreatedKey", "the name of an action key, no row"},
    {"receipts/mdlMoneyDoc.h:RaiseCancelled", "the notification of a cancellation its caller made and committed"},
    {"receipts/mdlMoneyDoc.h:RaiseCreated", "the notification of a save its caller made and committed"},
    {"receipts/mdlMoneyDoc.h:Save", "tests the document's add or edit right in its saver, a class this sweep does not read"},
    {"receipts/mdlPaymentDetail.h:ClearPaymentDetailBuffer", "the card and cheque dialogs' buffer in memory, no row"},
    {"receipts/mdlPaymentDetail.h:InsertPaymentAttribute",
     "needs an AttributeWriter, made only by the details of a ticket refund, supplier payment or settlement"},
    {"receipts/mdlPaymentRecording.h:RaiseInvoicePaid", "needs an InvoicePayer, made only by the paying writers"},
    {"receipts/mdlPaymentRecording.h:RecordPaymentLine", "saves through mdlMoneyDoc::Save, under the receipt's right"},
    {"sales/mdlAutomaticRules.h:AddDocumentRule", "a rule read into the document's rule set, no row"},
    {"sales/mdlCreditNotePosting.h:RefundFlagExpression", "the text of a query's column, no row"},
    {"sales/mdlDocumentRules.h:Add", "a rule read into the document's rule set, no row"},
    {"sales/mdlSalesCommission.h:PostInvoiceCommission", "only for the tenant's posted invoice that has earned nothing yet"},
    {"services/mdlAttachment.h:WriteKey", "the name of a kind's edit right, no row"},
    {"services/mdlAuditLog.h:WriteAuditLog", "the journal row of a writer that tested its own right, only ever added"},
    {"services/mdlAuditLog.h:WriteAuditRow", "the journal row of a writer that tested its own right, only ever added"},
    {"services/mdlSystemAuditLog.h:WriteSystemAuditLog",
     "the installation's journal row of a writer that tested its own scope, only ever added"},
    {"services/mdlCsvExport.h:WriteLines", "a file where the user chose, no row"},
    {"services/mdlAlertWatch.h:RaiseWatchedAlerts",
     "the tenant's own rules raised for whoever is signed in, as a save raises its own; it writes only their log"},
    {"services/mdlAlert.h:SendAlertSMS", "the alert run's sender, through the signed-in tenant's gateway"},
    {"services/mdlAlert.h:SendAlertSmsHttp", "the alert sender's transport, with the credentials it is handed"},
    {"services/mdlPermission.h:ClearActionPermissions", "the session's cache, no row"},
    {"services/mdlSignInLock.h:ClearUserLock",
     "wrong-password counts, inside the transaction of a new password its caller stored under its own right"},
    {"services/mdlSavedWork.h:SavedChanges", "a count, no row"},
    {"tenant/mdlPasswordReset.h:GenerateResetCode", "a code, no row"},
};

// EXPECT_TRUE and not ASSERT_TRUE, which returns without a value and so can't be used in a
// function that returns one. After a failed open the text is empty and the sweep goes on, with the
// failure already recorded.
QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The module namespace a file's code is in.
QString NamespaceOf(const QString& source)
{
    // Only the first match counts, and it must begin its line. With no match the name is empty and
    // the file's keys begin with "::".
    static const QRegularExpression opening(QStringLiteral(R"(^namespace (mdl\w+) \{)"),
                                            QRegularExpression::MultilineOption);
    return opening.match(source).captured(1);
}

// What one function definition does: whether it tests a right itself, and the functions it
// calls, as "module::name" (a call without a module is one of its own module).
struct Body {
    bool testsARight = false;
    // Names as written, not resolved: file.open( in a module's body is filed as that module's
    // "open". Such entries do nothing unless a definition has the same key.
    QSet<QString> calls;
};

// The modules' function definitions (their style: the brace alone on the next line, the
// closing one at the start of a line), "module::name" to each of its bodies.
QHash<QString, QList<Body>> Definitions()
{
    // Group 1 is the name, group 2 the body. The body runs over lines up to the first closing
    // brace at the start of a line, so the indented braces of inner blocks don't end it. The
    // parameters may hold no semicolon or opening brace, which keeps a match from running out of a
    // declaration into later code.
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][^\n;]*?\b(\w+)\([^;{]*?\)\s*(?:const\s*)?\n\{\n(.*?)\n\}\n)"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    // Matched by name alone, with or without a module in front. A new basic right test has to be
    // added here, unless it calls one of these from a module function the sweep collects.
    static const QRegularExpression rightTest(QStringLiteral(
        R"(\b(CheckAction|CheckRight|IsActionAllowed|CheckSuperScope|IsSuperScope|IsPortalActionAllowed|RoleAllows)\()"));
    static const QRegularExpression call(QStringLiteral(R"((?:\b(mdl\w+)::)?\b(\w+)\()"));
    QHash<QString, QList<Body>> definitions;
    // Every area directly below src is read, not just the swept ones, since a writer may reach its
    // right test through any module. Files in deeper directories are not visited.
    for (const QFileInfo& area : QDir(kSource).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (area.fileName() == QLatin1String("forms"))
            continue;
        for (const QString& name : QDir(area.filePath()).entryList({QStringLiteral("mdl*.cpp")})) {
            const QString source = Read(area.filePath() + u'/' + name);
            const QString module = NamespaceOf(source);
            for (auto it = definition.globalMatch(source); it.hasNext();) {
                const auto m = it.next();
                Body body{rightTest.match(m.captured(2)).hasMatch(), {}};
                for (auto c = call.globalMatch(m.captured(2)); c.hasNext();) {
                    const auto called = c.next();
                    // Inside mdlMoneyDoc, both Save( and mdlMoneyDoc::Save( become
                    // "mdlMoneyDoc::Save", the form of the keys in definitions.
                    body.calls.insert((called.hasCaptured(1) ? called.captured(1) : module) + QStringLiteral("::")
                                      + called.captured(2));
                }
                definitions[module + QStringLiteral("::") + m.captured(1)] << body;
            }
        }
    }
    return definitions;
}

// The functions that test a right, directly or through any function that does.
QSet<QString> Guarded(const QHash<QString, QList<Body>>& definitions)
{
    QSet<QString> guarded;
    // Repeats until a pass adds nothing. If A calls B, B calls C and only C tests a right, C
    // enters first, then B, then A, in one pass or several depending on the hash's order. It ends
    // because the set only grows and holds no more than the definitions' keys. Functions that only
    // call each other never enter.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
            if (guarded.contains(it.key()))
                continue;
            // Overloads share a key, so one body that qualifies is enough for the name.
            for (const Body& body : it.value())
                if (body.testsARight || body.calls.intersects(guarded)) {
                    guarded.insert(it.key());
                    grew = true;
                    break;
                }
        }
    }
    return guarded;
}

} // namespace

TEST(WriterSweep, EveryPublicWriterTestsARightOrSaysWhyItNeedsNone)
{
    // Takes declarations at the start of a line, with one of these return types and a name that
    // begins with one of these verbs. The verb need not be a whole word: SavedChanges matches
    // through "Save", hence its place in the table.
    static const QRegularExpression writer(
        QStringLiteral(R"(^(?:bool|int|void|qint64|QString|Currency|std::optional<[^>]*>) )"
                       R"(((?:Save|Delete|Add|Create|Post|Record|Set|Update|Raise|Send|Import|Generate|Insert|Remove|)"
                       R"(Cancel|Apply|Mark|Approve|Issue|Lock|Adjust|Transfer|Void|Refund|Redeem|Clear|Return|Write)\w*)\()"),
        QRegularExpression::MultilineOption);
    QStringList headers = kNamedModules;
    for (const QString& area : kAreas)
        for (const QString& name : QDir(kSource + area).entryList({QStringLiteral("mdl*.h")}))
            headers << area + u'/' + name;
    const QSet<QString> guarded = Guarded(Definitions());
    QSet<QString> unguarded;
    int writers = 0;
    for (const QString& header : headers) {
        const QString source = Read(kSource + header);
        const QString module = NamespaceOf(source);
        for (auto it = writer.globalMatch(source); it.hasNext();) {
            const QString name = it.next().captured(1);
            ++writers;
            // A writer whose definition was not collected is not in the set either, so it is
            // reported as unguarded.
            if (!guarded.contains(module + QStringLiteral("::") + name))
                unguarded.insert(header + QStringLiteral(":") + name);
        }
    }
    // Guards against a sweep that found little or nothing, where the next loop would pass over an
    // empty set. Being an ASSERT, it also stops before every exception is reported as gone.
    ASSERT_GT(writers, 100) << "the sweep reads the sources";
    for (const QString& found : unguarded)
        EXPECT_TRUE(kWithoutARight.contains(found)) << found.toStdString() << " writes without testing a right";
    // The reverse check keeps the table current: an entry must go when its function is renamed,
    // moved to another header or begins to test a right.
    for (auto it = kWithoutARight.cbegin(); it != kWithoutARight.cend(); ++it)
        EXPECT_TRUE(unguarded.contains(it.key())) << it.key().toStdString() << " is gone or tests a right now";
}
