/*
 * Finds cheques falling due, parties with an old unpaid balance and birthdays, and alerts each
 * item found. Each check follows one path: ActiveRule gives the tenant's rule or ends the check, a
 * query and its loop build Candidate entries, AlertAll sends and logs them, and StampLastRun
 * records the run. What comes back is a Notice for the user, empty when there is nothing to say.
 * Repeats are held back through the alert log alone, so the log row written for an item is what
 * stops a second alert that day. The right is tested in RunAllAlerts and RunAlertNow, not in the
 * single checks.
 */
#include "mdlAlertChecks.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "services/mdlAlert.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <optional>
#include "services/mdlLedgerDay.h"

namespace mdlAlertChecks {

namespace {

// The parts of a stored rule that a check acts on, copied out so that the record set need not stay
// open.
struct Rule {
    int ruleId = 0;
    int threshold = 0;
    // Needed for an SMS to anyone; without it items are still logged and counted.
    bool sms = false;
    // Together with sms, sends the alert text to the OWNER_PHONE setting.
    bool owner = false;
    // Read by the overdue check only, where together with sms it lets the reminder go to the
    // party's own phone.
    bool staff = false;
};

// One item found by a check: its reference id, the alert text and the SMS to the party.
struct Candidate {
    // Unique only together with the rule and reference type: a receipt detail id for cheques, a
    // party id for the other two checks.
    int refId = 0;
    QString text;
    // Left empty when the party gets no SMS; this alone decides it, since partyMessage may be
    // filled all the same.
    QString partyPhone;
    QString partyMessage;
};

// When several rules of a type are active, the lowest RuleID counts and the others are ignored. No
// active rule and a failed read look the same to the caller: the check ends quietly.
std::optional<Rule> ActiveRule(const QString& alertType, int defaultThreshold)
{
    const auto rs
        = gConn.Query(QStringLiteral("SELECT RuleID, ThresholdValue, SmsEnabled, NotifyOwner, NotifyStaff "
                                     "FROM tbl_AlertRule WHERE TenantID = ? AND AlertType = ? AND IsActive = ? "
                                     "ORDER BY RuleID LIMIT 1"),
                      {gTenantID, alertType, 1});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Rule{rs->Int(QStringLiteral("RuleID")), rs->Int(QStringLiteral("ThresholdValue"), defaultThreshold),
                rs->Bool(QStringLiteral("SmsEnabled")), rs->Bool(QStringLiteral("NotifyOwner")),
                rs->Bool(QStringLiteral("NotifyStaff"))};
}

// The signature of the party messages; the checks read it once before their loop and not for each
// row.
QString CompanyName()
{
    return mdlSettings::GetSetting(QStringLiteral("COMPANY_NAME"), 0);
}

// Alerts the items not alerted today and returns how many were; then stamps the rule.
int AlertAll(const Rule& rule, const QString& alertType, const QString& refType, const QList<Candidate>& candidates,
             bool ownerSms)
{
    int count = 0;
    for (const Candidate& item : candidates) {
        // Asked again for each item, after the earlier ones were logged, so it also drops
        // duplicates within one run: a party with two matching birthday fields is greeted once.
        // The rule id keeps the overdue and birthday alerts of one party apart, as both use the
        // type PARTY.
        if (mdlAlert::WasAlertedToday(rule.ruleId, item.refId, refType))
            continue;
        // ownerSms is the check's own choice and comes on top of the rule: birthdays pass false,
        // so the owner gets no text for them whatever the rule says.
        if (ownerSms && rule.sms && rule.owner) {
            const QString ownerPhone = mdlSettings::GetSetting(QStringLiteral("OWNER_PHONE"), 0);
            if (!ownerPhone.isEmpty())
                mdlAlert::SendAlertSMS(ownerPhone, item.text, rule.ruleId);
        }
        // The rule's sms switch is not tested here; the check has already applied it by leaving
        // the phone empty.
        if (!item.partyPhone.isEmpty())
            mdlAlert::SendAlertSMS(item.partyPhone, item.partyMessage, rule.ruleId);
        // Written after the sending and whatever its outcome. A failed SMS has its own row from
        // SendAlertSMS, and the item still counts as alerted today.
        mdlAlert::LogAlert(rule.ruleId, alertType, item.refId, refType, item.text);
        ++count;
    }
    return count;
}

// Each check calls this itself after AlertAll, also when nothing was found. A check whose query
// failed returns earlier, so the time shown is that of the last run that could read its data.
void StampLastRun(int ruleId)
{
    gConn.Execute(QStringLiteral("UPDATE tbl_AlertRule SET LastRunAt = ? WHERE RuleID = ? AND TenantID = ?"),
                  {db::NowText(), ruleId, gTenantID});
}

// Dates typed into a custom field, read as the date box reads them; a stored value may carry
// a time after its date.
QDate ParseTypedDate(const QString& text)
{
    // Ten characters hold a full date, so 1990-05-17 00:00:00 is read as 1990-05-17.
    return TypedDate::ReadDate(text.trimmed().left(10));
}

} // namespace

// Cheque details are stored as key and value rows, so the date row drives the query and the number
// and bank are fetched from its sibling rows.
Notice CheckChequesDue()
{
    const QString type = QStringLiteral("CHEQUE_DUE");
    const auto rule = ActiveRule(type, 3);
    if (!rule)
        return {};
    // Taken once, so that the query window and the day counts in the texts agree even if midnight
    // passes during the run.
    const QDate today = QDate::currentDate();
    QString error;
    // The window runs from today through today plus the threshold. With 3 days on 10 March it is
    // from the 10th to before the 14th, so cheques of the 10th to the 13th are found and one dated
    // the 9th is not. The left join keeps a cheque whose party is missing, and a null IsCancelled
    // counts as not cancelled.
    auto rs = gConn.Query(
        QStringLiteral("SELECT a.ReceiptDetailID, a.attributeValue AS ChequeDate, r.ReceiptNo, p.PartyName, "
                       "(SELECT n.attributeValue FROM tbl_ReceiptDetailAttribute n WHERE n.ReceiptDetailID = "
                       "a.ReceiptDetailID AND n.AttributeKey = ? ORDER BY n.AttributeID LIMIT 1) AS ChequeNo, "
                       "(SELECT b.attributeValue FROM tbl_ReceiptDetailAttribute b WHERE b.ReceiptDetailID = "
                       "a.ReceiptDetailID AND b.AttributeKey = ? ORDER BY b.AttributeID LIMIT 1) AS BankName "
                       "FROM tbl_ReceiptDetailAttribute a "
                       "JOIN tbl_ReceiptDetail d ON d.ReceiptDetailID = a.ReceiptDetailID "
                       "JOIN tbl_Receipt r ON r.ReceiptID = d.ReceiptID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = r.PartyID AND p.TenantID = r.TenantID "
                       "WHERE r.TenantID = ? AND COALESCE(r.IsCancelled, 0) = ? AND a.AttributeKey = ? "
                       "AND a.attributeValue >= ? AND a.attributeValue < ? ORDER BY a.ReceiptDetailID"),
        {QStringLiteral("CHEQUE_NO"), QStringLiteral("BANK_NAME"), gTenantID, 0, QStringLiteral("CHEQUE_DATE"),
         db::DateText(today), db::DateText(today.addDays(rule->threshold + 1))},
        &error);
    // Only the text is set; the rule is not stamped, as nothing was checked.
    if (!rs)
        return {QStringLiteral("CheckChequesDue Error: ") + error};

    QList<Candidate> candidates;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString dueText = rs->Text(QStringLiteral("ChequeDate"));
        QString chequeNo = rs->Text(QStringLiteral("ChequeNo"));
        if (chequeNo.isEmpty())
            chequeNo = QStringLiteral("Unknown");
        // The day count is 0 for a cheque due today. The two empty braces are the party's phone
        // and message: cheque alerts go to the owner and the log only.
        candidates.append({rs->Int(QStringLiteral("ReceiptDetailID")),
                           QStringLiteral("CHEQUE ALERT: ") + rs->Text(QStringLiteral("PartyName"))
                               + QStringLiteral(" | Cheque No: ") + chequeNo + QStringLiteral(" | Bank: ")
                               + rs->Text(QStringLiteral("BankName")) + QStringLiteral(" | Due: ") + dueText
                               + QStringLiteral(" (%1 days) | Receipt: ").arg(today.daysTo(db::ToDate(dueText)))
                               + rs->Text(QStringLiteral("ReceiptNo")),
                           {},
                           {}});
    }
    const int count = AlertAll(*rule, type, QStringLiteral("CHEQUE"), candidates, true);
    StampLastRun(rule->ruleId);
    // Zero also when every cheque found was already alerted today, so a second run on the same day
    // shows no message.
    if (count == 0)
        return {};
    return {QStringLiteral("%1 cheque(s) due within %2 days!\nCheck System -> Alert Log for details.")
                .arg(count)
                .arg(rule->threshold),
            QStringLiteral("Cheque Due Alert"), MsgIcon::Exclamation};
}

