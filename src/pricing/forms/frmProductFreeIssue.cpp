/*
 * Edits the free issue rules of the loaded product, with an editor above a list and the row
 * buttons below. LoadList fills the list and stores a rule id in each row; clicking a row makes
 * SelectRow load that rule again by id and copy it into the editor. Adding and updating both go
 * through ReadEditor, which turns the controls into a rule, and then through mdlFreeIssueRules,
 * whose refusal text is shown to the user. The free product lives in m_freeProductId, where 0
 * means the bought product itself, and SetFreeProduct keeps it in step with the box beside it.
 */
#include "frmProductFreeIssue.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductPick.h"
#include "inventory/mdlListRows.h"
#include "inventory/mdlProductEditing.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductFreeIssue);

using namespace NamedControls;


// Rule id, kept on column 0 of each row. SelectedRuleID reads it from the same column, so the two
// must change together.
constexpr int kFreeIssueRuleRole = Qt::UserRole;
// Shown whenever the free product id is 0. It is display text and is not read back into a rule.
const QString kFreeIssueSameProduct = QStringLiteral("(same product)");

} // namespace

frmProductFreeIssue::frmProductFreeIssue(QWidget* parent)
    : frmProductEditor({"frmProductFreeIssue", QStringLiteral("Free Issue Rules"),
                        QStringLiteral("PRODUCT FREE ISSUE RULES"),
                        QStringLiteral("Set free issue rules: 'buy X get Y free'. RATIO = repeats (buy 6 get 2). "
                                       "EXACT = one-time match."),
                        QStringLiteral("FREE_ISSUE_RULES"), false, false},
                       parent)
{
    resize(960, 640);
    // The editor, the list and the buttons go into the page in this order. Only the list gets a
    // stretch factor, so it takes the spare height when the form grows.
    Page()->addWidget(BuildEditor());
    lvData = GuardedForm::MakeReportList(this, "lvData",
                                         {{QStringLiteral("Buy"), 900}, {QStringLiteral("Free"), 900},
                                          {QStringLiteral("Mode"), 1100}, {QStringLiteral("Valid From"), 1500},
                                          {QStringLiteral("Valid To"), 1500}, {QStringLiteral("Example"), 2000},
                                          {QStringLiteral("Notes"), 2500}});
    lvData->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    Page()->addWidget(lvData, 1);
    Page()->addWidget(BuildButtons());
    // A click fills the editor, while Update and Remove take the current row at the moment they
    // run.
    connect(lvData, &QTreeWidget::itemClicked, this, &frmProductFreeIssue::SelectRow);
}

frmProductFreeIssue::~frmProductFreeIssue() = default;

