/*
 * Lists price codes and edits one of them in the boxes above the list. mPriceCodeID ties the two
 * halves together: it is 0 while a new code is being entered and holds the record's id once a row
 * has been clicked. Save and Delete work on that id, not on the highlighted row. Both finish by
 * reloading the list and then emptying the editor, while Refresh reloads the list and leaves the
 * editor alone.
 */
#include "frmPriceCode.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlPriceCodeMaster.h"
#include "inventory/mdlProductEditing.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPriceCode);

using namespace NamedControls;

// Column 0 of each row carries the record's id under this role; SelectRow reads it back, as no
// visible column shows it.
constexpr int kPriceCodeIdRole = Qt::UserRole;

} // namespace

// The controls are built and wired before the permission check. When Admit refuses, the
// constructor returns with the list unread and the editor without its starting values.
frmPriceCode::frmPriceCode(QWidget* parent) : GuardedForm(QStringLiteral("frmPriceCode"), {}, parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PRICE CODE MASTER"),
                                       QStringLiteral("Define short codes (e.g. A1, B2) that map to actual prices. Use on "
                                                      "Product master to drive selling price."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildEditor(fraMain));
    lvData = MakeReportList(fraMain, "lvData",
                            {{QStringLiteral("Code"), 1500}, {QStringLiteral("Description"), 4500},
                             {QStringLiteral("Price"), 1800}, {QStringLiteral("Valid From"), 1500},
                             {QStringLiteral("Valid To"), 1500}, {QStringLiteral("Status"), 1000}});
    lvData->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lvData, 1);
    layout->addLayout(BuildButtons(fraMain));
    // itemClicked comes from the mouse only. Moving through the list with the arrow keys changes
    // the highlighted row but leaves the editor and mPriceCodeID on the code opened before.
    connect(lvData, &QTreeWidget::itemClicked, this, &frmPriceCode::SelectRow);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    LoadPriceCodes();
    ClearPriceCodeEntry();
}

frmPriceCode::~frmPriceCode() = default;

QWidget* frmPriceCode::BuildEditor(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QFrame>(parent, "fraEdit");
    HeaderBand::Fill(fraEdit, QColor(255, 247, 240));
    txtCode = MakeTextBox(fraEdit, "txtCode");
    // The limit holds for setText as well as for typing, so text put in by SelectRow is also cut
    // at 20 characters.
    txtCode->setMaxLength(20);
    txtDescription = MakeTextBox(fraEdit, "txtDescription");
    txtPrice = MakeTextBox(fraEdit, "txtPrice");
    txtPrice->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {txtCode, txtDescription, txtPrice})
        FormLook::InstallFocusHighlight(box);
    // Each CheckedDate supplies two widgets, a check box and a picker, which are placed in the
    // grid separately below. The objects are kept as members because Reset, Show and Value are
    // called on them later.
    m_validFrom = std::make_unique<CheckedDate>(fraEdit, "chkValidFrom", QStringLiteral("Set From"), "dtpValidFrom");
    m_validTo = std::make_unique<CheckedDate>(fraEdit, "chkValidTo", QStringLiteral("Set To"), "dtpValidTo");
    chkActive = MakeNamed<QCheckBox>(fraEdit, "chkActive", QStringLiteral("Active"));
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save (Ctrl+S)"), true);
    auto* cmdNew = MakeButton(fraEdit, "cmdNew", QStringLiteral("New (F2)"));
    auto* cmdDelete = MakeButton(fraEdit, "cmdDelete", QStringLiteral("Delete"));
    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(MakeLabel(fraEdit, "lblCodeLbl", QStringLiteral("Code:")), 0, 0);
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblDescLbl", QStringLiteral("Description:")), 0, 2);
    grid->addWidget(txtDescription, 0, 3, 1, 3);
    grid->addWidget(MakeLabel(fraEdit, "lblPriceLbl", QStringLiteral("Price:")), 1, 0);
    grid->addWidget(txtPrice, 1, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblValidFrom", QStringLiteral("Valid From:")), 1, 2);
    grid->addWidget(m_validFrom->Check(), 1, 3);
    grid->addWidget(m_validFrom->Picker(), 1, 4);
    grid->addWidget(m_validTo->Check(), 2, 3);
    grid->addWidget(m_validTo->Picker(), 2, 4);
    grid->addWidget(chkActive, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QWidget* b : {cmdSave, cmdNew, cmdDelete})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 6);
    // Spare width goes to columns 1 and 5 in the ratio 1 to 2. Column 5 holds no widget of its
    // own; it is the last of the three columns the description spans, so the description gains
    // more than the code box.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 2);
    connect(cmdSave, &QPushButton::clicked, this, &frmPriceCode::SavePriceCode);
    connect(cmdNew, &QPushButton::clicked, this, &frmPriceCode::ClearPriceCodeEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPriceCode::DeactivatePriceCode);
    return fraEdit;
}

QLayout* frmPriceCode::BuildButtons(QWidget* parent)
{
    auto* cmdRefresh = MakeButton(parent, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdHelp = MakeButton(parent, "cmdHelp", QStringLiteral("Help (F1)"));
    auto* cmdClose = MakeButton(parent, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout;
    row->addWidget(cmdRefresh);
    row->addStretch(1);
    row->addWidget(cmdHelp);
    row->addWidget(cmdClose);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPriceCode::LoadPriceCodes);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("PRICE_CODE")); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return row;
}

