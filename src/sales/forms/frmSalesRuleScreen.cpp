/*
 * Provides the common part of screens that keep a list of rules beside an editor: layout, buttons,
 * keys and the add, update and delete cycle. A screen constructs it with a Design, places its
 * controls in the field grid, then calls Finish to assemble the form and load the rules. Reading
 * and writing go through ListRules, ShowRule, AddRule, UpdateRule and DeleteRule. The link between
 * list and editor is m_loadedId: TakeRow sets it, Update and Delete act on it, and ClearEditor
 * puts it back to 0.
 */
#include "frmSalesRuleScreen.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include "widgets/SansSerifFont.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Item data slot on column 0 that holds the rule's id; LoadRules writes it and TakeRow reads it,
// so the id needs no visible column.
constexpr int kSalesRuleIdRole = Qt::UserRole;

} // namespace

frmSalesRuleScreen::frmSalesRuleScreen(const Design& design, QWidget* parent)
    : GuardedForm(design.formName, design.caption, parent), m_design(design)
{
    // Editor frame and grid are made here and not in Finish, because the layout functions below
    // put labels and controls into them before Finish runs.
    fraEdit = NamedControls::MakeNamed<QGroupBox>(this, "fraEdit", design.editCaption);
    HeaderBand::Fill(fraEdit, design.editBackground);
    m_fields = new QGridLayout;
}

void frmSalesRuleScreen::Finish(const QList<mdlListRows::Column>& columns)
{
    using namespace NamedControls;
    m_columns = columns;
    QGroupBox* fraMain = MakeMainFrame();
    // The frame was created on the form itself, as the main frame didn't exist yet; it moves into
    // it now.
    fraEdit->setParent(fraMain);
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* band = HeaderBand::Make(fraMain, m_design.title, m_design.sub, m_design.band);
    band->findChild<QLabel*>(QStringLiteral("lblTitle"))->setFont(SansSerifFont(15, true));
    layout->addWidget(band);

    // Just title and width go to the list widget. Alignment is applied cell by cell in LoadRules,
    // which is why the columns are also kept in m_columns.
    QList<GuardedForm::Column> listColumns;
    for (const mdlListRows::Column& c : columns)
        listColumns.append({c.title, c.twips});
    lvRules = MakeReportList(fraMain, "lvRules", listColumns);

    auto* buttons = new QVBoxLayout;
    // The order counts: the connections below pick the buttons by position, 0 for Add to 3 for
    // Clear.
    const QList<std::pair<const char*, const char*>> commands = {
        {"cmdAdd", "Add"}, {"cmdUpdate", "Update"}, {"cmdDelete", "Delete"}, {"cmdClear", "Clear"}};
    QList<QPushButton*> made;
    for (const auto& [name, caption] : commands) {
        made.append(MakeButton(fraEdit, name, QString::fromLatin1(caption)));
        buttons->addWidget(made.last());
    }
    buttons->addStretch(1);
    auto* editLayout = new QHBoxLayout(fraEdit);
    editLayout->addLayout(m_fields, 1);
    editLayout->addLayout(buttons);

    if (m_design.listFirst) {
        layout->addWidget(lvRules, 1);
        layout->addWidget(fraEdit);
    } else {
        layout->addWidget(fraEdit);
        layout->addWidget(lvRules, 1);
    }
    AddCloseRow(layout, fraMain);

    connect(made.at(0), &QPushButton::clicked, this, &frmSalesRuleScreen::AddClicked);
    connect(made.at(1), &QPushButton::clicked, this, &frmSalesRuleScreen::UpdateClicked);
    connect(made.at(2), &QPushButton::clicked, this, &frmSalesRuleScreen::DeleteClicked);
    connect(made.at(3), &QPushButton::clicked, this, &frmSalesRuleScreen::ClearEditor);
    connect(lvRules, &QTreeWidget::itemClicked, this, &frmSalesRuleScreen::TakeRow);
    PreviewKeys([this](QKeyEvent* e) { return HandleRuleKey(e); });

    if (!Admit({}))
        return;
    // ClearFields and ListRules run from here on, so the controls and data they use must be ready
    // before Finish is called.
    ClearEditor();
    LoadRules();
}

// Lays the fields on a six-column grid: label, control and an optional extra widget in columns 0
// to 2 for the left side and 3 to 5 for the right. Returns the number of rows used by the longer
// side, which is also the next free row: three fields left and two right give 3.
int frmSalesRuleScreen::LayOutFieldColumns(const QList<Field>& left, const QList<Field>& right)
{
    int rows = 0;
    const auto place = [this, &rows](const QList<Field>& fields, int column) {
        int row = 0;
        for (const Field& f : fields) {
            m_fields->addWidget(NamedControls::MakeLabel(fraEdit, f.labelName, QString::fromLatin1(f.caption)), row, column);
            // Without a widget beside it the control also takes that column, so the right edges
            // line up.
            m_fields->addWidget(f.control, row, column + 1, 1, f.beside ? 1 : 2);
            if (f.beside)
                m_fields->addWidget(f.beside, row, column + 2);
            ++row;
        }
        rows = qMax(rows, row);
    };
    place(left, 0);
    place(right, 3);
    m_fields->setColumnStretch(1, 1);
    m_fields->setColumnStretch(4, 1);
    return rows;
}

