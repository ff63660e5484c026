/*
 * Records the zakat wealth of a family's members for one Hijri year and shows what the family
 * owes. Load turns the chosen family and year into a record id, mZakatID, on which saving,
 * editing, recomputing and paying all depend. SaveMember reads the boxes into a Wealth value,
 * stores it as a line, then reloads the grid and summary. A double click on a line brings it back
 * into the boxes, and mEditDetailID remembers which line a save replaces. The calculations
 * themselves are done in mdlVCZakat; the form shows its figures and messages.
 */
#include "frmVCZakat.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/forms/frmVCZakatRates.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCZakat);

namespace {

using namespace NamedControls;

const QString kZakatFirstFamily = QStringLiteral("-- Select Family --");
// Passed to every filling of the member box, so the list offers the same age group before and
// after Load.
constexpr int kZakatMinimumAge = 15;

void ZakatWarn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void ZakatTell(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

// The unpaid amount as typed back whole: two decimals, more only where it has them, so
// the proposed answer is never above what may be paid.
QString ExactAnswer(Currency amount)
{
    // Starts from four decimals and drops zeros while more than two remain: 12.5000 becomes 12.50,
    // 12.3450 becomes 12.345 and 12.3456 stays whole. Rounding 12.345 up to 12.35 would propose
    // more than is owed.
    QString text = amount.ToString(4);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3)
        text.chop(1);
    return text;
}

// Puts the status line together from the stored status, the amount paid if there is one, and a
// note about the nisab.
QString StatusText(const mdlVCZakat::Summary& s)
{
    QString text = QStringLiteral("Status: ") + s.status;
    if (s.paid > Currency())
        text += QStringLiteral("  |  Paid: ") + s.paid.Format();
    // The missing nisab is tested first. With a nisab of 0 a total of 0 is not below it, so the
    // second test alone would say nothing. A total equal to the nisab, such as 1,000 against
    // 1,000, gets no note.
    if (s.nisab <= Currency())
        text += QStringLiteral("  |  NO NISAB - the silver rate per gram (or a manual nisab) is not set. ")
              + mdlVCZakat::RatesSetBy();
    else if (s.total < s.nisab)
        text += QStringLiteral("  |  BELOW NISAB - No zakat liability");
    return text;
}

} // namespace

// The Build methods assign the widgets that the connections below use, so they run first.
// Families, members and the year are filled in only after Admit.
frmVCZakat::frmVCZakat(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCZakat"), QStringLiteral("Zakat Calculator (Family + Member)"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildDetail(fraMain), 3);
    lower->addWidget(BuildSummary(fraMain), 1);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildSelector(fraMain));
    main->addLayout(lower, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmVCZakat::Load);
    connect(cmdSaveDetail, &QPushButton::clicked, this, &frmVCZakat::SaveMember);
    connect(cmdNewDetail, &QPushButton::clicked, this, &frmVCZakat::ClearMemberEntry);
    connect(lvwDetails, &QTreeWidget::itemDoubleClicked, this, &frmVCZakat::EditLine);
    connect(cmdRecompute, &QPushButton::clicked, this, &frmVCZakat::Recompute);
    connect(cmdMarkPaid, &QPushButton::clicked, this, &frmVCZakat::MarkPaid);
    connect(cmdRates, &QPushButton::clicked, this, &frmVCZakat::SetRates);
    // The member box changes as soon as another family is picked, while mZakatID still belongs to
    // the loaded one. SaveMember compares the two families for this reason. Index 0 is the prompt
    // entry and is skipped.
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0)
            VCFamilyChoice::FillMembers(cmbMember, ComboHelpers::GetComboID(cmbFamily), kZakatMinimumAge);
    });
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kZakatFirstFamily);
    InstallKeys();

    if (!Admit(mdlVCZakat::kViewKey))
        return;
    VCFamilyChoice::FillFamilies(cmbFamily, kZakatFirstFamily, {});
    VCFamilyChoice::FillMembers(cmbMember, 0, kZakatMinimumAge);
    // Proposes the Hijri year worked out from today's calendar year; the user may type another
    // before loading.
    txtHijriYear->setText(QString::number(mdlVCZakat::GetHijriYear(QDate::currentDate().year())));
}

