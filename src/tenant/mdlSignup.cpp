/*
 * Turns a sign-up form into a tenant with its main branch, administrator role, owner user and
 * starting data. CreateTenant checks the input, builds the rows once, then calls CreateOnce up to
 * ten times; one attempt tests the e-mail, picks a code, inserts, seeds and commits on the shared
 * connection gConn. The seeders here open no transaction of their own and report failure by
 * returning false, so what they wrote before a failure is undone only by the caller's transaction.
 * They also count the existing rows first and insert their defaults only when none are found. The
 * order matters: the inserted tenant's id feeds the seeders, and the business kind is set after
 * the defaults.
 */
#include "mdlSignup.h"
#include "help/mdlWelcomeTour.h"
#include "ScopedTenant.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTenant.h"
#include "mdlTenantCreate.h"
#include "schema/mdlPricingTables.h"
#include "schema/mdlSeedTenantDefaults.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QSet>
#include <optional>

namespace mdlSignup {

namespace {

// "Al-Noor Travels" collects ALNOOR and gives the base ALNO. "Joy" reaches the minimum of three
// and stays JOY. "A1" is too short, so the word TENANT takes its place and is cut like any other,
// to TENA.
constexpr int kCollect = 6; // characters taken from the company name at most
constexpr int kMinCollected = 3;
constexpr int kBaseLength = 4;
constexpr int kSignInNameWidth = 50; // tbl_User.Username

// The workstation's date and time as yymmddhhmm.
QString Stamp()
{
    // The stamp has ten digits and changes once a minute, so two calls within the same minute
    // return the same text. It makes a clash unlikely, not impossible; the retry in CreateTenant
    // deals with the rest.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmm"));
}

QString CodeBase(const QString& companyName)
{
    QString collected;
    for (const QChar c : companyName) {
        const QChar upper = c.toUpper();
        // Compared after upper-casing and against plain ASCII ranges, so spaces, punctuation and
        // letters such as É are dropped instead of being replaced.
        if ((upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z'))
            collected += upper;
        if (collected.size() == kCollect)
            break;
    }
    if (collected.size() < kMinCollected)
        collected = QStringLiteral("TENANT");
    return collected.left(kBaseLength);
}

// Keeps a failed query (no value) apart from a count of zero. Callers must test for the missing
// value first: taking it for zero would make a seeder insert rows that may already be there.
std::optional<int> Count(const QString& sql, const QVariantList& params)
{
    auto rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? 0 : rs->Value(0).toInt();
}

// Inserts each row of values under the columns, with the tenant; false at the first failure.
bool InsertRows(const QString& table, const QStringList& columns, int tenantId, const QList<QVariantList>& rows)
{
    // One mark more than the columns, for the TenantID put in front: three columns give VALUES (?,
    // ?, ?, ?). A row must therefore hold exactly as many values as there are columns, in the same
    // order. Table and column names become part of the SQL text and have to be fixed names from
    // the code; the values are bound.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (TenantID, %2) VALUES (%3)")
                            .arg(table, columns.join(u", "), marks.join(u", "));
    for (const QVariantList& row : rows)
        if (!gConn.Execute(sql, QVariantList{tenantId} + row))
            return false;
    return true;
}

// Display texts for a currency that SeedTenantCurrency has to insert. They are read as Latin-1, so
// a symbol outside that set can't be entered here as it is.
struct CurrencyName {
    const char* code;
    const char* name;
    const char* symbol;
};

constexpr CurrencyName kCurrencyNames[] = {
    {"USD", "US Dollar", "$"},          {"EUR", "Euro", "EUR"},
    {"GBP", "British Pound", "GBP"},    {"LKR", "Sri Lankan Rupee", "Rs"},
    {"INR", "Indian Rupee", "Rs"},      {"AED", "UAE Dirham", "AED"},
    {"SAR", "Saudi Riyal", "SAR"},      {"AUD", "Australian Dollar", "AUD"},
    {"SGD", "Singapore Dollar", "SGD"}, {"MYR", "Malaysian Ringgit", "RM"},
    {"PKR", "Pakistani Rupee", "Rs"},   {"BDT", "Bangladeshi Taka", "BDT"},
    {"QAR", "Qatari Riyal", "QAR"},     {"OMR", "Omani Rial", "OMR"},
    {"KWD", "Kuwaiti Dinar", "KWD"},    {"BHD", "Bahraini Dinar", "BHD"},
};

// The first failing check's message, or empty.
QString Validate(const QString& companyName, const QString& ownerName, const QString& email, const QString& phone,
                 const QString& password)
{
    // Trimming serves the length tests only; the values go on into the rows as they were typed.
    // The password is measured with its spaces, since they are part of what gets hashed.
    if (companyName.trimmed().size() < 2)
        return QStringLiteral("Company name is required (minimum 2 characters)");
    if (ownerName.trimmed().size() < 2)
        return QStringLiteral("Owner name is required");
    if (!IsValidEmail(email))
        return QStringLiteral("Invalid email address");
    // The owner signs in with the e-mail, kept as the user name.
    if (email.size() > kSignInNameWidth)
        return QStringLiteral("The e-mail address is longer than %1 characters.").arg(kSignInNameWidth);
    if (phone.trimmed().size() < 6)
        return QStringLiteral("Phone number is required");
    if (password.size() < 6)
        return QStringLiteral("Password must be at least 6 characters");
    return {};
}

// The owner is the administrator and signs in with the e-mail; the code is added later.
mdlTenantCreate::StarterSet StarterSetOf(const QString& companyName, const QString& ownerName, const QString& email,
                                         const QString& phone, const QString& password, int countryId,
                                         const QString& currency)
{
    // Built once and shared by all attempts, so the password is hashed a single time. A country id
    // of zero or less is stored as NULL, while the currency then still has its fallback value.
    return {
        .tenant = {{QStringLiteral("TenantName"), companyName},
                   {QStringLiteral("Email"), email},
                   {QStringLiteral("Phone"), phone},
                   {QStringLiteral("IsActive"), 1},
                   {QStringLiteral("IsSelfSignup"), 1},
                   {QStringLiteral("OwnerName"), ownerName},
                   {QStringLiteral("CountryID"), countryId > 0 ? QVariant(countryId) : QVariant()},
                   {QStringLiteral("BaseCurrency"), currency},
                   {QStringLiteral("SignupDate"), db::NowText()}},
        .branch = {{QStringLiteral("BranchName"), QStringLiteral("Main Office")},
                   {QStringLiteral("Address"), QStringLiteral("")},
                   {QStringLiteral("Phone"), phone},
                   {QStringLiteral("IsActive"), 1}},
        .roleName = QStringLiteral("Administrator"),
        .unflagged = mdlTenantCreate::UnflaggedKeys::Grant,
        .user = {{QStringLiteral("Username"), email},
                 {QStringLiteral("Password"), HashPassword(password)},
                 {QStringLiteral("Email"), email},
                 {QStringLiteral("FullName"), ownerName},
                 {QStringLiteral("Phone"), phone},
                 {QStringLiteral("IsActive"), 1},
                 {QStringLiteral("IsAllBranchAccess"), 1}},
        .linkUserToBranch = true,
    };
}

// The tenant-wide row the defaults seeded holds the kind chosen; an unknown one is the general kind.
bool KeepBusinessKind(int tenantId, const QString& businessKind, QString* error)
{
    // Starts from the general kind and is replaced only on an exact match, so unlisted text from
    // the form never reaches the settings.
    QString kind = mdlWelcomeTour::kGeneralBusiness;
    for (const mdlWelcomeTour::BusinessKind& known : mdlWelcomeTour::BusinessKinds())
        if (known.code == businessKind)
            kind = known.code;
    // Stays 0 when the update finds no row; the insert below then creates the setting. A failed
    // update returns before that, so an error isn't mistaken for a missing row.
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE TenantID = ? "
                                      "AND BranchID IS NULL AND SettingKey = ?"),
                       {kind, tenantId, mdlWelcomeTour::kBusinessKindKey}, error, &changed))
        return false;
    return changed > 0
        || gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, ?, ?)"),
                         {tenantId, mdlWelcomeTour::kBusinessKindKey, kind}, error);
}

