/*
 * Puts a customer into a price group: the user searches or filters the list, clicks a customer,
 * picks a group and saves. The list and both group boxes are filled from mdlCustomerPriceGroup,
 * which also stores the assignment. ChooseCustomer sets mSelectedCustomerID, and SaveAssignment
 * works from that id rather than from the highlighted row. After a save or a visit to the group
 * form the data is loaded again and the same customer is chosen once more.
 */
#include "frmCustomerPriceGroup.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlCustomerPriceGroup.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmCustomerPriceGroup);

using namespace NamedControls;

// Serves as the object name and as the key of the state an opener leaves in FormRegistry, so both
// sides must use the same text.
const QString kAssignForm = QStringLiteral("frmCustomerPriceGroup");
// The zero-based place of "Current Group" in the list's columns. The cell's colour and the text of
// the selection label both depend on it, so it must move with the column.
constexpr int kAssignGroupColumn = 2;

} // namespace

frmCustomerPriceGroup::frmCustomerPriceGroup(QWidget* parent) : QDialog(parent)
{
    setObjectName(kAssignForm);
    setWindowTitle(QStringLiteral("Assign Customer to Price Group"));
    auto* outer = new QVBoxLayout(this);
    auto* fraMain = MakeNamed<QGroupBox>(this, "fraMain");
    outer->addWidget(fraMain);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(
        fraMain, QStringLiteral("CUSTOMER PRICE CATEGORIES"),
        QStringLiteral("Search a customer, click in the list, then pick a price category and Save."),
        {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)}));
    layout->addWidget(BuildSearch(fraMain));
    lvCustomers = TextRows::MakeView(fraMain, "lvCustomers",
                                     {{QStringLiteral("Customer"), 4000},
                                      {QStringLiteral("Phone"), 2000},
                                      {QStringLiteral("Current Group"), 3000},
                                      {QStringLiteral("Discount %"), 1300, Qt::AlignRight},
                                      {QStringLiteral("ID"), 700, Qt::AlignRight}});
    layout->addWidget(lvCustomers, 1);
    lblCount = MakeLabel(fraMain, "lblCount");
    layout->addWidget(lblCount);
    layout->addWidget(BuildAssign(fraMain));
    // The clicked signal comes from the mouse, not from a selection made in code, which is why
    // SelectCustomerInList calls ChooseCustomer itself.
    connect(lvCustomers, &QTreeView::clicked, this, &frmCustomerPriceGroup::ChooseCustomer);
    // The two shortcuts report true as handled; other keys report false, Esc among them, which
    // QDialog answers by closing.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            LoadCustomers();
        else if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
            SaveAssignment();
        else
            return false;
        return true;
    });
    FormLook::ApplyFormStyle(this);
    resize(1000, 700);

    // The order matters: LoadCustomers reads its filter from the box filled here, and a customer
    // can be selected only once the rows are loaded.
    LoadGroupCombos();
    LoadCustomers();
    // Set by the party master for this opening only.
    const int wanted = FormRegistry::State(kAssignForm).take(QStringLiteral("mCustomerID")).toInt();
    // The name is not read, as the list row supplies it, but it is dropped with the id so that it
    // does not linger for the next opening.
    FormRegistry::State(kAssignForm).remove(QStringLiteral("mCustomerName"));
    // Without a stored id, take gives an empty value that converts to 0, and the form opens with
    // nobody chosen. The same holds when the wanted customer is not among the loaded rows.
    if (wanted > 0)
        SelectCustomerInList(wanted);
    txtSearch->setFocus();
}

QWidget* frmCustomerPriceGroup::BuildSearch(QWidget* parent)
{
    auto* fraSearch = MakeNamed<QFrame>(parent, "fraSearch");
    HeaderBand::Fill(fraSearch, QColor(255, 247, 240));
    txtSearch = MakeTextBox(fraSearch, "txtSearch");
    cboFilterGroup = MakeNamed<QComboBox>(fraSearch, "cboFilterGroup");
    auto* cmdReload = MakeButton(fraSearch, "cmdReload", QStringLiteral("Reload (F5)"));
    auto* row = new QHBoxLayout(fraSearch);
    AddLabelledField(row, fraSearch, "lblSearchLbl", QStringLiteral("Search:"), txtSearch, 2);
    AddLabelledField(row, fraSearch, "lblFilterLbl", QStringLiteral("Filter Group:"), cboFilterGroup, 1);
    row->addWidget(cmdReload);
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadCustomers(); });
    // The activated signal fires only for the user's own choice, so refilling the box in
    // LoadGroupCombos does not start a load for each change.
    connect(cboFilterGroup, &QComboBox::activated, this, &frmCustomerPriceGroup::LoadCustomers);
    connect(cmdReload, &QPushButton::clicked, this, &frmCustomerPriceGroup::LoadCustomers);
    return fraSearch;
}