// Creates the controls first and lays them out afterwards. The members set here are used by
// SelectRow, ReadEditor and AddRule, so this has to run before any of those can be reached.
QWidget* frmProductFreeIssue::BuildEditor()
{
    auto* fraEdit = MakeNamed<QFrame>(this, "fraEdit");
    HeaderBand::Fill(fraEdit, QColor(255, 247, 240));
    txtBuyQty = MakeTextBox(fraEdit, "txtBuyQty");
    txtFreeQty = MakeTextBox(fraEdit, "txtFreeQty");
    for (QLineEdit* box : {txtBuyQty, txtFreeQty})
        box->setAlignment(Qt::AlignRight);
    // Starting offer of buy 3, get 1 free. AddRule puts the same two values back after a
    // successful add, so change both places together.
    txtBuyQty->setText(QStringLiteral("3"));
    txtFreeQty->setText(QStringLiteral("1"));
    cmbMode = MakeChoice(fraEdit, "cmbMode", {mdlFreeIssueRules::kRatio, QStringLiteral("EXACT")});
    m_validFrom = std::make_unique<CheckedDate>(fraEdit, "chkValidFrom", QStringLiteral("Set From"), "dtpValidFrom");
    m_validTo = std::make_unique<CheckedDate>(fraEdit, "chkValidTo", QStringLiteral("Set To"), "dtpValidTo");
    // Hands the end date one year from today. QDate moves a day that does not exist to the month's
    // last one, so 29 February 2024 gives 28 February 2025.
    m_validTo->Reset(QDate::currentDate().addYears(1));
    txtFreeProduct = MakeTextBox(fraEdit, "txtFreeProduct");
    // Read-only because a rule stores the product id, not this text. Typing here would change the
    // display without changing the id; the two buttons and F10 are the ways to alter it.
    txtFreeProduct->setReadOnly(true);
    txtFreeProduct->setText(kFreeIssueSameProduct);
    auto* cmdPickFreeProduct = MakeButton(fraEdit, "cmdPickFreeProduct", QStringLiteral("Pick Free Product (F10)"));
    auto* cmdClearFreeProduct = MakeButton(fraEdit, "cmdClearFreeProduct", QStringLiteral("Same Product"));
    txtNotes = MakeTextBox(fraEdit, "txtNotes");
    auto* cmdAdd = MakeButton(fraEdit, "cmdAdd", QStringLiteral("Add Rule"), true);
    auto* cmdUpdate = MakeButton(fraEdit, "cmdUpdate", QStringLiteral("Update Selected"));

    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(MakeLabel(fraEdit, "lblBuy", QStringLiteral("Buy Qty:")), 0, 0);
    grid->addWidget(txtBuyQty, 0, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblFree", QStringLiteral("Free Qty:")), 0, 2);
    grid->addWidget(txtFreeQty, 0, 3);
    grid->addWidget(MakeLabel(fraEdit, "lblMode", QStringLiteral("Mode:")), 0, 4);
    grid->addWidget(cmbMode, 0, 5);
    grid->addWidget(MakeLabel(fraEdit, "lblFrom", QStringLiteral("Valid From:")), 1, 0);
    grid->addWidget(m_validFrom->Check(), 1, 1);
    grid->addWidget(m_validFrom->Picker(), 1, 2, 1, 2);
    grid->addWidget(MakeLabel(fraEdit, "lblTo", QStringLiteral("Valid To:")), 1, 4);
    grid->addWidget(m_validTo->Check(), 1, 5);
    grid->addWidget(m_validTo->Picker(), 1, 6);
    grid->addWidget(MakeLabel(fraEdit, "lblFreeProduct", QStringLiteral("Free Item:")), 2, 0);
    grid->addWidget(txtFreeProduct, 2, 1, 1, 3);
    grid->addWidget(cmdPickFreeProduct, 2, 4, 1, 2);
    grid->addWidget(cmdClearFreeProduct, 2, 6);
    grid->addWidget(MakeLabel(fraEdit, "lblNotes", QStringLiteral("Notes:")), 3, 0);
    grid->addWidget(txtNotes, 3, 1, 1, 3);
    grid->addWidget(cmdAdd, 3, 4, 1, 2);
    grid->addWidget(cmdUpdate, 3, 6);
    grid->setColumnStretch(3, 1);
    connect(cmdPickFreeProduct, &QPushButton::clicked, this, &frmProductFreeIssue::PickFreeProduct);
    // Id 0 with an empty text goes back to the bought product; SetFreeProduct supplies the
    // placeholder.
    connect(cmdClearFreeProduct, &QPushButton::clicked, this, [this] { SetFreeProduct(0, {}); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmProductFreeIssue::AddRule);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmProductFreeIssue::UpdateRule);
    return fraEdit;
}

QWidget* frmProductFreeIssue::BuildButtons()
{
    auto* row = new QWidget(this);
    auto* cmdRemove = MakeButton(row, "cmdRemove", QStringLiteral("Remove Selected"));
    auto* cmdHelp = MakeButton(row, "cmdHelp", QStringLiteral("Help (F1)"));
    auto* cmdClose = MakeButton(row, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmdRemove);
    layout->addStretch(1);
    layout->addWidget(cmdHelp);
    layout->addWidget(cmdClose);
    connect(cmdRemove, &QPushButton::clicked, this, &frmProductFreeIssue::RemoveRule);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("FREE_ISSUE_RULES")); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

// Rebuilds the whole list for mProductID. Clearing it also drops the current row, so right after a
// reload SelectedRuleID has no earlier choice to return.
void frmProductFreeIssue::LoadList()
{
    lvData->clear();
    // Without a loaded product the list stays empty and no query is made.
    if (mProductID <= 0)
        return;
    QList<mdlFreeIssueRules::Rule> rules;
    QString error;
    // The result is kept and checked after the loop, so rules read before a failure are still
    // listed and the error message then appears over them.
    const bool read = mdlFreeIssueRules::ListRules(mProductID, &rules, &error);
    for (const mdlFreeIssueRules::Rule& r : rules) {
        auto* item = new QTreeWidgetItem(QStringList{
            mdlListRows::GroupedUpToTwo(r.buyQty), mdlListRows::GroupedUpToTwo(r.freeQty), r.mode,
            mdlProductEditing::DayOrDash(r.validFrom), mdlProductEditing::DayOrDash(r.validTo),
            mdlFreeIssueRules::Example(r), r.notes});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The cells hold formatted text, so the id is what leads back to the stored rule.
        item->setData(0, kFreeIssueRuleRole, r.id);
        lvData->addTopLevelItem(item);
    }
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

// Claims F10 even when the pick is cancelled. Returning false for other keys tells the caller that
// they were not handled here.
bool frmProductFreeIssue::HandleKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F10)
        return false;
    PickFreeProduct();
    return true;
}

// Returns 0 when no row is current. Callers treat 0 or less as no selection, so a stored rule
// needs a positive id.
int frmProductFreeIssue::SelectedRuleID() const
{
    const QTreeWidgetItem* item = lvData->currentItem();
    return item ? item->data(0, kFreeIssueRuleRole).toInt() : 0;
}

