/*
 * Provides the editor and list shared by campaign forms that differ in fields, captions and
 * permission keys. Build stores the setup, lays out the widgets and loads the first state, while
 * the constructor only records the campaign kind. ListRows, ShowCampaign, SaveCampaign,
 * ClearOwnFields and OpenRecordScreen are the points where the kind-specific work is called.
 * mCampaignID ties the parts together: a clicked row or a save sets it, NewCampaign resets it to
 * 0, and saving, closing and viewing depend on it.
 */
#include "frmVCCampaignBase.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "villagecare/forms/CollectionScreens.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace NamedControls;

namespace {

// The first entry becomes the filter at start, because a combo selects the first item added to it.
// The text goes to ListRows unchanged, so ListRows must understand ALL as well as the statuses.
const QStringList kCampaignStatusFilters{QStringLiteral("ACTIVE"), QStringLiteral("DRAFT"), QStringLiteral("CLOSED"),
                                         QStringLiteral("CANCELLED"), QStringLiteral("ALL")};

} // namespace

frmVCCampaignBase::frmVCCampaignBase(const QString& formName, const QString& title,
                                     const mdlVCCampaignStore::CampaignKind& kind, QWidget* parent)
    : GuardedForm(formName, title, parent), m_kind(kind)
{
}

void frmVCCampaignBase::Build(const Setup& setup, GridField amount, const QList<GridField>& extra, QWidget* flag)
{
    // Must come first: BuildInput and BuildList read their captions, columns and view button from
    // m_setup.
    m_setup = setup;
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildInput(fraMain, amount, extra, flag));
    layout->addWidget(BuildList(fraMain), 1);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(setup.viewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    cmbType->addItems(setup.types);
    cmbStatusFilter->addItems(kCampaignStatusFilters);
    // Connected after the filter is filled, so filling it does not load the list; the explicit
    // LoadList below does that once. NewCampaign likewise has to follow the filling of cmbType,
    // whose first entry it selects. It also calls ClearOwnFields, so whatever that touches must
    // exist before Build is called.
    connect(cmbStatusFilter, &QComboBox::currentIndexChanged, this, &frmVCCampaignBase::LoadList);
    NewCampaign();
    LoadList();
}

QWidget* frmVCCampaignBase::BuildInput(QWidget* parent, GridField amount, const QList<GridField>& extra, QWidget* flag)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInput", m_setup.inputCaption);
    txtName = MakeTextBox(frame, "txtName");
    txtCode = MakeTextBox(frame, "txtCode");
    cmbType = MakeNamed<QComboBox>(frame, "cmbType");
    dtpStart = MakeDatePicker(frame, "dtpStart");
    dtpEnd = MakeDatePicker(frame, "dtpEnd");
    txtNotes = MakeTextBox(frame, "txtNotes");
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE"), true);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("NEW"));
    auto* cmdClose = MakeButton(frame, "cmdClose", QStringLiteral("CLOSE CAMPAIGN"));
    auto* cmdView = MakeButton(frame, m_setup.viewButton, m_setup.viewCaption);
    // The caller's amount control sits between Type and Start, and its extra fields go between End
    // and Notes.
    QList<GridField> fields{{"Name", txtName}, {"Code", txtCode}, {"Type", cmbType},
                            amount,           {"Start", dtpStart}, {"End", dtpEnd}};
    fields << extra << GridField{"Notes", txtNotes} << GridField{"", flag};
    LayOutFieldGrid(frame, fields, {cmdSave, cmdNew, cmdClose, cmdView}, 2, 1);
    for (QLineEdit* box : {txtName, txtCode, txtNotes})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallKeyRule(cmbType, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    connect(cmdSave, &QPushButton::clicked, this, &frmVCCampaignBase::Save);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCCampaignBase::NewCampaign);
    connect(cmdClose, &QPushButton::clicked, this, &frmVCCampaignBase::CloseCampaign);
    connect(cmdView, &QPushButton::clicked, this, &frmVCCampaignBase::ViewRecords);
    return frame;
}

QWidget* frmVCCampaignBase::BuildList(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraList", m_setup.listCaption);
    cmbStatusFilter = MakeNamed<QComboBox>(frame, "cmbStatusFilter");
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"));
    lvwData = MakeReportList(frame, "lvwData", m_setup.columns);
    for (const int column : m_setup.rightColumns)
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    auto* filter = new QHBoxLayout;
    AddLabelledField(filter, frame, "lblStatusFilter", QStringLiteral("Status:"), cmbStatusFilter);
    filter->addWidget(cmdRefresh);
    filter->addStretch(1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(filter);
    layout->addWidget(lvwData, 1);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCCampaignBase::LoadList);
    // Only a mouse click loads a campaign into the editor; moving through the rows with the arrow
    // keys does not.
    connect(lvwData, &QTreeWidget::itemClicked, this, &frmVCCampaignBase::SelectRow);
    return frame;
}

