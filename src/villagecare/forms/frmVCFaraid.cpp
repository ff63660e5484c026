/*
 * Takes a deceased person's estate, turns it into a case and shows how it is shared among the
 * heirs. CreateCase must come first: it stores the new case's number in mCurrentFaraidID, and
 * AddHeir, RemoveHeir and Compute stop at HasCase while that is not above 0. The inheritance rules
 * and the stored rows belong to mdlVCFaraid; the form passes on what was typed and shows the
 * answer. After each successful change LoadHeirs reads the heirs again, so the list follows the
 * stored case and not the form's own idea of it.
 */
#include "frmVCFaraid.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlCurrency.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCFaraid.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCFaraid);

namespace {

using namespace NamedControls;

// Shown when the form opens and again when creating a case fails, the two states in which
// mCurrentFaraidID holds no case.
const QString kFaraidNoCase = QStringLiteral("(No active case - create one first)");

void FaraidWarn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Amounts are in the tenant's own currency.
QString NetText(Currency net)
{
    return QStringLiteral("Net Distributable: ") + mdlCurrency::GetTenantBaseCurrency() + QLatin1Char(' ') + net.Format();
}

// The key rule acts on keystrokes only; the text becomes a number when CreateCase or AddHeir reads
// the box through BoxAmounts, which can still refuse it.
QLineEdit* FaraidNumberBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = MakeTextBox(parent, name);
    box->setText(text);
    box->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    return box;
}

} // namespace

frmVCFaraid::frmVCFaraid(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCFaraid"), QStringLiteral("Faraid - Islamic Inheritance Calculator"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* result = new QGroupBox(QStringLiteral(" Distribution Result "), fraMain);
    lvwHeirs = MakeReportList(result, "lvwHeirs",
                              {{QStringLiteral("Relation"), 1800},
                               {QStringLiteral("Name"), 2500},
                               {QStringLiteral("Count"), 700},
                               {QStringLiteral("Share Fraction"), 2500},
                               {QStringLiteral("Share Type"), 1600},
                               {QStringLiteral("Amount (%1)").arg(mdlCurrency::GetTenantBaseCurrency()), 1800}});
    // Count and Amount are right-aligned in the header here and in each row by LoadHeirs; a change
    // of column order must be made in both places.
    for (const int column : {2, 5})
        lvwHeirs->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    (new QVBoxLayout(result))->addWidget(lvwHeirs);

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildEstate(fraMain));
    main->addWidget(BuildHeirEntry(fraMain));
    main->addWidget(result, 1);

    // The buttons are created by BuildEstate and BuildHeirEntry, so these connections have to
    // follow both calls; before them the pointers are null.
    connect(cmdCreateCase, &QPushButton::clicked, this, &frmVCFaraid::CreateCase);
    connect(cmdAddHeir, &QPushButton::clicked, this, &frmVCFaraid::AddHeir);
    connect(cmdRemoveHeir, &QPushButton::clicked, this, &frmVCFaraid::RemoveHeir);
    connect(cmdCompute, &QPushButton::clicked, this, &frmVCFaraid::Compute);
    PreviewKeys();

    // The view right opens the form, while the separate calculation right decides whether the
    // buttons that change a case are visible.
    if (!Admit(mdlVCFaraid::kViewKey))
        return;
    // The entries are the relation codes themselves, and AddHeir sends the chosen text on
    // unchanged. Friendlier wording here would therefore change what is stored for the heir.
    cmbRelation->addItems(mdlVCFaraid::RelationCodes());
    cmbRelation->setCurrentIndex(0);
    dtDeathDate->setDate(QDate::currentDate());
}

QWidget* frmVCFaraid::BuildEstate(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral(" Deceased Estate Details "), parent);
    txtDeceasedName = MakeTextBox(frame, "txtDeceasedName");
    dtDeathDate = MakeDatePicker(frame, "dtDeathDate");
    txtEstate = FaraidNumberBox(frame, "txtEstate", QStringLiteral("0.00"));
    txtFuneral = FaraidNumberBox(frame, "txtFuneral", QStringLiteral("0.00"));
    txtDebts = FaraidNumberBox(frame, "txtDebts", QStringLiteral("0.00"));
    txtWasiyya = FaraidNumberBox(frame, "txtWasiyya", QStringLiteral("0.00"));
    cmdCreateCase = MakeButton(frame, "cmdCreateCase", QStringLiteral("Create Case"), true);
    cmdCreateCase->setVisible(mdlPermission::IsActionAllowed(mdlVCFaraid::kCalcKey));
    lblNet = MakeLabel(frame, "lblNet", NetText(Currency()), 0, true);
    LayOutFieldGrid(frame,
                    {{"Deceased Name:", txtDeceasedName},
                     {"Death Date:", dtDeathDate},
                     {"Total Estate:", txtEstate},
                     {"Funeral Expenses:", txtFuneral},
                     {"Debts:", txtDebts},
                     {"Wasiyya (max 1/3):", txtWasiyya}},
                    {lblNet, cmdCreateCase}, 1, 1);
    return frame;
}

