/*
 * Runs self-signup against the test database and checks three things: the returned tenant ID (0
 * means refused), the message text and the rows left behind. Successful cases look up rows by the
 * returned ID, while refused or failed ones compare counts taken before and after, as there is no
 * ID to search by. The tests share the global connection and the session globals, so statement
 * failures and sign-ins set up in a test act on the code called after them. The race tests add a
 * second connection on its own thread, to hold a tenant code while a sign-up runs.
 */
#include "TenantFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedActionKeys.h"
#include "services/mdlPermission.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlSignup.h"
#include <QRegularExpression>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// The space inside is deliberate input: the full sign-up test verifies this exact text against the
// stored hash and then signs in with it.
const QString kPassword = QStringLiteral("Secret 1");

class SignupTest : public TenantTest {
protected:
    int Tenants() const { return Count("SELECT COUNT(*) FROM tbl_Tenant"); }
    // Fixes the owner, phone and password so that a test varies just the company, e-mail and
    // country. The empty argument is the kind of business, which sign-up stores as GENERAL.
    // Returns the new TenantID, or 0 when refused, and copies the message out when the caller
    // passes a pointer.
    int Create(const QString& company, const QString& email, int country = 0, QString* message = nullptr)
    {
        QString text;
        const int id = mdlSignup::CreateTenant(company, QStringLiteral("MARY OWNER"), email,
                                               QStringLiteral("0771234567"), kPassword, country, {}, &text);
        if (message)
            *message = text;
        return id;
    }
    // Adds an active country and returns its CountryID for use in a sign-up. The currency may be
    // blank, and ISOCode is not set here, so a test that depends on it must update the row itself.
    int Country(const QString& name, const QString& currency)
    {
        return Insert("INSERT INTO tbl_Country (CountryName, CurrencyCode, IsActive) VALUES (?, ?, 1)",
                      {name, currency}, "CountryID");
    }
};

} // namespace