QWidget* frmCustomerPriceGroup::BuildAssign(QWidget* parent)
{
    auto* fraAssign = MakeNamed<QGroupBox>(parent, "fraAssign", QStringLiteral("Assign Selected Customer"));
    HeaderBand::Fill(fraAssign, QColor(230, 251, 255));
    lblSelectedCust = MakeLabel(fraAssign, "lblSelectedCust", QStringLiteral("(no customer selected)"));
    cboGroup = MakeNamed<QComboBox>(fraAssign, "cboGroup");
    auto* cmdSave = MakeButton(fraAssign, "cmdSave", QStringLiteral("Save (Ctrl+S)"), true);
    auto* cmdManageGroups = MakeButton(fraAssign, "cmdManageGroups", QStringLiteral("Manage Groups..."));
    auto* cmdClose = MakeButton(fraAssign, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* grid = new QGridLayout(fraAssign);
    grid->addWidget(lblSelectedCust, 0, 0, 1, 5);
    grid->addWidget(MakeLabel(fraAssign, "lblGroupLbl", QStringLiteral("Group:")), 1, 0);
    grid->addWidget(cboGroup, 1, 1);
    grid->addWidget(cmdSave, 1, 2);
    grid->addWidget(cmdManageGroups, 1, 3);
    grid->addWidget(cmdClose, 1, 4);
    grid->setColumnStretch(1, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmCustomerPriceGroup::SaveAssignment);
    connect(cmdManageGroups, &QPushButton::clicked, this, &frmCustomerPriceGroup::ManageGroups);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return fraAssign;
}

// The item data carries the meaning. In the filter box -1 is everybody, 0 is customers without a
// group and a positive number is that group; in the assign box 0 takes the place of no group. Both
// boxes end on their first entry, so a caller that has a customer chosen must show the group again
// afterwards.
void frmCustomerPriceGroup::LoadGroupCombos()
{
    cboGroup->clear();
    cboGroup->addItem(QStringLiteral("(none)"), 0);
    cboFilterGroup->clear();
    cboFilterGroup->addItem(QStringLiteral("All"), -1);
    cboFilterGroup->addItem(QStringLiteral("(none assigned)"), 0);
    for (const mdlCustomerPriceGroup::GroupEntry& g : mdlCustomerPriceGroup::ActiveGroups()) {
        cboGroup->addItem(g.text, g.groupID);
        cboFilterGroup->addItem(g.text, g.groupID);
    }
    cboGroup->setCurrentIndex(0);
    cboFilterGroup->setCurrentIndex(0);
}

void frmCustomerPriceGroup::LoadCustomers()
{
    // Override cursors are stacked, so this one needs its restore below; an early return in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool more = false;
    QString error;
    const int filter = cboFilterGroup->currentIndex() >= 0 ? cboFilterGroup->currentData().toInt() : -1;
    const auto rows = mdlCustomerPriceGroup::ListCustomers(txtSearch->text(), filter, &more, &error);
    // A failed load puts in an empty list, so rows of an earlier search are not mistaken for the
    // result. The mapping function captures nothing and so depends on no local of this method,
    // whenever it is run.
    TextRows::ModelOf(lvCustomers)
        ->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
            rows.value_or(RowsOnDemand<mdlCustomerPriceGroup::CustomerRow>{}),
            [](const mdlCustomerPriceGroup::CustomerRow& r) {
                // The texts follow the order of the columns given to MakeView. The group's cell is
                // green for a customer in a group and grey for one without.
                return TextRowsModel::Row{r.partyID,
                                          {r.name, r.phone, r.group, r.discount, QString::number(r.partyID)},
                                          false,
                                          {{kAssignGroupColumn, r.grouped ? QColor(51, 102, 0) : QColor(128, 128, 128)}}};
            }));
    const int shown = TextRows::ModelOf(lvCustomers)->rowCount();
    lblCount->setText(more ? QStringLiteral("The first %1 customers are shown; more match. Narrow the search.").arg(shown)
                           : QStringLiteral("%1 customer(s)").arg(shown));
    QApplication::restoreOverrideCursor();
    // The message waits until the cursor is restored, since the box holds the method until it is
    // answered.
    if (!rows)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

// False means the customer is not in the loaded rows; the earlier choice and the assign box are
// then left as they were.
bool frmCustomerPriceGroup::SelectCustomerInList(int partyID)
{
    if (!TextRows::SelectId(lvCustomers, partyID))
        return false;
    ChooseCustomer();
    return true;
}

// With no current row the earlier choice stands. The group is asked for by customer because the
// row holds only its name, while the box is matched by id.
void frmCustomerPriceGroup::ChooseCustomer()
{
    const std::optional<TextRowsModel::Row> row = TextRows::CurrentRow(lvCustomers);
    if (!row)
        return;
    mSelectedCustomerID = row->id;
    lblSelectedCust->setText(
        QStringLiteral("Selected: %1 (current: %2)").arg(row->texts.value(0), row->texts.value(kAssignGroupColumn)));
    ComboHelpers::SelectComboByData(cboGroup, mdlCustomerPriceGroup::CurrentGroup(mSelectedCustomerID));
}

void frmCustomerPriceGroup::SaveAssignment()
{
    if (mSelectedCustomerID <= 0) {
        FormPrompts::Inform(QStringLiteral("Pick a customer from the list first."));
        return;
    }
    // A box without a current entry counts as 0, the same as "(none)".
    const int group = cboGroup->currentIndex() >= 0 ? cboGroup->currentData().toInt() : 0;
    QString message;
    if (!mdlCustomerPriceGroup::Assign(mSelectedCustomerID, group, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    // The reload shows the new group in the list, and choosing the customer again refreshes the
    // label and the box. If he no longer matches the filter, he is not found, yet
    // mSelectedCustomerID still holds him.
    const int saved = mSelectedCustomerID;
    LoadCustomers();
    SelectCustomerInList(saved);
}

void frmCustomerPriceGroup::ManageGroups()
{
    ShowFormAsDialog(QStringLiteral("frmPriceGroup"), this);
    // Groups may have changed in the dialog, so the boxes come first; this also sets the filter
    // back to "All", and the list is then loaded with that filter.
    LoadGroupCombos();
    LoadCustomers();
    // Both lists were built afresh: show the chosen customer's group again, so a Save
    // straight after keeps it where it is.
    if (mSelectedCustomerID > 0 && !SelectCustomerInList(mSelectedCustomerID))
        ComboHelpers::SelectComboByData(cboGroup, mdlCustomerPriceGroup::CurrentGroup(mSelectedCustomerID));
}