// Overdue means a balance above zero on the party's account head whose first ledger day lies more
// than the threshold back.
Notice CheckPaymentOverdue()
{
    const QString type = QStringLiteral("PAYMENT_OVERDUE");
    const auto rule = ActiveRule(type, 30);
    if (!rule)
        return {};
    // Every row counts from its business day, as every ledger reader takes it.
    QString error;
    // BusinessDaySql is an SQL expression placed into the text, not a bound value. The inner joins
    // leave out parties without an account head or without ledger rows, and the grouping gives one
    // row per party.
    auto rs = gConn.Query(
        QStringLiteral("SELECT p.PartyID, p.PartyName, p.Phone, SUM(l.Debit) AS Debits, "
                       "SUM(l.Credit) AS Credits, MIN(%1) AS Oldest "
                       "FROM tbl_Party p "
                       "JOIN tbl_AccountHead h ON h.AccountHeadID = p.AccountHeadID "
                       "AND h.TenantID = p.TenantID "
                       "JOIN tbl_Ledger l ON l.AccountHeadID = p.AccountHeadID AND l.TenantID = p.TenantID "
                       "WHERE p.TenantID = ? GROUP BY p.PartyID, p.PartyName, p.Phone "
                       "ORDER BY p.PartyID")
            .arg(mdlLedgerDay::BusinessDaySql()),
        {gTenantID}, &error);
    if (!rs)
        return {QStringLiteral("CheckPaymentOverdue Error: ") + error};

    const QDate today = QDate::currentDate();
    const QString company = CompanyName();
    QList<Candidate> candidates;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Debits less credits, so a positive amount is what the party owes; settled and prepaid
        // accounts are passed over below.
        const Currency balance = rs->Money(QStringLiteral("Debits")) - rs->Money(QStringLiteral("Credits"));
        const QDate oldest = rs->Date(QStringLiteral("Oldest"));
        // The limit itself is not overdue: with 30 days, a first entry 30 days ago is skipped and
        // one 31 days ago is alerted. Without a valid day the age cannot be told, so the party is
        // skipped too.
        if (!(balance > Currency()) || !oldest.isValid() || oldest.daysTo(today) <= rule->threshold)
            continue;
        const QString name = rs->Text(QStringLiteral("PartyName"));
        const QString amount = balance.ToString(2);
        const QString phone = rs->Text(QStringLiteral("Phone"));
        // Worked out before the candidate is built because AlertAll sends to whatever phone it is
        // given.
        const bool toParty = rule->sms && rule->staff && !phone.isEmpty();
        candidates.append({rs->Int(QStringLiteral("PartyID")),
                           QStringLiteral("OVERDUE: ") + name + QStringLiteral(" | Balance: ") + amount
                               + QStringLiteral(" | Since: ") + oldest.toString(QStringLiteral("dd/MM/yyyy"))
                               + QStringLiteral(" | %1+ days overdue").arg(rule->threshold),
                           toParty ? phone : QString(),
                           QStringLiteral("Dear ") + name + QStringLiteral(", your balance of ") + amount
                               + QStringLiteral(" is overdue. Please clear payment. - ") + company});
    }
    const int count = AlertAll(*rule, type, QStringLiteral("PARTY"), candidates, true);
    StampLastRun(rule->ruleId);
    // Counts the parties newly alerted in this run, not all that are overdue.
    if (count == 0)
        return {};
    return {QStringLiteral("%1 party(s) with overdue payments (>%2 days)!\nCheck System -> Alert Log.")
                .arg(count)
                .arg(rule->threshold),
            QStringLiteral("Payment Overdue"), MsgIcon::Exclamation};
}