QWidget* frmVCFaraid::BuildHeirEntry(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral(" Add Heirs "), parent);
    cmbRelation = MakeNamed<QComboBox>(frame, "cmbRelation");
    txtHeirName = MakeTextBox(frame, "txtHeirName");
    txtHeirCount = FaraidNumberBox(frame, "txtHeirCount", QStringLiteral("1"));
    cmdAddHeir = MakeButton(frame, "cmdAddHeir", QStringLiteral("Add Heir"));
    cmdRemoveHeir = MakeButton(frame, "cmdRemoveHeir", QStringLiteral("Remove Heir"));
    cmdCompute = MakeButton(frame, "cmdCompute", QStringLiteral("Compute Distribution"), true);
    // Cases, heirs and shares are computed by whoever holds the right; the others read them.
    for (QPushButton* button : {cmdAddHeir, cmdRemoveHeir, cmdCompute})
        button->setVisible(mdlPermission::IsActionAllowed(mdlVCFaraid::kCalcKey));
    lblCase = MakeLabel(frame, "lblCase", kFaraidNoCase, 0, true);
    lblNote = MakeLabel(frame, "lblNote",
                        QStringLiteral("Common heirs: Husband/Wife, Father, Mother, Son(s), Daughter(s). Add count if "
                                       "multiple."));
    auto* entry = new QHBoxLayout;
    AddLabelledField(entry, frame, "lblRelation", QStringLiteral("Relation:"), cmbRelation, 1);
    AddLabelledField(entry, frame, "lblHeirName", QStringLiteral("Name:"), txtHeirName, 2);
    AddLabelledField(entry, frame, "lblHeirCount", QStringLiteral("Count:"), txtHeirCount);
    entry->addWidget(cmdAddHeir);
    entry->addWidget(cmdRemoveHeir);
    entry->addWidget(cmdCompute);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(entry);
    layout->addWidget(lblCase);
    layout->addWidget(lblNote);
    return frame;
}

// Tells the user itself when there is no case, so callers just return. The number is set only in
// CreateCase, after its check of the calculation right; the three methods that call this do not
// ask for that right themselves.
bool frmVCFaraid::HasCase()
{
    if (mCurrentFaraidID > 0)
        return true;
    FaraidWarn(QStringLiteral("Create case first."));
    return false;
}

