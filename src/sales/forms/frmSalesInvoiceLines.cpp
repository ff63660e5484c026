// The line entry of frmSalesInvoice: choosing a product, its options, adding, removing and
// repricing lines, the price for the quantity on leaving its box and a single line's salesman.
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "frmSalesInvoice.h"
#include "inventory/mdlExpiryWarning.h"
#include "inventory/mdlListRows.h"
#include "frmSalesLineOptions.h"
#include "inventory/mdlMarginInfo.h"
#include "inventory/mdlProduct.h"
#include "pricing/mdlPriceResolution.h"
#include "sales/mdlSalesLineOptions.h"
#include "services/mdlPermission.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Two fixed decimals whatever the rate: 7.5 shows as 7.50.
QString RateText(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

// Creates the entry boxes and hint labels that the other methods use through their members. Those
// pointers are null until it has run, so InstallKeys, which attaches to the boxes, has to come
// later. The buttons stay local because only their clicks matter.
QWidget* frmSalesInvoice::BuildLineEntry(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraLineEntry");
    txtLineProduct = MakeEntryBox(frame, "txtLineProduct");
    auto* cmdSelectProduct = MakeButton(frame, "cmdSelectProduct", QStringLiteral("..."));
    txtLineQty = MakeEntryBox(frame, "txtLineQty", QStringLiteral("1"));
    txtLinePrice = MakeEntryBox(frame, "txtLinePrice", QStringLiteral("0.00"));
    // Room for a price in the millions, whatever the product box leaves over.
    txtLinePrice->setMinimumWidth(txtLinePrice->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.99")) + 16);
    txtLineDisc = MakeEntryBox(frame, "txtLineDisc", QStringLiteral("0"));
    txtLineTax = MakeEntryBox(frame, "txtLineTax", QStringLiteral("0"));
    auto* cmdLineOptions = MakeButton(frame, "cmdLineOptions", QStringLiteral("Opt (F6)"));
    auto* cmdAddLine = MakeButton(frame, "cmdAddLine", QStringLiteral("Add Line (F4)"), true);
    auto* cmdRemoveLine = MakeButton(frame, "cmdRemoveLine", QStringLiteral("Remove (Del)"));
    auto* cmdSetLineSalesman = MakeButton(frame, "cmdSetLineSalesman", QStringLiteral("Line Salesman..."));
    auto* column = new QVBoxLayout(frame);
    auto* entry = new QHBoxLayout;
    AddLabelledField(entry, frame, "lblLineProduct", QStringLiteral("Product:"), txtLineProduct, 4);
    entry->addWidget(cmdSelectProduct);
    AddLabelledField(entry, frame, "lblLineQty", QStringLiteral("Qty:"), txtLineQty, 1);
    AddLabelledField(entry, frame, "lblLinePrice", QStringLiteral("Price:"), txtLinePrice, 1);
    AddLabelledField(entry, frame, "lblLineDisc", QStringLiteral("Disc%:"), txtLineDisc, 1);
    AddLabelledField(entry, frame, "lblLineTax", QStringLiteral("Tax%:"), txtLineTax, 1);
    column->addLayout(entry);
    // The buttons on a row of their own keep their captions whole beside a wide price box.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdLineOptions, cmdAddLine, cmdRemoveLine, cmdSetLineSalesman})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* hints = new QGridLayout;
    lblRuleInfo = MakeLabel(frame, "lblRuleInfo");
    lblMarginInfo = MakeLabel(frame, "lblMarginInfo");
    lblLastSale = MakeLabel(frame, "lblLastSale");
    lblProductStrip = MakeLabel(frame, "lblProductStrip");
    // Stays hidden until PickLineProduct has product figures to show and the user holds
    // PRODUCT_VIEW.
    lblProductStrip->setVisible(false);
    // A long hint wraps within its half rather than being cut.
    for (QLabel* hint : {lblRuleInfo, lblMarginInfo, lblLastSale, lblProductStrip})
        hint->setWordWrap(true);
    hints->addWidget(lblRuleInfo, 0, 0);
    hints->addWidget(lblMarginInfo, 0, 1);
    hints->addWidget(lblLastSale, 1, 0);
    hints->addWidget(lblProductStrip, 1, 1);
    column->addLayout(hints);
    connect(cmdSelectProduct, &QPushButton::clicked, this, &frmSalesInvoice::PickLineProduct);
    connect(cmdLineOptions, &QPushButton::clicked, this, &frmSalesInvoice::OpenLineOptions);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmSalesInvoice::AddLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmSalesInvoice::RemoveLine);
    connect(cmdSetLineSalesman, &QPushButton::clicked, this, &frmSalesInvoice::SetLineSalesman);
    return frame;
}

// Fills the entry from the picker, then replaces the list price with what the pricing rules give
// for this quantity and customer. Product, price and facts are set before the options dialog
// opens, since that dialog is given the chosen product.
void frmSalesInvoice::PickLineProduct()
{
    QString code, name;
    Currency listPrice;
    double taxRate = 0;
    const int id = SearchPickers::PickProduct(&code, &name, &listPrice, &taxRate);
    // Leaving the picker without a choice keeps the entry exactly as it was.
    if (id < 1)
        return;
    // A unit, variant or serial number belongs to the former product and must not pass to the new
    // one.
    ResetLineOptions();
    mLineProductID = id;
    mLineListPrice = listPrice;
    mLineTaxRate = taxRate;
    txtLineProduct->setText(code + QStringLiteral(" - ") + name);
    Currency quantity;
    // An unreadable quantity is priced as 1; the box keeps its text for the line's own check.
    if (!Currency::Parse(txtLineQty->text(), quantity))
        quantity = Currency::FromUnits(1);
    const mdlLinePick::Pick pick = mdlLinePick::ReadPick(
        id, quantity, mCustomerID, mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_VIEW")), mRules);
    // Without facts AddLine has them read when the line is computed, so an empty value is a valid
    // state.
    mLineFacts = pick.found ? std::optional(pick.facts) : std::nullopt;
    mLineExpiryWarning = pick.expiryWarning;
    // A rule price of zero means none was found: with a list price of 12.50 the box then shows
    // 12.50.
    const Currency price = pick.price > Currency() ? pick.price : listPrice;
    mLineResolvedPrice = price;
    // Left empty for a list price, so ApplyQuantityBreak still tries to resolve it later. A rule
    // price is remembered with its quantity and not asked for again until that changes.
    mLinePricedFor = pick.price > Currency() ? std::optional(quantity) : std::nullopt;
    txtLinePrice->setText(price.ToString(2));
    txtLineTax->setText(RateText(taxRate));
    ShowProductHints(pick, price);
    // The fields tested next are set by the dialog's finished handler, so OpenLineOptions must not
    // return before the dialog has closed.
    if (pick.NeedsOptions()) {
        OpenLineOptions();
        if (mLineUOMCode.isEmpty() && mLineVariantID == 0 && pick.facts.variants > 0) {
            FormPrompts::Warn(QStringLiteral("This product has variants. You must pick one before adding the line."));
            mLineProductID = 0;
            txtLineProduct->clear();
            txtLineProduct->setFocus();
            return;
        }
    }
    if (mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_VIEW"))) {
        const mdlProductHints::ProductPriceInfo& info = pick.priceInfo;
        // The margin is the hint's alone: one figure for the line, on its price. The cost is the
        // books' money, shown only to a role that may see margins.
        const QString cost = pick.mayShowMargin
                                 ? QStringLiteral("Cost: ") + info.purchasePrice.Format() + QStringLiteral("   |   ")
                                 : QString();
        lblProductStrip->setText(cost + QStringLiteral("Sale: ") + info.salesPrice.Format()
                                 + QStringLiteral("   |   Stock: ") + mdlListRows::GroupedUpToTwo(info.onHand));
        lblProductStrip->setVisible(true);
    }
    // Leaving this box is what prices the line for its quantity, so the cursor goes here next.
    txtLineQty->setFocus();
}

// The margin is worked out on the price put in the box, which may be the list price, not on the
// rule price in the pick.
void frmSalesInvoice::ShowProductHints(const mdlLinePick::Pick& pick, const Currency& price)
{
    lblRuleInfo->setText(QStringLiteral("Price rule: ") + mdlMarginInfo::GetPriceSourceCaption(pick.priceSource));
    lblMarginInfo->setText(pick.MarginText(price));
    lblLastSale->setText(pick.lastSaleHint);
}

// The way in for a typed or scanned code. It takes the list price and reads no facts or pricing
// rules; those follow in ApplyQuantityBreak and AddLine.
void frmSalesInvoice::LookupProductByCode(const QString& code)
{
    auto rs = mdlProduct::GetProductByCode(code);
    if (!rs || rs->Eof()) {
        // The typed text is no product: nothing stays chosen under it.
        mLineProductID = 0;
        mLineFacts.reset();
        ResetLineOptions();
        FormPrompts::Warn(QStringLiteral("Product not found"));
        return;
    }
    ResetLineOptions();
    // Facts of a product picked earlier would otherwise be used for this one when the line is
    // added.
    mLineFacts.reset();
    mLineProductID = rs->Int(QStringLiteral("ProductID"));
    mLineExpiryWarning = mdlExpiryWarning::FirstRowWarning(mLineProductID);
    mLineListPrice = rs->Money(QStringLiteral("SalesPrice"));
    mLineTaxRate = rs->Dbl(QStringLiteral("TaxRate"));
    txtLineProduct->setText(rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ")
                            + rs->Text(QStringLiteral("ProductName")));
    mLineResolvedPrice = mLineListPrice;
    // Marks the price as not yet resolved for any quantity, so the customer's or quantity's price
    // is looked up on leaving the quantity box, or at the latest in AddLine.
    mLinePricedFor.reset();
    txtLinePrice->setText(mLineListPrice.ToString(2));
    txtLineTax->setText(RateText(mLineTaxRate));
    // Scanning a carton code with a factor of 12 enters one carton: unit quantity 1, and 12 in the
    // quantity box.
    if (!rs->IsNull(QStringLiteral("ScannedUOMCode"))) {
        // A unit's barcode is one of that unit: the line takes its factor in base units.
        mLineUOMCode = rs->Text(QStringLiteral("ScannedUOMCode"));
        mLineUOMQty = 1;
        mLineUOMFactor = rs->Dbl(QStringLiteral("ScannedFactor"));
        txtLineQty->setText(mdlSalesLineOptions::ShortNumber(mLineUOMFactor));
    }
}

// Passes the current entry to the dialog and takes its choices back only when confirmed;
// cancelling keeps the options chosen before.
void frmSalesInvoice::OpenLineOptions()
{
    if (mLineProductID == 0) {
        FormPrompts::Warn(QStringLiteral("Pick a product first."));
        return;
    }
    FormRegistry::ShowDialog(QStringLiteral("frmSalesLineOptions"), this, [this](QWidget* w) {
        auto* dialog = static_cast<frmSalesLineOptions*>(w);
        dialog->mProductID = mLineProductID;
        dialog->mProductDisplay = txtLineProduct->text();
        dialog->mQuantityText = txtLineQty->text();
        dialog->mConfirmed = false;
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            if (!dialog->mConfirmed)
                return;
            // Two units with a factor of 12 put 24 in the quantity box, so pricing and the line
            // itself count in base units.
            mLineUOMCode = dialog->mUOMCode;
            mLineUOMQty = dialog->mUOMQuantity;
            mLineUOMFactor = dialog->mUOMConversionFactor;
            mLineVariantID = dialog->mVariantID;
            mLineSerialNumber = dialog->mSerialNumber;
            // The quantity typed in the dialog is the line's, in base units.
            txtLineQty->setText(mdlSalesLineOptions::ShortNumber(mLineUOMFactor * mLineUOMQty));
        });
    });
}

