/*
 * Maintains customer price groups in the upper part and the product rules of one group in the
 * lower part. Three ids carry the state: mEditGroupID is the group being edited, mRulesGroupID the
 * group whose rules are listed, and mEditRuleID the rule being edited, with 0 standing for a new
 * record in the two edit ids. They move separately, so the rules on view can belong to a group
 * other than the one in the editor. Changes go through mdlPriceGroup and are followed by
 * LoadGroups, which reloads the rules too. A role that may only look gets the same lists with the
 * commands hidden and the boxes locked.
 */
#include "frmPriceGroup.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlPriceGroup.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <tuple>

namespace {

VORN_REGISTER_FORM(frmPriceGroup);

using namespace NamedControls;
using mdlPriceGroup::Fault;

// Shared by both lists: on a group row it holds the group's id, on a rule row the rule's id.
constexpr int kPriceGroupKeyRole = Qt::UserRole;
// The description has no column in the list, so the row carries it here for OpenGroup.
constexpr int kPriceGroupDescriptionRole = Qt::UserRole + 1;

// Gives 0 when there is no row, so callers can pass currentItem() unchecked. RemoveRule takes 0 as
// nothing selected.
int RowTag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPriceGroupKeyRole).toInt() : 0;
}

void AlignCellsRight(QTreeWidgetItem* item, std::initializer_list<int> columns)
{
    for (int column : columns)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

frmPriceGroup::frmPriceGroup(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPriceGroup"), QStringLiteral("Price Groups"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("Price Groups - Customer Pricing Tiers"),
                                       QStringLiteral("F3 New | Ctrl+S Save | F5 Refresh | Del Remove | Esc Close | F1 Help"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    lvGroups = MakeReportList(fraMain, "lvGroups",
                              {{QStringLiteral("Code"), 1100}, {QStringLiteral("Name"), 2400},
                               {QStringLiteral("Default %"), 1000}, {QStringLiteral("Priority"), 900},
                               {QStringLiteral("Active"), 700}, {QStringLiteral("Rules"), 700}});
    auto* top = new QHBoxLayout;
    top->addWidget(lvGroups, 3);
    top->addWidget(BuildGroupEditor(fraMain), 2);
    layout->addLayout(top, 1);
    layout->addWidget(BuildRules(fraMain), 1);
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* bottom = new QHBoxLayout;
    // Kept so that ShowAsLookOnly can put its note into this row.
    mFooterRow = bottom;
    bottom->addWidget(MakeLabel(fraMain, "lblFooter",
                                QStringLiteral("Double-click a group to load its rules. Assign customers to groups via "
                                               "Customer master.")),
                      1);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A double click is preceded by an ordinary click, so ChooseGroupForRules runs first and
    // OpenGroup after it. A single click lists the rules without disturbing a group being edited.
    connect(lvGroups, &QTreeWidget::itemClicked, this, &frmPriceGroup::ChooseGroupForRules);
    connect(lvGroups, &QTreeWidget::itemDoubleClicked, this, &frmPriceGroup::OpenGroup);
    connect(lvRules, &QTreeWidget::itemDoubleClicked, this, &frmPriceGroup::OpenRule);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    // Must come after both Build methods and the footer, since ShowAsLookOnly works on the widgets
    // they collected. Looking is still allowed, so the groups are loaded either way.
    if (QString why; !mdlPriceGroup::MayChangeGroups(&why))
        ShowAsLookOnly(why);
    LoadGroups();
}

QWidget* frmPriceGroup::BuildGroupEditor(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QGroupBox>(parent, "fraEdit", QStringLiteral("Add / Edit Price Group"));
    txtCode = MakeEntryBox(fraEdit, "txtCode");
    txtName = MakeEntryBox(fraEdit, "txtName");
    txtDescription = MakeEntryBox(fraEdit, "txtDescription");
    txtDefDisc = MakeEntryBox(fraEdit, "txtDefDisc", QStringLiteral("0"));
    txtPriority = MakeEntryBox(fraEdit, "txtPriority", QStringLiteral("0"));
    chkActive = MakeNamed<QCheckBox>(fraEdit, "chkActive", QStringLiteral("Active"));
    chkActive->setChecked(true);
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save (Ctrl+S)"), true);
    auto* cmdClear = MakeButton(fraEdit, "cmdClear", QStringLiteral("Clear"));
    auto* grid = new QGridLayout(fraEdit);
    const QList<std::tuple<const char*, const char*, QWidget*>> fields = {
        {"lblCode", "Code *:", txtCode},
        {"lblName", "Name *:", txtName},
        {"lblDescription", "Description:", txtDescription},
        {"lblDefDisc", "Default Disc %:", txtDefDisc},
        {"lblPriority", "Priority:", txtPriority}};
    int row = 0;
    // The five fields take rows 0 to 4, which leaves the check box on row 5, the buttons on row 6
    // and the stretch on row 7. Adding a field to the list shifts the rest by itself. The boxes
    // span two columns so that Save and Clear fit side by side beneath them.
    for (const auto& [labelName, caption, control] : fields) {
        grid->addWidget(MakeLabel(fraEdit, labelName, QString::fromLatin1(caption)), row, 0);
        grid->addWidget(control, row++, 1, 1, 2);
    }
    grid->addWidget(chkActive, row++, 1);
    grid->addWidget(cmdSave, row, 1);
    grid->addWidget(cmdClear, row, 2);
    grid->setRowStretch(row + 1, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmPriceGroup::SaveGroup);
    connect(cmdClear, &QPushButton::clicked, this, &frmPriceGroup::ClearGroupEditor);
    // ShowAsLookOnly hides what is in mCommands and locks what is in mEntries. A new button or box
    // that changes data has to be added here, or it stays usable for a role that may only look.
    mCommands << cmdSave << cmdClear;
    mEntries << txtCode << txtName << txtDescription << txtDefDisc << txtPriority;
    return fraEdit;
}

QWidget* frmPriceGroup::BuildRules(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(
        parent, "fraRules", QStringLiteral("Product Rules for Selected Group (special prices, discount % or amount)"));
    // HandleKey asks whether the focus lies inside this frame to decide what F2 does.
    fraRules = frame;
    lvRules = MakeReportList(frame, "lvRules",
                             {{QStringLiteral("Product Code"), 1500}, {QStringLiteral("Product Name"), 4000},
                              {QStringLiteral("Special Price"), 1500}, {QStringLiteral("Discount %"), 1300},
                              {QStringLiteral("Discount Amt"), 1500}, {QStringLiteral("Created"), 1700}});
    cmdPickProduct = MakeButton(frame, "cmdPickProduct", QStringLiteral("Pick Product (F2)..."));
    txtRuleProduct = MakeTextBox(frame, "txtRuleProduct");
    // Display only: the product that gets saved is mRuleProductID, set by PickRuleProduct or
    // OpenRule. Being read-only already, the box is not added to mEntries.
    txtRuleProduct->setReadOnly(true);
    txtRulePrice = MakeEntryBox(frame, "txtRulePrice");
    txtRuleDisc = MakeEntryBox(frame, "txtRuleDisc");
    txtRuleAmt = MakeEntryBox(frame, "txtRuleAmt");
    auto* cmdAddRule = MakeButton(frame, "cmdAddRule", QStringLiteral("Add / Update Rule"), true);
    auto* cmdRemoveRule = MakeButton(frame, "cmdRemoveRule", QStringLiteral("Remove Selected Rule"));
    auto* editor = new QHBoxLayout;
    editor->addWidget(cmdPickProduct);
    editor->addWidget(txtRuleProduct, 2);
    AddLabelledField(editor, frame, "lblRulePrice", QStringLiteral("Sp Price:"), txtRulePrice, 1);
    AddLabelledField(editor, frame, "lblRuleDisc", QStringLiteral("Disc %:"), txtRuleDisc, 1);
    AddLabelledField(editor, frame, "lblRuleAmt", QStringLiteral("Disc Amt:"), txtRuleAmt, 1);
    editor->addWidget(cmdAddRule);
    editor->addWidget(cmdRemoveRule);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvRules, 1);
    layout->addLayout(editor);
    layout->addWidget(MakeLabel(frame, "lblRuleHint",
                                QStringLiteral("Set EITHER Special Price OR Discount % OR Discount Amount (only one "
                                               "applies; price wins, then disc%, then amount)")));
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmPriceGroup::PickRuleProduct);
    connect(cmdAddRule, &QPushButton::clicked, this, &frmPriceGroup::SaveRule);
    connect(cmdRemoveRule, &QPushButton::clicked, this, &frmPriceGroup::RemoveRule);
    mCommands << cmdPickProduct << cmdAddRule << cmdRemoveRule;
    mEntries << txtRulePrice << txtRuleDisc << txtRuleAmt;
    return frame;
}

