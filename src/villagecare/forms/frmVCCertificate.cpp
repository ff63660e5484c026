/*
 * Issues, prints, reprints and voids certificates for family members. The choices cascade: the
 * family and the certificate type decide which members and life events are offered, and a chosen
 * life event in turn selects its member. Issue checks the inputs in order, stores the certificate,
 * prints it by its new ID and reloads the list. Reprint and VoidSelected work on the list's
 * current row through the certificate ID hidden in it, so LoadIssuedGrid must store that ID in
 * each row.
 */
#include "frmVCCertificate.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "print/mdlVCCertificatePrint.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCCertificate.h"
#include "villagecare/mdlVCDispatch.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCCertificate);

namespace {

using namespace NamedControls;

const QString kCertNoFamily = QStringLiteral("-- Select Family --");
const QString kNoLifeEvent = QStringLiteral("-- No life event (independent issue) --");
const QString kCertPaper = QStringLiteral("A4");
// The order must match the captions added in BuildInputs, because SelectedCertType uses the item's
// number, less one, as the index here.
const char* const kCertTypes[] = {"MARRIAGE", "DEATH", "BIRTH", "CHARACTER"};
// Zero-based position of Status among the list's nine columns. Reprint reads this cell, so adding
// or moving a column before it means changing this number.
constexpr int kStatusColumn = 8;

// Shared by Issue and Reprint. The printed data is built from the certificate's ID rather than
// from the form's boxes, so both print what is stored.
void PrintCertificate(const QString& certType, int certId)
{
    mdlPrintEngine::PrintDocument(mdlVCCertificate::PrintDocType(certType), kCertPaper,
                                  mdlVCCertificatePrint::BuildVCCertificatePrintData(certId));
}

// A warning with the focus put back where the user must act.
void Stop(const QString& text, QWidget* focus)
{
    FormPrompts::Warn(text);
    focus->setFocus();
}

} // namespace

frmVCCertificate::frmVCCertificate(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCCertificate"), QStringLiteral("VC Certificates"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwIssued = MakeReportList(fraMain, "lvwIssued",
                               {{QStringLiteral("#"), 500},
                                {QStringLiteral("Serial No"), 1500},
                                {QStringLiteral("Type"), 1500},
                                {QStringLiteral("Family"), 2000},
                                {QStringLiteral("Member"), 2500},
                                {QStringLiteral("Issued To"), 2000},
                                {QStringLiteral("Purpose"), 2500},
                                {QStringLiteral("Issue Date"), 1500},
                                {QStringLiteral("Status"), 1100}});
    cmdReprint = MakeButton(fraMain, "cmdReprint", QStringLiteral("Reprint Selected"));
    cmdVoid = MakeButton(fraMain, "cmdVoid", QStringLiteral("Void Selected"));
    // Voiding has its own right, separate from the issue right that admits the user below.
    cmdVoid->setVisible(mdlPermission::IsActionAllowed(mdlVCCertificate::kVoidKey));
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildInputs(fraMain));
    layout->addWidget(lvwIssued, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdReprint);
    buttons->addWidget(cmdVoid);
    layout->addLayout(buttons);

    // Connected after BuildInputs has added the certificate types, so filling that combo does not
    // call LoadChoices before the other controls exist.
    connect(cmdIssue, &QPushButton::clicked, this, &frmVCCertificate::Issue);
    connect(cmdReprint, &QPushButton::clicked, this, &frmVCCertificate::Reprint);
    connect(cmdVoid, &QPushButton::clicked, this, &frmVCCertificate::VoidSelected);
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, &frmVCCertificate::FamilyChosen);
    connect(cmbCertType, &QComboBox::currentIndexChanged, this, &frmVCCertificate::LoadChoices);
    connect(cmbLifeEvent, &QComboBox::currentIndexChanged, this, &frmVCCertificate::LifeEventChosen);
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kCertNoFamily);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_S || e->modifiers() != Qt::ControlModifier)
            return false;
        Issue();
        return true;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily, cmbMember);

    // The family, life event and issued lists are loaded only past this point, so a refused user
    // gets none of their data.
    if (!Admit(mdlVCCertificate::kIssueKey))
        return;
    // Index 3 is Character Certificate. Moving there from the first item fires LoadChoices, which
    // runs with family 0 because no family is listed yet.
    cmbCertType->setCurrentIndex(3);
    VCFamilyChoice::FillFamilies(cmbFamily, kCertNoFamily, {});
    LoadLifeEvents();
    LoadIssuedGrid();
    txtFee->setText(QStringLiteral("0.00"));
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    // Matters only for a character certificate. From 29 February 2024 the result is 28 February
    // 2025, as Qt falls back to the last valid day.
    dtValidUntil->setDate(QDate::currentDate().addYears(1));
    dtFeeDate->setDate(QDate::currentDate());
}

