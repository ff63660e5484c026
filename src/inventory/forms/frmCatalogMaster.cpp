/*
 * Runs the list and edit panel of a catalog master for derived screens, with m_kind telling
 * mdlCatalogMaster which records are meant. A derived screen adds its fields first and then calls
 * FinishShape, which adds the shared controls and does the first load. Picking a row reads the
 * stored record into the panel and sets the current id, which SaveRecord sends along with the
 * fields. Saving and deactivating both finish by reading the list again.
 */
#include "frmCatalogMaster.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor kMasterInactiveGrey(128, 128, 128);

} // namespace

// The base class is initialised before the members, so texts.title is read before m_texts moves
// the strings out of texts.
frmCatalogMaster::frmCatalogMaster(const QString& formName, Kind kind, Texts texts, QWidget* parent)
    : RegisterForm(formName, texts.title,
                   {.view = QStringLiteral("PRODUCT_VIEW"),
                    .add = QStringLiteral("PRODUCT_ADD"),
                    .edit = QStringLiteral("PRODUCT_EDIT"),
                    .del = QStringLiteral("PRODUCT_DELETE")},
                   {.entry = QStringLiteral("fraEdit"), .list = QStringLiteral("fraFilter")}, parent),
      m_kind(kind), m_texts(std::move(texts))
{
    EntryFrame()->setTitle(QStringLiteral("Add / Edit"));
    List()->setObjectName(m_texts.listName);
    // The first column must hold the record id as text, as it is read back here and in
    // DeleteRecord. A double-click also moves the focus into the panel, which ShowRecord does not.
    connect(List(), &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditRow(item->text(0).toInt(), true); });
}

// Belongs in the derived constructor, after its fields. The load at the end builds rows through
// RowOf, which is pure virtual in this class and so cannot be reached from this class's own
// constructor.
void frmCatalogMaster::FinishShape(const QList<Column>& columns)
{
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    auto* editButtons = new QWidget;
    auto* editRow = new QHBoxLayout(editButtons);
    editRow->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: adding the buttons to the row's layout hands them to editButtons.
    QPushButton* cmdSave = NamedControls::MakeButton(nullptr, "cmdSave", QStringLiteral("Save (F4)"));
    QPushButton* cmdClear = NamedControls::MakeButton(nullptr, "cmdClear", QStringLiteral("Clear"));
    editRow->addWidget(cmdSave);
    editRow->addWidget(cmdClear);
    editRow->addStretch(1);
    AddField(editButtons, {});
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveRecord(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { NewRecord(); });

    auto* lblSearch = new QLabel(QStringLiteral("Search:"));
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    AddSearchWidget(lblSearch);
    AddSearchBox()->setPlaceholderText({});
    connect(AddButton("cmdRefresh", QStringLiteral("Refresh (F5)")), &QPushButton::clicked, this, [this] { LoadList(); });
    connect(AddButton("cmdNew", QStringLiteral("New (F2)")), &QPushButton::clicked, this, [this] { NewRecord(); });
    connect(AddButton("cmdClose", QStringLiteral("Close (Esc)")), &QPushButton::clicked, this, &QWidget::close);
    SetColumns(columns);

    auto* lblSub = new QLabel(QStringLiteral("F2 New | F4 Save | F5 Refresh | Del Remove | Esc Close | F1 Help"), this);
    lblSub->setObjectName(QStringLiteral("lblSub"));
    // insertWidget is a box layout function, so the cast relies on the form's layout being a
    // QVBoxLayout. Index 1 puts the key hint directly under the first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, lblSub);
    auto* lblFooter = new QLabel(m_texts.footer, this);
    lblFooter->setObjectName(QStringLiteral("lblFooter"));
    layout()->addWidget(lblFooter);
    // Comes last because filling the list needs the columns, and showing a record needs chkActive.
    Load();
}

void frmCatalogMaster::AddCodeAndName(const QString& codeLabel)
{
    txtCode = AddTextBox("txtCode", codeLabel);
    txtName = AddTextBox("txtName", QStringLiteral("Name *"));
}

// Optional for a screen. Without this call both pointers stay null; they are set together, so
// testing txtDescription elsewhere covers txtOrder too.
void frmCatalogMaster::AddDescriptionAndOrder()
{
    txtDescription = AddTextBox("txtDescription", QStringLiteral("Description"));
    txtOrder = AddTextBox("txtOrder", QStringLiteral("Sort Order"));
}

void frmCatalogMaster::ShowMaster(const MasterRecord& r)
{
    txtCode->setText(r.code);
    txtName->setText(r.name);
    if (txtDescription) {
        txtDescription->setText(r.description);
        txtOrder->setText(QString::number(r.displayOrder));
    }
}

