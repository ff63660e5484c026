/*
 * Shows the documents of one kind that match the filters and starts the actions on the chosen one.
 * LoadList reads all filter boxes afresh and rebuilds the rows; the status box, a pause in typing,
 * REFRESH and F5 all lead to it. A click stores the row's document id in `m_selectedId`, and Open,
 * CancelSelected and Reprint work from that id rather than from the row, since a reload destroys
 * the rows. The entry form is opened by its name from the traits, so this code serves each kind of
 * document without knowing its class.
 */
#include "frmMoneyList.h"
#include "core/base/MsgBox.h"
#include "frmMoneyEntry.h"
#include "services/mdlSettings.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

// Besides being the first entry of the choice boxes, this text is sent as the reference type when
// the list has no such box.
const QString kAllChoices = QStringLiteral("ALL");

} // namespace

frmMoneyList::frmMoneyList(const Traits& traits, QWidget* parent) : GuardedForm(traits.formName, traits.caption, parent), t(traits)
{
    auto* fraMain = MakeMainFrame();
    const QDate today = QDate::currentDate();
    // Opened on 15 June, the range starts on 1 June with `fromMonthStart` and on 16 May without
    // it.
    dtpFrom = MakeDatePicker(fraMain, "dtpFrom", t.fromMonthStart ? QDate(today.year(), today.month(), 1) : today.addDays(-30));
    dtpTo = MakeDatePicker(fraMain, "dtpTo", today);
    cmbStatus = MakeChoice(fraMain, "cmbStatus", {kAllChoices, QStringLiteral("ACTIVE"), QStringLiteral("CANCELLED")});
    txtSearch = new QLineEdit(fraMain);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lvwData = MakeReportList(fraMain, "lvwData", t.columns);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Date  From"), fraMain), 0, 0);
    filters->addWidget(dtpFrom, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Date To"), fraMain), 0, 2);
    filters->addWidget(dtpTo, 0, 3);
    // The next free grid column. Without the reference filter the status takes columns 4 and 5 and
    // the search box spans 5 columns; with it the status moves to 6 and 7 and the span grows to 7.
    int column = 4;
    if (t.referenceFilter) {
        // Without the filter the pointer stays null, which LoadList tests before reading it.
        cmbReferenceType = MakeChoice(fraMain, "cmbReferenceType",
                                      {kAllChoices, QStringLiteral("GENERAL"), QStringLiteral("BOOKING"), QStringLiteral("POS"),
                                       QStringLiteral("DONATION"), QStringLiteral("VC_COLLECTION")});
        filters->addWidget(new QLabel(QStringLiteral("Reference Type"), fraMain), 0, column++);
        filters->addWidget(cmbReferenceType, 0, column++);
        connect(cmbReferenceType, &QComboBox::activated, this, &frmMoneyList::LoadList);
    }
    filters->addWidget(new QLabel(QStringLiteral("Status"), fraMain), 0, column++);
    filters->addWidget(cmbStatus, 0, column++);
    filters->addWidget(new QLabel(QStringLiteral("Search"), fraMain), 1, 0);
    filters->addWidget(txtSearch, 1, 1, 1, column - 1);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        QString caption;
        void (frmMoneyList::*action)();
    } commands[] = {{"cmdOpen", QStringLiteral("OPEN"), &frmMoneyList::Open},
                    {"cmdNew", QStringLiteral("NEW"), &frmMoneyList::New},
                    {"cmdRefresh", QStringLiteral("REFRESH"), &frmMoneyList::LoadList},
                    {"cmdCancel", QStringLiteral("CANCEL"), &frmMoneyList::CancelSelected},
                    {"cmdReprint", t.printCaption, &frmMoneyList::Reprint}};
    // Name, caption and action of a button stand together in the table above, so a further command
    // needs just one more entry there.
    for (const auto& c : commands) {
        auto* button = new QPushButton(c.caption, fraMain);
        button->setObjectName(QString::fromLatin1(c.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, c.action);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* main = new QVBoxLayout(fraMain);
    main->addLayout(filters);
    main->addLayout(buttons);
    main->addWidget(lvwData, 1);

    // `activated` comes only from a choice by the user, not from code. The date boxes are not
    // connected here, so a changed range takes effect at the next load.
    connect(cmbStatus, &QComboBox::activated, this, &frmMoneyList::LoadList);
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadList(); });
    // Column 0 has to hold the document id, as LoadList writes it; moving the id to another column
    // would break this.
    connect(lvwData, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { m_selectedId = item->text(0).toInt(); });
    // The first click of a double click has already stored the id, so Open finds the right
    // document.
    connect(lvwData, &QTreeWidget::itemDoubleClicked, this, &frmMoneyList::Open);
    InputHelpers::InstallKeyHandler(txtSearch, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallKeyRule(cmbStatus, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    FormLook::InstallFocusHighlight(txtSearch);
    FormLook::InstallFocusHighlight(cmbStatus);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    // The first load comes last, when all filter boxes exist, and only if the view right is
    // granted.
    if (Admit(t.viewKey))
        LoadList();
}

bool frmMoneyList::OnPreviewKey(QKeyEvent* event)
{
    if (InputHelpers::UpperCaseKeyPress(this, event))
        return true;
    // Ctrl+N must come without Shift or Alt; the keypad flag does not count. F5 and Esc are taken
    // with any modifier.
    const bool ctrlOnly = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (event->key() == Qt::Key_F5)
        LoadList();
    else if (ctrlOnly && event->key() == Qt::Key_N)
        New();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        return false;
    return true;
}

void frmMoneyList::LoadList()
{
    const mdlMoneyDoc::ListFilter filter{.from = dtpFrom->date(),
                                         .to = dtpTo->date(),
                                         .search = txtSearch->text(),
                                         .referenceType = cmbReferenceType ? cmbReferenceType->currentText() : kAllChoices,
                                         .status = cmbStatus->currentText()};
    QList<mdlMoneyDoc::ListRow> rows;
    // The old rows are cleared only after a successful read, so a failed one leaves the list as it
    // was.
    if (!mdlMoneyDoc::LoadList(t.kind, filter, &rows))
        return;
    // Month names stay English whatever the system's language, as in 05-Mar-2024.
    const QLocale english(QLocale::English);
    lvwData->clear();
    // The texts are placed by position: id, number, date, party, reference type, total, status.
    // The columns in the traits must have the same order.
    for (const mdlMoneyDoc::ListRow& row : rows)
        lvwData->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(row.id), row.number, english.toString(row.date, QStringLiteral("dd-MMM-yyyy")), row.partyName,
             row.referenceType, mdlPaymentLine::AmountText(row.total),
             row.cancelled ? QStringLiteral("CANCELLED") : QStringLiteral("ACTIVE")}));
}

