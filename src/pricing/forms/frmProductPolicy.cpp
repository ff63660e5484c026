/*
 * Shows the policies of one product and edits the product's own value for the chosen policy. The
 * caller sets mProductID and mProductName after construction, so loading waits for the first
 * showEvent. FillList draws the rows; clicking one makes TakeRow store its key in m_policyKey, and
 * LoadChosenSetting fills the editor for that key and product. Save writes the editor back under
 * the same pair and redraws the list, and ChangeProduct swaps the product while keeping the chosen
 * policy.
 */
#include "frmProductPolicy.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductPick.h"
#include "pricing/mdlProductPolicyView.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductPolicy);

// Opens the editor through ProductPick and passes on its result as the outcome of the operation.
const FormRegistry::OperationRegistrar kLaunchProductPolicy("LaunchProductPolicy", [](const QString&) {
    return ProductPick::LaunchEditor(QStringLiteral("frmProductPolicy"));
});

using namespace NamedControls;

// One width for each column, in the order of the header labels. A twip is 1/1440 inch, so 1500
// comes to 100 pixels at 96 dpi. Adding a column means extending both lists.
constexpr int kColumnTwips[] = {1500, 3500, 1300, 1300, 1300, 2200};

} // namespace

// Only builds the controls. The product is not known yet, so nothing here may read policies.
frmProductPolicy::frmProductPolicy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProductPolicy"));
    setWindowTitle(QStringLiteral("Product Policies"));
    setModal(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(HeaderBand::Make(
        this, QStringLiteral("PRODUCT POLICIES"),
        QStringLiteral("Per-product policy override. Only used when GLOBAL policy is blank/not-set. Otherwise global wins."),
        {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* fraProduct = MakeNamed<QFrame>(this, "fraProduct");
    HeaderBand::Fill(fraProduct, QColor(230, 251, 255));
    auto* productRow = new QHBoxLayout(fraProduct);
    lblProductName = MakeLabel(fraProduct, "lblProductName", QStringLiteral("(no product loaded)"), 0, true);
    HeaderBand::Colour(lblProductName, QColor(0, 51, 102));
    QPushButton* cmdChangeProduct = MakeButton(fraProduct, "cmdChangeProduct", QStringLiteral("Change Product (F9)"));
    productRow->addWidget(lblProductName, 1);
    productRow->addWidget(cmdChangeProduct);
    page->addWidget(fraProduct);

    lvPolicies = MakeNamed<QTreeWidget>(this, "lvPolicies");
    lvPolicies->setRootIsDecorated(false);
    lvPolicies->setHeaderLabels({QStringLiteral("Policy"), QStringLiteral("Description"), QStringLiteral("Global"),
                                 QStringLiteral("Product"), QStringLiteral("Effective"), QStringLiteral("Notes")});
    for (int i = 0; i < int(std::size(kColumnTwips)); ++i)
        lvPolicies->setColumnWidth(i, Twips::ToPx(kColumnTwips[i]));
    page->addWidget(lvPolicies, 1);
    page->addWidget(BuildEditFrame());

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    closeRow->addWidget(cmdClose);
    page->addLayout(closeRow);

    connect(cmdChangeProduct, &QPushButton::clicked, this, [this] { ChangeProduct(); });
    connect(lvPolicies, &QTreeWidget::itemClicked, this, [this] { TakeRow(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Keys are previewed at the dialog, so F9 works whichever control has the focus.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return HandleKey(e); });
}

QWidget* frmProductPolicy::BuildEditFrame()
{
    auto* fraEdit = MakeNamed<QGroupBox>(this, "fraEdit");
    HeaderBand::Fill(fraEdit, QColor(255, 247, 240));
    auto* layout = new QVBoxLayout(fraEdit);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(MakeLabel(fraEdit, "lblSetTo", QStringLiteral("Set to:")));
    optAllow = MakeNamed<QRadioButton>(fraEdit, "optAllow", QStringLiteral("ALLOW"));
    optBlock = MakeNamed<QRadioButton>(fraEdit, "optBlock", QStringLiteral("BLOCK"));
    optDefault = MakeNamed<QRadioButton>(fraEdit, "optDefault", QStringLiteral("Use default"));
    // Starts with no override. The three buttons share one parent, so Qt makes them exclusive and
    // checking one clears the others.
    optDefault->setChecked(true);
    for (QRadioButton* option : {optAllow, optBlock, optDefault})
        setRow->addWidget(option);
    setRow->addStretch(1);
    layout->addLayout(setRow);
    auto* validRow = new QHBoxLayout;
    validRow->addWidget(MakeLabel(fraEdit, "lblValidLbl", QStringLiteral("Validity:")));
    chkFrom = MakeNamed<QCheckBox>(fraEdit, "chkFrom", QStringLiteral("From"));
    dtpValidFrom = MakeDatePicker(fraEdit, "dtpValidFrom");
    chkTo = MakeNamed<QCheckBox>(fraEdit, "chkTo", QStringLiteral("To"));
    dtpValidTo = MakeDatePicker(fraEdit, "dtpValidTo");
    // The element type is spelled out because check boxes and date pickers are different classes,
    // and a plain braced list would not give the loop a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, dtpValidFrom, chkTo, dtpValidTo})
        validRow->addWidget(w);
    validRow->addStretch(1);
    layout->addLayout(validRow);
    auto* notesRow = new QHBoxLayout;
    txtNotes = MakeTextBox(fraEdit, "txtNotes");
    AddLabelledField(notesRow, fraEdit, "lblNotesLbl", QStringLiteral("Notes:"), txtNotes, 1);
    QPushButton* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save"), true);
    notesRow->addWidget(cmdSave);
    layout->addLayout(notesRow);
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    return fraEdit;
}

// True means the key was dealt with here; false leaves it to the normal handling, which in a
// QDialog includes Esc to close.
bool frmProductPolicy::HandleKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F9) {
        ChangeProduct();
        return true;
    }
    // Enter in the notes moves on: closing there would drop the edit unsaved.
    if (txtNotes->hasFocus())
        return InputHelpers::MoveNextOnEnter(this, e);
    return false;
}

void frmProductPolicy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again, for instance when a hidden dialog is shown once more. The guard
    // keeps a later one from resetting the dates and the focus during an edit.
    if (m_loaded)
        return;
    m_loaded = true;
    lblProductName->setText(QStringLiteral("Product: ") + mProductName);
    chkFrom->setChecked(false);
    chkTo->setChecked(false);
    // Both limits start unticked, so these dates are only proposals: Save ignores a picker whose
    // box is clear. The end is a year ahead, with 29 February becoming 28 February.
    dtpValidFrom->setDate(QDate::currentDate());
    dtpValidTo->setDate(QDate::currentDate().addYears(1));
    FillList();
    txtNotes->setFocus();
}

// Rebuilds all rows, which loses the current row. The choice survives in m_policyKey, so the
// editor still belongs to its policy after a save.
void frmProductPolicy::FillList()
{
    lvPolicies->clear();
    for (const mdlProductPolicyView::PolicyRow& row : mdlProductPolicyView::PolicyRows(mProductID)) {
        auto* item = new QTreeWidgetItem(
            lvPolicies, {row.key, row.description, row.global, row.product, row.effective, row.notes});
        // Green for an allowed policy and red otherwise. A tree item holds its colour by column,
        // so each one is set.
        const QColor colour = row.allowed ? QColor(51, 102, 0) : QColor(178, 26, 26);
        for (int i = 0; i < item->columnCount(); ++i)
            item->setForeground(i, colour);
    }
}

void frmProductPolicy::TakeRow()
{
    const QTreeWidgetItem* item = lvPolicies->currentItem();
    if (!item)
        return;
    // Column 0 must go on showing the raw key, since its text is used for both reading and saving.
    // A translated or decorated label there would break the lookup.
    m_policyKey = item->text(0);
    LoadChosenSetting();
}

// Fills the editor from the product's own setting, not from the global or effective value in the
// row. Both m_policyKey and mProductID must be set first.
void frmProductPolicy::LoadChosenSetting()
{
    const mdlProductPolicyView::ProductSetting s = mdlProductPolicyView::ReadProductSetting(mProductID, m_policyKey);
    // Three states in one value: null means the product has none of its own, true is ALLOW and
    // false is BLOCK. Null has to be tested first, because toBool() on it also gives false.
    if (s.allowed.isNull())
        optDefault->setChecked(true);
    else
        (s.allowed.toBool() ? optAllow : optBlock)->setChecked(true);
    // An invalid date means no limit on that side. The box is then cleared and the picker keeps
    // its earlier date, as it can't show an empty one.
    chkFrom->setChecked(s.validFrom.isValid());
    if (s.validFrom.isValid())
        dtpValidFrom->setDate(s.validFrom);
    chkTo->setChecked(s.validTo.isValid());
    if (s.validTo.isValid())
        dtpValidTo->setDate(s.validTo);
    txtNotes->setText(s.notes);
}

void frmProductPolicy::Save()
{
    mdlProductPolicyView::ProductSetting setting;
    // With "Use default" chosen, allowed stays null, the same form that LoadChosenSetting reads
    // back as the default.
    if (!optDefault->isChecked())
        setting.allowed = optAllow->isChecked();
    setting.validFrom = chkFrom->isChecked() ? dtpValidFrom->date() : QDate();
    setting.validTo = chkTo->isChecked() ? dtpValidTo->date() : QDate();
    setting.notes = txtNotes->text();
    QString error;
    // Stops only for a failure that brings a text; a failure without one goes on to the refresh. A
    // missing policy choice is shown as information, other texts as a save error. After either
    // message the editor keeps its entries.
    if (!mdlProductPolicyView::Save(mProductID, m_policyKey, setting, &error) && !error.isEmpty()) {
        if (error == mdlProductPolicyView::kSelectPolicy)
            MsgBox(error, MsgButtons::OK, MsgIcon::Information);
        else
            MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FillList();
}

void frmProductPolicy::ChangeProduct()
{
    // A false result ends the change here, with the list and the editor left alone. Otherwise the
    // id and name have been handed over by pointer, so the calls below work on the new product.
    if (!ProductPick::SwitchProduct(&mProductID, &mProductName, lblProductName))
        return;
    FillList();
    // Reloads the editor for the same policy under the new product. Without this, the former
    // product's values would stay on screen and Save would store them for the new one.
    if (!m_policyKey.isEmpty())
        LoadChosenSetting();
    InputHelpers::FocusFirstControl(this);
}