QWidget* frmVCCertificate::BuildInputs(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInputs", QStringLiteral(" Issue Certificate "));
    cmbCertType = MakeNamed<QComboBox>(frame, "cmbCertType");
    // The captions are numbered from 1 to 4, which leaves 0 free to mean that nothing is selected.
    int itemData = 1;
    for (const char* caption : {"Marriage Certificate", "Death Certificate", "Birth Certificate", "Character Certificate"})
        cmbCertType->addItem(QString::fromLatin1(caption), itemData++);
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setPlaceholderText(QStringLiteral("(type to search)"));
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    cmbLifeEvent = MakeNamed<QComboBox>(frame, "cmbLifeEvent");
    txtRequestedBy = MakeTextBox(frame, "txtRequestedBy");
    txtPurpose = MakeTextBox(frame, "txtPurpose");
    dtValidUntil = MakeDatePicker(frame, "dtValidUntil");
    txtFee = MakeTextBox(frame, "txtFee");
    txtFee->setAlignment(Qt::AlignRight);
    // This rule works on single keys; Issue still has to convert the complete text into an amount.
    InputHelpers::InstallKeyRule(txtFee, InputHelpers::FilterNumericKey);
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    dtFeeDate = MakeDatePicker(frame, "dtFeeDate");
    // The doubled ampersand shows as a single one; one alone would mark a shortcut letter.
    cmdIssue = MakeButton(frame, "cmdIssue", QStringLiteral("Issue && Print  (Ctrl+S)"), true);
    // Puts the family combo and its search box into one widget, since the field grid takes one
    // control for each caption.
    auto* family = new QWidget(frame);
    auto* familyRow = new QHBoxLayout(family);
    familyRow->setContentsMargins(0, 0, 0, 0);
    familyRow->addWidget(cmbFamily, 2);
    familyRow->addWidget(txtFamilySearch, 1);
    LayOutFieldGrid(frame,
                    {{"Type:", cmbCertType},
                     {"Family:", family},
                     {"Member:", cmbMember},
                     {"Life Event:", cmbLifeEvent},
                     {"Requested By:", txtRequestedBy},
                     {"Purpose:", txtPurpose},
                     {"Valid Until:", dtValidUntil},
                     {"Fee:", txtFee},
                     {"Fee Taken By:", cmbPaymentMethod},
                     {"Fee Date:", dtFeeDate}},
                    {cmdIssue}, 1, 1);
    return frame;
}

// Turns the combo's number into the stored type name: Birth Certificate has 3 and gives
// kCertTypes[2], "BIRTH". No selection counts as 0 and gives an empty string, which Issue takes as
// "no type chosen".
QString frmVCCertificate::SelectedCertType() const
{
    const int data = cmbCertType->currentIndex() < 0 ? 0 : cmbCertType->currentData().toInt();
    return data >= 1 && data <= 4 ? QString::fromLatin1(kCertTypes[data - 1]) : QString();
}