void frmMoneyList::Open()
{
    // The id is copied first because this form may be gone once the entry form has opened, and its
    // members must not be read after that.
    const int id = m_selectedId;
    if (id == 0)
        return;
    // The list goes: the entry form replaces it in the workspace.
    if (auto* entry = qobject_cast<frmMoneyEntry*>(OpenWorkspaceForm(t.entryForm)))
        entry->LoadDocument(id);
}

void frmMoneyList::New()
{
    // No id is handed over, so the entry form stays at id 0, a new document.
    OpenWorkspaceForm(t.entryForm);
}

void frmMoneyList::CancelSelected()
{
    if (m_selectedId == 0)
        return;
    mdlMoneyDoc::Cancel(t.kind, m_selectedId);
    // Reloads so that the row shows its present status. The chosen id is kept, so the same
    // document can be printed next without another click.
    LoadList();
}

void frmMoneyList::Reprint()
{
    // Unlike Open and CancelSelected, which do nothing without a choice, this one tells the user
    // to make one.
    if (m_selectedId == 0) {
        MsgBox(t.selectFirstText, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString size = mdlSettings::GetSetting(QStringLiteral("DEFAULT_PRINT_SIZE"), 0);
    mdlPrintEngine::PrintDocument(t.printDocType, size.isEmpty() ? QStringLiteral("A4") : size, t.printData(m_selectedId));
}