// Birthdays are custom date fields of a party, recognised by DOB or BIRTHDAY anywhere in the field
// key. The rule's threshold is not used: only today's birthdays count.
Notice CheckBirthdays()
{
    const QString type = QStringLiteral("BIRTHDAY");
    const auto rule = ActiveRule(type, 0);
    if (!rule)
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT v.RefID, v.FieldValue, p.PartyName, p.Phone "
                                         "FROM tbl_CustomFieldValue v "
                                         "JOIN tbl_CustomField f ON f.FieldID = v.FieldID AND f.TenantID = v.TenantID "
                                         "JOIN tbl_Party p ON p.PartyID = v.RefID AND p.TenantID = v.TenantID "
                                         "WHERE v.TenantID = ? AND f.FieldType = ? "
                                         "AND (f.FieldKey LIKE ? OR f.FieldKey LIKE ?) ORDER BY v.RefID"),
                          {gTenantID, QStringLiteral("DATE"), QStringLiteral("%DOB%"), QStringLiteral("%BIRTHDAY%")});
    // This check reports nothing to the user, not even a failed read.
    if (!rs)
        return {};

    const QDate today = QDate::currentDate();
    const QString company = CompanyName();
    QList<Candidate> candidates;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate born = ParseTypedDate(rs->Text(QStringLiteral("FieldValue")));
        // The year is left out of the comparison, so 17 May 1990 matches every 17 May. Text that
        // does not read as a date is skipped.
        if (!born.isValid() || born.month() != today.month() || born.day() != today.day())
            continue;
        const QString name = rs->Text(QStringLiteral("PartyName"));
        const QString phone = rs->Text(QStringLiteral("Phone"));
        candidates.append(
            {rs->Int(QStringLiteral("RefID")), QStringLiteral("Birthday: ") + name, rule->sms ? phone : QString(),
             QStringLiteral("Happy Birthday ") + name + QStringLiteral("! Wishing you a wonderful day. - ") + company});
    }
    // The count is dropped on purpose of the empty result below: birthdays show up only as SMS and
    // log rows.
    AlertAll(*rule, type, QStringLiteral("PARTY"), candidates, false);
    StampLastRun(rule->ruleId);
    return {};
}

