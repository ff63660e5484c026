/*
 * Sets up the shared rule editor for commission rules that can be tied to a salesman, a product or
 * a category. The salesman and product are chosen through pickers: their names show in read-only
 * boxes while their ids are kept in members. ShowEditor sets ids and names together, the pickers
 * replace an id, and ReadEditor returns both with the remaining texts. A change to one half of
 * such a pair must therefore be matched in the other.
 */
#include "frmCommissionRules.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmCommissionRules);

// Matched by position with the members of SalesRuleModule.
const SalesRuleModule<mdlCommissionRuleAdmin::Rule> kCommissionRulesModule{
    mdlCommissionRuleAdmin::Columns, mdlCommissionRuleAdmin::List, mdlCommissionRuleAdmin::Load,
    mdlCommissionRuleAdmin::Add, mdlCommissionRuleAdmin::Update, mdlCommissionRuleAdmin::Delete};

// Makes a box that shows a picked name. Typing is barred because the typed text would no longer
// belong to the id kept beside it.
QLineEdit* MakeGreyBox(QWidget* parent, const char* name)
{
    QLineEdit* box = NamedControls::MakeTextBox(parent, name);
    box->setReadOnly(true);
    HeaderBand::Fill(box, QColor(240, 240, 240));
    return box;
}

} // namespace

frmCommissionRules::frmCommissionRules(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmCommissionRules"), QStringLiteral("Commission Rules"),
                          QStringLiteral("COMMISSION RULES"),
                          QStringLiteral("Rich rules: scope + thresholds. Specificity wins (SALESMAN_PRODUCT > "
                                         "SALESMAN_CATEGORY > SALESMAN > PRODUCT > CATEGORY > DEFAULT)"),
                          {kCommissionBand, Qt::white, QColor(192, 255, 192)},
                          QStringLiteral("Add / Edit Rule"), QColor(230, 251, 255), false,
                          QStringLiteral("Select a rule first."), false, QStringLiteral("Delete this rule?"),
                          QStringLiteral("SALES_COMMISSION_RULES")},
                         kCommissionRulesModule, parent)
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    txtRuleName = MakeEntryBox(frame, "txtRuleName");
    cboScopeType = MakeChoice(frame, "cboScopeType", mdlCommissionRuleAdmin::ScopeTypes());
    txtSalesman = MakeGreyBox(frame, "txtSalesman");
    txtProduct = MakeGreyBox(frame, "txtProduct");
    txtCategory = MakeEntryBox(frame, "txtCategory");
    txtMinQty = MakeEntryBox(frame, "txtMinQty");
    txtMinAmount = MakeEntryBox(frame, "txtMinAmount");
    txtPercent = MakeEntryBox(frame, "txtPercent");
    txtPriority = MakeEntryBox(frame, "txtPriority");
    // The four number boxes are aligned right; their contents stay plain text until the rule
    // module gets them.
    for (QLineEdit* box : {txtMinQty, txtMinAmount, txtPercent, txtPriority})
        box->setAlignment(Qt::AlignRight);
    // A changed copy of the box's own font, so that family and size stay as they were. The rate's
    // label gets the same font below.
    QFont bold = txtPercent->font();
    bold.setBold(true);
    txtPercent->setFont(bold);
    auto* cmdPickSalesman = MakeButton(frame, "cmdPickSalesman", QStringLiteral("Pick..."));
    auto* cmdPickProduct = MakeButton(frame, "cmdPickProduct", QStringLiteral("Pick..."));

    // The buttons are listed with their boxes so that each pair shares a row. The count returned
    // covers the longer column, here the left one with five fields.
    const int rows = LayOutFieldColumns({{"lblName", "Rule Name:", txtRuleName},
                                         {"lblScope", "Scope Type:", cboScopeType},
                                         {"lblSM", "Salesman:", txtSalesman, cmdPickSalesman},
                                         {"lblPrd", "Product:", txtProduct, cmdPickProduct},
                                         {"lblCat", "Category:", txtCategory}},
                                        {{"lblMinQtyLbl", "Min Qty:", txtMinQty},
                                         {"lblMinAmtLbl", "Min Amount:", txtMinAmount},
                                         {"lblPctLbl", "% Rate:", txtPercent},
                                         {"lblPriorityLbl", "Priority:", txtPriority}});
    // The label is looked up by the object name given in the table above. Renaming it there alone
    // would make this lookup return null and the call on it crash.
    frame->findChild<QLabel*>(QStringLiteral("lblPctLbl"))->setFont(bold);
    QLabel* lblHelp = MakeLabel(frame, "lblHelp",
                                QStringLiteral("Tip: Pick ScopeType first, then fill matching fields. MinQty/MinAmount "
                                               "apply only if line >= these values."));
    QFont italic = lblHelp->font();
    italic.setItalic(true);
    lblHelp->setFont(italic);
    lblHelp->setWordWrap(true);
    HeaderBand::Colour(lblHelp, QColor(128, 128, 128));
    // Rows count from 0, so the number of field rows is also the first free row. The tip spans six
    // columns, the width of both field groups.
    FieldGrid()->addWidget(lblHelp, rows, 0, 1, 6);

    connect(cmdPickSalesman, &QPushButton::clicked, this, &frmCommissionRules::PickSalesman);
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmCommissionRules::PickProduct);
    // Comes after the last control is made and connected, since ReadEditor and ShowEditor use them
    // unchecked.
    Finish();
}

// Both ids and the category go along whatever scope is selected, and number texts are passed on
// unparsed. No refusal is made here, so the message stays untouched.
std::optional<mdlCommissionRuleAdmin::Rule> frmCommissionRules::ReadEditor(QString*) const
{
    // Filled by position: each id stands directly before its shown text, and a swapped pair of
    // texts would still compile.
    return mdlCommissionRuleAdmin::Rule{txtRuleName->text(), cboScopeType->currentText(), m_salesmanId, txtSalesman->text(), m_productId,
            txtProduct->text(), txtCategory->text(), txtMinQty->text(), txtMinAmount->text(), txtPercent->text(),
            txtPriority->text()};
}

void frmCommissionRules::ShowEditor(const mdlCommissionRuleAdmin::Rule& record)
{
    // The ids have no control of their own, so they must be set with each record. Otherwise the
    // next ReadEditor would return the ids of the record shown before.
    m_salesmanId = record.salesmanId;
    m_productId = record.productId;
    txtRuleName->setText(record.name);
    SetComboByText(cboScopeType, record.scopeType);
    txtSalesman->setText(record.salesmanName);
    txtProduct->setText(record.productText);
    txtCategory->setText(record.category);
    txtMinQty->setText(record.minQty);
    txtMinAmount->setText(record.minAmount);
    txtPercent->setText(record.percent);
    txtPriority->setText(record.priority);
}

void frmCommissionRules::PickSalesman()
{
    // The id changes only on a result above 0, so a picker left without a choice keeps the former
    // salesman.
    if (const int party = PickPartyInto(txtSalesman); party > 0)
        m_salesmanId = party;
}

void frmCommissionRules::PickProduct()
{
    // The same rule holds for the product: a result of 0 or less leaves the id as it was.
    if (const int product = PickProductInto(txtProduct); product > 0)
        m_productId = product;
}