bool frmVCCampaignBase::OnKey(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+S is not a save. F5 is accepted with any
    // modifier.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S)
        Save();
    else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_N)
        NewCampaign();
    else if (event->key() == Qt::Key_F5)
        LoadList();
    else
        return false;
    return true;
}

// Reloading empties the rows but leaves mCampaignID and the editor alone, so a campaign being
// edited can still be saved after a refresh or a filter change.
void frmVCCampaignBase::LoadList()
{
    lvwData->clear();
    QList<QStringList> rows;
    QString message;
    if (!ListRows(cmbStatusFilter->currentText(), &rows, &message))
        MsgBox(message);
    for (const QStringList& cells : rows)
        CollectionScreens::AddListRow(lvwData, cells, m_setup.rightColumns);
}

void frmVCCampaignBase::SelectRow()
{
    QTreeWidgetItem* item = lvwData->currentItem();
    // The first cell of a row must be the plain campaign id. Text that is not a number, such as
    // 1,017 with its separator, converts to 0 and counts as no selection.
    mCampaignID = item ? item->text(0).toInt() : 0;
    if (mCampaignID != 0)
        ShowCampaign(mCampaignID);
}

void frmVCCampaignBase::ShowShared(const QString& name, const QString& code, const QString& type, const QString& notes,
                                   const QDate& start, const QDate& end)
{
    txtName->setText(name);
    txtCode->setText(code);
    txtNotes->setText(notes);
    if (start.isValid())
        dtpStart->setDate(start);
    // A campaign without an end shows its start date here, which Save reads back as no end, so
    // loading and saving keeps it open-ended. The start must be set first because this line reads
    // it.
    dtpEnd->setDate(end.isValid() ? end : dtpStart->date());
    if (const int index = cmbType->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
        cmbType->setCurrentIndex(index);
}

// An id of 0 makes the next Save an add instead of an edit. The end defaults to three months
// ahead, with the day cut to fit a shorter month: 30 November gives the last day of February.
void frmVCCampaignBase::NewCampaign()
{
    mCampaignID = 0;
    txtName->clear();
    txtCode->clear();
    txtNotes->clear();
    cmbType->setCurrentIndex(0);
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate().addMonths(3));
    ClearOwnFields();
}

void frmVCCampaignBase::Save()
{
    QString message;
    // The id decides which right is needed: the add key for a new campaign, the edit key for a
    // loaded one.
    if (!mdlVCWrite::Allowed(mCampaignID == 0 ? m_kind.addKey : m_kind.editKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    // An end on or before the start is no end at all.
    const QDate end = dtpStart->date() >= dtpEnd->date() ? QDate() : dtpEnd->date();
    mdlVCCampaignStore::SaveResult result;
    if (!SaveCampaign(end, &result, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    // Keeping the returned id makes a second Save edit this campaign rather than add another. A
    // failed save returns earlier and leaves the id as it was.
    mCampaignID = result.campaignId;
    CollectionScreens::Inform(SavedText(result.anchorsMade));
    LoadList();
}

void frmVCCampaignBase::CloseCampaign()
{
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a campaign first."));
        return;
    }
    QString message;
    // Checked before the prompts, so a user without the manage right is not asked for a choice and
    // a reason first.
    if (!mdlVCWrite::Allowed(m_kind.manageKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    const QString answer = InputBox(m_setup.closePrompt, QStringLiteral("Close Campaign"), QStringLiteral("1"));
    if (answer.trimmed().isEmpty())
        return;
    // An answer with no readable amount becomes zero and is refused below. 1 gives CLOSED and 2
    // gives CANCELLED, so the closePrompt text must offer the choices in that order.
    const Currency choice = TypedAmount::Leading(answer).value_or(Currency());
    if (choice != Currency::FromUnits(1) && choice != Currency::FromUnits(2)) {
        CollectionScreens::Warn(QStringLiteral("Invalid."));
        return;
    }
    const QString reason = InputBox(QStringLiteral("Reason:"), QStringLiteral("Close Campaign"));
    const QString status = choice == Currency::FromUnits(1) ? QStringLiteral("CLOSED") : QStringLiteral("CANCELLED");
    if (!mdlVCCampaignStore::Close(m_kind, mCampaignID, status, reason, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Status updated."));
    LoadList();
}

// An id of 0 stops here, so OpenRecordScreen is called only with a campaign chosen or saved
// earlier.
void frmVCCampaignBase::ViewRecords()
{
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a campaign first."));
        return;
    }
    OpenRecordScreen(mCampaignID);
}