TEST_F(SignupTest, CodesComeFromTheCompanyNameAndStayUnique)
{
    // The code is the first four ASCII letters or digits, in upper case. In the accented name both
    // accented letters drop out, so "Caf" and "lund" give CAFL. "abc" is long enough at three
    // characters, but "A&B" leaves just two and gets the fallback TENA.
    const struct {
        QString company;
        QString code;
    } cases[] = {
        {"Blue Harbour Trading", "BLUE"},
        {"abc", "ABC"},
        {"A&B", "TENA"},
        {QStringLiteral("Caf\u00e9 \u00d6lund"), "CAFL"},
        {"--9 lives--", "9LIV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mdlSignup::GenerateTenantCode(c.company), c.code) << c.company.toStdString();

    // The holder is stored in lower case, so BLUE counts as taken only if codes are compared
    // without regard to case. The next candidate is then the base plus 01.
    AddTenantRow(QStringLiteral("blue"), QStringLiteral("lower-case holder"));
    EXPECT_TRUE(mdlSignup::IsTenantCodeTaken(QStringLiteral("BLUE")));
    EXPECT_EQ(mdlSignup::GenerateTenantCode(QStringLiteral("Blue Harbour Trading")), "BLUE01");
    // Fills BLUE01 to BLUE99; the zero padding turns n = 7 into BLUE07. With each two-digit suffix
    // used up, the generator has to move on to its longer form.
    for (int n = 1; n <= 99; ++n)
        AddTenantRow(QStringLiteral("BLUE%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("taken"));
    const QString stamped = mdlSignup::GenerateTenantCode(QStringLiteral("Blue Harbour Trading"));
    // The ten digits are not predictable here, so the pattern checks the shape alone. Its anchors
    // rule out extra characters before or after the 14.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^BLUE[0-9]{10}$")).match(stamped).hasMatch())
        << stamped.toStdString();
}

TEST_F(SignupTest, EmailShapesAndCountryCurrencies)
{
    const struct {
        const char* text;
        bool valid;
    } emails[] = {
        {"a@b.cd", true},  {"@ab.cd", false}, {"ab@.cd", false}, {"ab@cdef", false},
        {"ab@cd.", false}, {"a@b.c", true},   {"a.b@cd", false}, {"a@b", false},
    };
    for (const auto& e : emails)
        EXPECT_EQ(mdlSignup::IsValidEmail(QString::fromLatin1(e.text)), e.valid) << e.text;

    // USD is the answer whenever no currency can be found: for no country (0), for a country with
    // a blank currency and for an ID that has no row.
    EXPECT_EQ(mdlSignup::GetCountryCurrency(0), "USD");
    EXPECT_EQ(mdlSignup::GetCountryCurrency(Country("Lanka", "LKR")), "LKR");
    EXPECT_EQ(mdlSignup::GetCountryCurrency(Country("Nowhere", "")), "USD");
    EXPECT_EQ(mdlSignup::GetCountryCurrency(987654), "USD");
}

TEST_F(SignupTest, EveryRefusalWritesNothing)
{
    AddUser(QStringLiteral("taken"), role);
    // The stored address differs from the one tried below only in letter case, so the last refusal
    // in the table depends on a match that ignores case.
    Exec("UPDATE tbl_User SET Email = 'Owner@Taken.test' WHERE Username = 'taken'");
    const int before = Tenants();
    // Each row breaks a single rule and keeps the other fields acceptable, so the message shows
    // which check refused it. Lengths are taken after trimming: " A " counts as one character and
    // " 12345 " as five, although the raw texts hold three and seven.
    const struct {
        QString company, owner, email, phone, password, message;
    } cases[] = {
        {" A ", "MARY", "m@x.test", "0771234567", "secret", "Company name is required (minimum 2 characters)"},
        {"ACME", " M ", "m@x.test", "0771234567", "secret", "Owner name is required"},
        {"ACME", "MARY", "m@x", "0771234567", "secret", "Invalid email address"},
        {"ACME", "MARY", "m@x.test", " 12345 ", "secret", "Phone number is required"},
        {"ACME", "MARY", "m@x.test", "0771234567", "12345", "Password must be at least 6 characters"},
        {"ACME", "MARY", "owner@TAKEN.test", "0771234567", "secret",
         "This email is already registered. Please login or use a different email."},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(mdlSignup::CreateTenant(c.company, c.owner, c.email, c.phone, c.password, 0, {}, &message), 0);
        EXPECT_EQ(message, c.message);
    }
    QString message;
    // Each length is one past its limit, 51 against 50 here and 201 against 200 for the company
    // below, so an off-by-one in either check would show.
    const QString longEmail = QString(41, u'a') + QStringLiteral("@mail.test"); // 51 characters
    EXPECT_EQ(Create(QStringLiteral("ACME"), longEmail, 0, &message), 0);
    EXPECT_EQ(message, "The e-mail address is longer than 50 characters.");
    EXPECT_EQ(Create(QString(201, u'C'), QStringLiteral("c@long.test"), 0, &message), 0);
    EXPECT_EQ(message, "The company name is longer than 200 characters.");
    // Six spaces are six characters.
    EXPECT_GT(mdlSignup::CreateTenant("ACME", "MARY", "m@x.test", "0771234567", "      ", 0, {}, &message), 0);
    // The eight refusals add nothing and the one accepted sign-up adds one row, hence exactly one
    // more than before.
    EXPECT_EQ(Tenants(), before + 1);
}

TEST_F(SignupTest, CreatesTheWholeTenantAndLeavesTheSessionAlone)
{
    // A tenant user's session, as the caller had it.
    const int sessionTenant = gTenantID, sessionBranch = gBranchID, sessionUser = gUserID, sessionRole = gRoleID;
    // These keys must exist before the sign-up, because the new administrator's permissions are
    // written during it. They cover an unset active flag, a cleared one, and an active key of the
    // SUPER module.
    Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES "
         "('ZZ_UNFLAGGED', 'x', 'SYSTEM', NULL), ('ZZ_OFF', 'x', 'SYSTEM', 0), ('ZZ_SUPER', 'x', 'SUPER', 1)");
    QString message;
    const int id = Create(QStringLiteral("BLUE HARBOUR TRADING"), QStringLiteral("mary@blue.test"), 0, &message);
    // Stops the test here on failure, since the queries below look everything up by this ID.
    ASSERT_GT(id, 0) << message.toStdString();
    EXPECT_EQ(message, "");
    EXPECT_EQ((QList<int>{gTenantID, gBranchID, gUserID, gRoleID}),
              (QList<int>{sessionTenant, sessionBranch, sessionUser, sessionRole}));

    auto t = OpenRS("SELECT * FROM tbl_Tenant WHERE TenantID = ?", {id});
    EXPECT_EQ(t->Text("TenantCode"), "BLUE");
    EXPECT_EQ(t->Text("TenantName"), "BLUE HARBOUR TRADING");
    EXPECT_EQ(t->Text("OwnerName"), "MARY OWNER");
    EXPECT_EQ(t->Int("IsActive"), 1);
    EXPECT_EQ(t->Int("IsSelfSignup"), 1);
    // Country 0 means none and is stored as NULL, not as 0.
    EXPECT_TRUE(t->IsNull("CountryID"));
    EXPECT_EQ(t->Text("BaseCurrency"), "USD");
    EXPECT_FALSE(t->Text("SignupDate").isEmpty());

    auto b = OpenRS("SELECT * FROM tbl_Branch WHERE TenantID = ?", {id});
    ASSERT_EQ(b->RecordCount(), 1);
    EXPECT_EQ(b->Text("BranchName"), "Main Office");
    // Sign-up is given no address, yet the column must still hold a value that is not NULL.
    EXPECT_FALSE(b->IsNull("Address"));
    auto u = OpenRS("SELECT * FROM tbl_User WHERE TenantID = ?", {id});
    ASSERT_EQ(u->RecordCount(), 1);
    EXPECT_EQ(u->Text("Username"), "mary@blue.test");
    EXPECT_EQ(u->Text("FullName"), "MARY OWNER");
    // The column holds a hash, so the password is checked through VerifyPassword and not by
    // comparing text.
    EXPECT_TRUE(VerifyPassword(kPassword, u->Text("Password")));
    // The owner also needs a row in tbl_UserBranch linking the new user to the new branch; exactly
    // one is expected.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_UserBranch WHERE UserID = ? AND BranchID = ?",
                    {u->Int("UserID"), b->Int("BranchID")}),
              1);
    const int admin
        = ExecScalar("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = 'Administrator'", {id}).toInt();
    EXPECT_EQ(u->Int("RoleID"), admin);

    // The administrator's keys: unflagged yes, switched off no, and never the system's.
    const auto granted = [&](const char* key) {
        // Counts rows instead of testing for one, so an expected 1 also rules out a key granted
        // twice to the role.
        return Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND ActionKey = ? "
                     "AND IsAllowed = 1",
                     {id, admin, QString::fromLatin1(key)});
    };
    EXPECT_EQ(granted("ZZ_UNFLAGGED"), 1);
    EXPECT_EQ(granted("RECEIPT_ADD"), 1);
    EXPECT_EQ(granted("ZZ_OFF"), 0);
    EXPECT_EQ(granted("ZZ_SUPER"), 0);
    // Neither the role nor IsAllowed is in this filter, so the tenant may have no row at all for
    // an installation key, not even a denied one or one under another role.
    for (const QString& key : mdlSeedActionKeys::InstallationKeys())
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND ActionKey = ?", {id, key}), 0)
            << key.toStdString();

    // The standard roles come with the tenant, so the owner can give a new user the Cashier role at once.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ?", {id}), 11);
    const int cashier
        = ExecScalar("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = 'Cashier'", {id}).toInt();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                    "AND ActionKey = 'POSSALE_ADD' AND IsAllowed = 1",
                    {id, cashier}),
              1);

    // The seeded defaults and the tenant's own starting rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL", {id}),
              Count("SELECT COUNT(DISTINCT SettingKey) FROM tbl_SettingDefinition "
                    "WHERE COALESCE(InputType, '') <> 'PASSWORD'"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND DocType IN "
                    "('RECEIPT', 'PAYMENT', 'BOOKING', 'INVOICE', 'POS')",
                    {id}),
              5);
    // The short document types must get no number series of their own; the numbering rows use the
    // long names checked above.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND DocType IN ('RCT', 'QUO', 'TKT')",
                    {id}),
              0);
    // What the owner typed is what the documents print until it is changed in Settings.
    QStringList company;
    // The order of the keys here fixes the order of the expected list below. The phone number
    // compared there is the one Create passes in.
    for (const char* key : {"COMPANY_NAME", "OWNER_NAME", "OWNER_PHONE", "OWNER_EMAIL"})
        company << ExecScalar("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL "
                              "AND SettingKey = ?",
                              {id, QString::fromLatin1(key)})
                       .toString();
    EXPECT_EQ(company, (QStringList{"BLUE HARBOUR TRADING", "MARY OWNER", "0771234567", "mary@blue.test"}));
    EXPECT_GT(TenantRows("tbl_AlertRule", id), 0);
    EXPECT_GT(TenantRows("tbl_PrintTemplate", id), 0);
    EXPECT_GT(TenantRows("tbl_NotificationTemplate", id), 0);
    EXPECT_GT(TenantRows("tbl_AccountGroup", id), 8);
    EXPECT_GT(TenantRows("tbl_AccountHead", id), 0);
    // Each method posts to the account of its kind, so the first receipt can be booked.
    auto methods = OpenRS("SELECT m.MethodName, m.MethodType, COALESCE(h.AccountName, '') AS Head "
                          "FROM tbl_PaymentMethod m LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = m.AccountHeadID "
                          "AND h.TenantID = m.TenantID WHERE m.TenantID = ? ORDER BY m.PaymentMethodID",
                          {id});
    // Each method becomes one "name/type/account" string, and PaymentMethodID order makes the
    // sequence part of the check. The left join keeps a method without a matching account, which
    // would end in a bare slash and fail the comparison. The slash inside "Credit/Debit Card" does
    // no harm, as the strings are never split.
    QStringList methodRows;
    for (; !methods->Eof(); methods->MoveNext())
        methodRows << methods->Text("MethodName") + "/" + methods->Text("MethodType") + "/" + methods->Text("Head");
    EXPECT_EQ(methodRows,
              (QStringList{"Cash/CASH/Cash in Hand", "Bank Transfer/BANK/Bank Account - Main",
                           "Cheque/CHEQUE/Bank Account - Main", "Credit/Debit Card/CARD/Bank Account - Main",
                           "Online Payment/ONLINE/Bank Account - Main", "On Account/CREDIT/Accounts Receivable"}));
    // A count of exactly one matters because the next query reads its first row as the tenant's
    // base currency.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Currency WHERE TenantID = ? AND IsBaseCurrency = 1", {id}), 1);
    auto usd = OpenRS("SELECT * FROM tbl_Currency WHERE TenantID = ? AND IsBaseCurrency = 1", {id});
    EXPECT_EQ(usd->Text("CurrencyCode"), "USD");
    EXPECT_EQ(usd->Text("CurrencySymbol"), "$");
    const int customer
        = ExecScalar("SELECT PartyRoleID FROM tbl_PartyRole WHERE TenantID = ? AND RoleName = 'Customer' "
                     "AND IsDefault = 1",
                     {id})
              .toInt();
    EXPECT_GT(customer, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyPermission WHERE TenantID = ? AND PartyRoleID = ? AND IsAllowed = 1",
                    {id, customer}),
              8);

    // Written from the login screen: tenant of the new row, branch and user of the caller.
    auto audit = OpenRS("SELECT * FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'SIGNUP'", {id});
    ASSERT_EQ(audit->RecordCount(), 1);
    // The two reference columns carry different things here: OldRefID holds the new tenant's ID
    // and NewRefID its owner's UserID.
    EXPECT_EQ(audit->Int("OldRefID"), id);
    EXPECT_EQ(audit->Int("NewRefID"), u->Int("UserID"));
    EXPECT_EQ(audit->Int("BranchID"), sessionBranch);
    EXPECT_EQ(audit->Text("Description"), "Self-signup: BLUE HARBOUR TRADING (BLUE) by mary@blue.test");

    // The owner signs in with the code, the e-mail and the password.
    ClearSession();
    // The code and the e-mail are typed in another letter case than they were stored in, so both
    // lookups have to ignore case. Success replaces the session cleared above with the new
    // tenant's.
    const auto signIn = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "blue", "Mary@Blue.test", kPassword, 0});
    EXPECT_TRUE(signIn.ok) << signIn.status.toStdString();
    EXPECT_EQ(gTenantID, id);
}