// The role may open the groups to look at them: the screen says so, and shows nothing it may not do.
void frmPriceGroup::ShowAsLookOnly(const QString& why)
{
    // Hiding the buttons does not stop their shortcuts, so HandleKey tests this flag as well.
    mMayChange = false;
    for (QWidget* command : mCommands)
        command->hide();
    for (QLineEdit* box : mEntries)
        box->setReadOnly(true);
    // A check box has no read-only state, so it is disabled instead.
    chkActive->setEnabled(false);
    // In place of the footer's hint on changing groups.
    findChild<QLabel*>(QStringLiteral("lblFooter"))->hide();
    // Takes the first place with the stretch of 1 that the hidden label had, which keeps the Close
    // button at the right edge.
    mFooterRow->insertWidget(0, LookOnlyNote::Make(this, why), 1);
}

// Returns true when the key was used. Keys without a case of their own go to MoveNextOnEnter.
bool frmPriceGroup::HandleKey(QKeyEvent* e)
{
    QWidget* focus = focusWidget();
    // Only F1, F5 and moving on are a looker's keys.
    if (!mMayChange && e->key() != Qt::Key_F1 && e->key() != Qt::Key_F5)
        return InputHelpers::MoveNextOnEnter(this, e);
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
        // The rule part's button is captioned with F2; elsewhere F2 empties the group editor.
        if (focus && fraRules->isAncestorOf(focus))
            PickRuleProduct();
        else
            ClearGroupEditor();
        return true;
    case Qt::Key_F3:
        ClearGroupEditor();
        return true;
    case Qt::Key_F4:
        SaveGroup();
        return true;
    case Qt::Key_F5:
        LoadGroups();
        return true;
    case Qt::Key_S:
        // Only the presence of Ctrl is tested, so Ctrl+Shift+S saves as well, and a plain S is
        // left for typing.
        if (!(e->modifiers() & Qt::ControlModifier))
            return false;
        SaveGroup();
        return true;
    case Qt::Key_Delete:
        // Delete acts on a group only while the list itself has the focus; in a text box it must
        // go on deleting characters. The test for a current row also means DeactivateGroup is not
        // reached without one.
        if (focus != lvGroups || !lvGroups->currentItem())
            return false;
        DeactivateGroup();
        return true;
    default:
        return InputHelpers::MoveNextOnEnter(this, e);
    }
}