// Returns true when the key was acted on and false when it was not, so that a plain letter S can
// still be typed into a box.
bool frmPriceCode::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("PRICE_CODE"));
        return true;
    case Qt::Key_F2:
        ClearPriceCodeEntry();
        return true;
    case Qt::Key_F5:
        LoadPriceCodes();
        return true;
    case Qt::Key_S:
        // The modifiers must be exactly Ctrl: Ctrl+Shift+S does not save.
        if (event->modifiers() != Qt::ControlModifier)
            return false;
        SavePriceCode();
        return true;
    default:
        return false;
    }
}

void frmPriceCode::LoadPriceCodes()
{
    // Clearing the rows does not touch mPriceCodeID. After F5 the code open in the editor is still
    // the one a save writes to.
    lvData->clear();
    QList<mdlPriceCodeMaster::PriceCode> codes;
    QString error;
    const bool read = mdlPriceCodeMaster::ListPriceCodes(&codes, &error);
    for (const mdlPriceCodeMaster::PriceCode& c : codes) {
        auto* item = new QTreeWidgetItem(QStringList{
            c.code, c.description, c.price.Format(), mdlProductEditing::DayOrDash(c.validFrom),
            mdlProductEditing::DayOrDash(c.validTo), c.active ? QStringLiteral("Active") : QStringLiteral("Inactive")});
        // The right alignment given to the header does not reach the cells, so each row sets its
        // own.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kPriceCodeIdRole, c.id);
        lvData->addTopLevelItem(item);
    }
    // Reported last, after whatever rows were returned are in the list, because the message box
    // blocks until it is answered.
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

void frmPriceCode::ClearPriceCodeEntry()
{
    // From here a save is sent with id 0, as a new code, until a row is clicked.
    mPriceCodeID = 0;
    txtCode->clear();
    txtDescription->clear();
    txtPrice->setText(QStringLiteral("0.00"));
    m_validFrom->Reset(QDate::currentDate());
    // One calendar year ahead; from 29 February, addYears(1) gives 28 February.
    m_validTo->Reset(QDate::currentDate().addYears(1));
    chkActive->setChecked(true);
}

void frmPriceCode::SelectRow()
{
    const QTreeWidgetItem* item = lvData->currentItem();
    if (!item)
        return;
    mPriceCodeID = item->data(0, kPriceCodeIdRole).toInt();
    // The record is read again by its id, because the row's cells hold text formatted for display,
    // such as a dash or "Active".
    const std::optional<mdlPriceCodeMaster::PriceCode> code = mdlPriceCodeMaster::LoadPriceCode(mPriceCodeID);
    if (!code)
        return;
    txtCode->setText(code->code);
    txtDescription->setText(code->description);
    txtPrice->setText(code->price.ToString(2));
    m_validFrom->Show(code->validFrom);
    m_validTo->Show(code->validTo);
    chkActive->setChecked(code->active);
}

void frmPriceCode::SavePriceCode()
{
    // Trimming serves only this test, so a code of nothing but spaces is refused; the text is
    // passed on below as typed.
    if (txtCode->text().trimmed().isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Code is required."));
        txtCode->setFocus();
        return;
    }
    const std::optional<Currency> price = mdlProductEditing::ReadNumber(txtPrice->text());
    if (!price) {
        FormPrompts::Warn(QStringLiteral("Price must be numeric."));
        txtPrice->setFocus();
        return;
    }
    // The values are matched to the fields of PriceCode by position, so reordering that struct
    // means reordering this list.
    const mdlPriceCodeMaster::PriceCode code{mPriceCodeID,      txtCode->text(),    txtDescription->text(), *price,
                                             m_validFrom->Value(), m_validTo->Value(), chkActive->isChecked()};
    int id = 0;
    QString message;
    if (!mdlPriceCodeMaster::SavePriceCode(code, &id, &message)) {
        // The prefix of the message is what selects the box: "Save error: " gives the critical
        // one, other refusals a plain warning. Changing that wording in mdlPriceCodeMaster changes
        // which box appears here. In both cases the entry stays as typed.
        if (message.startsWith(QLatin1String("Save error: ")))
            MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        else
            FormPrompts::Warn(message);
        return;
    }
    LoadPriceCodes();
    // Emptying the editor also guards against a repeat: a second Ctrl+S straight after a save
    // meets an empty code box and stops at "Code is required."
    ClearPriceCodeEntry();
}

void frmPriceCode::DeactivatePriceCode()
{
    // Tests the code open in the editor, so a row highlighted with the arrow keys but never
    // clicked does not count as selected.
    if (mPriceCodeID == 0) {
        FormPrompts::Inform(QStringLiteral("Select a record first."));
        return;
    }
    if (!FormPrompts::Ask(QStringLiteral("Confirm"), QStringLiteral("Mark this price code inactive?")))
        return;
    QString message;
    if (!mdlPriceCodeMaster::DeactivatePriceCode(mPriceCodeID, &message)) {
        FormPrompts::Tell(message); // the code stays open as it was
        return;
    }
    LoadPriceCodes();
    ClearPriceCodeEntry();
}