// Checks run from the right to the name to the amounts, and nothing is created until all pass. A
// refusal at this stage leaves the earlier case current, with its heirs still listed.
void frmVCFaraid::CreateCase()
{
    if (!mdlPermission::IsActionAllowed(mdlVCFaraid::kCalcKey)) {
        FaraidWarn(mdlPermission::DeniedRight(mdlVCFaraid::kCalcKey));
        return;
    }
    mdlVCFaraid::Estate estate;
    estate.deceasedName = txtDeceasedName->text().trimmed();
    if (estate.deceasedName.isEmpty()) {
        FaraidWarn(QStringLiteral("Enter deceased name."));
        txtDeceasedName->setFocus();
        return;
    }
    estate.deathDate = dtDeathDate->date();
    // Typed amounts are read with or without thousands separators.
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    // All four boxes are read before the one Refused check, which covers them together; the estate
    // must not be used before that check.
    estate.totalEstate = amounts(txtEstate);
    estate.funeralExpenses = amounts(txtFuneral);
    estate.debts = amounts(txtDebts);
    estate.wasiyya = amounts(txtWasiyya);
    if (amounts.Refused())
        return;
    // The box starts at 0.00, so an untouched estate is stopped here, as is a negative one.
    if (estate.totalEstate <= Currency()) {
        FaraidWarn(QStringLiteral("Total estate must be positive."));
        return;
    }
    QString message;
    // The result overwrites the earlier case number even on failure. The label and the list are
    // then reset to match, since the form no longer has a case to work on.
    mCurrentFaraidID = mdlVCFaraid::CreateFaraidCase(estate, &message);
    if (mCurrentFaraidID <= 0) {
        lblCase->setText(kFaraidNoCase);
        lvwHeirs->clear();
        FaraidWarn(message);
        return;
    }
    // The net is worked out from the typed estate for display, not read back from the new case.
    // Comparing the two wasiyya values shows whether the limit applied: if 500 was typed and 300
    // comes back, the box changes to 300 and the net line names both amounts.
    const mdlVCFaraid::EstateNet held = mdlVCFaraid::NetOf(estate);
    QString netText = NetText(held.net);
    // A wasiyya beyond its third is shown as it was held, never changed unseen.
    if (held.wasiyya != estate.wasiyya) {
        txtWasiyya->setText(held.wasiyya.Format());
        netText += QStringLiteral(" (wasiyya of %1 held to one third: %2)")
                       .arg(estate.wasiyya.Format(), held.wasiyya.Format());
    }
    lblNet->setText(netText);
    // The name goes in through the single call with several arguments, which replaces its markers
    // in one pass. With chained calls a name containing %3 would have a later value put inside it.
    lblCase->setText(QStringLiteral("Case #%1 - %2 | Net: %3 %4")
                         .arg(mCurrentFaraidID)
                         .arg(estate.deceasedName, mdlCurrency::GetTenantBaseCurrency(), held.net.Format()));
    // Replaces the heirs of the case before this one, which would otherwise stay listed under the
    // new number.
    LoadHeirs();
    MsgBox(QStringLiteral("Case created. Now add heirs."), MsgButtons::OK, MsgIcon::Information);
}

void frmVCFaraid::AddHeir()
{
    if (!HasCase())
        return;
    const QString relation = cmbRelation->currentText();
    const QString name = txtHeirName->text().trimmed();
    BoxAmounts typed(TypedAmount::Separators::Dropped);
    const qint64 count = typed.Whole(txtHeirCount);
    if (typed.Refused())
        return;
    QString message;
    // With no name typed, the relation is sent as the name too, so the Name column is not left
    // blank. A result of 0 or less means the heir was not added.
    if (mdlVCFaraid::AddFaraidHeir(mCurrentFaraidID, relation, name.isEmpty() ? relation : name, 0, count, &message)
        <= 0) {
        FaraidWarn(message);
        return;
    }
    // The boxes are reset only after success, so a refused entry stays for correction. The
    // relation keeps its choice.
    txtHeirName->clear();
    txtHeirCount->setText(QStringLiteral("1"));
    LoadHeirs();
}

void frmVCFaraid::RemoveHeir()
{
    if (!HasCase())
        return;
    const QTreeWidgetItem* item = lvwHeirs->currentItem();
    if (!item) {
        FaraidWarn(QStringLiteral("Click an heir in the list first."));
        return;
    }
    QString message;
    // The heir is found by the ID that LoadHeirs put on the row, since two heirs may share a
    // relation and a name.
    if (!mdlVCFaraid::RemoveFaraidHeir(mCurrentFaraidID, item->data(0, Qt::UserRole).toInt(), &message)) {
        FaraidWarn(message);
        return;
    }
    LoadHeirs();
}

// Neither AddHeir nor RemoveHeir runs this, so Compute has to be pressed again after the heirs
// change. The message is used both ways: the reason on failure, the text to show on success.
void frmVCFaraid::Compute()
{
    if (!HasCase())
        return;
    QString message;
    if (!mdlVCFaraid::CalculateFaraidDistribution(mCurrentFaraidID, &message)) {
        FaraidWarn(message);
        return;
    }
    LoadHeirs();
    MsgBox(message, MsgButtons::OK, MsgIcon::Information);
}

void frmVCFaraid::LoadHeirs()
{
    lvwHeirs->clear();
    QList<mdlVCFaraid::HeirRow> rows;
    mdlVCFaraid::LoadHeirs(mCurrentFaraidID, &rows);
    for (const mdlVCFaraid::HeirRow& heir : rows) {
        auto* item = new QTreeWidgetItem({heir.relation, heir.name, QString::number(heir.count), heir.shareFraction,
                                          heir.shareType, heir.amount.Format()});
        for (const int column : {2, 5})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Kept as hidden data on the first column, where RemoveHeir looks for it; both must use
        // the same column and role.
        item->setData(0, Qt::UserRole, heir.heirId);
        lvwHeirs->addTopLevelItem(item);
    }
}
