/*
 * Collects a request with optional item lines and submits it through mdlPartyRequest. The module
 * chosen decides the request types offered, so LoadTypes runs once after admission and again at
 * each module change. Item lines live twice, as rows in lvwItems and as values in lines; AddItem
 * and RemoveItem change both together, and Submit sends lines, not the rows. A successful submit
 * closes the form, while a failed one leaves it open with everything still entered.
 */
#include "frmPartyRequest.h"
#include "core/db/TypedAmount.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyRequest);
}

frmPartyRequest::frmPartyRequest(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyRequest"), QStringLiteral(" NEW REQUEST"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraDetails = MakeNamed<QGroupBox>(fraMain, "fraDetails", QStringLiteral("  REQUEST DETAILS"));
    cmbModule = MakeChoice(fraDetails, "cmbModule", mdlPartyRequest::Modules());
    // Stays empty until LoadTypes fills it from the module.
    cmbType = MakeChoice(fraDetails, "cmbType", {});
    cmbPriority = MakeChoice(fraDetails, "cmbPriority", mdlPartyRequest::Priorities());
    txtSubject = MakeEntryBox(fraDetails, "txtSubject");
    txtDescription = MakeNamed<QPlainTextEdit>(fraDetails, "txtDescription");
    txtDescription->setTabChangesFocus(true);
    LayOutFieldGrid(fraDetails,
                    {{"Module:", cmbModule}, {"Request Type:", cmbType}, {"Priority:", cmbPriority},
                     {"Subject:", txtSubject}, {"Description:", txtDescription}},
                    {}, 1, 1);

    auto* fraItems = MakeNamed<QGroupBox>(fraMain, "fraItems",
                                          QStringLiteral("  LINE ITEMS (Optional - for Quotations / Orders)"));
    txtItem = MakeEntryBox(fraItems, "txtItem");
    txtQty = MakeEntryBox(fraItems, "txtQty", QStringLiteral("1"));
    txtPrice = MakeEntryBox(fraItems, "txtPrice", QStringLiteral("0.00"));
    auto* cmdAddItem = MakeButton(fraItems, "cmdAddItem", QStringLiteral("ADD ITEM"));
    auto* cmdRemoveItem = MakeButton(fraItems, "cmdRemoveItem", QStringLiteral("REMOVE"));
    lvwItems = MakeReportList(fraItems, "lvwItems",
                              {{QStringLiteral("Description"), 5000}, {QStringLiteral("Qty"), 1000},
                               {QStringLiteral("Unit Price"), 1800}, {QStringLiteral("Total"), 2000}});
    auto* entry = new QHBoxLayout;
    AddLabelledField(entry, fraItems, "lblItem", QStringLiteral("Item:"), txtItem, 4);
    AddLabelledField(entry, fraItems, "lblQty", QStringLiteral("Qty:"), txtQty, 1);
    AddLabelledField(entry, fraItems, "lblPrice", QStringLiteral("Unit Price:"), txtPrice, 1);
    entry->addWidget(cmdAddItem);
    entry->addWidget(cmdRemoveItem);
    auto* items = new QVBoxLayout(fraItems);
    items->addLayout(entry);
    items->addWidget(lvwItems, 1);

    auto* cmdSubmit = MakeButton(fraMain, "cmdSubmit", QStringLiteral("SUBMIT REQUEST"), true);
    auto* cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("CANCEL"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSubmit);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(fraDetails);
    layout->addWidget(fraItems, 1);
    layout->addLayout(buttons);

    // Both boxes take the same decimal key rule; AddItem still has to turn their text into amounts
    // before it uses them.
    for (QLineEdit* box : {txtQty, txtPrice})
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterDecimalKey);
    // Connected after cmbModule was filled, so filling it does not call LoadTypes; the constructor
    // does that itself once the party is admitted.
    connect(cmbModule, &QComboBox::currentIndexChanged, this, &frmPartyRequest::LoadTypes);
    connect(cmdAddItem, &QPushButton::clicked, this, &frmPartyRequest::AddItem);
    connect(cmdRemoveItem, &QPushButton::clicked, this, &frmPartyRequest::RemoveItem);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmPartyRequest::Submit);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // The comparison with txtQty and txtPrice must come before the cast: it proves that the
    // focused widget is a QLineEdit. Other keys, and Enter elsewhere, make the handler return
    // false.
    PreviewKeys([this](QKeyEvent* e) {
        QWidget* focused = focusWidget();
        return InputHelpers::IsEnter(e) && (focused == txtQty || focused == txtPrice)
            && InputHelpers::RequireNumericOnEnter(this, static_cast<QLineEdit*>(focused), e);
    });
    if (!AdmitParty(QStringLiteral("PARTY_REQUEST_CREATE"), QStringLiteral("For Party Portal users only")))
        return;
    LoadTypes();
    // In a combo box that is not editable, setCurrentText changes nothing when no entry matches,
    // so this text has to agree with an entry of mdlPartyRequest::Priorities.
    cmbPriority->setCurrentText(QStringLiteral("NORMAL"));
}