// The factor goes back to 1, not 0, because it multiplies the unit quantity.
void frmSalesInvoice::ResetLineOptions()
{
    mLineUOMCode.clear();
    mLineUOMQty = 0;
    mLineUOMFactor = 1;
    mLineVariantID = 0;
    mLineSerialNumber.clear();
}

// Leaves the unit, variant and serial number to ResetLineOptions. The resolved price may stay
// behind: with no product chosen ApplyQuantityBreak does nothing, and the next product sets it
// again.
void frmSalesInvoice::ResetLineEntry()
{
    txtLineProduct->clear();
    txtLineQty->setText(QStringLiteral("1"));
    txtLinePrice->setText(QStringLiteral("0.00"));
    txtLineDisc->setText(QStringLiteral("0"));
    txtLineTax->setText(QStringLiteral("0"));
    mLineProductID = 0;
    mLineFacts.reset();
    mLineExpiryWarning.clear();
}

// Gathers the boxes as typed into a LineEntry and lets the document model check and compute it. A
// refused entry changes neither the lines nor the boxes, so the user can correct it and add again.
void frmSalesInvoice::AddLine()
{
    // Priced for its quantity however it is added: F4 or a scan leave the quantity box without
    // its focus-out, which prices it on Tab and Enter.
    ApplyQuantityBreak();
    mdlSalesDocument::LineEntry entry;
    entry.productId = mLineProductID;
    const QString product = txtLineProduct->text();
    // Splits at the first separator only: "A-10 - Blue - Large" gives the code A-10 and the name
    // "Blue - Large". Text without a separator is all code.
    const int split = product.indexOf(QStringLiteral(" - "));
    entry.code = split < 0 ? product : product.left(split);
    entry.name = split < 0 ? QString() : product.mid(split + 3);
    entry.quantityText = txtLineQty->text();
    entry.priceText = txtLinePrice->text();
    entry.discountText = txtLineDisc->text();
    entry.taxText = txtLineTax->text();
    // The first entry, or none selected, sends the line without a salesman of its own.
    if (cboSalesman->currentIndex() > 0) {
        entry.salesmanId = cboSalesman->currentData().toInt();
        entry.salesmanName = cboSalesman->currentText();
    }
    entry.uomCode = mLineUOMCode;
    entry.variantId = mLineVariantID;
    entry.serialNumber = mLineSerialNumber;
    entry.customerId = mCustomerID;
    QString offerName, error;
    // The facts read when the product was picked serve its line; a code typed in is read now.
    const auto line = mLineFacts
        ? mdlSalesDocument::ComputeLine(entry, *mLineFacts, mRules.Current(mdlSalesDocument::kChannel), &offerName, &error)
        : mdlSalesDocument::ComputeLine(entry, mRules, &offerName, &error);
    if (!line) {
        FormPrompts::Warn(error);
        return;
    }
    // Added after ApplyQuantityBreak has run, since that may write the price rule caption anew.
    if (!offerName.isEmpty())
        lblRuleInfo->setText(lblRuleInfo->text() + QStringLiteral("  +Offer: ") + offerName);
    mdlSalesDocument::AppendLine(mLines, *line);
    if (!mLineExpiryWarning.isEmpty())
        FormPrompts::Warn(line->name + QStringLiteral(" is close to its expiry:\r\n") + mLineExpiryWarning);
    // Worked out from the finished line and appended right behind it. This has to precede
    // ResetLineEntry, which drops the facts it uses.
    const auto free = mLineFacts ? mdlSalesDocument::AutoFreeLine(*line, *mLineFacts) : mdlSalesDocument::AutoFreeLine(*line);
    if (free)
        mdlSalesDocument::AppendLine(mLines, *free);
    // Both resets are needed: left alone, the unit or serial number of this line would be carried
    // into the next.
    ResetLineEntry();
    ResetLineOptions();
    RecalcTotals();
    txtLineProduct->setFocus();
}