QWidget* frmVCZakat::BuildSelector(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraSelector", QStringLiteral(" Family & Year "));
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setPlaceholderText(QStringLiteral("Search"));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtHijriYear = AmountBox(frame, "txtHijriYear", {});
    cmdLoad = MakeButton(frame, "cmdLoad", QStringLiteral("Load (F5)"), true);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(txtFamilySearch, 1);
    AddLabelledField(row, frame, "lblFamily", QStringLiteral("Family:"), cmbFamily, 3);
    AddLabelledField(row, frame, "lblHijriYear", QStringLiteral("Hijri Yr:"), txtHijriYear);
    row->addWidget(cmdLoad);
    return frame;
}

// Right-aligned number box, used for the Hijri year as well as for amounts. The key rule works
// while typing; the text is judged when Load or SaveMember reads it.
QLineEdit* frmVCZakat::AmountBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = MakeTextBox(parent, name);
    box->setText(text);
    box->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    return box;
}

// Builds the asset boxes, the member choice and the list of saved lines. Weight boxes start at
// three decimals and money boxes at two, the same as ShowWealth writes them.
QWidget* frmVCZakat::BuildDetail(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDetail", QStringLiteral(" Member Asset Entry "));
    const QString money = QStringLiteral("0.00");
    const QString grams = QStringLiteral("0.000");
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    // Its width follows no member's name, so the boxes below stay where they are.
    cmbMember->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbMember->setMinimumContentsLength(24);
    txtCashOnHand = AmountBox(frame, "txtCashOnHand", money);
    txtCashInBank = AmountBox(frame, "txtCashInBank", money);
    txtGoldGrams = AmountBox(frame, "txtGoldGrams", grams);
    txtGoldValue = AmountBox(frame, "txtGoldValue", money);
    txtSilverGrams = AmountBox(frame, "txtSilverGrams", grams);
    txtSilverValue = AmountBox(frame, "txtSilverValue", money);
    txtBusInventory = AmountBox(frame, "txtBusInventory", money);
    txtBusCash = AmountBox(frame, "txtBusCash", money);
    txtInvestments = AmountBox(frame, "txtInvestments", money);
    txtLivestock = AmountBox(frame, "txtLivestock", money);
    txtDebtsTo = AmountBox(frame, "txtDebtsTo", money);
    txtDebtsBy = AmountBox(frame, "txtDebtsBy", money);
    txtPersonalUse = AmountBox(frame, "txtPersonalUse", money);
    cmdSaveDetail = MakeButton(frame, "cmdSaveDetail", QStringLiteral("Save Member (Ctrl+S)"), true);
    cmdNewDetail = MakeButton(frame, "cmdNewDetail", QStringLiteral("New Member Row"));
    lvwDetails = MakeReportList(frame, "lvwDetails",
                                {{QStringLiteral("Member"), 2200}, {QStringLiteral("Zakatable"), 1800}});
    lvwDetails->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

    // Two columns of fields: a caption and one or two boxes each.
    struct Field {
        const char* caption;
        QLineEdit* first;
        QLineEdit* second;
    };
    // A null second pointer marks a field with a single box, which the loop below widens to fill
    // the space.
    const Field fields[] = {
        {"Cash on Hand:", txtCashOnHand, nullptr},
        {"Cash in Bank:", txtCashInBank, nullptr},
        {"Gold (g / value):", txtGoldGrams, txtGoldValue},
        {"Silver (g / value):", txtSilverGrams, txtSilverValue},
        {"Business (inv / cash):", txtBusInventory, txtBusCash},
        {"Investments / Livestock:", txtInvestments, txtLivestock},
        {"Debts owed (to / by):", txtDebtsTo, txtDebtsBy},
        {"Personal Use (not zakatable):", txtPersonalUse, nullptr},
    };
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Member:"), frame), 0, 0);
    grid->addWidget(cmbMember, 0, 1, 1, 2);
    int index = 0;
    for (const Field& field : fields) {
        // Row 0 holds the member box, so fields start at row 1 and go two to a row. Each half
        // takes three grid columns: field 5, Investments / Livestock, lands in row 3 with its
        // caption in column 3 and its boxes in columns 4 and 5.
        const int row = 1 + index / 2;
        const int column = (index % 2) * 3;
        grid->addWidget(new QLabel(QString::fromLatin1(field.caption), frame), row, column);
        grid->addWidget(field.first, row, column + 1, 1, field.second ? 1 : 2);
        if (field.second)
            grid->addWidget(field.second, row, column + 2);
        ++index;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveDetail);
    buttons->addWidget(cmdNewDetail);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(lvwDetails, 1);
    return frame;
}