TEST_F(SignupTest, TheKindOfBusinessChosenIsKeptAmongTheSettings)
{
    // Pairs of the value passed in and the value stored. A known kind is kept, while both an empty
    // choice and the unknown AIRLINE become GENERAL instead of being refused.
    const std::pair<const char*, const char*> cases[] = {{"SOCIETY", "SOCIETY"}, {"GENERAL", "GENERAL"},
                                                         {"", "GENERAL"}, {"AIRLINE", "GENERAL"}};
    int n = 0;
    for (const auto& [chosen, kept] : cases) {
        QString message;
        ++n;
        const int id = mdlSignup::CreateTenant(QStringLiteral("KIND %1").arg(n), QStringLiteral("MARY OWNER"),
                                               QStringLiteral("kind%1@mail.test").arg(n), QStringLiteral("0771234567"),
                                               kPassword, 0, QString::fromLatin1(chosen), &message);
        ASSERT_GT(id, 0) << message.toStdString();
        // Matching on key, value and missing branch together means a count of 1 proves the right
        // value is stored once at tenant level.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'BUSINESS_KIND' "
                        "AND BranchID IS NULL AND SettingValue = ?",
                        {id, QString::fromLatin1(kept)}),
                  1)
            << chosen;
    }
}

TEST_F(SignupTest, TheCountryChoosesTheBaseCurrency)
{
    // Covers three levels of detail: LKR has its own name and symbol, GBP has a name but shows its
    // code as the symbol, and JPY falls back to its code for both.
    const struct {
        const char* code;
        const char* name;
        const char* symbol;
    } cases[] = {{"LKR", "Sri Lankan Rupee", "Rs"}, {"JPY", "JPY", "JPY"}, {"GBP", "British Pound", "GBP"}};
    int n = 0;
    for (const auto& c : cases) {
        const int country = Country(QStringLiteral("Land %1").arg(n), QString::fromLatin1(c.code));
        QString message;
        const int id
            = Create(QStringLiteral("SHOP %1").arg(n), QStringLiteral("o%1@shop.test").arg(n), country, &message);
        ++n;
        ASSERT_GT(id, 0) << message.toStdString();
        EXPECT_EQ(ExecScalar("SELECT CountryID FROM tbl_Tenant WHERE TenantID = ?", {id}).toInt(), country);
        auto base = OpenRS("SELECT * FROM tbl_Currency WHERE TenantID = ? AND IsBaseCurrency = 1", {id});
        ASSERT_EQ(base->RecordCount(), 1) << c.code;
        EXPECT_EQ(base->Text("CurrencyCode"), c.code);
        EXPECT_EQ(base->Text("CurrencyName"), c.name);
        EXPECT_EQ(base->Text("CurrencySymbol"), c.symbol);
    }
}