// Sign-ups that may take the chosen code first, or hold it past the lock wait.
constexpr int kCodeAttempts = 10;

// What stays the same from one attempt to the next. The set has no TenantCode; CreateOnce adds it
// to a copy.
struct NewTenant {
    QString companyName;
    QString email;
    QString currency;
    QString businessKind;
    mdlTenantCreate::StarterSet set;
};

// Busy: another sign-up held the chosen code (or the e-mail) longer than the lock wait.
enum class Outcome { Created, EmailTaken, Busy, Failed };

// One attempt in a transaction of its own: the e-mail and the code are tested and taken
// together, so a failure leaves nothing. On Failed `error` says why and `code` holds the
// code it tried (the database's unique index refuses one taken meanwhile).
Outcome CreateOnce(const NewTenant& tenant, mdlTenantCreate::StarterIds* ids, QString* code, QString* error)
{
    db::Transaction tx(gConn);
    // Without an active transaction the e-mail isn't judged at all: the attempt runs on to the
    // failure branch below and reports the connection's error instead of a taken address.
    if (tx.Active() && !IsEmailAvailable(tenant.email))
        return Outcome::EmailTaken;
    *code = GenerateTenantCode(tenant.companyName);
    // A copy, so that a code refused in this attempt doesn't stay in the set used by the next one.
    mdlTenantCreate::StarterSet set = tenant.set;
    set.tenant.insert(QStringLiteral("TenantCode"), *code);
    // The chain stops at the first failure. InsertStarterSet must come first because it fills ids,
    // and KeepBusinessKind must follow the seeding, or the defaults would not yet hold the row it
    // updates.
    const bool ok = tx.Active() && mdlTenantCreate::InsertStarterSet(set, ids, error)
        && SeedNewTenant(ids->tenant, tenant.currency, error) && KeepBusinessKind(ids->tenant, tenant.businessKind, error);
    if (ok) {
        const ScopedTenant scope(ids->tenant);
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Tenant"), QStringLiteral("SIGNUP"), ids->tenant, ids->user,
                                   QStringLiteral("Self-signup: %1 (%2) by %3").arg(tenant.companyName, *code, tenant.email));
    }
    // A commit that fails falls through to the same error handling as a failed insert.
    if (ok && tx.Commit())
        return Outcome::Created;
    if (error->isEmpty())
        *error = gConn.LastError();
    // A lock wait or a conflict may pass by itself and is worth another attempt; other failures
    // are left for CreateTenant to judge by the code.
    const db::Failure failure = gConn.LastFailure();
    return failure == db::Failure::LockWait || failure == db::Failure::Conflict ? Outcome::Busy : Outcome::Failed;
}

} // namespace

