/*
 * Shows one kind of product record at a time in a shared view, driven by the table kBrowserTabs.
 * SelectTab is the centre: buttons, search box, Refresh and F5 lead to it, and it loads the tab
 * named by mCurrentTab with the current search text. Add and Edit differ in where the product id
 * comes from, then both call OpenTabEditor and reload if the form still exists. The row order of
 * the table is shared with m_tabButtons, which is matched to it by index.
 */
#include "frmAllProductData.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlProductData.h"
#include "inventory/mdlProductInfo.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include <QKeyEvent>
#include <QPointer>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmAllProductData);

using namespace NamedControls;

// How a tab's editor opens: modal on the product, modal with nothing set, or in place
// of the browser.
enum class EditorOpening { OnProduct, Empty, Workspace };

// key identifies the tab in mCurrentTab, button is the object name of its push button, and editor
// is the name by which ProductListView opens the form.
struct BrowserTab {
    const char* key;
    const char* button;
    const char* caption;
    mdlProductData::Tab tab;
    const char* editor;
    EditorOpening opens;
};

// One row makes one button, in this order. Keys are upper case because SelectTab upper-cases what
// it is given before comparing. The doubled ampersand in "Batches && Expiry" shows as a single
// one; Qt would take a lone one as a shortcut marker. Two tabs may share an editor, as the two
// pricing tabs do.
const BrowserTab kBrowserTabs[] = {
    {"UOMS", "cmdTabUOMs", "UOMs", mdlProductData::Tab::UOMs, "frmProductUOM", EditorOpening::OnProduct},
    {"VARIANTS", "cmdTabVariants", "Variants", mdlProductData::Tab::Variants, "frmProductVariant", EditorOpening::OnProduct},
    {"CUSTPRICE", "cmdTabCustPrice", "Customer Pricing", mdlProductData::Tab::CustPrice, "frmProductPricing", EditorOpening::OnProduct},
    {"QTYBREAK", "cmdTabQtyBreak", "Quantity Breaks", mdlProductData::Tab::QtyBreak, "frmProductPricing", EditorOpening::OnProduct},
    {"GROUPRULES", "cmdTabGroupRules", "Group Rules", mdlProductData::Tab::GroupRules, "frmPriceGroup", EditorOpening::Workspace},
    {"FREEISSUE", "cmdTabFreeIssue", "Free Issue", mdlProductData::Tab::FreeIssue, "frmProductFreeIssue", EditorOpening::OnProduct},
    {"POLICY", "cmdTabPolicy", "Policies", mdlProductData::Tab::Policy, "frmProductPolicy", EditorOpening::OnProduct},
    {"SUBSTITUTE", "cmdTabSubstitute", "Substitutes", mdlProductData::Tab::Substitute, "frmProductSubstitute", EditorOpening::OnProduct},
    {"BATCHES", "cmdTabBatches", "Batches && Expiry", mdlProductData::Tab::Batches, "frmBatchEntry", EditorOpening::Empty},
};

// Returns a pointer into the static table, so it stays valid for the whole run; an unknown key,
// including the empty one before the first SelectTab, gives null.
const BrowserTab* FindBrowserTab(const QString& key)
{
    for (const BrowserTab& tab : kBrowserTabs)
        if (key == QLatin1String(tab.key))
            return &tab;
    return nullptr;
}

} // namespace