// Shows the family's figures beside the entry. The labels start with zeros or a dash and are
// rewritten by UpdateSummary.
QWidget* frmVCZakat::BuildSummary(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraSummary", QStringLiteral(" Family Zakat Summary "));
    lblNisab = MakeLabel(frame, "lblNisab", QStringLiteral("Nisab: 0.00"), 0, true);
    lblTotalZakatable = MakeLabel(frame, "lblTotalZakatable", QStringLiteral("Total Zakatable: 0.00"), 0, true);
    lblZakatDue = MakeLabel(frame, "lblZakatDue", QStringLiteral("Zakat Due (2.5%): 0.00"), 0, true);
    lblStatus = MakeLabel(frame, "lblStatus", QStringLiteral("Status: -"));
    lblStatus->setWordWrap(true);
    cmdRecompute = MakeButton(frame, "cmdRecompute", QStringLiteral("Recompute"));
    cmdMarkPaid = MakeButton(frame, "cmdMarkPaid", QStringLiteral("Mark As Paid"), true);
    // Only whoever may set the rates is offered them; the others read who does in the status.
    cmdRates = MakeButton(frame, "cmdRates", QStringLiteral("Zakat Rates..."));
    cmdRates->setVisible(mdlPermission::IsActionAllowed(mdlVCZakat::kRatesKey));
    // The summary keeps its width whatever a family's figures read, so the entry boxes
    // beside it never move under the typing.
    frame->setFixedWidth(frame->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    auto* layout = new QVBoxLayout(frame);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNisab, lblTotalZakatable, lblZakatDue, lblStatus,
                                                      cmdRecompute, cmdMarkPaid, cmdRates})
        layout->addWidget(w);
    // The frame has a fixed width, so long figures must wrap instead of being cut off.
    for (QLabel* label : {lblNisab, lblTotalZakatable, lblZakatDue})
        label->setWordWrap(true);
    layout->addStretch(1);
    return frame;
}

void frmVCZakat::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            Load();
            return true;
        }
        // Shift and Alt are part of the mask, so Ctrl+Shift+S does not save. Modifiers outside the
        // mask are ignored.
        if (e->key() == Qt::Key_S && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
                                         == Qt::ControlModifier) {
            SaveMember();
            return true;
        }
        return false;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily, cmbMember);
}

// Opens the record of the chosen family and year and makes it the one all later steps use. The
// family and year are checked first, so bad input leaves the record loaded before in place.
void frmVCZakat::Load()
{
    const int familyId = ComboHelpers::GetComboID(cmbFamily);
    if (familyId <= 0) {
        ZakatWarn(QStringLiteral("Select a family."));
        return;
    }
    QString message;
    const int year = mdlVCZakat::TypedHijriYear(txtHijriYear->text(),
                                                mdlVCZakat::GetHijriYear(QDate::currentDate().year()), &message);
    // Zero or less means that the typed year was not accepted, and the message says why.
    if (year <= 0) {
        ZakatWarn(message);
        txtHijriYear->setFocus();
        return;
    }
    mZakatID = mdlVCZakat::CreateZakatHeader(familyId, year, &message);
    // Remembers whose record is open; SaveMember checks it against the family box. A failed call
    // sets it to 0 together with an unusable mZakatID.
    mLoadedFamilyID = mZakatID > 0 ? familyId : 0;
    if (mZakatID <= 0) {
        if (!message.isEmpty())
            ZakatWarn(message);
        return;
    }
    // Refilled although picking the family did so already, so pressing Load again also brings the
    // member list up to date.
    VCFamilyChoice::FillMembers(cmbMember, familyId, kZakatMinimumAge);
    LoadDetailsGrid();
    UpdateSummary();
    // Ends any edit of a line from the former record; its id must not be used with the new one.
    ClearMemberEntry();
}

// Values are matched by position, so the order here must follow the fields of Wealth. A swap would
// compile and store bank cash as gold. The reader comes in by reference because it gathers
// refusals: the caller asks Refused() once, after all boxes are read.
mdlVCZakat::Wealth frmVCZakat::TypedWealth(BoxAmounts& read) const
{
    return {read(txtCashOnHand),    read(txtCashInBank), read(txtGoldGrams),     read(txtGoldValue),
            read(txtSilverGrams),   read(txtSilverValue), read(txtBusInventory), read(txtBusCash),
            read(txtInvestments),   read(txtLivestock),  read(txtDebtsTo),       read(txtDebtsBy),
            read(txtPersonalUse)};
}