void frmSalesRuleScreen::LayOutValidityRow(const ValidityBoxes& validity, int row)
{
    m_fields->addWidget(NamedControls::MakeLabel(fraEdit, "lblValidFromLbl", QStringLiteral("Valid From:")), row, 0);
    m_fields->addWidget(validity.From(), row, 1, 1, 2);
    m_fields->addWidget(NamedControls::MakeLabel(fraEdit, "lblValidToLbl", QStringLiteral("Valid To:")), row, 3);
    // One column wide, unlike the From box, because the no-expiry widget needs column 5.
    m_fields->addWidget(validity.To(), row, 4);
    m_fields->addWidget(validity.NoExpiry(), row, 5);
}

bool frmSalesRuleScreen::HandleRuleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        // A screen without a help topic leaves F1 unused, so it can be handled elsewhere.
        if (m_design.helpTopic.isEmpty())
            return false;
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), m_design.helpTopic);
        return true;
    case Qt::Key_F5:
        LoadRules();
        return true;
    default:
        return InputHelpers::MoveNextOnEnter(this, event);
    }
}

void frmSalesRuleScreen::LoadRules()
{
    lvRules->clear();
    QList<mdlSalesRuleStore::ListRow> rows;
    QString error;
    const bool read = ListRules(&rows, &error);
    // Runs even after a failed read, so rows delivered before the failure are still shown; the
    // message follows once they are in place.
    for (const mdlSalesRuleStore::ListRow& row : rows) {
        auto* item = new QTreeWidgetItem(row.cells);
        item->setData(0, kSalesRuleIdRole, row.id);
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns.at(c).rightAligned)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        lvRules->addTopLevelItem(item);
    }
    if (!read)
        FormPrompts::Tell(QStringLiteral("Load error: ") + error);
}

void frmSalesRuleScreen::TakeRow()
{
    const QTreeWidgetItem* row = lvRules->currentItem();
    if (!row)
        return;
    const int id = row->data(0, kSalesRuleIdRole).toInt();
    // The id is taken over only after ShowRule has succeeded, so a rule that couldn't be shown
    // doesn't become the target of Update or Delete.
    if (id > 0 && ShowRule(id))
        m_loadedId = id;
}

void frmSalesRuleScreen::AddClicked()
{
    QString message;
    // An id of 0 or less means the rule was not added. The editor keeps its entries then, so the
    // user can correct them.
    if (AddRule(&message) <= 0) {
        FormPrompts::Tell(message);
        return;
    }
    LoadRules();
    ClearEditor();
}

void frmSalesRuleScreen::UpdateClicked()
{
    // No rule has been taken from the list, or the editor was cleared since; there is nothing to
    // update.
    if (m_loadedId <= 0) {
        FormPrompts::Inform(m_design.selectFirst);
        return;
    }
    QString message;
    if (!UpdateRule(m_loadedId, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    LoadRules();
    // Drops the id along with the fields, so a second press of Update asks for a selection instead
    // of writing the same rule again.
    ClearEditor();
}

void frmSalesRuleScreen::DeleteClicked()
{
    if (m_loadedId <= 0) {
        // Design decides whether Delete without a loaded rule explains itself or does nothing.
        if (m_design.deleteSaysSelect)
            FormPrompts::Inform(m_design.selectFirst);
        return;
    }
    if (!FormPrompts::Ask({}, m_design.deleteQuestion))
        return;
    QString message;
    if (!DeleteRule(m_loadedId, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    LoadRules();
    // Needed after a delete above all: m_loadedId would otherwise still name the rule that is
    // gone.
    ClearEditor();
}

// Writes the picked name into the box and returns the id, which the caller has to keep, as the box
// holds text alone. Without a pick the box is unchanged and the result is 0 or less.
int frmSalesRuleScreen::PickPartyInto(QLineEdit* box)
{
    QString name;
    const int party = SearchPickers::PickParty({}, &name);
    if (party > 0)
        box->setText(name);
    return party;
}

int frmSalesRuleScreen::PickProductInto(QLineEdit* box)
{
    QString code, name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    // Code "A10" and name "Lamp" show as "A10 - Lamp". The price and tax rate the picker also
    // delivers are not used here.
    if (product > 0)
        box->setText(code + QStringLiteral(" - ") + name);
    return product;
}

void frmSalesRuleScreen::SetComboByText(QComboBox* combo, const QString& text)
{
    // MatchFixedString compares whole texts without regard to case, so "line" finds "LINE". Text
    // that isn't in the list leaves the selection unchanged.
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void frmSalesRuleScreen::ClearEditor()
{
    m_loadedId = 0;
    ClearFields();
}