frmCatalogMaster::MasterRecord frmCatalogMaster::EntryRecord() const
{
    MasterRecord r;
    r.code = txtCode->text();
    r.name = txtName->text();
    if (txtDescription) {
        r.description = txtDescription->text();
        // A sort order that ReadSortOrder gives no value for counts as 0. The id and the active
        // flag are not set here; SaveRecord adds them.
        r.displayOrder = mdlCatalogMaster::ReadSortOrder(txtOrder->text()).value_or(0);
    }
    return r;
}

void frmCatalogMaster::ClearFields()
{
    for (QLineEdit* box : {txtCode, txtName, txtDescription})
        if (box)
            box->clear();
    if (txtOrder)
        txtOrder->setText(QStringLiteral("0"));
}

// Matches the service's messages by their exact wording, so a changed text there must be changed
// here as well or the focus stops moving. Other messages give null, which leaves the focus alone.
QWidget* frmCatalogMaster::FieldOf(const QString& refusal) const
{
    if (refusal == QLatin1String("Code is required"))
        return txtCode;
    return refusal == QLatin1String("Name is required") ? txtName : nullptr;
}

void frmCatalogMaster::LoadList()
{
    QList<MasterRecord> records;
    QString error;
    const bool read = mdlCatalogMaster::ListMasters(m_kind, SearchText(), CategoryFilter(), &records, &error);
    QList<Row> rows;
    for (const MasterRecord& r : records)
        rows << RowOf(r);
    FillList(rows);
    // Row i of the list is taken to be record i, so FillList must keep the order of the records
    // and leave none out.
    for (int i = 0; i < records.size(); ++i)
        if (!records.at(i).active)
            for (int c = 0; c < List()->columnCount(); ++c)
                List()->topLevelItem(i)->setForeground(c, kMasterInactiveGrey);
    // Reported after the fill, so the list already shows what was read when the message appears.
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error);
}

void frmCatalogMaster::ShowRecord(int id)
{
    EditRow(id, false);
}

// A record that cannot be loaded leaves the panel and the current id untouched. Otherwise the id
// is set together with the fields, so that the next save goes to the record on screen.
void frmCatalogMaster::EditRow(int id, bool focus)
{
    // The stored record, not the list's texts: the list rounds a unit's factor.
    const std::optional<MasterRecord> record = mdlCatalogMaster::LoadMaster(m_kind, id);
    if (!record)
        return;
    SetCurrentId(record->id);
    ShowMaster(*record);
    chkActive->setChecked(record->active);
    if (focus)
        EditStart()->setFocus();
}

void frmCatalogMaster::ClearEntry()
{
    ClearFields();
    // A new record starts as active; the flag is set here because ClearFields handles just the
    // text fields.
    chkActive->setChecked(true);
    EditStart()->setFocus();
}

void frmCatalogMaster::SaveRecord()
{
    MasterRecord record = EntryRecord();
    record.id = CurrentId();
    record.active = chkActive->isChecked();
    int id = 0;
    QString message;
    if (!mdlCatalogMaster::SaveMaster(m_kind, record, &id, &message)) {
        // The prefix separates a failed save from a refused entry. "Code is required" lacks it, so
        // it shows the exclamation icon and puts the focus in txtCode; a text starting with "Save
        // error: " shows the critical icon and moves no focus.
        const bool failed = message.startsWith(QLatin1String("Save error: "));
        MsgBox(message, MsgButtons::OK, failed ? MsgIcon::Critical : MsgIcon::Exclamation);
        if (QWidget* field = FieldOf(message))
            field->setFocus();
        return;
    }
    // Reached only after a successful save; a refusal returns earlier and keeps the typed values
    // in the panel.
    NewRecord();
    LoadList();
}

void frmCatalogMaster::DeleteRecord()
{
    QTreeWidgetItem* item = List()->currentItem();
    // Works on the list's current row, not on the record in the panel. Without a row the question
    // is not asked.
    if (!item || MsgBox(m_texts.confirm, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlCatalogMaster::DeactivateMaster(m_kind, item->text(0).toInt(), &message))
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    // Runs after a refusal too, so the list shows the stored state either way.
    LoadList();
}

// True means the key is used up here; false lets it travel on.
bool frmCatalogMaster::OnFormKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
        NewRecord();
        return true;
    case Qt::Key_F4:
        SaveRecord();
        return true;
    case Qt::Key_F5:
        LoadList();
        return true;
    case Qt::Key_Delete:
        DeleteRecord();
        return false; // the key still reaches the box that has the focus
    case Qt::Key_Return:
    case Qt::Key_Enter:
        InputHelpers::FocusNextControl(this);
        return true;
    default:
        return false;
    }
}