// Stores the boxes as one member's line of the loaded record. With family 12 loaded and family 15
// picked since, the member box lists people of 15, so the save is refused until Load is pressed.
void frmVCZakat::SaveMember()
{
    // The member list follows the chosen family, so a family chosen after Load must be loaded first.
    if (mZakatID <= 0 || ComboHelpers::GetComboID(cmbFamily) != mLoadedFamilyID) {
        ZakatWarn(QStringLiteral("Load a family first."));
        return;
    }
    const int memberId = ComboHelpers::GetComboID(cmbMember);
    if (memberId <= 0) {
        ZakatWarn(QStringLiteral("Select a member."));
        cmbMember->setFocus();
        return;
    }
    // Typed amounts are read with or without thousands separators.
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    const mdlVCZakat::Wealth wealth = TypedWealth(amounts);
    // One refused box stops the whole save, so a line is never stored with part of its amounts
    // missing.
    if (amounts.Refused())
        return;
    QString message;
    // mEditDetailID is 0 for a new entry and the line's id after a double click. A result of zero
    // or less is a failure, and the boxes keep what was typed.
    if (mdlVCZakat::SaveZakatDetail({mEditDetailID, mZakatID, memberId, wealth, {}}, &message) <= 0) {
        ZakatWarn(message);
        return;
    }
    ZakatTell(QStringLiteral("Saved."));
    // The grid and the family total both depend on the saved line. Clearing comes last and returns
    // the form to a new entry.
    LoadDetailsGrid();
    UpdateSummary();
    ClearMemberEntry();
}

// Brings a saved line back into the boxes. The line is read anew through its id because the grid
// holds only the name and the zakatable sum.
void frmVCZakat::EditLine(QTreeWidgetItem* item)
{
    mdlVCZakat::Line line;
    if (!item || !mdlVCZakat::LoadLine(mZakatID, item->data(0, Qt::UserRole).toInt(), &line))
        return;
    // A line whose member is no longer offered (inactive, under age or none) is not
    // taken in, so a save can never move it to another member.
    if (line.memberId <= 0 || !ComboHelpers::SelectComboByID(cmbMember, line.memberId)) {
        ZakatWarn(QStringLiteral("The member of this line is not in the member list."));
        return;
    }
    // Set only after the member has been found in the box; from here on a save goes to this line
    // until ClearMemberEntry resets the id.
    mEditDetailID = line.detailId;
    ShowWealth(line.wealth);
}

void frmVCZakat::ShowWealth(const mdlVCZakat::Wealth& w)
{
    const auto money = [](QLineEdit* box, Currency value) { box->setText(value.ToString(2)); };
    const auto grams = [](QLineEdit* box, Currency value) { box->setText(value.ToString(3)); };
    money(txtCashOnHand, w.cashOnHand);
    money(txtCashInBank, w.cashInBank);
    grams(txtGoldGrams, w.goldGrams);
    money(txtGoldValue, w.goldValue);
    grams(txtSilverGrams, w.silverGrams);
    money(txtSilverValue, w.silverValue);
    money(txtBusInventory, w.businessInventory);
    money(txtBusCash, w.businessCash);
    money(txtInvestments, w.investments);
    money(txtLivestock, w.livestock);
    money(txtDebtsTo, w.debtsToMember);
    money(txtDebtsBy, w.debtsByMember);
    money(txtPersonalUse, w.personalUse);
}

// Used by the New Member Row button and after Load and SaveMember. Resetting the id matters most,
// since otherwise the next save would go to the line edited before.
void frmVCZakat::ClearMemberEntry()
{
    mEditDetailID = 0;
    cmbMember->setCurrentIndex(0);
    // An empty Wealth writes its default amounts into all boxes.
    ShowWealth({});
}

// Rebuilds the member lines of the open record; without a record the grid is just emptied.
void frmVCZakat::LoadDetailsGrid()
{
    lvwDetails->clear();
    QList<mdlVCZakat::LineRow> rows;
    if (mZakatID > 0 && !mdlVCZakat::LoadLines(mZakatID, &rows))
        MsgBox(QStringLiteral("LoadDetailsGrid Error: the member lines could not be read."));
    for (const mdlVCZakat::LineRow& row : rows) {
        auto* item = new QTreeWidgetItem({row.memberName, row.zakatable.Format()});
        // EditLine takes the line's id from here when the row is double-clicked.
        item->setData(0, Qt::UserRole, row.detailId);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        lvwDetails->addTopLevelItem(item);
    }
}