// Returns the new tenant's id with an empty message, or 0 with the reason in the message. Input
// and column widths are checked before the first transaction, so a form that can't succeed takes
// no locks.
int CreateTenant(const QString& companyName, const QString& ownerName, const QString& email, const QString& phone,
                 const QString& password, int countryId, const QString& businessKind, QString* message)
{
    *message = Validate(companyName, ownerName, email, phone, password);
    if (!message->isEmpty())
        return 0;
    const QString currency = GetCountryCurrency(countryId);
    const NewTenant tenant{companyName, email, currency, businessKind,
                           StarterSetOf(companyName, ownerName, email, phone, password, countryId, currency)};
    *message = mdlTenantCreate::CheckWidths(tenant.set);
    if (!message->isEmpty())
        return 0;
    // Has no end condition of its own; it ends through one of the returns below, at the latest
    // after attempt number kCodeAttempts.
    for (int attempt = 1;; ++attempt) {
        QString code;
        QString error;
        mdlTenantCreate::StarterIds ids;
        const Outcome outcome = CreateOnce(tenant, &ids, &code, &error);
        switch (outcome) {
        case Outcome::Created:
            return ids.tenant;
        case Outcome::EmailTaken:
            *message = QStringLiteral("This email is already registered. Please login or use a different email.");
            return 0;
        // The break leaves the switch, not the loop, and leads to the retry test. Say ALNO was
        // free when read but another sign-up commits it first: the insert fails, IsTenantCodeTaken
        // finds ALNO, and the next attempt picks ALNO01. If the code is still free, something else
        // went wrong and repeating would not help. The attempt's transaction has ended by then, so
        // its own row isn't what is found.
        case Outcome::Busy:
        case Outcome::Failed:
            break;
        }
        // Another sign-up took the chosen code before this one could: the next free one; one that
        // still holds it: once more.
        if (attempt == kCodeAttempts || (outcome != Outcome::Busy && !IsTenantCodeTaken(code))) {
            *message = QStringLiteral("Signup Error: ") + error;
            return 0;
        }
    }
}

