#include "frmProductInfo.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlProductInfo.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include "widgets/TextRowsModel.h"
#include <QKeyEvent>
#include <QPointer>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmProductInfo);

using namespace NamedControls;
using InfoLoader = mdlListRows::Table (*)(int productId);

struct InfoTab {
    const char* key;
    const char* button;
    const char* caption;
    const char* title;
    InfoLoader loader;
};

mdlListRows::Table LoadBatchesToday(int productId)
{
    return mdlProductInfo::LoadBatchTab(productId);
}

const InfoTab kInfoTabs[] = {
    {"OVERVIEW", "cmdTabOverview", "Overview", "Overview - all key product values", mdlProductInfo::LoadOverviewTab},
    {"UOMS", "cmdTabUOMs", "UOMs", "Multi-UOM units configured for this product", mdlProductInfo::LoadUOMTab},
    {"BATCHES", "cmdTabBatches", "Batches && Expiry", "Batches received - earliest expiry first (FEFO order)", LoadBatchesToday},
    {"VARIANTS", "cmdTabVariants", "Variants", "Variants - sizes, colors, sub-SKUs", mdlProductInfo::LoadVariantsTab},
    {"PRICING", "cmdTabPricing", "Pricing", "Customer-specific pricing + quantity break tiers", mdlProductInfo::LoadPricingTab},
    {"STOCK", "cmdTabStock", "Stock by Branch", "Stock balances by branch", mdlProductInfo::LoadStockTab},
    {"HISTORY", "cmdTabHistory", "Price History", "Price change history (audit trail)", mdlProductInfo::LoadHistoryTab},
    {"SERIALS", "cmdTabSerials", "Serials", "Serial number tracking - per-unit serials", mdlProductInfo::LoadSerialsTab},
};

const QColor kInfoBand(153, 102, 0);
const QColor kInfoActiveTab(255, 247, 240);

} // namespace

frmProductInfo::frmProductInfo(QWidget* parent)
    : GuardedForm(QStringLiteral("frmProductInfo"), QStringLiteral("Product Information"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildTabs(fraMain));
    lblTabTitle = MakeLabel(fraMain, "lblTabTitle", QStringLiteral("Overview"), 0, true);
    lblTabTitle->setAutoFillBackground(true);
    HeaderBand::Fill(lblTabTitle, kInfoActiveTab);
    HeaderBand::Colour(lblTabTitle, kInfoBand);
    layout->addWidget(lblTabTitle);
    lvData = TextRows::MakeView(fraMain, "lvData", {});
    layout->addWidget(lvData, 1);
    layout->addWidget(MakeLabel(fraMain, "lblFooter",
                                QStringLiteral("Tabs: Click or use F4 Edit | F7 UOMs | F9 Batches | F10 Price Rules | "
                                               "F11 Variants | F12 Cust Pricing | Esc Close")));
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    mProductID = FormRegistry::State(objectName()).value(QStringLiteral("mProductID")).toInt();
    if (mProductID == 0) {
        MsgBox(QStringLiteral("No product selected."), MsgButtons::OK, MsgIcon::Exclamation);
        Refuse();
        return;
    }
    LoadHeader();
    ShowTab(QStringLiteral("OVERVIEW"));
}

QWidget* frmProductInfo::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    HeaderBand::Fill(fraHeader, kInfoBand);
    auto* layout = new QVBoxLayout(fraHeader);
    lblTitle = MakeNamed<QLabel>(fraHeader, "lblTitle", QStringLiteral("PRODUCT INFORMATION"));
    lblTitle->setFont(SansSerifFont(16, true));
    HeaderBand::Colour(lblTitle, Qt::white);
    lblBadges = MakeLabel(fraHeader, "lblBadges");
    lblBadges->setWordWrap(true);
    HeaderBand::Colour(lblBadges, QColor(176, 224, 255));
    layout->addWidget(lblTitle);
    layout->addWidget(lblBadges);
    return fraHeader;
}