void frmPartyRequest::LoadTypes()
{
    // Without clearing, the types of the previous module would stay in the list beside the new
    // ones. A type chosen earlier is dropped with them.
    cmbType->clear();
    cmbType->addItems(mdlPartyRequest::RequestTypes(cmbModule->currentText()));
}

// Checks the entry boxes, adds the line to lines and to lvwItems, then resets the boxes for the
// next item. On a refusal it returns before changing either list, and the typed text stays for
// correction.
void frmPartyRequest::AddItem()
{
    if (txtItem->text().trimmed().isEmpty()) {
        Warn(txtItem, QStringLiteral("Enter item description"));
        return;
    }
    // Both texts are read before either is judged. If both fail, the warning goes to txtQty;
    // txtPrice gets it only when the quantity was read.
    const std::optional<Currency> quantity = TypedAmount::Whole(txtQty->text());
    const std::optional<Currency> price = TypedAmount::Whole(txtPrice->text());
    if (!quantity || !price) {
        Warn(quantity ? txtPrice : txtQty, QStringLiteral("Enter a valid amount"));
        return;
    }
    const mdlPartyRequest::ItemLine line = mdlPartyRequest::MakeLine(txtItem->text(), *quantity, *price);
    lines.append(line);
    // The row shows the values held in the line from MakeLine, not the typed text, so the user
    // sees what Submit will send.
    AddRow(lvwItems, {line.description, line.quantity.ToString(2), line.unitPrice.Format(), line.Total().Format()},
           {1, 2, 3});
    // The boxes return to the same defaults the constructor gave them, and the focus goes back to
    // the description so that several items can be typed in a row.
    txtItem->clear();
    txtQty->setText(QStringLiteral("1"));
    txtPrice->setText(QStringLiteral("0.00"));
    txtItem->setFocus();
}

void frmPartyRequest::RemoveItem()
{
    // Null when no row is current, for example in an empty list; the button then does nothing.
    QTreeWidgetItem* row = lvwItems->currentItem();
    if (!row)
        return;
    // A row's position in lvwItems must equal its position in lines. Removing row 1 of 0, 1 and 2
    // takes out lines[1], and the old row 2 becomes 1 in both. The index has to be read while the
    // row is still in the tree.
    lines.removeAt(lvwItems->indexOfTopLevelItem(row));
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete row;
}

// The checks run in screen order and stop at the first empty field, so one warning appears at a
// time.
void frmPartyRequest::Submit()
{
    if (cmbModule->currentText().isEmpty()) {
        Warn(cmbModule, QStringLiteral("Select module"));
        return;
    }
    if (cmbType->currentText().isEmpty()) {
        Warn(cmbType, QStringLiteral("Select request type"));
        return;
    }
    if (txtSubject->text().trimmed().isEmpty()) {
        Warn(txtSubject, QStringLiteral("Enter subject"));
        return;
    }
    QString error;
    // Items are optional, so lines may be empty. Text still in the item boxes that was not added
    // with AddItem is not part of the request.
    const int id = mdlPartyRequest::Submit({.moduleKey = cmbModule->currentText(),
                                            .requestType = cmbType->currentText(),
                                            .priority = cmbPriority->currentText(),
                                            .subject = txtSubject->text(),
                                            .description = txtDescription->toPlainText(),
                                            .lines = lines},
                                           &error);
    // Only a positive id counts as submitted; for 0 or less the form shows the error text and
    // stays open for another try.
    if (id <= 0) {
        MsgBox(QStringLiteral("Submit Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Request submitted!\r\n\r\nRequest ID: %1\r\nStatus: PENDING\r\n\r\n"
                          "Tenant admin will review and respond.")
               .arg(id),
           MsgButtons::OK, MsgIcon::Information);
    close();
}
