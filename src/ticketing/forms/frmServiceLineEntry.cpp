#include "frmServiceLineEntry.h"
#include "ticketing/mdlServiceType.h"
#include "frmServiceTypeQuickAdd.h"
#include "ticketing/mdlTicketBookingLines.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmServiceLineEntry);

} // namespace

frmServiceLineEntry::frmServiceLineEntry(QWidget* parent)
    : frmBookingLineBase(QStringLiteral("frmServiceLineEntry"),
                         {.itemType = QStringLiteral("SERVICE"),
                          .newCaption = QStringLiteral(" Service Line"),
                          .editCaption = QStringLiteral(" Edit Service"),
                          .title = QStringLiteral("SERVICE \\ OTHERS"),
                          .subtitle = QStringLiteral("Add service / visa / insurance / tour line item"),
                          .masterFrame = QStringLiteral("  SERVICE & SUPPLIER  "),
                          .masterLabel = QStringLiteral("Service Type: *"),
                          .masterPlaceholder = QStringLiteral("-- Select Service --"),
                          .masterName = "cmbServiceType",
                          .addName = "cmdAddType",
                          .refreshName = "cmdRefreshTypes",
                          .detailsFrame = QStringLiteral("  SERVICE DETAILS  "),
                          .saveCaption = QStringLiteral("SAVE SERVICE LINE"),
                          .notFound = QStringLiteral("Service item not found"),
                          .loadError = QStringLiteral("Load service item error: "),
                          .saved = QStringLiteral("Service line saved."),
                          .updated = QStringLiteral("Service line updated.")},
                         parent)
{
    QGroupBox* details = DetailsFrame();
    // The description keeps the case typed: its name makes it exempt.
    txtDescription = NamedControls::MakeTextBox(details, "txtDescription");
    txtDescription->setMaxLength(500);
    InputHelpers::InstallKeyHandler(txtDescription,
                                    [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    AddField(details, QStringLiteral("Description:"), txtDescription);
    txtReference = AddUpperBox(details, "txtReference", QStringLiteral("Reference:"), 20);
    dtpValidFrom = AddDateBox(details, "dtpValidFrom", QStringLiteral("Valid From:"));
    dtpValidTo = AddDateBox(details, "dtpValidTo", QStringLiteral("Valid To:"));
    dtpValidTo->setDate(QDate::currentDate().addMonths(1));
    BuildPricing(&txtSupplierCost, "txtSupplierCost", QStringLiteral("Supplier Cost: *"));
}

Currency frmServiceLineEntry::DefaultPrice(int serviceTypeID)
{
    mdlServiceType::ServiceType type;
    QString error;
    return mdlServiceType::LoadServiceType(serviceTypeID, &type, &error) ? type.defaultPrice : Currency();
}

void frmServiceLineEntry::LoadMasters(int selectID)
{
    QList<mdlServiceType::ServiceType> types;
    QString error;
    mdlServiceType::ListServiceTypes({}, false, &types, &error);
    QList<QPair<int, QString>> masters;
    for (const mdlServiceType::ServiceType& type : types)
        masters.append({type.serviceTypeId, type.category.isEmpty()
                                                ? type.name
                                                : type.name + QStringLiteral(" [") + type.category + u']'});
    FillMasters(masters, selectID);
    // A type listed again brings its price back, over what was typed.
    if (!Loading() && MasterID() > 0) {
        const Currency price = DefaultPrice(MasterID());
        if (price > Currency())
            SetAmount(txtSelling, price);
    }
}

void frmServiceLineEntry::MasterChosen(int serviceTypeID)
{
    const Currency price = DefaultPrice(serviceTypeID);
    const auto selling = RequiredAmount(txtSelling);
    if (!selling || (selling->IsZero() && price > Currency()))
        SetAmount(txtSelling, price);
}

int frmServiceLineEntry::AddMaster()
{
    frmServiceTypeQuickAdd add(this);
    add.exec();
    return add.ResultTypeID;
}

void frmServiceLineEntry::ShowItem(const db::Recordset& row)
{
    SelectComboItem(cmbMaster, row.Int(QStringLiteral("ServiceTypeID")));
    txtDescription->setText(row.Text(QStringLiteral("ServiceDescription")));
    txtReference->setText(row.Text(QStringLiteral("PNRNo")));
    if (const QDate from = row.Date(QStringLiteral("ValidityFrom")); from.isValid())
        dtpValidFrom->setDate(from);
    if (const QDate to = row.Date(QStringLiteral("ValidityTo")); to.isValid())
        dtpValidTo->setDate(to);
    SetAmount(txtSupplierCost, row.Money(QStringLiteral("SupplierAmount")));
}

void frmServiceLineEntry::Recalc()
{
    ShowProfit(ShownAmount(txtSupplierCost));
}

bool frmServiceLineEntry::CheckEntry()
{
    if (MasterID() <= 0)
        return Refuse(QStringLiteral("Select service type"), cmbMaster);
    if (SupplierID() <= 0)
        return Refuse(QStringLiteral("Select supplier"), cmbSupplier);
    if (!RequiredAmount(txtSupplierCost))
        return Refuse(QStringLiteral("Cost must be numeric"), txtSupplierCost);
    if (!RequiredAmount(txtSelling))
        return Refuse(QStringLiteral("Selling price must be numeric"), txtSelling);
    if (dtpValidTo->date() < dtpValidFrom->date())
        return Refuse(QStringLiteral("Valid To must be on or after Valid From"), dtpValidTo);
    return true;
}

bool frmServiceLineEntry::SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message)
{
    const mdlTicketBookingLines::ServiceLine line{
        .serviceTypeID = MasterID(),
        .description = txtDescription->text(),
        .validFrom = dtpValidFrom->date(),
        .validTo = dtpValidTo->date(),
        .supplierCost = *RequiredAmount(txtSupplierCost),
        .reference = txtReference->text(),
        .charges = {.supplierPartyID = SupplierID(),
                    .serviceFee = fee,
                    .discount = discount,
                    .sellingPrice = *RequiredAmount(txtSelling)}};
    return mdlTicketBookingLines::SaveServiceLine(EditItemID, invoiceID, line, itemID, message);
}
