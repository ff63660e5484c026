/*
 * Lists products by search text and filter, and sets whether each earns points and with what
 * multiplier. The search box, the filter, the reload button and F5 all lead to
 * LoadLoyaltyProducts, which refills the list. Clicking a row makes PickProduct remember its id in
 * mProductID and load its settings into the edit panel, from where SaveProduct stores them for
 * that product. BulkApply uses the same panel values but writes them to every listed product,
 * whichever one was picked.
 */
#include "frmProductLoyalty.h"
#include "inventory/forms/ProductListView.h"
#include "pricing/mdlProductLoyalty.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmProductLoyalty);

// Lets other code open this form by operation name. The text argument is ignored and the operation
// reports success in every case.
const FormRegistry::OperationRegistrar kOpenProductLoyaltyManager("OpenProductLoyaltyManager", [](const QString&) {
    OpenWorkspaceForm(QStringLiteral("frmProductLoyalty"));
    return true;
});

using namespace NamedControls;

const QColor kLoyaltyEditPanel(230, 251, 255);

} // namespace

// Builds the search row, the list and the edit panel before anything is loaded, because the first
// load reads the search box and the filter and fills the list.
frmProductLoyalty::frmProductLoyalty(QWidget* parent)
    : GuardedForm(QStringLiteral("frmProductLoyalty"), QStringLiteral("Product Loyalty Manager"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(
        fraMain, QStringLiteral("PRODUCT LOYALTY MANAGER"),
        QStringLiteral("Search a product, click in the list, then set whether it earns points and the multiplier."),
        {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)}));
    layout->addWidget(BuildSearch(fraMain));
    lvProducts = TextRows::MakeView(fraMain, "lvProducts", {});
    layout->addWidget(lvProducts, 1);
    layout->addWidget(BuildEditPanel(fraMain));
    AddCloseRow(layout, fraMain);
    connect(lvProducts, &QTreeView::clicked, this, &frmProductLoyalty::PickProduct);
    CloseOnEscape();
    // True marks a key as handled. Ctrl is tested as one bit of the modifiers, so Ctrl+Shift+S
    // saves as well, while a plain S goes on to the focused box.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            LoadLoyaltyProducts();
        else if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
            SaveProduct();
        else
            return false;
        return true;
    });

    // The permission check comes before the first load, so a user who is not admitted gets no
    // product list from here.
    if (!Admit(QStringLiteral("PRODUCT_EDIT")))
        return;
    LoadLoyaltyProducts();
    txtSearch->setFocus();
}

QWidget* frmProductLoyalty::BuildSearch(QWidget* parent)
{
    auto* fraSearch = MakeNamed<QFrame>(parent, "fraSearch");
    HeaderBand::Fill(fraSearch, QColor(255, 247, 240));
    txtSearch = MakeTextBox(fraSearch, "txtSearch");
    // LoadLoyaltyProducts passes the chosen position, not the text, so the order of Filters() must
    // match what ListProducts expects for each index.
    cboFilterEarns = MakeChoice(fraSearch, "cboFilterEarns", mdlProductLoyalty::Filters());
    auto* cmdReload = MakeButton(fraSearch, "cmdReload", QStringLiteral("Reload (F5)"));
    auto* row = new QHBoxLayout(fraSearch);
    AddLabelledField(row, fraSearch, "lblSearchLbl", QStringLiteral("Search:"), txtSearch, 2);
    AddLabelledField(row, fraSearch, "lblFilterLbl", QStringLiteral("Filter:"), cboFilterEarns, 1);
    row->addWidget(cmdReload);
    // Waits for a pause in typing, so a search does not run on each keystroke.
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadLoyaltyProducts(); });
    // The activated signal comes from a user's choice and not from setting the index in code. It
    // also fires when the same entry is chosen again, which then reloads.
    connect(cboFilterEarns, &QComboBox::activated, this, &frmProductLoyalty::LoadLoyaltyProducts);
    connect(cmdReload, &QPushButton::clicked, this, &frmProductLoyalty::LoadLoyaltyProducts);
    return fraSearch;
}