// Recomputes the record where the user's right allows it, then shows the stored summary. A failed
// recompute is reported, but the figures already stored are still shown. If the summary cannot be
// read, the labels keep their former text.
void frmVCZakat::UpdateSummary()
{
    if (mZakatID <= 0)
        return;
    // Without the compute right the stored figures are shown as they are.
    QString message;
    if (mdlPermission::IsActionAllowed(mdlVCZakat::kCalcKey) && !mdlVCZakat::RecomputeZakatHeader(mZakatID, &message))
        MsgBox(QStringLiteral("UpdateSummary Error: ") + message);
    mdlVCZakat::Summary summary;
    if (!mdlVCZakat::LoadSummary(mZakatID, &summary))
        return;
    // A nisab of zero or less counts as not set. The due amount is then replaced by words, so that
    // nobody takes a figure from it.
    const bool noNisab = summary.nisab <= Currency();
    lblNisab->setText(QStringLiteral("Nisab: ") + (noNisab ? QStringLiteral("not set") : summary.nisab.Format()));
    lblTotalZakatable->setText(QStringLiteral("Total Zakatable: ") + summary.total.Format());
    lblZakatDue->setText(QStringLiteral("Zakat Due (2.5%): ")
                         + (noNisab ? QStringLiteral("none without a nisab") : summary.due.Format()));
    lblStatus->setText(StatusText(summary));
}

// UpdateSummary skips the calculation silently without the compute right. This button asks for the
// right first, so the user is told why nothing was computed.
void frmVCZakat::Recompute()
{
    if (mZakatID > 0 && !mdlPermission::IsActionAllowed(mdlVCZakat::kCalcKey)) {
        ZakatWarn(mdlPermission::DeniedRight(mdlVCZakat::kCalcKey));
        return;
    }
    UpdateSummary();
}

// New rates may change the nisab and the amount due, so an accepted dialog leads to a fresh
// summary. With no record loaded that call returns at once.
void frmVCZakat::SetRates()
{
    frmVCZakatRates dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        UpdateSummary();
}

// Notes a payment on the assessment, dated today. The record, the right and the amount still owed
// are checked before the user is asked for a figure.
void frmVCZakat::MarkPaid()
{
    if (mZakatID <= 0) {
        ZakatWarn(QStringLiteral("Load a zakat record first."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(mdlVCZakat::kPaidKey)) {
        ZakatWarn(mdlPermission::DeniedRight(mdlVCZakat::kPaidKey));
        return;
    }
    mdlVCZakat::Summary summary;
    mdlVCZakat::LoadSummary(mZakatID, &summary);
    if (summary.due <= Currency()) {
        ZakatTell(QStringLiteral("No zakat amount due (family wealth below Nisab)."));
        return;
    }
    // With 250.00 due and 100.00 paid, 150.00 is offered as the answer. If paid equals or exceeds
    // due, the prompt does not appear.
    const Currency unpaid = summary.due - summary.paid;
    if (unpaid <= Currency()) {
        ZakatWarn(QStringLiteral("No zakat amount due for this record."));
        return;
    }
    // Zakat is paid by the family to whom it is due: the assessment only notes it, the books hold nothing of it.
    const QString answer = InputBox(QStringLiteral("Amount the family has paid (max ") + unpaid.Format()
                                        + QStringLiteral("). This marks the assessment only: no receipt or ledger "
                                                         "entry is made."),
                                    QStringLiteral("Mark Zakat Paid"), ExactAnswer(unpaid))
                               .trimmed();
    // A blank answer marks nothing and gives no message.
    if (answer.isEmpty())
        return;
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    // The answer is text from a prompt and not from an entry box, but it goes through the same
    // reader and the same rules for typed money.
    const Currency paid = amounts.Money(answer);
    if (amounts.Refused())
        return;
    QString message;
    if (!mdlVCZakat::MarkZakatPaid(mZakatID, paid, QDate::currentDate(), &message)) {
        ZakatWarn(message);
        return;
    }
    ZakatTell(QStringLiteral("Zakat marked as paid on the assessment. No receipt or ledger entry was made."));
    // Shows the new paid amount and status in the summary.
    UpdateSummary();
}