// Suggests a code without reserving it. With ALNO taken it tries ALNO01 to ALNO99 and then appends
// the stamp. Two sign-ups can get the same answer until one of them commits.
QString GenerateTenantCode(const QString& companyName)
{
    const QString base = CodeBase(companyName);
    // One read of every code that could collide; the base holds letters and digits only.
    auto rs
        = gConn.Query(QStringLiteral("SELECT UPPER(TenantCode) AS Code FROM tbl_Tenant WHERE UPPER(TenantCode) LIKE ?"),
                      {base + QLatin1Char('%')});
    if (!rs)
        return QStringLiteral("TENANT") + Stamp();
    // Holds longer codes that merely share the prefix too, such as ALNOX for ALNO; they do no harm
    // because candidates are compared whole. The codes come back in upper case, like the
    // candidates, so case makes no difference.
    QSet<QString> taken;
    for (; !rs->Eof(); rs->MoveNext())
        taken.insert(rs->Text(QStringLiteral("Code")));
    if (!taken.contains(base))
        return base;
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = base + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
    return base + Stamp();
}

// The error text is dropped because CreateTenant already has the reason from the failed attempt.
bool IsTenantCodeTaken(const QString& code)
{
    QString error;
    return mdlTenant::TenantCodeExists(code, 0, &error);
}

// Looks at the users of all tenants, ignoring case, so an address can sign up once across the
// whole database. When the count fails the answer is no: a sign-up is refused rather than risking
// a duplicate.
bool IsEmailAvailable(const QString& email)
{
    const auto users
        = Count(QStringLiteral("SELECT COUNT(*) FROM tbl_User WHERE LOWER(COALESCE(Email, '')) = LOWER(?)"), {email});
    return users && *users == 0;
}

// USD stands in for a missing country, an unknown id, a failed query and an empty code alike, so
// callers always get a code.
QString GetCountryCurrency(int countryId)
{
    const QString fallback = QStringLiteral("USD");
    if (countryId <= 0)
        return fallback;
    auto rs = gConn.Query(QStringLiteral("SELECT CurrencyCode FROM tbl_Country WHERE CountryID = ?"), {countryId});
    const QString code = rs && !rs->Eof() ? rs->Text(QStringLiteral("CurrencyCode")) : QString();
    return code.isEmpty() ? fallback : code;
}

bool IsValidEmail(const QString& text)
{
    const qsizetype at = text.indexOf(u'@');
    const qsizetype dot = text.lastIndexOf(u'.');
    return text.size() >= 5 && at >= 1 && dot >= at + 2 && dot < text.size() - 1;
}

bool SeedNewTenant(int tenantId, const QString& currency, QString* error)
{
    // A seeder that goes on past a failed statement still fails the business: it is made whole or not at all.
    const int errorsBefore = gConn.ErrorCount();
    // The general defaults come first: SeedTenantCurrency has to see their currencies to leave a
    // single base. The error count is compared last, after all the seeders have run.
    const bool ok = mdlSeedTenantDefaults::SeedTenantDefaults(tenantId) && SeedTenantPaymentMethods(tenantId)
        && SeedTenantCurrency(tenantId, currency) && SeedTenantNumberSeries(tenantId) && SeedTenantPartyRoles(tenantId)
        && gConn.ErrorCount() == errorsBefore;
    if (!ok)
        *error = gConn.LastError();
    return ok;
}

bool SeedTenantPaymentMethods(int tenantId)
{
    const auto count = Count(QStringLiteral("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ?"), {tenantId});
    if (!count)
        return false;
    // The accounts are linked even when the methods already existed; only the inserts are skipped.
    return (*count > 0
            || InsertRows(QStringLiteral("tbl_PaymentMethod"),
                          {QStringLiteral("MethodName"), QStringLiteral("MethodType"), QStringLiteral("IsActive")},
                          tenantId,
                          {{QStringLiteral("Cash"), QStringLiteral("CASH"), 1},
                           {QStringLiteral("Bank Transfer"), QStringLiteral("BANK"), 1},
                           {QStringLiteral("Cheque"), QStringLiteral("CHEQUE"), 1},
                           {QStringLiteral("Credit/Debit Card"), QStringLiteral("CARD"), 1},
                           {QStringLiteral("Online Payment"), QStringLiteral("ONLINE"), 1},
                           {QStringLiteral("On Account"), QStringLiteral("CREDIT"), 1}}))
        && mdlPricingTables::LinkPaymentMethodAccounts(tenantId);
}