QWidget* frmProductLoyalty::BuildEditPanel(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QGroupBox>(parent, "fraEdit", QStringLiteral("Loyalty settings for selected product"));
    HeaderBand::Fill(fraEdit, kLoyaltyEditPanel);
    lblSelectedProd = MakeLabel(fraEdit, "lblSelectedProd", QStringLiteral("(no product selected)"), 10, true);
    HeaderBand::Colour(lblSelectedProd, QColor(0, 51, 102));
    chkEarns = MakeNamed<QCheckBox>(fraEdit, "chkEarns", QStringLiteral("Earns loyalty points on sale"));
    // Points on and a multiplier of 1, the normal rate, until a product is picked. BulkApply can
    // use these values without any pick.
    chkEarns->setChecked(true);
    txtMultiplier = MakeTextBox(fraEdit, "txtMultiplier");
    txtMultiplier->setText(QStringLiteral("1"));
    auto* cmdBulkSet = MakeButton(fraEdit, "cmdBulkSet", QStringLiteral("Bulk Apply Filtered..."));
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save (Ctrl+S)"), true);
    QLabel* lblExample = MakeLabel(fraEdit, "lblExample", QStringLiteral("(1 = normal, 2 = double points, 0.5 = half)"), 8);
    QFont italic = lblExample->font();
    italic.setItalic(true);
    lblExample->setFont(italic);
    HeaderBand::Colour(lblExample, QColor(128, 128, 128));
    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(lblSelectedProd, 0, 0, 1, 5);
    grid->addWidget(chkEarns, 1, 0);
    grid->addWidget(MakeLabel(fraEdit, "lblMult", QStringLiteral("Multiplier:")), 1, 1);
    grid->addWidget(txtMultiplier, 1, 2);
    grid->addWidget(cmdBulkSet, 1, 3);
    grid->addWidget(cmdSave, 1, 4);
    grid->addWidget(lblExample, 2, 0, 1, 5);
    grid->setColumnStretch(2, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmProductLoyalty::SaveProduct);
    connect(cmdBulkSet, &QPushButton::clicked, this, &frmProductLoyalty::BulkApply);
    return fraEdit;
}

// Reads the search text and filter at the time of the load, so each trigger gives the same result.
// mProductID is not touched, so the edit panel keeps its product across a reload.
void frmProductLoyalty::LoadLoyaltyProducts()
{
    ProductListView::Load(lvProducts, [this](QString* error) {
        return mdlProductLoyalty::ListProducts(txtSearch->text(), cboFilterEarns->currentIndex(), error);
    });
}

void frmProductLoyalty::PickProduct()
{
    const QStringList cells = ProductListView::CurrentTexts(lvProducts);
    if (cells.isEmpty())
        return;
    mProductID = ProductListView::CurrentProductID(lvProducts);
    // The four texts are filled in by one arg call, so a product name that itself contains
    // something like %2 is not expanded again. A missing cell gives an empty text, because value()
    // tolerates an index out of range.
    lblSelectedProd->setText(QStringLiteral("Selected: %1 (code: %2, current: %3 %4)")
                                 .arg(cells.value(0), cells.value(1), cells.value(3), cells.value(4)));
    // Settings are read by id instead of being taken from the cells, so the panel starts from the
    // stored values.
    const std::optional<mdlProductLoyalty::Settings> settings = mdlProductLoyalty::ReadSettings(mProductID);
    if (!settings)
        return;
    chkEarns->setChecked(settings->earns);
    txtMultiplier->setText(settings->multiplier);
}

void frmProductLoyalty::SaveProduct()
{
    if (mProductID <= 0) {
        FormPrompts::Inform(QStringLiteral("Pick a product from the list first."));
        return;
    }
    QString message;
    // The multiplier goes over as typed and is judged there. On refusal the reason is shown and
    // the focus returns to the box, with the entry kept.
    if (!mdlProductLoyalty::SaveProduct(mProductID, chkEarns->isChecked(), txtMultiplier->text(), &message)) {
        FormPrompts::Warn(message);
        txtMultiplier->setFocus();
        return;
    }
    // The id is kept so the same row can be found again after the refill. When it is found,
    // PickProduct renews the label and the panel from the stored values.
    const int saved = mProductID;
    LoadLoyaltyProducts();
    if (TextRows::SelectId(lvProducts, saved))
        PickProduct();
}

void frmProductLoyalty::BulkApply()
{
    // Takes the ids from the list itself, not from a new query, so the change covers the rows on
    // display even if the search text has been edited since.
    const QList<int> listed = ProductListView::ListedProducts(lvProducts);
    if (listed.isEmpty()) {
        FormPrompts::Inform(QStringLiteral("Filtered list is empty."));
        return;
    }
    QString message;
    // Parsed before the question, so the user confirms the multiplier that will be written, not
    // the raw text.
    const std::optional<Currency> multiplier = mdlProductLoyalty::ReadMultiplier(txtMultiplier->text(), &message);
    if (!multiplier) {
        FormPrompts::Warn(message);
        return;
    }
    const bool earns = chkEarns->isChecked();
    // The count fills %1 first, leaving %2 and %3 for the next call. With 12 rows, points on and a
    // multiplier of 2, it asks about ALL 12 products with "Earns: ON, Multiplier: 2x".
    if (!FormPrompts::Ask({}, QStringLiteral("Apply to ALL %1 filtered products?\nEarns: %2, Multiplier: %3x")
                                  .arg(listed.size())
                                  .arg(earns ? QStringLiteral("ON") : QStringLiteral("OFF"),
                                       mdlProductLoyalty::PlainMultiplier(*multiplier))))
        return;
    if (!mdlProductLoyalty::BulkApply(listed, earns, *multiplier, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Applied to %1 products.").arg(listed.size()));
    // Reloads because the new settings can move products in or out of the current filter.
    LoadLoyaltyProducts();
}
