/*
 * Registers, edits, prints, changes the status of and cancels one family at a time. mFamilyID
 * decides the mode: 0 is a new record, anything else the stored family, and the member and
 * attachment frames read it through callbacks whenever they need it. NewRecord and LoadByID fill
 * the form, and SaveRecord turns a new record into a stored one by taking over its ID. The ID
 * therefore has to be set before either frame is reloaded. Streets depend on the selected area, so
 * the area is always set first.
 */
#include "frmVCFamily.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "fraVCMembers.h"
#include "print/mdlVCCertificatePrint.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCArea.h"
#include "villagecare/mdlVCFamilyRecord.h"
#include "widgets/AttachmentFrame.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/NumericBox.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmVCFamily);

using namespace NamedControls;
using FormPrompts::Allowed;
using FormPrompts::Warn;

// Besides being shown to the user, this text is compared in SaveRecord to recognise a street list
// without a real choice, so both uses must share the constant.
const QString kNoArea = QStringLiteral("(select an area first)");
const QString kActive = QStringLiteral("ACTIVE");

// The comparison ignores case. DISSOLVED and CANCELLED share the red; a status not named here,
// such as MIGRATED_OUT, gets the grey at the end.
QString BadgeColour(const QString& status)
{
    const QString upper = status.toUpper();
    // Each dark enough for its white text to read at 4.5:1 or better.
    if (upper == QLatin1String("ACTIVE"))
        return QStringLiteral("rgb(0, 122, 0)");
    if (upper == QLatin1String("SUSPENDED"))
        return QStringLiteral("rgb(168, 84, 0)");
    if (upper == QLatin1String("RELOCATED"))
        return QStringLiteral("rgb(0, 102, 153)");
    if (upper == QLatin1String("DISSOLVED") || upper == QLatin1String("CANCELLED"))
        return QStringLiteral("rgb(178, 34, 34)");
    return QStringLiteral("rgb(102, 102, 102)");
}

// The status a typed answer names ("1" to "4", its leading number); "" for any other.
QString ChosenStatus(const QString& answer)
{
    static const QStringList choices{QStringLiteral("ACTIVE"), QStringLiteral("SUSPENDED"), QStringLiteral("RELOCATED"),
                                     QStringLiteral("MIGRATED_OUT")};
    // An answer without a number becomes zero, which matches no choice because they start at 1.
    // "2" equals two units at i = 1 and gives SUSPENDED; "5" runs through the list and gives "".
    const Currency number = TypedAmount::Leading(answer).value_or(Currency());
    for (int i = 0; i < choices.size(); ++i)
        if (number == Currency::FromUnits(i + 1))
            return choices.at(i);
    return {};
}

} // namespace