void frmPriceGroup::LoadGroups()
{
    // Taken before clear(), which deletes the rows. The id then finds the same group among the new
    // rows; if it is no longer listed, no row is selected again.
    const int current = RowTag(lvGroups->currentItem());
    lvGroups->clear();
    QList<mdlPriceGroup::GroupRow> groups;
    QString error;
    const bool read = mdlPriceGroup::ListGroups(&groups, &error);
    for (const mdlPriceGroup::GroupRow& g : groups) {
        auto* item = new QTreeWidgetItem(QStringList{g.code, g.name, g.defaultPct, g.priority,
                                                     g.active ? QStringLiteral("Y") : QStringLiteral("N"),
                                                     QString::number(g.rules)});
        item->setData(0, kPriceGroupKeyRole, g.groupID);
        item->setData(0, kPriceGroupDescriptionRole, g.description);
        // Columns 2, 3 and 5 are Default %, Priority and Rules, the ones holding figures.
        AlignCellsRight(item, {2, 3, 5});
        if (!g.active)
            item->setForeground(0, QColor(128, 128, 128));
        lvGroups->addTopLevelItem(item);
        // The row must already be in the tree before it can be made current. This does not emit
        // itemClicked, so mRulesGroupID stays as it was.
        if (g.groupID == current)
            lvGroups->setCurrentItem(item);
    }
    // When the groups cannot be read, the rules are not read either, and the rules list keeps its
    // earlier content.
    if (!read) {
        MsgBox(QStringLiteral("Load groups error: ") + error);
        return;
    }
    // The rules come from mRulesGroupID and not from the highlighted row, so a caller that wants
    // another group's rules sets that id before calling LoadGroups.
    LoadRules();
}

