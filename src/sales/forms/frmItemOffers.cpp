#include "frmItemOffers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmItemOffers);

const SalesRuleModule<mdlItemOfferAdmin::Offer> kItemOffersModule{
    mdlItemOfferAdmin::Columns, mdlItemOfferAdmin::List, mdlItemOfferAdmin::Load,
    mdlItemOfferAdmin::Add, mdlItemOfferAdmin::Update, mdlItemOfferAdmin::Delete};

} // namespace

frmItemOffers::frmItemOffers(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmItemOffers"), QStringLiteral("Item Offers"), QStringLiteral("ITEM OFFERS"),
                          QStringLiteral("Per-item offers by product, category, supplier or all. Sales invoices and "
                                         "the till take the best one off each line's price."),
                          {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)}, QStringLiteral("Add / Edit Rule"),
                          QColor(255, 247, 240), true, QStringLiteral("Select an offer first."), true,
                          QStringLiteral("Delete this offer?"), QStringLiteral("SALES")},
                         kItemOffersModule, parent),
      m_validity(EditFrame())
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    txtName = MakeEntryBox(frame, "txtName");
    txtMinQty = MakeEntryBox(frame, "txtMinQty");
    txtScopeValue = MakeEntryBox(frame, "txtScopeValue");
    auto* cmdPickScope = MakeButton(frame, "cmdPickScope", QStringLiteral("Pick..."));
    lblScopeHint = MakeLabel(frame, "lblScopeHint");
    HeaderBand::Colour(lblScopeHint, QColor(128, 128, 128));
    txtMinLineTotal = MakeEntryBox(frame, "txtMinLineTotal");
    cboDiscType = MakeChoice(frame, "cboDiscType", mdlItemOfferAdmin::DiscountTypes());
    txtDiscValue = MakeEntryBox(frame, "txtDiscValue");
    cboScopeType = MakeChoice(frame, "cboScopeType", mdlItemOfferAdmin::ScopeTypes());
    txtPriority = MakeEntryBox(frame, "txtPriority");
    const int rows = LayOutFieldColumns({{"lblN", "Rule Name:", txtName},
                                         {"lblMQ", "Min Qty:", txtMinQty},
                                         {"lblSV", "Scope Value:", txtScopeValue, cmdPickScope},
                                         {"lblMT", "Min Line Total:", txtMinLineTotal}},
                                        {{"lblDT", "Disc Type:", cboDiscType},
                                         {"lblDV", "Disc Value:", txtDiscValue},
                                         {"lblST", "Scope Type:", cboScopeType},
                                         {"lblPr", "Priority:", txtPriority}});
    FieldGrid()->addWidget(lblScopeHint, rows, 1, 1, 2);
    LayOutValidityRow(m_validity, rows + 1);
    connect(cmdPickScope, &QPushButton::clicked, this, &frmItemOffers::PickScope);
    connect(cboScopeType, &QComboBox::currentIndexChanged, this, &frmItemOffers::ShowScopeHint);
    Finish();
}

std::optional<mdlItemOfferAdmin::Offer> frmItemOffers::ReadEditor(QString* message) const
{
    mdlItemOfferAdmin::Offer offer{txtName->text(),         cboScopeType->currentText(), txtScopeValue->text(),
                                   txtMinQty->text(),       txtMinLineTotal->text(),     cboDiscType->currentText(),
                                   txtDiscValue->text(),    txtPriority->text()};
    if (!m_validity.Read(&offer.validFrom, &offer.validTo, message))
        return std::nullopt;
    return offer;
}

void frmItemOffers::ShowEditor(const mdlItemOfferAdmin::Offer& record)
{
    txtName->setText(record.name);
    SetComboByText(cboScopeType, record.scopeType);
    ShowScopeHint();
    txtScopeValue->setText(record.scopeValue);
    txtMinQty->setText(record.minQty);
    txtMinLineTotal->setText(record.minLineTotal);
    SetComboByText(cboDiscType, record.discountType);
    txtDiscValue->setText(record.discountValue);
    txtPriority->setText(record.priority);
    m_validity.Show(record.validFrom, record.validTo);
}

void frmItemOffers::ShowScopeHint()
{
    lblScopeHint->setText(mdlItemOfferAdmin::ScopeHint(cboScopeType->currentText()));
}

void frmItemOffers::PickScope()
{
    const QString scope = cboScopeType->currentText().trimmed().toUpper();
    QString name;
    if (scope == QLatin1String("PRODUCT")) {
        QString code;
        Currency price;
        double taxRate = 0;
        const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
        if (product <= 0)
            return;
        txtScopeValue->setText(code); // kept as the product it names when saved
        lblScopeHint->setText(QStringLiteral("= ") + name);
    } else if (scope == QLatin1String("CATEGORY")) {
        if (SearchPickers::PickCategory(&name) <= 0 || name.trimmed().isEmpty())
            return;
        txtScopeValue->setText(name.trimmed());
        lblScopeHint->setText(QStringLiteral("(category)"));
    } else if (scope == QLatin1String("SUPPLIER")) {
        const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
        if (supplier <= 0)
            return;
        txtScopeValue->setText(QString::number(supplier));
        lblScopeHint->setText(QStringLiteral("= ") + name);
    } else if (scope == QLatin1String("ALL")) {
        FormPrompts::Inform(QStringLiteral("Scope ALL applies to all products. No specific value needed."));
        txtScopeValue->clear();
        lblScopeHint->clear();
    } else {
        FormPrompts::Inform(QStringLiteral("Select Scope Type first."));
    }
}