QWidget* frmProductInfo::BuildTabs(QWidget* parent)
{
    auto* fraTabs = MakeNamed<QFrame>(parent, "fraTabs");
    HeaderBand::Fill(fraTabs, QColor(240, 232, 224));
    auto* layout = new QHBoxLayout(fraTabs);
    for (const InfoTab& tab : kInfoTabs) {
        QPushButton* button = MakeButton(fraTabs, tab.button, QString::fromLatin1(tab.caption));
        const QString key = QString::fromLatin1(tab.key);
        connect(button, &QPushButton::clicked, this, [this, key] { ShowTab(key); });
        layout->addWidget(button);
        m_tabButtons << button;
    }
    layout->addStretch(1);
    QPushButton* cmdEdit = MakeButton(fraTabs, "cmdEdit", QStringLiteral("Edit Product (F4)"));
    QPushButton* cmdClose = MakeButton(fraTabs, "cmdClose", QStringLiteral("Close"));
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditProduct(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(cmdEdit);
    layout->addWidget(cmdClose);
    return fraTabs;
}

void frmProductInfo::LoadHeader()
{
    const mdlProductInfo::Header header = mdlProductInfo::LoadHeader(mProductID);
    lblTitle->setText(header.title);
    if (header.found)
        lblBadges->setText(header.badges);
}

void frmProductInfo::ShowTab(const QString& key)
{
    mCurrentTab = key.toUpper();
    TextRows::SetColumns(lvData, {});
    for (const InfoTab& tab : kInfoTabs)
        if (mCurrentTab == QLatin1String(tab.key)) {
            lblTabTitle->setText(QString::fromLatin1(tab.title));
            ProductListView::Fill(lvData, tab.loader(mProductID));
        }
    HighlightActiveTab();
}

void frmProductInfo::HighlightActiveTab()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        const bool active = mCurrentTab == QLatin1String(kInfoTabs[i].key);
        m_tabButtons.at(i)->setStyleSheet(active ? QStringLiteral("background: rgb(255,247,240);") : QString());
        m_tabButtons.at(i)->setProperty("activeTab", active);
    }
}

void frmProductInfo::EditProduct()
{
    const int productId = mProductID;
    // Opening the master closes this view; the id was taken first.
    if (QWidget* master = ProductListView::OpenWorkspace(QStringLiteral("frmProduct")))
        QMetaObject::invokeMethod(master, "LoadProduct", Qt::DirectConnection, Q_ARG(int, productId));
}

void frmProductInfo::OpenEditor(const char* formName, const QString& returnTab)
{
    QPointer<frmProductInfo> self(this);
    ProductListView::OpenEditor(QString::fromLatin1(formName), mProductID, mdlProductInfo::DisplayText(mProductID), this);
    if (self)
        ShowTab(returnTab);
}

bool frmProductInfo::OnKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F4:
        EditProduct();
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        EditProduct();
        return true;
    case Qt::Key_F:
        if (!ctrl)
            return false;
        ProductListView::OpenWorkspace(QStringLiteral("frmFindAnything"));
        return true;
    case Qt::Key_F5:
        ShowTab(mCurrentTab);
        return true;
    case Qt::Key_F7:
        OpenEditor("frmProductUOM", QStringLiteral("UOMS"));
        return true;
    case Qt::Key_F9:
        ProductListView::OpenWorkspace(QStringLiteral("frmBatchList"));
        return true;
    case Qt::Key_F10:
        OpenEditor("frmProductPriceSettings", QStringLiteral("OVERVIEW"));
        return true;
    case Qt::Key_F11:
        OpenEditor("frmProductVariant", QStringLiteral("VARIANTS"));
        return true;
    case Qt::Key_F12:
        OpenEditor("frmProductPricing", QStringLiteral("PRICING"));
        return true;
    default:
        return false;
    }
}
