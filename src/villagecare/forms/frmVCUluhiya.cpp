/*
 * Runs the screen on which a sacrificial animal is registered, split into shares, paid for and
 * distributed. The constructor builds the frames, connects their buttons and, once Admit lets the
 * user in, fills the choices and the animal list. A click on an animal stores its id in
 * SelectedUluhiyaID, which the share, distribution and completion steps then work on. Handlers
 * check the typed input, hand a filled struct to mdlVCUluhiya, show its message on refusal and
 * reload the lists a success has changed. List rows carry their database id in the user data of
 * column 0, so a reload can find the selected animal again.
 */
#include "frmVCUluhiya.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/forms/VCSlips.h"
#include "villagecare/mdlVCChoices.h"
#include "villagecare/mdlVCUluhiya.h"
#include "villagecare/mdlVCZakat.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCUluhiya);

namespace {

using namespace NamedControls;

// First entry of the family box, at index 0. The party-name handler skips that index, and Allocate
// goes back to it after a success.
const QString kUluhiyaExternalParty = QStringLiteral("-- External Party --");
const QString kUluhiyaNoSelection = QStringLiteral("Selected animal: -");

void UluhiyaWarn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Asks for one right and, when it is missing, shows the refusal itself, so callers just return on
// false. Register, Allocate, CollectPayment and Distribute ask again on each click, because button
// visibility is decided once, in the constructor.
bool UluhiyaAllowed(const QString& key)
{
    if (mdlPermission::IsActionAllowed(key))
        return true;
    UluhiyaWarn(mdlPermission::DeniedRight(key));
    return false;
}

// Typed amounts are read with or without thousands separators, money to the cent; false when
// one is refused (the refusal shown).
bool UluhiyaAmount(QLineEdit* box, Currency* amount, bool money)
{
    // One reader is made per call, so Refused() speaks for this box alone. The amount is written
    // before that check, and a caller must not use it when false comes back.
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    *amount = money ? amounts.Money(box) : amounts(box);
    return !amounts.Refused();
}

// Right-aligned entry box for numbers. The key rule acts on key presses only; the value itself is
// judged later, when BoxAmounts reads the text.
QLineEdit* UluhiyaNumberBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = MakeTextBox(parent, name);
    box->setText(text);
    box->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    return box;
}

// Builds one list row and hides the record id in the user data of column 0, where the click
// handlers and LoadAnimalsList look for it. Rows that are never looked up, such as the
// distributions, keep the default id 0.
QTreeWidgetItem* UluhiyaRow(const QStringList& cells, const QList<int>& rightAligned, int id = 0)
{
    auto* item = new QTreeWidgetItem(cells);
    for (const int column : rightAligned)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, Qt::UserRole, id);
    return item;
}