bool SeedTenantCurrency(int tenantId, const QString& currencyCode)
{
    const auto count
        = Count(QStringLiteral("SELECT COUNT(*) FROM tbl_Currency WHERE TenantID = ? AND CurrencyCode = ?"),
                {tenantId, currencyCode});
    if (!count)
        return false;
    QString name = currencyCode;
    QString symbol = currencyCode;
    // LKR becomes "Sri Lankan Rupee" with the symbol Rs. A code missing from the table, such as
    // CHF, keeps the code itself as name and symbol.
    for (const CurrencyName& c : kCurrencyNames)
        if (currencyCode.toUpper() == QLatin1String(c.code)) {
            name = QString::fromLatin1(c.name);
            symbol = QString::fromLatin1(c.symbol);
        }
    // A currency already there keeps its name, symbol and rate. The row must exist before the
    // update below, which clears the base flag on the others and would otherwise leave the tenant
    // without a base currency.
    if (*count == 0
        && !InsertRows(QStringLiteral("tbl_Currency"),
                       {QStringLiteral("CurrencyCode"), QStringLiteral("CurrencyName"),
                        QStringLiteral("CurrencySymbol"), QStringLiteral("ExchangeRate"),
                        QStringLiteral("IsBaseCurrency"), QStringLiteral("IsActive")},
                       tenantId, {{currencyCode, name, symbol, 1, 1, 1}}))
        return false;
    // The defaults bring currencies of their own; the tenant's currency is the one base.
    return gConn.Execute(QStringLiteral(
                             "UPDATE tbl_Currency SET IsBaseCurrency = CASE WHEN CurrencyCode = ? THEN 1 ELSE 0 "
                             "END WHERE TenantID = ?"),
                         {currencyCode, tenantId});
}

bool SeedTenantNumberSeries(int tenantId)
{
    const auto count = Count(QStringLiteral("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ?"), {tenantId});
    if (!count)
        return false;
    QList<QVariantList> rows;
    // The type doubles as its prefix. The last number starts at 0, meaning that none has been
    // given out yet.
    for (const char* type : {"RCT", "PAY", "INV", "BKG", "QUO", "TKT"})
        rows.append({QString::fromLatin1(type), QString::fromLatin1(type), 1, 5, 0, 1});
    // A single existing series is enough to skip the whole list; missing types aren't filled in.
    return *count > 0
        || InsertRows(QStringLiteral("tbl_NumberSeries"),
                      {QStringLiteral("DocType"), QStringLiteral("Prefix"), QStringLiteral("UseYear"),
                       QStringLiteral("Padding"), QStringLiteral("LastNumber"), QStringLiteral("IsActive")},
                      tenantId, rows);
}

bool SeedTenantPartyRoles(int tenantId)
{
    const auto count = Count(QStringLiteral("SELECT COUNT(*) FROM tbl_PartyRole WHERE TenantID = ?"), {tenantId});
    if (!count)
        return false;
    // An existing role, whatever its name, also leaves the permissions as they are.
    if (*count > 0)
        return true;
    // The permission rows refer to the role, so its generated id is needed before they can be
    // built.
    const qint64 role = gConn.InsertReturningId(
        QStringLiteral(
            "INSERT INTO tbl_PartyRole (TenantID, RoleName, IsDefault, IsActive) VALUES (?, 'Customer', 1, 1)"),
        {tenantId}, QStringLiteral("PartyRoleID"));
    if (role <= 0)
        return false;
    QList<QVariantList> rows;
    for (const char* key :
         {"PARTY_DASHBOARD_VIEW", "PARTY_STATEMENT_VIEW", "PARTY_TRANSACTIONS_VIEW", "PARTY_PAYMENT_MAKE",
          "PARTY_REQUEST_CREATE", "PARTY_REQUEST_VIEW", "PARTY_PROFILE_EDIT", "LOGOUT_ACTION"})
        rows.append({role, QString::fromLatin1(key), 1});
    return InsertRows(QStringLiteral("tbl_PartyPermission"),
                      {QStringLiteral("PartyRoleID"), QStringLiteral("ActionKey"), QStringLiteral("IsAllowed")},
                      tenantId, rows);
}

// Empty both when the tenant doesn't exist and when the query fails; the caller can't tell the two
// apart from the result.
QString TenantCode(int tenantId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TenantCode FROM tbl_Tenant WHERE TenantID = ?"), {tenantId});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("TenantCode")) : QString();
}

} // namespace mdlSignup