frmVCFamily::frmVCFamily(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCFamily"), QStringLiteral(" VILLAGE CARE - FAMILY"), parent)
{
    auto* fraMain = MakeMainFrame();
    // The callback reads mFamilyID at the time of each call, so the frame follows the form from
    // one family to the next without being told the ID.
    m_members = new fraVCMembers([this] { return mFamilyID; }, fraMain);
    m_attachments = new AttachmentFrame({.refType = QStringLiteral("VC_FAMILY"),
                                         .saveFirst = QStringLiteral("Save the family before attaching files.")},
                                        [this] { return mFamilyID; }, fraMain);
    auto* top = new QHBoxLayout;
    top->addWidget(BuildHeader(fraMain), 3);
    top->addWidget(m_attachments, 2);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addLayout(top);
    layout->addWidget(m_members, 1);
    layout->addWidget(BuildBottom(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // The controls exist by now, but areas are loaded and a blank record is set up only if the
    // right is granted.
    if (!Admit(QStringLiteral("VCFAMILY_VIEW")))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - FAMILY REGISTRATION"));
    VCAreaCombos::LoadAreasCombo(cmbArea, false, 0);
    // The lambda drops the index that activated carries. Connected directly, that index would
    // arrive as streetID and be taken for a stored street.
    connect(cmbArea, &QComboBox::activated, this, [this] { LoadStreets(); });
    // Comes after the areas are loaded, since it selects the first one and loads its streets.
    NewRecord();
}

QWidget* frmVCFamily::BuildHeader(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraHeader");
    txtToken = MakeTextBox(frame, "txtToken");
    txtToken->setReadOnly(true);
    txtFamilyName = MakeTextBox(frame, "txtFamilyName");
    dtpRegisteredDate = MakeDatePicker(frame, "dtpRegisteredDate");
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    cmbStreet = MakeNamed<QComboBox>(frame, "cmbStreet");
    txtAddress = MakeTextBox(frame, "txtAddress");
    txtContact = MakeTextBox(frame, "txtContact");
    txtAltContact = MakeTextBox(frame, "txtAltContact");
    txtMonthlyCharge = MakeTextBox(frame, "txtMonthlyCharge");
    txtMonthlyCharge->setAlignment(Qt::AlignRight);
    NumericBox::Install(this, txtMonthlyCharge);
    chkExempt = MakeNamed<QCheckBox>(frame, "chkExempt", QStringLiteral("Exempt"));
    txtExemptReason = MakeTextBox(frame, "txtExemptReason");
    txtNotes = MakeTextBox(frame, "txtNotes");
    lblStatusBadge = MakeLabel(frame, "lblStatusBadge", kActive, 0, true);
    lblStatusBadge->setAlignment(Qt::AlignCenter);
    lblStatusBadge->setMinimumWidth(140);

    auto* exempt = new QWidget(frame);
    auto* exemptRow = new QHBoxLayout(exempt);
    exemptRow->setContentsMargins(0, 0, 0, 0);
    exemptRow->addWidget(chkExempt);
    exemptRow->addWidget(txtExemptReason, 1);
    LayOutFieldGrid(frame,
                    {{"Token #", txtToken},
                     {"Family Name", txtFamilyName},
                     {"Reg. Date", dtpRegisteredDate},
                     {"Area", cmbArea},
                     {"Street", cmbStreet},
                     {"Address", txtAddress},
                     {"Contact", txtContact},
                     {"Alt. Contact", txtAltContact},
                     {"Monthly", txtMonthlyCharge},
                     {"", exempt},
                     {"Notes", txtNotes}},
                    {lblStatusBadge}, 1, 1);

    for (QWidget* box : std::initializer_list<QWidget*>{txtFamilyName, dtpRegisteredDate, txtAddress, txtContact,
                                                        txtAltContact, txtExemptReason, txtNotes})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    // Enter is suppressed in the two lists, where the other boxes use it to move on to the next
    // field.
    for (QComboBox* list : {cmbArea, cmbStreet})
        InputHelpers::InstallKeyRule(list, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    return frame;
}

// The table pairs each button with its method, and the order of the table is the order on screen.
// LIST has no method of this class, so its null handler selects the lambda that opens the family
// list.
QWidget* frmVCFamily::BuildBottom(QWidget* parent)
{
    auto* frame = MakeNamed<QWidget>(parent, "fraBottom");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<QPushButton*, void (frmVCFamily::*)()> buttons[] = {
        {MakeButton(frame, "cmdSave", QStringLiteral("SAVE"), true), &frmVCFamily::SaveRecord},
        {MakeButton(frame, "cmdNew", QStringLiteral("NEW")), &frmVCFamily::NewRecord},
        {MakeButton(frame, "cmdPrintRegForm", QStringLiteral("PRINT FORM")), &frmVCFamily::PrintRegForm},
        {MakeButton(frame, "cmdList", QStringLiteral("LIST")), nullptr},
        {MakeButton(frame, "cmdChangeStatus", QStringLiteral("CHANGE STATUS")), &frmVCFamily::ChangeStatus},
        {MakeButton(frame, "cmdCancel", QStringLiteral("CANCEL FAMILY")), &frmVCFamily::CancelFamily}};
    for (const auto& [button, handler] : buttons) {
        row->addWidget(button);
        if (handler)
            connect(button, &QPushButton::clicked, this, handler);
        else
            connect(button, &QPushButton::clicked, this, [] { OpenWorkspaceForm(QStringLiteral("frmVCFamilyList")); });
    }
    row->addStretch(1);
    return frame;
}

bool frmVCFamily::OnKey(QKeyEvent* event)
{
    // The keypad flag is masked out before the comparison, so it does not get in the way of a
    // shortcut. Any other extra modifier, such as Shift, makes the key pass through.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_S:
        SaveRecord();
        return true;
    case Qt::Key_N:
        NewRecord();
        return true;
    case Qt::Key_L:
        OpenWorkspaceForm(QStringLiteral("frmVCFamilyList"));
        return true;
    default:
        return false;
    }
}

// Fills the streets of the area now selected, so the area must be set before the call. Without a
// streetID the list stays as filled; with one, the stored street is then shown in it.
void frmVCFamily::LoadStreets(int streetID)
{
    const int areaID = ComboHelpers::GetComboID(cmbArea);
    VCAreaCombos::LoadStreetsCombo(cmbStreet, areaID, false, 0);
    if (streetID <= 0)
        return;
    mdlVCArea::StreetRow street;
    QString error;
    const bool known = mdlVCArea::LoadStreet(streetID, &street, &error);
    // A street that can't be read still gets an entry carrying its ID: street 7 appears as
    // "(Street 7)", so the stored value is not lost from the form.
    VCAreaCombos::ShowStoredInCombo(cmbStreet, streetID,
                                    known ? street.streetName : QStringLiteral("(Street %1)").arg(streetID));
}

void frmVCFamily::ShowStatusBadge(const QString& status)
{
    lblStatusBadge->setText(status);
    lblStatusBadge->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(BadgeColour(status)));
}

// Puts the form into the state for a family not yet saved. The ID is zeroed first because the
// members and attachments frames, reset further down, ask for it through their callbacks.
void frmVCFamily::NewRecord()
{
    mFamilyID = 0;
    txtToken->setText(QStringLiteral("(auto on save)"));
    for (QLineEdit* box : {txtFamilyName, txtAddress, txtContact, txtAltContact, txtExemptReason, txtNotes})
        box->clear();
    txtMonthlyCharge->setText(QStringLiteral("0.00"));
    chkExempt->setChecked(false);
    dtpRegisteredDate->setDate(QDate::currentDate());
    // Selecting the area in code does not emit activated, so its streets are loaded by hand. With
    // no area at all the street list gets only the placeholder.
    if (cmbArea->count() > 0) {
        cmbArea->setCurrentIndex(0);
        LoadStreets();
    } else {
        cmbStreet->clear();
        cmbStreet->addItem(kNoArea);
    }
    m_members->Reset();
    m_attachments->Clear();
    ShowStatusBadge(kActive);
}

// Gathers the boxes into one Family, saves it and adopts the ID that comes back, so the next save
// edits the same family. Any refusal leaves the form and mFamilyID unchanged.
void frmVCFamily::SaveRecord()
{
    // Taken before the save because mFamilyID is overwritten after it, and the answer is needed
    // again for the token.
    const bool isNew = mFamilyID == 0;
    if (!Allowed(isNew ? QStringLiteral("VCFAMILY_ADD") : QStringLiteral("VCFAMILY_EDIT")))
        return;
    // Collects the outcome of reading the money box while the record is being built; Refused is
    // asked afterwards, so an amount that was not accepted stops the save before it starts.
    BoxAmounts amounts;
    const mdlVCFamily::Family family{
        .familyID = mFamilyID,
        .familyName = txtFamilyName->text().trimmed(),
        .areaID = ComboHelpers::GetComboID(cmbArea),
        .streetID = cmbStreet->currentText() == kNoArea ? 0 : ComboHelpers::GetComboID(cmbStreet),
        .addressLine = txtAddress->text().trimmed(),
        .contactNo = txtContact->text().trimmed(),
        .altContactNo = txtAltContact->text().trimmed(),
        .monthlyCharge = amounts.Money(txtMonthlyCharge),
        .isExempt = chkExempt->isChecked(),
        .exemptReason = txtExemptReason->text().trimmed(),
        .parentTokenID = 0,
        .registeredDate = dtpRegisteredDate->date(),
        .notes = txtNotes->text().trimmed()};
    if (amounts.Refused())
        return;
    int id = 0;
    QString message;
    if (!mdlVCFamily::SaveFamily(family, &id, &message, &CollectionScreens::AskYesNo)) {
        FormPrompts::Tell(message);
        return;
    }
    // Set before the two reloads, whose frames look up the family through it.
    mFamilyID = id;
    // The token number exists only once the family is saved, so it replaces "(auto on save)" here.
    // An edited family already shows its own.
    if (isNew)
        txtToken->setText(mdlVCFamily::GetFamilyTokenNo(id));
    FormPrompts::Inform(QStringLiteral("Family saved."));
    m_members->Reload();
    m_attachments->Reload();
}

// Reads the whole record first and touches the form only when that succeeded, so a failed load
// leaves the family on screen as it was. An ID of 0 does nothing.
void frmVCFamily::LoadByID(int familyID)
{
    if (familyID == 0)
        return;
    mdlVCFamilyRecord::FamilyRecord record;
    QString error;
    if (!mdlVCFamilyRecord::LoadFamily(familyID, &record, &error)) {
        // A failure without an error text means there is no such family; with one, the read itself
        // went wrong.
        if (error.isEmpty())
            Warn(QStringLiteral("Family not found."));
        else
            MsgBox(QStringLiteral("Load Error: ") + error);
        return;
    }
    mFamilyID = familyID;
    // Clears the member editor as soon as the family changes, so that an entry begun for the
    // previous family does not carry over to this one.
    m_members->ClearEditor();
    const mdlVCFamily::Family& f = record.family;
    txtToken->setText(record.tokenNo);
    txtFamilyName->setText(f.familyName);
    txtAddress->setText(f.addressLine);
    txtContact->setText(f.contactNo);
    txtAltContact->setText(f.altContactNo);
    txtExemptReason->setText(f.exemptReason);
    txtNotes->setText(f.notes);
    txtMonthlyCharge->setText(f.monthlyCharge.ToString(2));
    chkExempt->setChecked(f.isExempt);
    if (f.registeredDate.isValid())
        dtpRegisteredDate->setDate(f.registeredDate);
    // The cancelled flag outranks the stored status, whatever that status says.
    ShowStatusBadge(record.isCancelled ? QStringLiteral("CANCELLED") : record.status);
    // An area or street that is no longer active is shown as stored, so a save keeps it.
    const QString areaName = mdlVCArea::GetAreaName(f.areaID);
    VCAreaCombos::ShowStoredInCombo(cmbArea, f.areaID,
                                    areaName.isEmpty() ? QStringLiteral("(Area %1)").arg(f.areaID) : areaName);
    // Must follow the area above, because the streets are filled for whichever area the list
    // shows.
    LoadStreets(f.streetID);
    m_members->Reload();
    m_attachments->Reload();
}

// Guards the actions that need a stored family. The callers test it before the right, so on an
// unsaved record the user is told to open a family and not asked about permissions.
bool frmVCFamily::HasFamily()
{
    if (mFamilyID > 0)
        return true;
    Warn(QStringLiteral("Open a family first."));
    return false;
}

// An ID of 0 prints the blank form and any other the filled one, through the same document. Only
// the ID is passed on, so edits not yet saved in the boxes do not appear on the paper.
void frmVCFamily::PrintRegForm()
{
    const QString question = mFamilyID == 0 ? QStringLiteral("Print a BLANK registration form for distribution?")
                                            : QStringLiteral("Print FILLED registration form for this family (record copy)?");
    if (!FormPrompts::Ask(QStringLiteral("Print Registration Form"), question))
        return;
    mdlPrintEngine::PrintDocument(QStringLiteral("VC_FAMILY_REG"), QStringLiteral("A4"),
                                  mdlVCCertificatePrint::BuildVCFamilyRegPrintData(mFamilyID));
}

// An empty answer to the number prompt ends quietly, while an answer that names no status is
// warned about. The reason is optional and goes on even when blank. The badge changes only after
// the status has been stored.
void frmVCFamily::ChangeStatus()
{
    if (!HasFamily() || !Allowed(QStringLiteral("VCFAMILY_EDIT")))
        return;
    const QString answer = InputBox(QStringLiteral("1=ACTIVE  2=SUSPENDED  3=RELOCATED  4=MIGRATED_OUT\nEnter the number:"),
                                    QStringLiteral("Change Family Status"), QStringLiteral("1"));
    if (answer.trimmed().isEmpty())
        return;
    const QString status = ChosenStatus(answer);
    if (status.isEmpty()) {
        Warn(QStringLiteral("Invalid selection."));
        return;
    }
    const QString reason = InputBox(QStringLiteral("Reason (optional):"), QStringLiteral("Status Change"));
    QString message;
    if (!mdlVCFamily::ChangeFamilyStatus(mFamilyID, status, reason, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    ShowStatusBadge(status);
    FormPrompts::Inform(QStringLiteral("Status changed."));
}

// Needs a reason and a confirmation before anything is changed; a blank reason counts as backing
// out and ends without a message.
void frmVCFamily::CancelFamily()
{
    if (!HasFamily() || !Allowed(QStringLiteral("VCFAMILY_CANCEL")))
        return;
    const QString reason = InputBox(QStringLiteral("Cancellation reason:"), QStringLiteral("Cancel Family"));
    if (reason.trimmed().isEmpty())
        return;
    if (!FormPrompts::Ask(QStringLiteral("Confirm Cancel"),
                          QStringLiteral("Cancel family '%1'?\nThis dissolves the family and disables all members. "
                                         "History is retained.")
                              .arg(txtToken->text())))
        return;
    QString message;
    // Ask is passed along so that further questions can be put to the user during the
    // cancellation. The untrimmed reason is handed over as typed.
    if (!mdlVCFamily::CancelFamily(mFamilyID, reason, &FormPrompts::Ask, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Family cancelled."));
    ShowStatusBadge(QStringLiteral("DISSOLVED"));
    // Cancelling disables the members too, so their list has to be read again to show it.
    m_members->ReloadAll();
}