void frmPriceGroup::LoadRules()
{
    lvRules->clear();
    QList<mdlPriceGroup::RuleRow> rules;
    QString error;
    const bool read = mdlPriceGroup::ListRules(mRulesGroupID, &rules, &error);
    for (const mdlPriceGroup::RuleRow& r : rules) {
        auto* item = new QTreeWidgetItem(QStringList{r.productCode, r.productName, r.price, r.pct, r.amount, r.created});
        item->setData(0, kPriceGroupKeyRole, r.ruleID);
        AlignCellsRight(item, {2, 3, 4});
        lvRules->addTopLevelItem(item);
    }
    if (!read)
        MsgBox(QStringLiteral("Load rules error: ") + error);
}

void frmPriceGroup::ChooseGroupForRules()
{
    // Only the rules move to the clicked group; mEditGroupID and the text in the editor remain.
    mRulesGroupID = RowTag(lvGroups->currentItem());
    LoadRules();
}

void frmPriceGroup::OpenGroup()
{
    const QTreeWidgetItem* row = lvGroups->currentItem();
    if (!row)
        return;
    // Here both ids move together, so the editor and the rules show the same group.
    mEditGroupID = mRulesGroupID = RowTag(row);
    // The editor is filled from the row's cells, not read again, so it shows the group as of the
    // last load. The column numbers follow the order in which LoadGroups fills the row; changing
    // one means changing the other, including the "Y" tested for the active flag.
    txtCode->setText(row->text(0));
    txtName->setText(row->text(1));
    txtDescription->setText(row->data(0, kPriceGroupDescriptionRole).toString());
    txtDefDisc->setText(row->text(2));
    txtPriority->setText(row->text(3));
    chkActive->setChecked(row->text(4) == QLatin1String("Y"));
    LoadRules();
}

void frmPriceGroup::SaveGroup()
{
    BoxAmounts typed; // the ranges are the service's to refuse
    typed(txtDefDisc);
    typed.Whole(txtPriority);
    // Boxes that do not hold a usable number stop the save before mdlPriceGroup is called.
    if (typed.Refused())
        return;
    QString message;
    Fault fault = Fault::None;
    const int id = mdlPriceGroup::SaveGroup({mEditGroupID, txtCode->text(), txtName->text(), txtDescription->text(),
                                             txtDefDisc->text(), txtPriority->text(), chkActive->isChecked()},
                                            &message, &fault);
    // A positive result is the id of the saved group; 0 or less is a refusal. The editor then
    // keeps its text, and the fault decides which box gets the focus.
    if (id <= 0) {
        FormPrompts::Warn(message);
        if (fault == Fault::Code)
            txtCode->setFocus();
        else if (fault == Fault::Name)
            txtName->setFocus();
        else if (fault == Fault::DefaultDiscount)
            txtDefDisc->setFocus();
        else if (fault == Fault::Priority)
            txtPriority->setFocus();
        return;
    }
    // Set before LoadGroups, which lists the rules for this id. A group just created therefore has
    // its rules part ready for the first rule, while the editor above is already empty for the
    // next group.
    mRulesGroupID = id;
    ClearGroupEditor();
    LoadGroups();
}

// Leaves mRulesGroupID alone, so the rules on view stay when the group editor is emptied.
void frmPriceGroup::ClearGroupEditor()
{
    mEditGroupID = 0;
    txtCode->clear();
    txtName->clear();
    txtDescription->clear();
    txtDefDisc->setText(QStringLiteral("0"));
    txtPriority->setText(QStringLiteral("0"));
    chkActive->setChecked(true);
    txtCode->setFocus();
}