TEST_F(SignupTest, AFailureAnywhereLeavesNoTenantAndNoTakenCode)
{
    const int before = Tenants();
    const int users = Count("SELECT COUNT(*) FROM tbl_User");
    // The positions spread the failure from the first statements to deep in the seeding. Each must
    // fall within the statements a sign-up runs, otherwise Create would succeed and the expected 0
    // would not hold. A sign-up shortened to fewer than 400 statements therefore needs a smaller
    // last value.
    for (const int failAt : {3, 4, 6, 8, 9, 40, 400}) {
        gConn.FailNthStatement(failAt);
        QString message;
        EXPECT_EQ(Create(QStringLiteral("Blue Harbour"), QStringLiteral("mary@blue.test"), 0, &message), 0) << failAt;
        // Switches the failure off before the checks, so that it cannot hit their own queries.
        gConn.FailNthStatement(0);
        EXPECT_TRUE(message.startsWith(QLatin1String("Signup Error: "))) << failAt << ": " << message.toStdString();
        EXPECT_EQ(Tenants(), before) << failAt;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User"), users) << failAt;
        // A failed sign-up returns no ID, so this and the next query search the whole database by
        // name. They rely on the fixture having no branch or role with these names.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE BranchName = 'Main Office'"), 0) << failAt;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Role WHERE RoleName = 'Administrator'"), 0) << failAt;
    }
    EXPECT_FALSE(mdlSignup::IsTenantCodeTaken(QStringLiteral("BLUE")));
    EXPECT_TRUE(mdlSignup::IsEmailAvailable(QStringLiteral("mary@blue.test")));
    // Repeats the same company and e-mail after the seven failures, which works only if no attempt
    // left its code or address reserved.
    EXPECT_GT(Create(QStringLiteral("Blue Harbour"), QStringLiteral("mary@blue.test")), 0);
    EXPECT_TRUE(mdlSignup::IsTenantCodeTaken(QStringLiteral("BLUE")));
}