// Aligns the header cells only. The column numbers count from 0 and should match those given to
// UluhiyaRow for the same list, or captions and figures end up on different sides.
void UluhiyaAlignHeaders(QTreeWidget* list, const QList<int>& rightAligned)
{
    for (const int column : rightAligned)
        list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Order matters here: the lists and the Build methods assign the widget pointers, so the
// connections can only follow them, and data is read only after Admit.
frmVCUluhiya::frmVCUluhiya(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCUluhiya"), QStringLiteral("Uluhiya / Qurban Management"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwAnimals = MakeReportList(fraMain, "lvwAnimals",
                                {{QStringLiteral("Year"), 700},
                                 {QStringLiteral("Type"), 900},
                                 {QStringLiteral("Code"), 1100},
                                 {QStringLiteral("Allocated"), 1100},
                                 {QStringLiteral("Cost"), 1200},
                                 {QStringLiteral("Status"), 1300}});
    // Columns 3 and 4 are Allocated and Cost; LoadAnimalsList passes the same pair for its rows.
    UluhiyaAlignHeaders(lvwAnimals, {3, 4});
    lvwShares = MakeReportList(fraMain, "lvwShares",
                               {{QStringLiteral("#"), 500},
                                {QStringLiteral("Party"), 2200},
                                {QStringLiteral("On Behalf Of"), 2000},
                                {QStringLiteral("Shares"), 700},
                                {QStringLiteral("Paid"), 1200},
                                {QStringLiteral("Balance"), 1200},
                                {QStringLiteral("Status"), 1000}});
    // Shares, Paid and Balance. SelectShare reads the balance back from column 5, so moving that
    // column means changing it there too.
    UluhiyaAlignHeaders(lvwShares, {3, 4, 5});
    auto* grid = new QGridLayout(fraMain);
    grid->addWidget(BuildRegistration(fraMain), 0, 0);
    grid->addWidget(ListFrame(fraMain, "fraAnimals", QStringLiteral(" Registered Animals "), lvwAnimals), 0, 1);
    grid->addWidget(BuildAllocation(fraMain), 1, 0);
    grid->addWidget(ListFrame(fraMain, "fraShares", QStringLiteral(" Shareholders "), lvwShares), 1, 1);
    // Spans both grid columns, below the two entry frames and their lists.
    grid->addWidget(BuildDistribution(fraMain), 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    connect(cmdRegister, &QPushButton::clicked, this, &frmVCUluhiya::Register);
    connect(cmdAllocate, &QPushButton::clicked, this, &frmVCUluhiya::Allocate);
    connect(cmdCollect, &QPushButton::clicked, this, &frmVCUluhiya::CollectPayment);
    connect(lvwShares, &QTreeWidget::itemClicked, this, &frmVCUluhiya::SelectShare);
    connect(cmdDistribute, &QPushButton::clicked, this, &frmVCUluhiya::Distribute);
    connect(cmdComplete, &QPushButton::clicked, this, &frmVCUluhiya::Complete);
    connect(lvwAnimals, &QTreeWidget::itemClicked, this, &frmVCUluhiya::SelectAnimal);
    // Picking a family copies its name into the party box. Index 0 is the external party and -1 is
    // no entry; both leave a typed name alone.
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0)
            txtPartyName->setText(mdlVCChoices::FamilyName(ComboHelpers::GetComboID(cmbFamily)));
    });
    // The search gets the same first entry as FillFamilies below, so index 0 means the external
    // party in both.
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kUluhiyaExternalParty);
    InstallKeys();

    // When Admit refuses, the form stays without animals, families or payment methods, since all
    // of them are loaded below this point.
    if (!Admit(mdlVCUluhiya::kViewKey))
        return;
    // A command the role may not do is not offered.
    cmdRegister->setVisible(mdlPermission::IsActionAllowed(mdlVCUluhiya::kRegisterKey));
    // Allocating and collecting share one right, so the two buttons appear and vanish together.
    for (QPushButton* button : {cmdAllocate, cmdCollect})
        button->setVisible(mdlPermission::IsActionAllowed(mdlVCUluhiya::kShareKey));
    cmdDistribute->setVisible(mdlPermission::IsActionAllowed(mdlVCUluhiya::kDistKey));
    dtEventDate->setDate(QDate::currentDate());
    dtPaidOn->setDate(QDate::currentDate());
    VCFamilyChoice::FillFamilies(cmbFamily, kUluhiyaExternalParty, {});
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    // Comes last because it needs the lists in place. No animal is selected yet, so the label
    // keeps its starting text.
    LoadAnimalsList();
}

// Wraps a list that already exists in a titled frame. The list was created under the main frame
// and is moved to the new one, which owns it from then on.
QWidget* frmVCUluhiya::ListFrame(QWidget* parent, const char* name, const QString& title, QTreeWidget* list)
{
    auto* frame = MakeNamed<QGroupBox>(parent, name, title);
    list->setParent(frame);
    (new QVBoxLayout(frame))->addWidget(list);
    return frame;
}