// Reads the rule from storage instead of parsing the row, whose numbers and dates are formatted
// for display. If there is no selection or the read fails, the editor keeps what it had.
void frmProductFreeIssue::SelectRow()
{
    mdlFreeIssueRules::Rule rule;
    if (SelectedRuleID() <= 0 || !mdlFreeIssueRules::LoadRule(SelectedRuleID(), &rule))
        return;
    txtBuyQty->setText(mdlListRows::UpToTwo(rule.buyQty));
    txtFreeQty->setText(mdlListRows::UpToTwo(rule.freeQty));
    const int mode = cmbMode->findText(rule.mode, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (mode >= 0)
        cmbMode->setCurrentIndex(mode);
    txtNotes->setText(rule.notes);
    m_validFrom->Show(rule.validFrom);
    m_validTo->Show(rule.validTo);
    // The rule's own free product, so Update keeps it unless another is picked.
    SetFreeProduct(rule.freeProductId, rule.freeProductText);
}

bool frmProductFreeIssue::ReadEditor(mdlFreeIssueRules::Rule* rule) const
{
    const std::optional<Currency> buy = mdlProductEditing::ReadNumber(txtBuyQty->text());
    const std::optional<Currency> free = mdlProductEditing::ReadNumber(txtFreeQty->text());
    // ReadNumber gives no value for text it can't read, and both boxes are checked before the rule
    // is touched. Whatever else makes a rule unacceptable is reported by the mdlFreeIssueRules
    // calls through their message.
    if (!buy || !free) {
        FormPrompts::Warn(QStringLiteral("Quantities must be numeric."));
        return false;
    }
    rule->buyQty = *buy;
    rule->freeQty = *free;
    rule->mode = cmbMode->currentText();
    // Taken from the member, since the box may hold only the placeholder. The rule's id is not set
    // here: UpdateRule fills it in, and AddRule passes the product id separately.
    rule->freeProductId = m_freeProductId;
    rule->validFrom = m_validFrom->Value();
    rule->validTo = m_validTo->Value();
    rule->notes = txtNotes->text();
    return true;
}

void frmProductFreeIssue::AddRule()
{
    if (mProductID <= 0) {
        FormPrompts::Warn(QStringLiteral("Load a product first."));
        return;
    }
    mdlFreeIssueRules::Rule rule;
    if (!ReadEditor(&rule))
        return;
    QString message;
    if (!mdlFreeIssueRules::AddRule(mProductID, rule, &message)) {
        // On refusal the editor is left as typed, so the user can correct it and try again.
        FormPrompts::Tell(message);
        return;
    }
    // Resets the editor for the next rule only after the add succeeded. The mode is left as
    // chosen, which suits entering several rules of one kind.
    txtBuyQty->setText(QStringLiteral("3"));
    txtFreeQty->setText(QStringLiteral("1"));
    txtNotes->clear();
    m_validFrom->Check()->setChecked(false);
    m_validTo->Check()->setChecked(false);
    SetFreeProduct(0, {});
    LoadList();
}

void frmProductFreeIssue::UpdateRule()
{
    mdlFreeIssueRules::Rule rule;
    // The id comes from the current row and is set before ReadEditor, which leaves it alone.
    rule.id = SelectedRuleID();
    if (rule.id <= 0) {
        FormPrompts::Inform(QStringLiteral("Select a rule first."));
        return;
    }
    if (!ReadEditor(&rule))
        return;
    QString message;
    if (!mdlFreeIssueRules::UpdateRule(rule, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    LoadList();
}

void frmProductFreeIssue::RemoveRule()
{
    const int id = SelectedRuleID();
    if (id <= 0) {
        FormPrompts::Inform(QStringLiteral("Select a rule first."));
        return;
    }
    // Asked after the selection check, so the question appears only when there is a rule to
    // remove.
    if (!FormPrompts::Ask({}, QStringLiteral("Remove this free issue rule?")))
        return;
    QString message;
    if (!mdlFreeIssueRules::RemoveRule(id, &message))
        FormPrompts::Tell(message);
    // Runs after a failure too, so the list shows what is stored either way.
    LoadList();
}

void frmProductFreeIssue::PickFreeProduct()
{
    QString display;
    const int productId = ProductPick::PickProductForLauncher(&display);
    // Without a positive id nothing was picked, and the present free product stays.
    if (productId > 0)
        SetFreeProduct(productId, display);
}

// Changes the id and its text together; go through here instead of setting either one alone. For
// an id of 0 or less the given text is ignored and "(same product)" is shown.
void frmProductFreeIssue::SetFreeProduct(int productId, const QString& text)
{
    m_freeProductId = productId;
    txtFreeProduct->setText(productId > 0 ? text : kFreeIssueSameProduct);
}