// Works on the highlighted row, which need not be the group open in the editor. The list is
// reloaded even after a refusal, so it shows the stored state.
void frmPriceGroup::DeactivateGroup()
{
    if (!FormPrompts::Ask({}, QStringLiteral("Mark group as inactive?")))
        return;
    QString message;
    if (!mdlPriceGroup::DeactivateGroup(RowTag(lvGroups->currentItem()), &message))
        FormPrompts::Tell(message);
    LoadGroups();
}

void frmPriceGroup::PickRuleProduct()
{
    QString code, name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    // No product was chosen: the rule editor stays exactly as it was.
    if (product <= 0)
        return;
    mRuleProductID = product;
    // Picking a product starts a new rule. With rule 12 open, picking another product makes the
    // next save go out with rule id 0 instead of 12. Amounts already typed are kept.
    mEditRuleID = 0;
    txtRuleProduct->setText(code + QStringLiteral(" - ") + name);
    txtRulePrice->setFocus();
}

void frmPriceGroup::OpenRule()
{
    const QTreeWidgetItem* row = lvRules->currentItem();
    if (!row)
        return;
    mEditRuleID = RowTag(row);
    // The row carries only the rule's id, so the product is looked up by the code shown in column
    // 0.
    if (const auto product = mdlPriceGroup::ProductByCode(row->text(0))) {
        mRuleProductID = product->productID;
        txtRuleProduct->setText(product->text);
    }
    // Turns a displayed cell back into something that can be edited: "-" becomes an empty box, and
    // "1,250.00" becomes "1250.00".
    const auto valueOf = [row](int column) {
        const QString text = row->text(column);
        return text == QLatin1String("-") ? QString() : QString(text).remove(QLatin1Char(','));
    };
    txtRulePrice->setText(valueOf(2));
    txtRuleDisc->setText(valueOf(3));
    txtRuleAmt->setText(valueOf(4));
    txtRulePrice->setFocus();
}

void frmPriceGroup::SaveRule()
{
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    // Each of the three boxes is checked, but none is preferred here. All three texts are passed
    // to mdlPriceGroup even when more than one is filled.
    for (QLineEdit* box : {txtRulePrice, txtRuleDisc, txtRuleAmt})
        typed(box);
    if (typed.Refused())
        return;
    QString message;
    Fault fault = Fault::None;
    // The rule is saved under mRulesGroupID, the group whose rules are listed, whichever group the
    // editor above holds.
    if (!mdlPriceGroup::SaveRule({mEditRuleID, mRulesGroupID, mRuleProductID, txtRulePrice->text(), txtRuleDisc->text(),
                                  txtRuleAmt->text()},
                                 &message, &fault)) {
        FormPrompts::Warn(message);
        // The product box cannot be typed in, so the focus goes to the button that fills it.
        if (fault == Fault::Product)
            cmdPickProduct->setFocus();
        return;
    }
    ClearRuleEditor();
    // The groups are reloaded, not just the rules, because each group row shows its number of
    // rules. LoadGroups goes on to refresh the rules list.
    LoadGroups();
}

void frmPriceGroup::RemoveRule()
{
    // The highlighted rule is the one removed, whether or not it is also open in the boxes below.
    const int rule = RowTag(lvRules->currentItem());
    if (rule <= 0) {
        FormPrompts::Inform(QStringLiteral("Select a rule first."));
        return;
    }
    if (!FormPrompts::Ask({}, QStringLiteral("Remove this rule?")))
        return;
    QString message;
    if (!mdlPriceGroup::RemoveRule(rule, &message)) {
        // A refusal leaves both the lists and the rule editor untouched.
        FormPrompts::Tell(message);
        return;
    }
    // The open rule is gone: a later save must not write to it.
    if (rule == mEditRuleID)
        ClearRuleEditor();
    LoadGroups();
}

// Resets the product and rule ids along with the boxes, so a later save cannot reuse the previous
// product. mRulesGroupID is kept, and further rules go to the same group.
void frmPriceGroup::ClearRuleEditor()
{
    mRuleProductID = 0;
    mEditRuleID = 0;
    txtRuleProduct->clear();
    txtRulePrice->clear();
    txtRuleDisc->clear();
    txtRuleAmt->clear();
}