// Index 0 is the prompt and -1 an empty combo; neither reloads anything. Code that resets the
// family must therefore clear the member and life event lists itself, as ClearIssueInputs does.
void frmVCCertificate::FamilyChosen(int index)
{
    if (index > 0)
        LoadChoices();
}

// A death certificate is for a member whose death is recorded, who is no longer listed among the living.
void frmVCCertificate::LoadChoices()
{
    // The prompt row is passed on as family 0, so a change of certificate type can run this before
    // a family is picked.
    const int familyId = cmbFamily->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbFamily) : 0;
    mdlComboData::Items items;
    mdlVCCertificate::LoadCertificateMembers(familyId, SelectedCertType(), &items);
    VCFamilyChoice::FillMemberItems(cmbMember, items);
    // Life events depend on the same family and type, so they are reloaded with the members to
    // keep the two lists in step.
    LoadLifeEvents();
}

// Moves the member combo to the person the event belongs to. The "no life event" row at index 0
// leaves the chosen member alone, so refilling the list does not disturb it.
void frmVCCertificate::LifeEventChosen(int index)
{
    if (index > 0)
        ComboHelpers::SelectComboByID(cmbMember, mdlVCCertificate::LifeEventMember(ComboHelpers::GetComboID(cmbLifeEvent)));
}

void frmVCCertificate::LoadLifeEvents()
{
    mdlComboData::Items items;
    const int familyId = cmbFamily->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbFamily) : 0;
    mdlVCCertificate::LoadLifeEventChoices(familyId, SelectedCertType(), &items);
    VCFamilyChoice::FillItems(cmbLifeEvent, kNoLifeEvent, items);
}

void frmVCCertificate::LoadIssuedGrid()
{
    // Cleared before the query, so a failed load leaves an empty list rather than old rows.
    lvwIssued->clear();
    QList<mdlVCCertificate::IssuedRow> rows;
    QString error;
    if (!mdlVCCertificate::LoadIssuedCertificates(&rows, &error)) {
        MsgBox(QStringLiteral("LoadIssuedGrid Error: ") + error);
        return;
    }
    // A fixed English locale keeps the month names the same whatever the system language, for
    // example 05-Mar-2024.
    const QLocale english(QLocale::English);
    int number = 0;
    for (const mdlVCCertificate::IssuedRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            lvwIssued, {QString::number(++number), row.serialNo, row.certType, row.familyToken, row.memberName,
                        row.requestedBy, row.purpose,
                        row.issueDate.isValid() ? english.toString(row.issueDate, QStringLiteral("dd-MMM-yyyy"))
                                                : QString(),
                        row.status});
        // The visible # is only a running number that starts again at 1 with each load. Reprint
        // and VoidSelected identify the certificate by this hidden ID.
        item->setData(0, Qt::UserRole, row.certId);
    }
}

