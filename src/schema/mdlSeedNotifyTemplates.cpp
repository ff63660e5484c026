#include "mdlSeedNotifyTemplates.h"

namespace mdlSeedNotifyTemplates {

namespace {

// Bodies are written with \n between lines; e-mails go out with CR LF.
QString EmailText(const char* lines)
{
    return QString::fromUtf8(lines).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// SMS and WhatsApp messages are one line with no subject.
TemplateText Message(const QString& type, const char* key, const char* body)
{
    return {QString::fromLatin1(key), type, QStringLiteral(""), QString::fromUtf8(body)};
}

TemplateText Email(const char* key, const char* subject, const char* lines)
{
    return {QString::fromLatin1(key), QStringLiteral("EMAIL"), QString::fromUtf8(subject), EmailText(lines)};
}

// Key, SMS body, and the e-mail subject and lines where the action has an e-mail.
struct BaseEntry {
    const char* key;
    const char* sms;
    const char* subject = nullptr;
    const char* email = nullptr;
};

const BaseEntry kBase[] = {
    {"RECEIPT_CREATE",
     "Dear {PartyName}, receipt {ReceiptNo} for {Amount} created. Balance: {Balance}. Thank you. - {BranchName}",
     "Receipt {ReceiptNo} - {BranchName}",
     "Dear {PartyName},\n"
     "\n"
     "Receipt No : {ReceiptNo}\n"
     "Amount     : {Amount}\n"
     "Balance    : {Balance}\n"
     "Date       : {Date}\n"
     "\n"
     "Thank you.\n"
     "{BranchName}"},
    {"RECEIPT_CANCEL",
     "Dear {PartyName}, receipt {ReceiptNo} for {Amount} has been cancelled. Balance: {Balance}. - {BranchName}"},
    {"PAYMENT_CREATE",
     "Dear {PartyName}, payment {PaymentNo} of {Amount} processed. Balance: {Balance}. Thank you. - {BranchName}",
     "Payment {PaymentNo} - {BranchName}",
     "Dear {PartyName},\n"
     "\n"
     "Payment No : {PaymentNo}\n"
     "Amount     : {Amount}\n"
     "Balance    : {Balance}\n"
     "Date       : {Date}\n"
     "\n"
     "Thank you.\n"
     "{BranchName}"},
    {"PAYMENT_CANCEL",
     "Dear {PartyName}, payment {PaymentNo} of {Amount} cancelled. Balance: {Balance}. - {BranchName}"},
    {"PARTY_CREATE",
     "Welcome {PartyName}! You are now registered with {BranchName}. Thank you."},
    {"BOOKING_CONFIRM",
     "Dear {PartyName}, booking {BookingNo} is confirmed. Thank you. - {BranchName}",
     "Booking {BookingNo} Confirmed - {BranchName}",
     "Dear {PartyName},\n"
     "\n"
     "Your booking {BookingNo} is confirmed.\n"
     "Date : {Date}\n"
     "\n"
     "Thank you.\n"
     "{BranchName}"},
    {"BOOKING_CANCEL",
     "Dear {PartyName}, booking {BookingNo} has been cancelled. - {BranchName}"},
    {"BOOKING_ISSUE",
     "Dear {PartyName}, your ticket for booking {BookingNo} has been issued. - {BranchName}"},
    {"BOOKING_REFUND",
     "Dear {PartyName}, your refund for booking {BookingNo} of {Amount} has been processed. - {BranchName}",
     "Refund Processed - {BranchName}",
     "Dear {PartyName},\n"
     "Your refund for booking {BookingNo} of amount {Amount} has been processed.\n"
     "Thank you.\n"
     "{BranchName}"},
    {"USER_LOGIN",
     "{UserName} logged into VORN at {Time} on {Date}.",
     "User Login Alert",
     "User {UserName} logged in at {Time} on {Date} from branch {BranchName}."},
    {"PARTY_REGISTERED",
     "Welcome to the {BranchName} party portal! Login at our app.",
     "Welcome to {BranchName} Party Portal",
     "Dear {PartyName},\n"
     "Your party portal account has been created.\n"
     "Username: {Username}\n"
     "Login at our portal to access your account.\n"
     "Thank you.\n"
     "{BranchName}"},
    {"PARTY_REQUEST_CREATED",
     "New request from {PartyName}: {Subject} ({Priority})",
     "New Party Request",
     "{PartyName} has submitted a new {Module} request.\n"
     "Subject: {Subject}\n"
     "Priority: {Priority}\n"
     "Please review in Incoming Requests."},
    {"PARTY_REQUEST_APPROVED",
     "Dear {PartyName}, your request {Subject} has been APPROVED. - {BranchName}",
     "Request Approved",
     "Dear {PartyName},\n"
     "Your request has been approved.\n"
     "Subject: {Subject}\n"
     "Notes: {Notes}\n"
     "Thank you.\n"
     "{BranchName}"},
    {"PARTY_REQUEST_REJECTED",
     "Dear {PartyName}, your request {Subject} was declined. Reason: {Reason}",
     "Request Declined",
     "Dear {PartyName},\n"
     "We are unable to approve your request.\n"
     "Subject: {Subject}\n"
     "Reason: {Reason}\n"
     "Please contact us for clarification.\n"
     "{BranchName}"},
    {"PARTY_PAYMENT_RECEIVED",
     "Party {PartyName} submitted payment {Amount}. {NextStep}",
     "Party Payment Submitted",
     "Party {PartyName} has submitted a payment.\n"
     "Amount: {Amount}\n"
     "Method: {Method}\n"
     "Reference: {Reference}\n"
     "{NextStep}"},
    {"COMMISSION_EARNED",
     "Commission of {Amount} earned for {Source}. View in My Statement.",
     "Commission Earned",
     "Dear {PartyName},\n"
     "You have earned commission of {Amount}.\n"
     "Source: {Source}\n"
     "View details in your party portal.\n"
     "{BranchName}"},
    {"COMMISSION_PAID",
     "Commission of {Amount} has been paid to you. Thank you!",
     "Commission Paid",
     "Dear {PartyName},\n"
     "Your commission of {Amount} has been paid.\n"
     "Thank you for your business.\n"
     "{BranchName}"},
    {"VC_COLLECTION_DUE",
     "Dear {PartyName}, your monthly collection of {Amount} for {Month} is due. Please pay at your earliest. - {BranchName}",
     "Collection Due - {Month}",
     "Dear {PartyName},\n"
     "\n"
     "Your monthly collection of {Amount} for {Month} is due.\n"
     "Family: {FamilyName}\n"
     "Please pay at your earliest convenience.\n"
     "\n"
     "Thank you,\n"
     "{BranchName}"},
    {"VC_COLLECTION_RECEIVED",
     "Dear {PartyName}, thank you for your collection payment of {Amount} for {Month}. - {BranchName}",
     "Collection Received - Thank You",
     "Dear {PartyName},\n"
     "\n"
     "Thank you for your monthly collection payment.\n"
     "Amount  : {Amount}\n"
     "Month   : {Month}\n"
     "Family  : {FamilyName}\n"
     "Receipt : {ReceiptNo}\n"
     "\n"
     "May Allah bless you.\n"
     "{BranchName}"},
    {"VC_DONATION_RECEIVED",
     "Dear {PartyName}, we have received your donation of {Amount} for {Campaign}. Jazak Allah Khairan. - {BranchName}",
     "Donation Received - {Campaign}",
     "Dear {PartyName},\n"
     "\n"
     "We have received your generous donation.\n"
     "Amount    : {Amount}\n"
     "Campaign  : {Campaign}\n"
     "Date      : {Date}\n"
     "Receipt # : {ReceiptNo}\n"
     "\n"
     "May Allah accept your contribution and reward you abundantly.\n"
     "\n"
     "Jazak Allah Khairan,\n"
     "{BranchName}"},
    {"VC_RELIEF_DISTRIBUTED",
     "Dear {PartyName}, relief of {Amount} from {Campaign} has been distributed to you. - {BranchName}",
     "Relief Distribution Notice",
     "Dear {PartyName},\n"
     "\n"
     "We are pleased to inform you that relief assistance has been distributed.\n"
     "Amount    : {Amount}\n"
     "Campaign  : {Campaign}\n"
     "Date      : {Date}\n"
     "\n"
     "If you have any questions please contact us.\n"
     "{BranchName}"},
    {"VC_PLEDGE_REMINDER",
     "Dear {PartyName}, friendly reminder: your pledge of {Amount} for {Campaign} is still pending. - {BranchName}",
     "Pledge Reminder",
     "Dear {PartyName},\n"
     "\n"
     "This is a friendly reminder regarding your pledge:\n"
     "Pledge Amount : {Amount}\n"
     "Campaign      : {Campaign}\n"
     "Pledged On    : {Date}\n"
     "\n"
     "We would appreciate if you could complete your pledge at your earliest.\n"
     "\n"
     "Thank you,\n"
     "{BranchName}"},
    {"VC_DEATH_CONDOLENCE",
     "Inna Lillahi Wa Inna Ilayhi Rajioon. We share your grief on the passing of {MemberName}. May Allah grant him/her Jannah. - {BranchName}",
     "Condolences",
     "Inna Lillahi Wa Inna Ilayhi Rajioon\n"
     "\n"
     "Dear {FamilyName} family,\n"
     "\n"
     "We share in your grief on the passing of {MemberName}.\n"
     "Date: {Date}\n"
     "\n"
     "May Allah grant the deceased a high place in Jannah and give you the strength to bear this loss.\n"
     "\n"
     "With deepest condolences,\n"
     "{BranchName}"},
    {"VC_BIRTH_GREETING",
     "Mubarak to {FamilyName} family on the birth of {MemberName}! May Allah bless the newborn. - {BranchName}",
     "Mubarak on the Birth",
     "Mubarak!\n"
     "\n"
     "Dear {FamilyName} family,\n"
     "\n"
     "Congratulations on the birth of {MemberName}.\n"
     "Date: {Date}\n"
     "\n"
     "May Allah bless the newborn with good health and make him/her a source of joy and pride.\n"
     "\n"
     "With warm regards,\n"
     "{BranchName}"},
    {"VC_MARRIAGE_CONGRATS",
     "Mubarak to {MemberName} on the marriage! May Allah bless this union with happiness. - {BranchName}",
     "Mubarak on the Marriage",
     "Barakallahu Lakuma!\n"
     "\n"
     "Dear {MemberName},\n"
     "\n"
     "Heartiest congratulations on your marriage.\n"
     "Date: {Date}\n"
     "\n"
     "May Allah bless this union with love, happiness, and many blessings.\n"
     "\n"
     "With warm regards,\n"
     "{BranchName}"},
    {"VC_FAMILY_REGISTERED",
     "Welcome {FamilyName} family! You are now registered with our community. Family Token: {FamilyToken}. - {BranchName}",
     "Welcome to Our Community",
     "Assalamu Alaikum!\n"
     "\n"
     "Dear {FamilyName} family,\n"
     "\n"
     "Welcome! Your family has been registered with our community.\n"
     "Family Token : {FamilyToken}\n"
     "Area         : {Area}\n"
     "Street       : {Street}\n"
     "\n"
     "We look forward to serving you.\n"
     "\n"
     "May Allah bless your family,\n"
     "{BranchName}"},
    {"VC_CHARGE_GENERATED",
     "Dear {PartyName}, your monthly collection charge of {Amount} for {Month} has been generated. Due date: {DueDate}. - {BranchName}",
     "Monthly Charge Generated - {Month}",
     "Dear {PartyName},\n"
     "\n"
     "Your monthly collection charge has been generated.\n"
     "Amount    : {Amount}\n"
     "Month     : {Month}\n"
     "Due Date  : {DueDate}\n"
     "Family    : {FamilyName}\n"
     "\n"
     "Please pay before the due date.\n"
     "\n"
     "Thank you,\n"
     "{BranchName}"},
    {"VOUCHER_INCOME_CREATE",
     "Income voucher {VoucherNo} of {Amount} created. Narration: {Narration}. - {BranchName}",
     "Income Voucher Created",
     "Income Voucher Posted\n"
     "\n"
     "Voucher No  : {VoucherNo}\n"
     "Date        : {Date}\n"
     "Amount      : {Amount}\n"
     "Account     : {AccountName}\n"
     "Narration   : {Narration}\n"
     "\n"
     "{BranchName}"},
    {"VOUCHER_EXPENSE_CREATE",
     "Expense voucher {VoucherNo} of {Amount} created. Narration: {Narration}. - {BranchName}",
     "Expense Voucher Created",
     "Expense Voucher Posted\n"
     "\n"
     "Voucher No  : {VoucherNo}\n"
     "Date        : {Date}\n"
     "Amount      : {Amount}\n"
     "Account     : {AccountName}\n"
     "Narration   : {Narration}\n"
     "\n"
     "{BranchName}"},
    {"VOUCHER_JOURNAL_CREATE",
     "Journal voucher {VoucherNo} of {Amount} posted. Narration: {Narration}. - {BranchName}",
     "Journal Voucher Posted",
     "Journal Voucher Posted\n"
     "\n"
     "Voucher No  : {VoucherNo}\n"
     "Date        : {Date}\n"
     "Amount      : {Amount}\n"
     "Narration   : {Narration}\n"
     "\n"
     "{BranchName}"},
    {"CHEQUE_DEPOSITED",
     "Cheque #{ChequeNo} of {Amount} from {PartyName} has been deposited to {BankName}. - {BranchName}",
     "Cheque Deposited",
     "Cheque Deposit Notice\n"
     "\n"
     "Cheque No  : {ChequeNo}\n"
     "Amount     : {Amount}\n"
     "Party      : {PartyName}\n"
     "Bank       : {BankName}\n"
     "Date       : {Date}\n"
     "\n"
     "{BranchName}"},
    {"CHEQUE_RETURNED",
     "ALERT: Cheque #{ChequeNo} of {Amount} from {PartyName} has been RETURNED. Reason: {Reason}. - {BranchName}",
     "URGENT: Cheque Returned",
     "ALERT - Cheque Returned\n"
     "\n"
     "Cheque No  : {ChequeNo}\n"
     "Amount     : {Amount}\n"
     "Party      : {PartyName}\n"
     "Bank       : {BankName}\n"
     "Reason     : {Reason}\n"
     "Date       : {Date}\n"
     "\n"
     "Please contact the party for resolution.\n"
     "\n"
     "{BranchName}"},
    {"TICKET_SETTLEMENT",
     "Dear {PartyName}, settlement of {Amount} applied to invoice {InvoiceNo}. Balance: {Balance}. - {BranchName}",
     "Settlement Applied - {InvoiceNo}",
     "Dear {PartyName},\n"
     "\n"
     "Settlement has been applied to your invoice.\n"
     "Invoice No  : {InvoiceNo}\n"
     "Amount      : {Amount}\n"
     "Method      : {Method}\n"
     "Balance     : {Balance}\n"
     "\n"
     "Thank you,\n"
     "{BranchName}"},
    {"TICKET_VOID",
     "Dear {PartyName}, invoice {InvoiceNo} of {Amount} has been voided. - {BranchName}",
     "Invoice Voided - {InvoiceNo}",
     "Dear {PartyName},\n"
     "\n"
     "Your invoice has been voided.\n"
     "Invoice No  : {InvoiceNo}\n"
     "Amount      : {Amount}\n"
     "Reason      : {Reason}\n"
     "\n"
     "{BranchName}"},
    {"ADM_ENTRY",
     "ADM #{ADMNo} of {Amount} from {Supplier} posted. Tickets: {TicketCount}. - {BranchName}",
     "ADM Posted",
     "Agency Debit Memo Posted\n"
     "\n"
     "ADM No     : {ADMNo}\n"
     "Date       : {Date}\n"
     "Supplier   : {Supplier}\n"
     "Amount     : {Amount}\n"
     "Reason     : {Reason}\n"
     "\n"
     "{BranchName}"},
    {"ACM_ENTRY",
     "ACM #{ACMNo} of {Amount} from {Supplier} posted as credit. - {BranchName}",
     "ACM Posted - Credit Received",
     "Agency Credit Memo Received\n"
     "\n"
     "ACM No     : {ACMNo}\n"
     "Date       : {Date}\n"
     "Supplier   : {Supplier}\n"
     "Amount     : {Amount}\n"
     "Reason     : {Reason}\n"
     "\n"
     "{BranchName}"},
    {"TKT_SUPPLIER_PAYMENT",
     "Supplier payment of {Amount} to {Supplier} processed for {TicketCount} tickets. - {BranchName}",
     "Supplier Payment Processed",
     "Dear {Supplier},\n"
     "\n"
     "Payment has been processed for ticket items.\n"
     "Amount        : {Amount}\n"
     "Method        : {Method}\n"
     "Ticket Count  : {TicketCount}\n"
     "Reference     : {Reference}\n"
     "\n"
     "Thank you,\n"
     "{BranchName}"},
    {"PERIOD_LOCKED",
     "Accounting period locked up to {LockDate}. Backdated entries now blocked. - {BranchName}",
     "Period Locked - {LockDate}",
     "Period Lock Notice\n"
     "\n"
     "The accounting period has been locked up to: {LockDate}\n"
     "Locked By  : {LockedBy}\n"
     "Reason     : {Reason}\n"
     "\n"
     "Backdated entries are now blocked except for users with override permission.\n"
     "\n"
     "{BranchName}"},
    {"USER_PASSWORD_RESET",
     "Your password has been reset. Temporary password sent via email. Change at first login. - {BranchName}",
     "Password Reset",
     "Dear {UserName},\n"
     "\n"
     "Your password has been reset by the administrator.\n"
     "Temporary Password: {TempPassword}\n"
     "\n"
     "Please change this password on your next login.\n"
     "\n"
     "If you did not request this, contact administrator immediately.\n"
     "\n"
     "{BranchName}"},
    {"VCCOLLECTION_RECORD",
     "Jazak Allah Khair {PartyName}. Collection {Amount} received for {Period}. Receipt: {ReceiptNo}. Allah bless your family. - {BranchName}",
     "Collection Receipt {ReceiptNo} - {BranchName}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "We have received your monthly collection.\n"
     "\n"
     "Family Token : {FamilyToken}\n"
     "Amount       : {Amount}\n"
     "Period       : {Period}\n"
     "Receipt No   : {ReceiptNo}\n"
     "Date         : {Date}\n"
     "\n"
     "May Allah bless you and your family.\n"
     "\n"
     "{BranchName}"},
    {"VCDONATION_RECORD",
     "Jazak Allah Khair {PartyName}! Your donation of {Amount} for {Campaign} received. Receipt {ReceiptNo}. May Allah accept your noble deed. - {BranchName}",
     "Donation Receipt {ReceiptNo} - {Campaign}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "Jazak Allah Khair for your generous donation.\n"
     "\n"
     "Campaign     : {Campaign}\n"
     "Amount       : {Amount}\n"
     "Receipt No   : {ReceiptNo}\n"
     "Date         : {Date}\n"
     "\n"
     "May Allah accept your noble contribution and grant you the best in this world and the hereafter.\n"
     "\n"
     "{BranchName}"},
    {"VCRELIEFDIST_RECORD",
     "Dear {PartyName}, relief of {Amount} from {Campaign} has been distributed to your family. Slip: {SlipNo}. - {BranchName}",
     "Relief Distribution {SlipNo}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "We confirm distribution of relief from our welfare programme.\n"
     "\n"
     "Family Token : {FamilyToken}\n"
     "Campaign     : {Campaign}\n"
     "Amount       : {Amount}\n"
     "Slip No      : {SlipNo}\n"
     "Date         : {Date}\n"
     "\n"
     "{BranchName}"},
    {"VCCERT_ISSUE",
     "Dear {PartyName}, your {CertType} Certificate (No. {SerialNo}) is ready. Please collect from office. - {BranchName}",
     "Certificate Ready - {CertType}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "Your certificate has been prepared and is ready for collection.\n"
     "\n"
     "Type       : {CertType}\n"
     "Serial No  : {SerialNo}\n"
     "Issued On  : {Date}\n"
     "Purpose    : {Purpose}\n"
     "\n"
     "Please visit our office to collect the certificate.\n"
     "\n"
     "{BranchName}"},
    {"VCPLEDGE_REMINDER",
     "Reminder: {PartyName}, pledge of {Amount} for {Campaign} due on {ExpectedDate}. Remaining: {Remaining}. - {BranchName}",
     "Pledge Reminder - {Campaign}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "This is a gentle reminder regarding your pledge.\n"
     "\n"
     "Campaign       : {Campaign}\n"
     "Pledged Amount : {Amount}\n"
     "Received       : {Received}\n"
     "Remaining      : {Remaining}\n"
     "Expected By    : {ExpectedDate}\n"
     "\n"
     "May Allah ease your affairs.\n"
     "\n"
     "{BranchName}"},
    {"VCFAMILY_CREATE",
     "Welcome {PartyName}! Your family is registered with token {FamilyToken}. May Allah bless your household. - {BranchName}",
     "Welcome to {BranchName}",
     "Assalamu Alaikum {PartyName},\n"
     "\n"
     "Welcome to our community. Your family has been registered.\n"
     "\n"
     "Family Token : {FamilyToken}\n"
     "Family Name  : {FamilyName}\n"
     "Date         : {Date}\n"
     "\n"
     "May Allah bless you and your family.\n"
     "\n"
     "{BranchName}"},
};

struct TicketEntry {
    const char* key;
    const char* sms;
    const char* whatsapp;
    const char* subject;
    const char* email;
};

const TicketEntry kTicket[] = {
    {"TICKET_CREATED",
     "Dear {PartyName}, your ticket {DocNo} is booked. Amount: {Amount}. Thank you.",
     "Dear {PartyName}, your ticket {DocNo} for {PaxName} ({Sector}) is booked. Amount: {Amount}.",
     "Ticket Booking Confirmation - {DocNo}",
     "Dear {PartyName},\n"
     "\n"
     "Your ticket booking has been confirmed.\n"
     "\n"
     "Invoice No: {DocNo}\n"
     "Date: {Date}\n"
     "Amount: {Amount}\n"
     "Passenger: {PaxName}\n"
     "Sector: {Sector}\n"
     "\n"
     "Thank you for your business."},
    {"TICKET_REFUNDED",
     "Dear {PartyName}, refund of {Amount} processed for ticket {DocNo}. Thank you.",
     "Dear {PartyName}, your refund of {Amount} for ticket {DocNo} has been processed.",
     "Ticket Refund Processed - {DocNo}",
     "Dear {PartyName},\n"
     "\n"
     "Refund has been processed for your ticket booking.\n"
     "\n"
     "Invoice No: {DocNo}\n"
     "Refund Amount: {Amount}\n"
     "Date: {Date}\n"
     "\n"
     "Thank you."},
    {"TICKET_PAYMENT_RECEIVED",
     "Dear {PartyName}, payment of {Amount} received against {DocNo}. Thank you.",
     "Dear {PartyName}, payment of {Amount} received against {DocNo}. Thank you.",
     "Payment Received - {DocNo}",
     "Dear {PartyName},\n"
     "\n"
     "We confirm receipt of your payment.\n"
     "\n"
     "Amount: {Amount}\n"
     "Against: {DocNo}\n"
     "Date: {Date}\n"
     "\n"
     "Thank you for your prompt payment."},
    {"CREDIT_NOTE_ISSUED",
     "Dear {PartyName}, credit note {DocNo} for {Amount} has been issued. Thank you.",
     "Dear {PartyName}, credit note {DocNo} of {Amount} has been issued.",
     "Credit Note Issued - {DocNo}",
     "Dear {PartyName},\n"
     "\n"
     "A credit note has been issued in your favor.\n"
     "\n"
     "CN No: {DocNo}\n"
     "Amount: {Amount}\n"
     "Date: {Date}\n"
     "\n"
     "Thank you."},
    {"OUTSTANDING_REMINDER",
     "Dear {PartyName}, this is a reminder: {Amount} is outstanding. Please clear at your earliest. Thank you.",
     "Dear {PartyName}, friendly reminder: {Balance} is outstanding. Please clear soon.",
     "Payment Reminder - Outstanding Balance",
     "Dear {PartyName},\n"
     "\n"
     "This is a friendly reminder of your outstanding balance.\n"
     "\n"
     "Outstanding: {Balance}\n"
     "As of: {Date}\n"
     "\n"
     "Please settle at your earliest convenience.\n"
     "\n"
     "Thank you."},
    {"ADM_RAISED",
     "Dear {PartyName}, ADM/ACM of {Amount} raised against ticket. Ref: {DocNo}",
     "Dear {PartyName}, ADM/ACM of {Amount} raised. Ref: {DocNo}",
     "ADM/ACM Raised - {DocNo}",
     "Dear {PartyName},\n"
     "\n"
     "An ADM/ACM has been raised.\n"
     "\n"
     "Reference: {DocNo}\n"
     "Amount: {Amount}\n"
     "Date: {Date}\n"
     "\n"
     "Please review."},
};

} // namespace

QList<TemplateText> DefaultTemplates()
{
    QList<TemplateText> texts;
    for (const BaseEntry& e : kBase) {
        texts << Message(QStringLiteral("SMS"), e.key, e.sms);
        if (e.email)
            texts << Email(e.key, e.subject, e.email);
    }
    return texts;
}

QList<TemplateText> TicketTemplates()
{
    QList<TemplateText> texts;
    for (const TicketEntry& e : kTicket) {
        texts << Message(QStringLiteral("SMS"), e.key, e.sms) << Email(e.key, e.subject, e.email)
              << Message(QStringLiteral("WHATSAPP"), e.key, e.whatsapp);
    }
    return texts;
}

} // namespace mdlSeedNotifyTemplates
