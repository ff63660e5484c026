#include "frmProductRuleManager.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductListView.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include <QKeyEvent>
#include <QPointer>
#include <QTreeView>

namespace {

using namespace NamedControls;

const HeaderBand::Look kRuleManagerLook{QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)};
const QColor kRuleSearchFrame(255, 247, 240);
const QColor kRuleSelectionFrame(230, 251, 255);

} // namespace

frmProductRuleManager::frmProductRuleManager(Setup setup, QWidget* parent)
    : GuardedForm(QString::fromLatin1(setup.formName), setup.caption, parent), m_setup(std::move(setup))
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, m_setup.title, m_setup.subtitle, kRuleManagerLook));
    layout->addWidget(BuildSearch(fraMain));
    lvProducts = TextRows::MakeView(fraMain, "lvProducts", {});
    layout->addWidget(lvProducts, 1);
    layout->addWidget(BuildSelection(fraMain));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvProducts, &QTreeView::clicked, this, [this] { RememberRow(); });
    connect(lvProducts, &QTreeView::doubleClicked, this, [this] { EditProduct(); });
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadList();
        return true;
    });

    // The screen stores the rules it opens, so it admits with the edit right.
    if (!Admit(QStringLiteral("PRODUCT_EDIT")))
        return;
    LoadList();
}

QWidget* frmProductRuleManager::BuildSearch(QWidget* parent)
{
    auto* fraSearch = MakeNamed<QFrame>(parent, "fraSearch");
    HeaderBand::Fill(fraSearch, kRuleSearchFrame);
    auto* row = new QHBoxLayout(fraSearch);
    txtSearch = MakeTextBox(fraSearch, "txtSearch");
    cboFilter = MakeChoice(fraSearch, "cboFilter", m_setup.filters);
    QPushButton* cmdReload = MakeButton(fraSearch, "cmdReload", QStringLiteral("Reload (F5)"));
    AddLabelledField(row, fraSearch, "lblSearch", QStringLiteral("Search:"), txtSearch, 2);
    AddLabelledField(row, fraSearch, "lblFilter", QStringLiteral("Filter:"), cboFilter, 1);
    row->addWidget(cmdReload);
    FormLook::InstallFocusHighlight(txtSearch);
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadList(); });
    connect(cboFilter, &QComboBox::activated, this, [this] { LoadList(); });
    connect(cmdReload, &QPushButton::clicked, this, [this] { LoadList(); });
    return fraSearch;
}

QWidget* frmProductRuleManager::BuildSelection(QWidget* parent)
{
    auto* fraSelected = MakeNamed<QGroupBox>(parent, "fraSelected", QStringLiteral("Selected product"));
    HeaderBand::Fill(fraSelected, kRuleSelectionFrame);
    auto* row = new QHBoxLayout(fraSelected);
    QPushButton* cmdEdit = MakeButton(fraSelected, "cmdEdit", m_setup.editCaption, true);
    lblSelected = MakeLabel(fraSelected, "lblSelected", QStringLiteral("(no product selected)"));
    row->addWidget(cmdEdit);
    row->addWidget(lblSelected, 1);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditProduct(); });
    return fraSelected;
}

void frmProductRuleManager::LoadList()
{
    ProductListView::Load(lvProducts, [this](QString* error) {
        return m_setup.load(txtSearch->text(), cboFilter->currentIndex(), error);
    });
}

void frmProductRuleManager::RememberRow()
{
    const QStringList cells = ProductListView::CurrentTexts(lvProducts);
    if (cells.isEmpty())
        return;
    m_productID = ProductListView::CurrentProductID(lvProducts);
    m_productName = cells.first();
    lblSelected->setText(QStringLiteral("Selected: ") + m_productName + m_setup.selectedDetail(cells));
}

void frmProductRuleManager::EditProduct()
{
    if (m_productID == 0) {
        MsgBox(QStringLiteral("Pick a product from the list first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    const int productID = m_productID;
    QPointer<frmProductRuleManager> self(this);
    ProductListView::OpenEditor(m_setup.editorName, productID, m_productName, this);
    if (!self)
        return;
    LoadList();
    ReselectProduct(productID);
}

void frmProductRuleManager::ReselectProduct(int productID)
{
    lvProducts->setCurrentIndex({});
    if (TextRows::SelectId(lvProducts, productID))
        RememberRow();
}