// Nothing is stored until every check has passed, and a failure leaves the inputs as typed so the
// user can correct them.
void frmVCCertificate::Issue()
{
    mdlVCCertificate::NewCertificate cert;
    cert.certType = SelectedCertType();
    // Stop returns nothing, so each check can warn, set the focus and leave in one statement.
    if (cert.certType.isEmpty())
        return Stop(QStringLiteral("Select certificate type."), cmbCertType);
    if (cmbFamily->currentIndex() <= 0)
        return Stop(QStringLiteral("Select family."), cmbFamily);
    // Covers both the first row and the -1 of a list that has not been filled.
    if (cmbMember->currentIndex() <= 0)
        return Stop(QStringLiteral("Select member."), cmbMember);
    cert.requestedBy = txtRequestedBy->text().trimmed();
    if (cert.requestedBy.isEmpty())
        return Stop(QStringLiteral("Enter who requested this certificate."), txtRequestedBy);
    cert.familyId = ComboHelpers::GetComboID(cmbFamily);
    cert.memberId = ComboHelpers::GetComboID(cmbMember);
    // 0 records an issue that is not tied to a life event.
    cert.lifeEventId = cmbLifeEvent->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbLifeEvent) : 0;
    // Only a character certificate has a validity.
    if (cert.certType == QLatin1String("CHARACTER"))
        cert.validUntil = dtValidUntil->date();
    cert.purpose = txtPurpose->text().trimmed();
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    cert.fee = amounts.Money(txtFee);
    // A refused fee ends the issue here, before anything is stored.
    if (amounts.Refused())
        return;
    cert.methodId = CollectionScreens::ComboValue(cmbPaymentMethod);
    cert.feeDate = dtFeeDate->date();
    QString message;
    // Ask is handed over so that the issuing code can put questions to the user. An ID above 0
    // means success; otherwise the message holds the reason.
    const int id = mdlVCCertificate::IssueCertificate(cert, &FormPrompts::Ask, &message);
    if (id <= 0) {
        FormPrompts::Tell(message);
        return;
    }
    // The message can be filled on success too, so it is passed on here instead of being dropped.
    FormPrompts::Inform(mdlVCDispatch::WithUnsent(QStringLiteral("Certificate issued. ID ") + QString::number(id), message));
    PrintCertificate(cert.certType, id);
    LoadIssuedGrid();
    ClearIssueInputs();
}

// Prints a stored certificate again without changing it or reloading the list.
void frmVCCertificate::Reprint()
{
    QTreeWidgetItem* row = lvwIssued->currentItem();
    if (!row) {
        FormPrompts::Warn(QStringLiteral("Select a certificate from the list first."));
        return;
    }
    const int certId = row->data(0, Qt::UserRole).toInt();
    // A row without stored data yields 0 and is passed over silently.
    if (certId <= 0)
        return;
    if (row->text(kStatusColumn) == QLatin1String("VOIDED")) {
        FormPrompts::Warn(QStringLiteral("Certificate %1 is voided: it is not printed again.").arg(row->text(1)));
        return;
    }
    // The type is looked up by ID instead of being read from the row's text, because it decides
    // which document is printed. A type with no document is stopped below.
    const QString certType = mdlVCCertificate::StoredCertType(certId);
    if (mdlVCCertificate::PrintDocType(certType).isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Unknown cert type."));
        return;
    }
    PrintCertificate(certType, certId);
}

void frmVCCertificate::VoidSelected()
{
    QTreeWidgetItem* row = lvwIssued->currentItem();
    if (!row) {
        FormPrompts::Warn(QStringLiteral("Select a certificate from the list first."));
        return;
    }
    const QString reason = InputBox(QStringLiteral("Void certificate %1: the reason (its fee's receipt is cancelled "
                                                   "with it):")
                                        .arg(row->text(1)),
                                    QStringLiteral("Void Certificate"));
    // Cancelling the box or entering only spaces abandons the void, so a certificate is not voided
    // without a reason.
    if (reason.trimmed().isEmpty())
        return;
    QString message;
    if (!mdlVCCertificate::VoidCertificate(row->data(0, Qt::UserRole).toInt(), reason, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    // The row must be read before LoadIssuedGrid, which clears the list and deletes its items.
    FormPrompts::Inform(QStringLiteral("Certificate %1 voided.").arg(row->text(1)));
    LoadIssuedGrid();
}

// Keeps the type, validity date, payment method and fee date for the next certificate. Members and
// life events are cleared by hand because FamilyChosen ignores index 0.
void frmVCCertificate::ClearIssueInputs()
{
    cmbFamily->setCurrentIndex(0);
    cmbMember->clear();
    cmbLifeEvent->clear();
    txtRequestedBy->clear();
    txtPurpose->clear();
    // Clearing the search refills the family list, its first row selected.
    txtFamilySearch->clear();
    txtFee->setText(QStringLiteral("0.00"));
}