frmAllProductData::frmAllProductData(QWidget* parent)
    : GuardedForm(QStringLiteral("frmAllProductData"), QStringLiteral("Product Data Browser"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PRODUCT DATA BROWSER"),
                                       QStringLiteral("Browse + Add: UOMs, Variants, Pricing, Customer Pricing, Price Group "
                                                      "Rules. F3 Add | F5 Refresh | Esc Close"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildTabs(fraMain));
    layout->addWidget(BuildFilter(fraMain));
    lvData = TextRows::MakeView(fraMain, "lvData", {});
    layout->addWidget(lvData, 1);
    lblRowCount = MakeLabel(fraMain, "lblRowCount", QStringLiteral("0 rows"));
    layout->addWidget(lblRowCount);
    connect(lvData, &QTreeView::doubleClicked, this, [this] { Edit(); });
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // Without the right the form stops here, with mCurrentTab still empty and no records read.
    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    SelectTab(QStringLiteral("UOMS"));
    txtSearch->setFocus();
}

QWidget* frmAllProductData::BuildTabs(QWidget* parent)
{
    auto* fraTabs = MakeNamed<QFrame>(parent, "fraTabs");
    HeaderBand::Fill(fraTabs, QColor(240, 232, 224));
    auto* layout = new QHBoxLayout(fraTabs);
    for (const BrowserTab& tab : kBrowserTabs) {
        QPushButton* button = MakeButton(fraTabs, tab.button, QString::fromLatin1(tab.caption));
        const QString key = QString::fromLatin1(tab.key);
        connect(button, &QPushButton::clicked, this, [this, key] { SelectTab(key); });
        layout->addWidget(button);
        // Appended in table order, since SelectTab takes button i to belong to kBrowserTabs[i].
        m_tabButtons << button;
    }
    layout->addStretch(1);
    return fraTabs;
}

QWidget* frmAllProductData::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QFrame>(parent, "fraFilter");
    HeaderBand::Fill(fraFilter, QColor(255, 247, 240));
    auto* layout = new QHBoxLayout(fraFilter);
    layout->addWidget(MakeLabel(fraFilter, "lblSearch", QStringLiteral("Search:")));
    txtSearch = MakeTextBox(fraFilter, "txtSearch");
    FormLook::InstallFocusHighlight(txtSearch);
    layout->addWidget(txtSearch, 1);
    QPushButton* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    QPushButton* cmdAdd = MakeButton(fraFilter, "cmdAdd", QStringLiteral("Add (F3)"));
    QPushButton* cmdClose = MakeButton(fraFilter, "cmdClose", QStringLiteral("Close (Esc)"));
    layout->addWidget(cmdRefresh);
    layout->addWidget(cmdAdd);
    layout->addWidget(cmdClose);
    layout->addWidget(MakeLabel(fraFilter, "lblTabHint",
                                QStringLiteral("Tip: double-click a row to edit (opens product detail editor)")));
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { SelectTab(mCurrentTab); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { SelectTab(mCurrentTab); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraFilter;
}

// Also serves as the reload: calling it with mCurrentTab repeats the query with whatever the
// search box now holds.
void frmAllProductData::SelectTab(const QString& key)
{
    mCurrentTab = key.toUpper();
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons.at(i)->setStyleSheet(mCurrentTab == QLatin1String(kBrowserTabs[i].key)
                                              ? QStringLiteral("background: rgb(255,247,240);")
                                              : QString());
    // The old columns go before the key is looked up, so an unknown key leaves a bare view and not
    // another tab's records.
    TextRows::SetColumns(lvData, {});
    const BrowserTab* tab = FindBrowserTab(mCurrentTab);
    if (!tab)
        return;
    const mdlProductData::Loaded loaded = mdlProductData::Load(tab->tab, txtSearch->text());
    ProductListView::Fill(lvData, loaded.table);
    // An empty counter leaves the previous row count standing.
    if (!loaded.counter.isEmpty())
        lblRowCount->setText(loaded.counter);
    // Reported after the view is filled, so the message box appears over whatever could be loaded.
    if (!loaded.error.isEmpty())
        MsgBox(loaded.error);
}

void frmAllProductData::Add()
{
    QString code, name;
    // The price and tax rate are filled by the picker but not used here; the editor needs just the
    // id and the display text.
    Currency price;
    double taxRate = 0;
    const int productId = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (productId < 1)
        return;
    // False means this form may already be gone, so no member may be touched after it. The same
    // holds in Edit.
    if (OpenTabEditor(productId, code + QStringLiteral(" - ") + name))
        SelectTab(mCurrentTab);
}

void frmAllProductData::Edit()
{
    if (!lvData->currentIndex().isValid())
        return;
    const int productId = ProductListView::CurrentProductID(lvData);
    if (productId < 1)
        return;
    // The row supplies just an id, so the display text is looked up, whereas Add builds it from
    // the picked code and name, such as "A100 - Bolt".
    if (OpenTabEditor(productId, mdlProductInfo::DisplayText(productId)))
        SelectTab(mCurrentTab);
}

bool frmAllProductData::OpenTabEditor(int productId, const QString& displayText)
{
    const BrowserTab* tab = FindBrowserTab(mCurrentTab);
    // With no tab there is no editor to open; true tells the caller that the form is still there.
    if (!tab)
        return true;
    const QString editor = QString::fromLatin1(tab->editor);
    // A modal editor runs its own event loop, during which this form can be closed and deleted.
    // The QPointer turns null in that case, and the return value passes this on.
    QPointer<frmAllProductData> self(this);
    switch (tab->opens) {
    case EditorOpening::Workspace:
        ProductListView::OpenWorkspace(editor);
        // Returned without looking at self, because the editor takes the browser's place and there
        // is nothing left to reload.
        return false;
    case EditorOpening::Empty:
        ProductListView::OpenDialog(editor, this);
        break;
    case EditorOpening::OnProduct:
        ProductListView::OpenEditor(editor, productId, displayText, this);
        break;
    }
    return !self.isNull();
}

// True marks the key as handled; anything else, Esc included, is left to the normal handling.
bool frmAllProductData::OnKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F3:
        Add();
        return true;
    case Qt::Key_F5:
        SelectTab(mCurrentTab);
        return true;
    default:
        return false;
    }
}
