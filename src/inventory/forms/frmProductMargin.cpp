/*
 * Edits the fixed-margin rule of one product and shows the resulting sell price while the user
 * types. The product is set from outside after construction, so the rule is loaded on the first
 * show and not in the constructor. From then on the preview combines the loaded cost with the
 * current inputs, and saving passes those same inputs to mdlProductMargin, which also does the
 * calculation.
 */
#include "frmProductMargin.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlProductMargin.h"
#include "widgets/DialogParts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QFrame>
#include <QKeyEvent>

namespace {

VORN_REGISTER_FORM(frmProductMargin);

using namespace NamedControls;

// The first item whose text equals `text` ignoring case; none keeps the selection.
void SelectComboText(QComboBox* combo, const QString& text)
{
    // MatchFixedString compares the whole text without regard to case. findText gives -1 when
    // nothing matches.
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

frmProductMargin::frmProductMargin(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* page = DialogParts::StartDialog(
        this, QStringLiteral("frmProductMargin"), QStringLiteral("Product Margin"),
        QStringLiteral("PRODUCT FIXED MARGIN"),
        QStringLiteral("Per-product fixed margin. Computed sell price = cost + margin (amount or %)."), 14);
    // StartDialog has to run first: it makes the header frame, and the result of the search by
    // name is used directly.
    findChild<QFrame*>(QStringLiteral("fraHeader"))
        ->setStyleSheet(QStringLiteral("#fraHeader { background: rgb(51,102,0); } #lblTitle { color: white; } "
                                       "#lblSubtitle { color: rgb(192,255,192); }"));
    lblProductName = MakeLabel(this, "lblProductName", QStringLiteral("Product: -"), 0, true);
    lblCost = MakeLabel(this, "lblCost", QStringLiteral("Cost: 0.00"));
    page->addWidget(lblProductName);
    page->addWidget(lblCost);

    auto* fraEdit = MakeNamed<QGroupBox>(this, "fraEdit", QStringLiteral("Margin Settings"));
    HeaderBand::Fill(fraEdit, QColor(255, 247, 240));
    cboMode = MakeChoice(fraEdit, "cboMode", mdlProductMargin::Modes());
    txtValue = MakeTextBox(fraEdit, "txtValue");
    txtValue->setText(QStringLiteral("0"));
    cboBasis = MakeChoice(fraEdit, "cboBasis", mdlProductMargin::Bases());
    QPushButton* cmdCalc = MakeButton(fraEdit, "cmdCalc", QStringLiteral("Recalculate"));
    LayOutFieldGrid(fraEdit, {{"Mode:", cboMode}, {"Value:", txtValue}, {"Basis (for %):", cboBasis}}, {cmdCalc}, 1, 1);
    page->addWidget(fraEdit);
    lblComputed = MakeLabel(this, "lblComputed", QStringLiteral("Computed sell price will appear here..."), 0, true);
    lblComputed->setWordWrap(true);
    page->addWidget(lblComputed);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cmdSave = MakeButton(this, "cmdSave", QStringLiteral("Save (F4)"), true);
    QPushButton* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    page->addLayout(buttons);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { RecalculatePreview(); });
    // activated fires for a choice made by the user, not for an index set in code, whereas
    // textChanged on the value box fires for both. Loading a rule therefore triggers the preview
    // through the value alone.
    connect(cboMode, &QComboBox::activated, this, [this] { RecalculatePreview(); });
    connect(cboBasis, &QComboBox::activated, this, [this] { RecalculatePreview(); });
    connect(txtValue, &QLineEdit::textChanged, this, [this] { RecalculatePreview(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveMargin(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Takes F4 only; Esc is left to QDialog, which rejects on it.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return false;
        SaveMargin();
        return true;
    });
}

// Show events can come more than once. The flag limits loading to the first, so a later one does
// not overwrite what the user has typed.
void frmProductMargin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    LoadMarginSettings();
    InputHelpers::FocusFirstControl(this);
}

void frmProductMargin::LoadMarginSettings()
{
    lblProductName->setText(QStringLiteral("Product: ") + mProductName);
    // Without a product the preview is not run, and its label keeps the introductory text.
    if (mProductID <= 0) {
        lblCost->setText(QStringLiteral("Cost: -"));
        return;
    }
    const mdlProductMargin::Rule rule = mdlProductMargin::LoadRule(mProductID);
    if (rule.found) {
        // Set before the value box is filled, since setText can run the preview at once and that
        // reads m_cost.
        m_cost = rule.cost;
        lblCost->setText(QStringLiteral("Cost: ") + m_cost.Format());
        SelectComboText(cboMode, rule.mode);
        txtValue->setText(mdlProductMargin::ValueText(rule.value));
        SelectComboText(cboBasis, rule.basis);
    }
    // Needed after the fields are filled: the basis is set after the value and sends no signal the
    // preview listens to, and a stored value equal to the "0" already shown sends none either.
    RecalculatePreview();
}

// Hands over the value as typed, so half-entered text is for PreviewText to deal with. Only the
// label changes.
void frmProductMargin::RecalculatePreview()
{
    lblComputed->setText(
        mdlProductMargin::PreviewText(cboMode->currentText(), cboBasis->currentText(), m_cost, txtValue->text()));
}

// A failed save keeps the dialog open with the input intact. Success closes it as accepted, which
// lets a caller using exec tell a save from a cancel.
void frmProductMargin::SaveMargin()
{
    if (mProductID <= 0) {
        MsgBox(QStringLiteral("No product selected."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QString error;
    if (!mdlProductMargin::SaveRule(mProductID, cboMode->currentText(), txtValue->text(), cboBasis->currentText(),
                                    &error)) {
        MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Saved."), MsgButtons::OK, MsgIcon::Information);
    accept();
}
