#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Every public writer of the shared services, and of the modules whose writers a clerk once
// reached with no right, tests a right through mdlPermission (itself or through a helper of
// its own file), or is one of the few below that write no user's business, each with why.
namespace {

const QString kSource =
    QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../../src")) + u'/';

// The headers swept besides every one of services/.
const QStringList kNamedModules = {"admin/mdlPartyUser.h",         "notify/mdlDirectSend.h",
                                   "receipts/mdlPaymentRecording.h", "pricing/mdlLoyalty.h",
                                   "pricing/mdlLoyaltyBalance.h",   "pricing/mdlProductPricing.h",
                                   "sales/mdlSalesCreditNote.h",    "tenant/mdlPasswordReset.h"};

// Helpers of another file that test a right themselves.
const QSet<QString> kRightHelpers = {"MayAdjustByHand"};

const QHash<QString, QString> kWithoutARight = {
    {"admin/mdlPartyUser.h:GeneratePassword", "a password's text, no row"},
    {"notify/mdlDirectSend.h:SendTenantEmail", "in the signed-in tenant's name only, from the screens that send"},
    {"notify/mdlDirectSend.h:SendTenantSms", "in the signed-in tenant's name only, from the screens that send"},
    {"pricing/mdlLoyalty.h:LockBalance", "a row lock inside its caller's transaction"},
    {"pricing/mdlLoyalty.h:RecordLoyaltyEarn", "only for a sale of the customer's that has earned nothing yet"},
    {"pricing/mdlLoyalty.h:WritePoints", "needs a PointsWriter, made only by the void, the adjustment by hand and the expiry run"},
    {"receipts/mdlPaymentRecording.h:RaiseInvoicePaid", "needs an InvoicePayer, made only by the paying writers"},
    {"receipts/mdlPaymentRecording.h:RecordPaymentLine", "saves through mdlMoneyDoc::Save, under the receipt's right"},
    {"services/mdlAttachment.h:WriteKey", "the name of a kind's edit right, no row"},
    {"services/mdlAuditLog.h:WriteAuditLog", "the journal row of a writer that tested its own right, only ever added"},
    {"services/mdlAuditLog.h:WriteAuditRow", "the journal row of a writer that tested its own right, only ever added"},
    {"services/mdlCsvExport.h:WriteLines", "a file where the user chose, no row"},
    {"services/mdlAlert.h:SendAlertSMS", "the alert run's sender, through the signed-in tenant's gateway"},
    {"services/mdlAlert.h:SendAlertSmsHttp", "the alert sender's transport, with the credentials it is handed"},
    {"services/mdlPermission.h:ClearActionPermissions", "the session's cache, no row"},
    {"services/mdlSavedWork.h:SavedChanges", "a count, no row"},
    {"tenant/mdlPasswordReset.h:GenerateResetCode", "a code, no row"},
};

QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Function definitions of a file (its own style: the brace alone on the next line, the
// closing one at the start of a line) by name.
QHash<QString, QStringList> Bodies(const QString& source)
{
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][^\n;]*?\b(\w+)\([^;{]*?\)\s*(?:const\s*)?\n\{\n(.*?)\n\}\n)"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, QStringList> bodies;
    for (auto it = definition.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        bodies[m.captured(1)] << m.captured(2);
    }
    return bodies;
}

// The functions of a file that test a right, directly or through one of its own that does.
QSet<QString> Guarded(const QHash<QString, QStringList>& bodies)
{
    static const QRegularExpression rightTest(QStringLiteral(
        R"(\b(CheckAction|CheckRight|IsActionAllowed|CheckSuperScope|IsSuperScope|IsPortalActionAllowed|RoleAllows)\()"));
    QSet<QString> guarded;
    const auto calls = [](const QString& body, const QSet<QString>& names) {
        for (const QString& name : names)
            if (body.contains(QRegularExpression(QStringLiteral(R"(\b%1\()").arg(name))))
                return true;
        return false;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = bodies.cbegin(); it != bodies.cend(); ++it) {
            if (guarded.contains(it.key()))
                continue;
            for (const QString& body : it.value())
                if (rightTest.match(body).hasMatch() || calls(body, guarded) || calls(body, kRightHelpers)) {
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
    static const QRegularExpression writer(
        QStringLiteral(R"(^(?:bool|int|void|qint64|QString|Currency|std::optional<[^>]*>) )"
                       R"(((?:Save|Delete|Add|Create|Post|Record|Set|Update|Raise|Send|Import|Generate|Insert|Remove|)"
                       R"(Cancel|Apply|Mark|Approve|Issue|Lock|Adjust|Transfer|Void|Refund|Redeem|Clear|Return|Write)\w*)\()"),
        QRegularExpression::MultilineOption);
    QStringList headers = kNamedModules;
    for (const QString& name : QDir(kSource + QStringLiteral("services")).entryList({QStringLiteral("mdl*.h")}))
        headers << QStringLiteral("services/") + name;
    QSet<QString> unguarded;
    int writers = 0;
    for (const QString& header : headers) {
        // A header alone (inline helpers) defines no writer of its own.
        const QString cpp = kSource + header.chopped(2) + QStringLiteral(".cpp");
        const QSet<QString> guarded = QFile::exists(cpp) ? Guarded(Bodies(Read(cpp))) : QSet<QString>();
        for (auto it = writer.globalMatch(Read(kSource + header)); it.hasNext();) {
            const QString name = it.next().captured(1);
            ++writers;
            if (!guarded.contains(name))
                unguarded.insert(header + QStringLiteral(":") + name);
        }
    }
    ASSERT_GT(writers, 40) << "the sweep reads the sources";
    for (const QString& found : unguarded)
        EXPECT_TRUE(kWithoutARight.contains(found)) << found.toStdString() << " writes without testing a right";
    for (auto it = kWithoutARight.cbegin(); it != kWithoutARight.cend(); ++it)
        EXPECT_TRUE(unguarded.contains(it.key())) << it.key().toStdString() << " is gone or tests a right now";
}