QWidget* frmVCUluhiya::BuildRegistration(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraRegister", QStringLiteral(" Animal Registration "));
    // The chosen text is stored as the animal type and also passed to GetSharesForAnimalType, so
    // these words are data and not just captions.
    cmbAnimalType = MakeChoice(frame, "cmbAnimalType",
                               {QStringLiteral("COW"), QStringLiteral("BUFFALO"), QStringLiteral("CAMEL"),
                                QStringLiteral("GOAT"), QStringLiteral("SHEEP")});
    txtAnimalCode = MakeTextBox(frame, "txtAnimalCode");
    txtSupplier = MakeTextBox(frame, "txtSupplier");
    txtTotalCost = UluhiyaNumberBox(frame, "txtTotalCost", QStringLiteral("0.00"));
    txtWeight = MakeTextBox(frame, "txtWeight");
    dtEventDate = MakeDatePicker(frame, "dtEventDate");
    cmdRegister = MakeButton(frame, "cmdRegister", QStringLiteral("Register Animal"), true);
    // This text is fixed, while the count announced after registering comes from
    // GetSharesForAnimalType. A change to the shares per type has to be made in both places.
    lblHint = MakeLabel(frame, "lblHint", QStringLiteral("Cow/Buffalo/Camel = 7 shares  |  Goat/Sheep = 1 share"));
    LayOutFieldGrid(frame,
                    {{"Animal Type:", cmbAnimalType},
                     {"Code/Tag:", txtAnimalCode},
                     {"Supplier:", txtSupplier},
                     {"Total Cost:", txtTotalCost},
                     {"Weight:", txtWeight},
                     {"Event Date:", dtEventDate}},
                    {lblHint, cmdRegister}, 1, 1);
    return frame;
}