// The row in the list is the index in mLines, so the list must show one top-level item per line in
// the same order. With nothing selected the row is -1 and nothing happens.
void frmSalesInvoice::RemoveLine()
{
    const int row = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    if (row < 0 || row >= mLines.size())
        return;
    // The qualified name is required; plain RemoveLine would mean this method.
    mdlSalesDocument::RemoveLine(mLines, row);
    RecalcTotals();
}

// Needs mCustomerID to hold the new customer already, as each line is priced for it. The lines are
// changed in place, hence the non-const reference.
void frmSalesInvoice::RepriceLinesForCustomer()
{
    for (mdlSalesDocument::SalesLine& line : mLines)
        mdlSalesDocument::RepriceLine(line, mCustomerID);
    mLinePricedFor.reset(); // the line being entered, for the customer, when it is added
    RecalcTotals();
}

// Resolves the price again after the quantity changed, when the quantity box is left and once more
// as the line is added. It must therefore be harmless to repeat, which mLinePricedFor sees to.
void frmSalesInvoice::ApplyQuantityBreak()
{
    Currency quantity;
    // A quantity that is unreadable, zero or negative is not priced here; the check in AddLine
    // deals with it.
    if (mLineProductID <= 0 || !Currency::Parse(txtLineQty->text(), quantity) || quantity <= Currency())
        return;
    // The one price resolution, for the whole quantity, as the till's line takes it; a price typed over
    // the resolved one (or a bad one, for the line's check to refuse) stays.
    const std::optional<Currency> price = TypedAmount::Leading(txtLinePrice->text());
    // With 10.00 resolved, a typed 9.50 differs and is kept. An untouched 10.00 is resolved again
    // when the quantity goes from 1 to 12, but not when the box is left a second time at 12. An
    // empty mLinePricedFor equals no quantity, so such a price is always looked up.
    if (!price || *price != mLineResolvedPrice || mLinePricedFor == quantity)
        return;
    QString source;
    const Currency resolved = mdlPriceResolution::ResolvePrice(mLineProductID, quantity, mCustomerID, &source);
    // Without a usable price the box keeps its own, and the quantity is not noted, so the next
    // call tries again.
    if (resolved <= Currency())
        return;
    // Noted before the comparison below, so that an unchanged price also counts as resolved for
    // this quantity.
    mLinePricedFor = quantity;
    if (resolved == *price)
        return;
    // The remembered price and the box change together; if they differed, the next call would take
    // the price for one typed by hand.
    mLineResolvedPrice = resolved;
    txtLinePrice->setText(resolved.ToString(2));
    lblRuleInfo->setText(QStringLiteral("Price rule: ") + mdlMarginInfo::GetPriceSourceCaption(source));
    if (source == mdlPriceResolution::kSourceQtyBreak)
        lblStatus->setText(QStringLiteral("Qty break: special price applied"));
}

// Gives one line already in the document another salesman. Two rights are checked in turn, editing
// the invoice and assigning other salesmen, each with its own refusal.
void frmSalesInvoice::SetLineSalesman()
{
    const int row = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    if (row < 0 || row >= mLines.size()) {
        FormPrompts::Inform(QStringLiteral("Select a line first."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_EDIT"))) {
        FormPrompts::Warn(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_EDIT")));
        return;
    }
    if (!mOwn.mayAssign) {
        FormPrompts::Warn(mdlPermission::MissingRightAndWhoMay(QStringLiteral("Putting another salesman on a line"),
                                                               mdlOwnSalesman::AssignRight()));
        return;
    }
    QString name;
    const int id = SearchPickers::PickParty(QString(), &name);
    if (id < 1)
        return;
    // Id and name are set as a pair. This changes the line on screen only; it is stored with the
    // next save.
    mLines[row].salesmanId = id;
    mLines[row].salesmanName = name;
    RecalcTotals();
    // The row number still fits, because no line was added or removed, so the user stays on the
    // line just changed.
    lvLines->setCurrentItem(lvLines->topLevelItem(row));
}