// The checks run one after another in a fixed order, and an error notice from one does not keep
// the next from running.
QList<Notice> RunAllAlerts()
{
    // Comes before the permission test, so these logins get an empty list and not a denial.
    if (gLoginScope == QLatin1String("SUPER") || gTenantID == 0)
        return {};
    // Tested once for all three, since the checks do not test it; a refusal comes back as a single
    // notice.
    if (!mdlPermission::IsActionAllowed(mdlAlert::kActionKey))
        return {{mdlPermission::DeniedText(mdlPermission::Right::Edit, mdlAlert::kActionKey)}};
    QList<Notice> notices;
    // An empty text is a check's way of saying there is nothing to show, so such notices are left
    // out of the list.
    for (const auto check : {CheckChequesDue, CheckPaymentOverdue, CheckBirthdays})
        if (Notice notice = check(); !notice.text.isEmpty())
            notices.append(notice);
    return notices;
}

// Runs the one check whatever the rule's frequency. An empty notice can mean no active rule,
// nothing found or everything already alerted today.
Notice RunAlertNow(const QString& alertType)
{
    if (!mdlPermission::IsActionAllowed(mdlAlert::kActionKey))
        return {mdlPermission::DeniedText(mdlPermission::Right::Edit, mdlAlert::kActionKey)};
    // Only the comparison uses the upper-case form; the message for an unknown type shows the text
    // as it was passed in.
    const QString type = alertType.toUpper();
    if (type == QLatin1String("CHEQUE_DUE"))
        return CheckChequesDue();
    if (type == QLatin1String("PAYMENT_OVERDUE"))
        return CheckPaymentOverdue();
    if (type == QLatin1String("BIRTHDAY"))
        return CheckBirthdays();
    return {QStringLiteral("Unknown alert type: ") + alertType};
}

} // namespace mdlAlertChecks