// Holds the boxes for two commands. Allocate reads all of them, whereas CollectPayment uses only
// the amount, payment method and date, together with the current row of the share list.
QWidget* frmVCUluhiya::BuildAllocation(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraAllocate", QStringLiteral(" Allocate Share "));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setPlaceholderText(QStringLiteral("Search"));
    txtPartyName = MakeTextBox(frame, "txtPartyName");
    txtOnBehalfOf = MakeTextBox(frame, "txtOnBehalfOf");
    txtShares = UluhiyaNumberBox(frame, "txtShares", QStringLiteral("1"));
    txtAmountPaid = UluhiyaNumberBox(frame, "txtAmountPaid", QStringLiteral("0.00"));
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    dtPaidOn = MakeDatePicker(frame, "dtPaidOn");
    cmdAllocate = MakeButton(frame, "cmdAllocate", QStringLiteral("Allocate"), true);
    cmdCollect = MakeButton(frame, "cmdCollect", QStringLiteral("Collect Payment"));
    // Shows which animal the commands act on. ShowSelected rewrites it on a click and after each
    // reload that finds the animal.
    lblSelected = MakeLabel(frame, "lblSelected", kUluhiyaNoSelection, 0, true);
    auto* family = new QHBoxLayout;
    family->addWidget(cmbFamily, 2);
    family->addWidget(txtFamilySearch, 1);
    auto* sharesPaid = new QHBoxLayout;
    sharesPaid->addWidget(txtShares, 1);
    sharesPaid->addWidget(txtAmountPaid, 2);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Family:"), frame), 0, 0);
    grid->addLayout(family, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Party Name:"), frame), 1, 0);
    grid->addWidget(txtPartyName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("On Behalf Of:"), frame), 1, 2);
    grid->addWidget(txtOnBehalfOf, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Shares / Paid:"), frame), 2, 0);
    grid->addLayout(sharesPaid, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Paid By:"), frame), 2, 2);
    grid->addWidget(cmbPaymentMethod, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Paid On:"), frame), 3, 0);
    grid->addWidget(dtPaidOn, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCollect);
    buttons->addWidget(cmdAllocate);
    grid->addLayout(buttons, 3, 3);
    grid->addWidget(lblSelected, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

// Entry line above the list of portions already handed out for the selected animal.
QWidget* frmVCUluhiya::BuildDistribution(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDist", QStringLiteral(" Meat Distribution (Eid day) "));
    txtRecipient = MakeTextBox(frame, "txtRecipient");
    // Distribute uses the position of the choice and not its text, so the order here has to follow
    // mdlVCUluhiya::RecipientTypes().
    cmbRecipientType = MakeChoice(frame, "cmbRecipientType",
                                  {QStringLiteral("SELF (1/3)"), QStringLiteral("FAMILY_FRIENDS (1/3)"),
                                   QStringLiteral("POOR (1/3)"), QStringLiteral("SHARE_HOLDER")});
    txtPortionKg = UluhiyaNumberBox(frame, "txtPortionKg", QStringLiteral("0.000"));
    cmdDistribute = MakeButton(frame, "cmdDistribute", QStringLiteral("Record Distribution"), true);
    cmdComplete = MakeButton(frame, "cmdComplete", QStringLiteral("Mark Animal Complete"));
    lvwDist = MakeReportList(frame, "lvwDist",
                             {{QStringLiteral("Date"), 1100},
                              {QStringLiteral("Recipient"), 2500},
                              {QStringLiteral("Type"), 1500},
                              {QStringLiteral("Kg"), 900},
                              {QStringLiteral("Notes"), 2500}});
    UluhiyaAlignHeaders(lvwDist, {3});
    auto* entry = new QHBoxLayout;
    AddLabelledField(entry, frame, "lblRecipient", QStringLiteral("Recipient:"), txtRecipient, 2);
    AddLabelledField(entry, frame, "lblRecipientType", QStringLiteral("Type:"), cmbRecipientType, 1);
    AddLabelledField(entry, frame, "lblPortionKg", QStringLiteral("Portion (kg):"), txtPortionKg);
    entry->addWidget(cmdDistribute);
    entry->addWidget(cmdComplete);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(entry);
    layout->addWidget(lvwDist, 1);
    return frame;
}

// F5 reloads the animals, and the handler returns false for other keys. The family picker's own
// keys are installed separately.
void frmVCUluhiya::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadAnimalsList();
        return true;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily);
}

// Checks the right, the code and the cost in that order and stops at the first failure with the
// boxes untouched, so the user can correct the entry and try again.
void frmVCUluhiya::Register()
{
    if (!UluhiyaAllowed(mdlVCUluhiya::kRegisterKey))
        return;
    mdlVCUluhiya::Animal animal;
    animal.animalCode = txtAnimalCode->text().trimmed();
    if (animal.animalCode.isEmpty()) {
        UluhiyaWarn(QStringLiteral("Enter animal code/tag."));
        txtAnimalCode->setFocus();
        return;
    }
    if (!UluhiyaAmount(txtTotalCost, &animal.totalCost, true))
        return;
    // The box starts at 0.00, so a cost that was never typed is caught here as well.
    if (animal.totalCost <= Currency()) {
        UluhiyaWarn(QStringLiteral("Total cost must be positive."));
        txtTotalCost->setFocus();
        return;
    }
    // Both years derive from the event date and not from today. The Hijri year is worked out from
    // the calendar year alone: 5 January and 20 December 2025 both pass 2025 to GetHijriYear.
    animal.eventDate = dtEventDate->date();
    animal.eventYear = animal.eventDate.year();
    animal.hijriYear = mdlVCZakat::GetHijriYear(animal.eventYear);
    animal.animalType = cmbAnimalType->currentText();
    animal.supplierName = txtSupplier->text().trimmed();
    animal.weight = txtWeight->text().trimmed();
    QString message;
    // A result of zero or less means that nothing was registered; the reason is in the message.
    if (mdlVCUluhiya::RegisterAnimal(animal, &message) <= 0) {
        MsgBox(message);
        return;
    }
    MsgBox(QStringLiteral("Animal registered. %1 share(s) available.")
               .arg(mdlVCUluhiya::GetSharesForAnimalType(animal.animalType)),
           MsgButtons::OK, MsgIcon::Information);
    // Animal type and event date stay as they are, which helps when several animals of one kind
    // are entered in a row.
    txtAnimalCode->clear();
    txtSupplier->clear();
    txtWeight->clear();
    txtTotalCost->setText(QStringLiteral("0.00"));
    LoadAnimalsList();
}

// Only a click gets here. Moving through the list with the arrow keys changes the highlighted row
// but not SelectedUluhiyaID.
void frmVCUluhiya::SelectAnimal(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Set before the two loads below, as both read it to know whose rows to fetch.
    SelectedUluhiyaID = item->data(0, Qt::UserRole).toInt();
    ShowSelected(item);
    LoadShares();
    LoadDist();
}

// Joins the first four cells of the row. A row of 2025, COW, A-12 and 3/7 gives "Selected: 2025
// COW A-12 (3/7 shares)". It depends on the column order of lvwAnimals.
void frmVCUluhiya::ShowSelected(const QTreeWidgetItem* item)
{
    lblSelected->setText(QStringLiteral("Selected: ") + item->text(0) + QLatin1Char(' ') + item->text(1)
                         + QLatin1Char(' ') + item->text(2) + QStringLiteral(" (") + item->text(3)
                         + QStringLiteral(" shares)"));
}

// Gives shares of the selected animal to a family or an outside party, with an optional family,
// and offers the receipt slip afterwards. Input is read completely before AllocateShare is called,
// so a refused number leaves nothing half done.
void frmVCUluhiya::Allocate()
{
    if (SelectedUluhiyaID <= 0) {
        UluhiyaWarn(QStringLiteral("Click an animal in the list first."));
        return;
    }
    if (!UluhiyaAllowed(mdlVCUluhiya::kShareKey))
        return;
    mdlVCUluhiya::Share share;
    share.uluhiyaId = SelectedUluhiyaID;
    share.familyId = ComboHelpers::GetComboID(cmbFamily);
    share.partyName = txtPartyName->text().trimmed();
    // Either one is enough: a chosen family may go without a party name, and an outside party
    // needs a name because it has no family id.
    if (share.partyName.isEmpty() && share.familyId <= 0) {
        UluhiyaWarn(QStringLiteral("Select family or enter party name."));
        return;
    }
    share.onBehalfOf = txtOnBehalfOf->text().trimmed();
    // Shares are read as a whole number, which UluhiyaAmount does not offer, so this box gets a
    // reader of its own.
    BoxAmounts count(TypedAmount::Separators::Dropped);
    share.sharesTaken = count.Whole(txtShares);
    if (count.Refused())
        return;
    if (!UluhiyaAmount(txtAmountPaid, &share.amountPaid, true))
        return;
    share.methodId = CollectionScreens::ComboValue(cmbPaymentMethod);
    share.date = dtPaidOn->date();
    QString message;
    // Returns the id of the new share, which the receipt lookup below needs. Zero or less is a
    // refusal, and the typed entry stays for correction.
    const int id = mdlVCUluhiya::AllocateShare(share, &message);
    if (id <= 0) {
        UluhiyaWarn(message);
        return;
    }
    MsgBox(QStringLiteral("Share allocated."), MsgButtons::OK, MsgIcon::Information);
    VCSlips::OfferSlip(mdlMoneyDoc::Kind::Receipt, mdlVCUluhiya::ShareReceipt(id));
    // The entry goes back to one share and nothing paid. Payment method and date are kept for the
    // next share.
    txtPartyName->clear();
    txtOnBehalfOf->clear();
    txtShares->setText(QStringLiteral("1"));
    txtAmountPaid->setText(QStringLiteral("0.00"));
    cmbFamily->setCurrentIndex(0);
    LoadShares();
    // The animals are reloaded too because their Allocated column has changed, and with it the
    // text of the selection label.
    LoadAnimalsList();
}

// A share clicked offers its balance to collect.
void frmVCUluhiya::SelectShare(QTreeWidgetItem* item)
{
    // Column 5 is Balance. Its thousands separators are taken out, so a cell reading 1,250.00 puts
    // 1250.00 in the box. The user may lower it to collect a part.
    if (item)
        txtAmountPaid->setText(item->text(5).remove(QLatin1Char(',')));
}

// Takes a payment for the share in the current row of the list and offers its receipt. The share
// id comes from the row, so SelectedUluhiyaID is needed only for the reload at the end.
void frmVCUluhiya::CollectPayment()
{
    QTreeWidgetItem* row = lvwShares->currentItem();
    if (!row) {
        UluhiyaWarn(QStringLiteral("Click a share in the list first."));
        return;
    }
    if (!UluhiyaAllowed(mdlVCUluhiya::kShareKey))
        return;
    // The amount is left out here and filled in below, once the typed text has been accepted. The
    // row is read now because LoadShares deletes the list items later.
    mdlVCUluhiya::SharePayment payment{.shareId = row->data(0, Qt::UserRole).toInt(),
                                       .methodId = CollectionScreens::ComboValue(cmbPaymentMethod),
                                       .date = dtPaidOn->date()};
    if (!UluhiyaAmount(txtAmountPaid, &payment.amount, true))
        return;
    QString message;
    // Gives back the receipt to print, so a value of zero or less means that no payment was
    // recorded.
    const int receipt = mdlVCUluhiya::CollectSharePayment(payment, &message);
    if (receipt <= 0) {
        UluhiyaWarn(message);
        return;
    }
    MsgBox(QStringLiteral("Payment of %1 collected.").arg(payment.amount.Format()), MsgButtons::OK,
           MsgIcon::Information);
    VCSlips::OfferSlip(mdlMoneyDoc::Kind::Receipt, receipt);
    txtAmountPaid->setText(QStringLiteral("0.00"));
    // Rebuilds the rows so that Paid, Balance and Status show the payment. Item pointers taken
    // before this call are no longer valid.
    LoadShares();
}

// Records one portion of meat for the selected animal. Only the portion list is reloaded
// afterwards, and the recipient type stays chosen for the next entry.
void frmVCUluhiya::Distribute()
{
    if (SelectedUluhiyaID <= 0) {
        UluhiyaWarn(QStringLiteral("Click an animal first."));
        return;
    }
    if (!UluhiyaAllowed(mdlVCUluhiya::kDistKey))
        return;
    mdlVCUluhiya::Portion portion;
    portion.uluhiyaId = SelectedUluhiyaID;
    portion.recipientName = txtRecipient->text().trimmed();
    if (portion.recipientName.isEmpty()) {
        UluhiyaWarn(QStringLiteral("Enter recipient name."));
        return;
    }
    // The captions carry extra text such as (1/3), so the stored type is taken by position: the
    // third choice, index 2, takes entry 2 of RecipientTypes(). An index outside that list would
    // yield an empty value.
    portion.recipientType = mdlVCUluhiya::RecipientTypes().value(cmbRecipientType->currentIndex());
    // Weight is read as a plain amount, without the rule for cents that applies to money.
    if (!UluhiyaAmount(txtPortionKg, &portion.kilograms, false))
        return;
    QString message;
    if (mdlVCUluhiya::DistributeMeat(portion, &message) <= 0) {
        UluhiyaWarn(message);
        return;
    }
    txtRecipient->clear();
    txtPortionKg->setText(QStringLiteral("0.000"));
    LoadDist();
}

void frmVCUluhiya::Complete()
{
    // The selection is tested first, so without an animal the question is never asked. Any answer
    // other than Yes leaves the animal as it is.
    if (SelectedUluhiyaID <= 0
        || MsgBox(QStringLiteral("Mark this animal as completed (sacrifice and distribution done)?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm"))
            != MsgResult::Yes)
        return;
    QString message;
    if (!mdlVCUluhiya::MarkAnimalComplete(SelectedUluhiyaID, &message)) {
        UluhiyaWarn(message);
        return;
    }
    MsgBox(QStringLiteral("Animal marked complete."), MsgButtons::OK, MsgIcon::Information);
    // Brings in the new status; the animal stays selected because it is found again by its id.
    LoadAnimalsList();
}

// Rebuilds the animal list and puts the selection back. Clearing deletes the old items, so the
// selected animal is remembered by id and not by item.
void frmVCUluhiya::LoadAnimalsList()
{
    lvwAnimals->clear();
    QList<mdlVCUluhiya::AnimalRow> rows;
    if (!mdlVCUluhiya::LoadAnimals(&rows))
        MsgBox(QStringLiteral("LoadAnimalsList Error: the animals could not be read."));
    // After a failed read the loop still runs, over whatever rows were delivered, which may be
    // none.
    for (const mdlVCUluhiya::AnimalRow& row : rows)
        lvwAnimals->addTopLevelItem(UluhiyaRow({QString::number(row.eventYear), row.animalType, row.animalCode,
                                                QStringLiteral("%1/%2").arg(row.sharesAllocated).arg(row.totalShares),
                                                row.totalCost.Format(), row.status},
                                               {3, 4}, row.uluhiyaId));
    // The selected animal's label follows its row as the counters move.
    for (int i = 0; i < lvwAnimals->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = lvwAnimals->topLevelItem(i); item->data(0, Qt::UserRole).toInt() == SelectedUluhiyaID) {
            // Making a row current does not emit itemClicked, so SelectAnimal does not run and the
            // shares and portions are not reloaded. Callers that change those reload them on their
            // own.
            lvwAnimals->setCurrentItem(item);
            ShowSelected(item);
        }
}

// Lists the shares of the selected animal. With no animal selected the query is skipped and the
// list is left empty without a message.
void frmVCUluhiya::LoadShares()
{
    lvwShares->clear();
    QList<mdlVCUluhiya::ShareRow> rows;
    if (SelectedUluhiyaID > 0 && !mdlVCUluhiya::LoadShares(SelectedUluhiyaID, &rows))
        MsgBox(QStringLiteral("LoadShares Error: the shares could not be read."));
    // The first column is a running number for reading only; the real share id sits in the row's
    // hidden data.
    int number = 0;
    for (const mdlVCUluhiya::ShareRow& row : rows)
        lvwShares->addTopLevelItem(UluhiyaRow({QString::number(++number), row.party, row.onBehalfOf,
                                               QString::number(row.sharesTaken), row.amountPaid.Format(),
                                               row.balance.Format(), row.status},
                                              {3, 4, 5}, row.shareId));
}

// Works like LoadShares, for the portions of the selected animal.
void frmVCUluhiya::LoadDist()
{
    lvwDist->clear();
    QList<mdlVCUluhiya::DistRow> rows;
    if (SelectedUluhiyaID > 0 && !mdlVCUluhiya::LoadDistributions(SelectedUluhiyaID, &rows))
        MsgBox(QStringLiteral("LoadDist Error: the distributions could not be read."));
    // Keeps month names English on any system: 5 June 2025 reads 05-Jun-2025.
    const QLocale english(QLocale::English);
    for (const mdlVCUluhiya::DistRow& row : rows)
        lvwDist->addTopLevelItem(UluhiyaRow({english.toString(row.date, QStringLiteral("dd-MMM-yyyy")), row.recipient,
                                             row.type, row.kilograms.ToString(2), row.notes},
                                            {3}));
}