// Another workstation's sign-up takes the code this one chose, between the choice and
// the insert: its transaction holds the code until it commits, on its own connection.
class SignupRaceTest : public SignupTest {
protected:
    // The other sign-up's tenant BLUE, held uncommitted for `hold` while `work` runs.
    void WhileAnotherHoldsBlue(std::chrono::milliseconds hold, const std::function<void()>& work)
    {
        // Set by the other thread and polled by this one, so it has to be atomic. otherError can
        // stay a plain string because it is read only after the join.
        std::atomic<bool> holding{false};
        QString otherError;
        // The settings are copied here on the calling thread, so the other thread never touches
        // gConn. The remaining captures are references to locals and stay valid because the
        // function joins before it returns.
        std::thread other([&, settings = gConn.Settings()] {
            db::Connection conn;
            const bool ok = conn.Open(settings, &otherError) && conn.BeginTrans()
                && conn.Execute(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive, "
                                               "IsSelfSignup) VALUES ('Blue Travel', 'BLUE', 1, 1)"),
                                {}, &otherError);
            // Set even when opening or inserting failed; otherwise the polling loop below would
            // never end. The error is reported after the join.
            holding = true;
            if (!ok)
                return;
            // Keeps the insert uncommitted while the sign-up under test runs into it. The commit
            // then settles the race in favour of this thread.
            std::this_thread::sleep_for(hold);
            conn.CommitTrans();
        });
        // The work may start only once BLUE has been inserted, or the sign-up under test could
        // take the code first and meet no conflict.
        while (!holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        work();
        // A std::thread destroyed while still joinable ends the program, so nothing between its
        // creation and this line may return early.
        other.join();
        EXPECT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    }
    void ExpectTheNextFreeCode()
    {
        QString message;
        int id = 0;
        // Create cannot see the uncommitted BLUE and chooses it too. Its insert waits for the
        // other transaction, fails as a duplicate after the commit, and a further try settles on
        // BLUE01. The callback only stores the ID; the assertions wait until the thread has been
        // joined.
        WhileAnotherHoldsBlue(hold, [&] {
            id = Create(QStringLiteral("Blue Harbour"), QStringLiteral("mary@blue.test"), 0, &message);
        });
        ASSERT_GT(id, 0) << message.toStdString();
        EXPECT_EQ(mdlSignup::TenantCode(id), "BLUE01");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Tenant WHERE UPPER(TRIM(TenantCode)) = 'BLUE'"), 1);
        // One user for the new tenant shows that the abandoned first try left no second owner
        // behind.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User WHERE TenantID = ?", {id}), 1);
    }
    // The base setup runs before gConn is asked for its backend. A skip raised in SetUp keeps the
    // test body from running.
    void SetUp() override
    {
        SignupTest::SetUp();
        if (gConn.GetBackend() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "SQLite lets one writer at a time: a sign-up reads the codes inside its own write lock";
    }
    // How long the other transaction stays open. A test may change it before it calls
    // ExpectTheNextFreeCode.
    std::chrono::milliseconds hold{1500};
};

TEST_F(SignupRaceTest, ASignUpThatLosesTheRaceForItsCodeGetsTheNextFreeOne)
{
    ExpectTheNextFreeCode();
}

TEST_F(SignupRaceTest, ASignUpThatWaitsPastTheLockWaitTriesAgain)
{
    // Applies to this connection's session alone; the other sign-up opens its own connection and
    // keeps its own setting.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("SET lock_timeout TO '200ms'")));
    // Must stay well above the 200 ms timeout. At 700 ms a wait for the lock expires while BLUE is
    // still uncommitted, so the sign-up has to survive the timeout and try again, not just the
    // duplicate.
    hold = std::chrono::milliseconds(700);
    ExpectTheNextFreeCode();
}

TEST_F(SignupTest, TheCountryChoosesTheFiscalYearsFirstMonth)
{
    const struct {
        const char* iso; // none: no country
        const char* month;
    } cases[] = {{"PRT", "JANUARY"}, {"LKA", "APRIL"}, {"AUS", "JULY"}, {nullptr, "APRIL"}};
    int n = 0;
    for (const auto& c : cases) {
        // Stays 0 for the row without an ISO code, which tests the APRIL default for a sign-up
        // that names no country.
        int country = 0;
        if (c.iso) {
            // The currency is the same in each round, so only the ISO code can account for a
            // different month.
            country = Country(QStringLiteral("Land %1").arg(n), QStringLiteral("EUR"));
            Exec("UPDATE tbl_Country SET ISOCode = ? WHERE CountryID = ?", {QString::fromLatin1(c.iso), country});
        }
        QString message;
        const int id = Create(QStringLiteral("YEAR SHOP %1").arg(n), QStringLiteral("y%1@shop.test").arg(n), country,
                              &message);
        ++n;
        ASSERT_GT(id, 0) << message.toStdString();
        EXPECT_EQ(ExecScalar("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL "
                             "AND SettingKey = 'FISCAL_YEAR_START_MONTH'",
                             {id})
                      .toString(),
                  c.month)
            << (c.iso ? c.iso : "none");
    }
}
