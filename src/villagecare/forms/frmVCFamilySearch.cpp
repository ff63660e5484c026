#include "frmVCFamilySearch.h"
#include "villagecare/mdlVCFamilySearch.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmVCFamilySearch);

using namespace NamedControls;

void Paint(QWidget* widget, const QString& style)
{
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet(style);
}

} // namespace

frmVCFamilySearch::frmVCFamilySearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVCFamilySearch"));
    setWindowTitle(QStringLiteral("Search Family / Member"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lvData = GuardedForm::MakeReportList(this, "lvData",
                                         {{QStringLiteral("Token"), 1000},
                                          {QStringLiteral("Family Name"), 2800},
                                          {QStringLiteral("Head Member"), 2500},
                                          {QStringLiteral("Contact"), 1500},
                                          {QStringLiteral("Status"), 900}});
    connect(lvData, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        lvData->setCurrentItem(item);
        SelectRow();
    });
    auto* cmdSelect = MakeButton(this, "cmdSelect", QStringLiteral("Select (Enter)"), true);
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    cmdSelect->setDefault(true);
    connect(cmdSelect, &QPushButton::clicked, this, &frmVCFamilySearch::SelectRow);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVCFamilySearch::CancelPick);
    lblStatus = MakeLabel(this, "lblStatus");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildSearch());
    layout->addWidget(lvData, 1);
    layout->addLayout(buttons);

    FormLook::ApplyFormStyle(this);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            CancelPick();
            return true;
        }
        if (InputHelpers::IsEnter(e)) {
            SelectRow();
            return true;
        }
        if (e->key() == Qt::Key_Down && txtSearch->hasFocus() && lvData->topLevelItemCount() > 0) {
            lvData->setFocus();
            return true;
        }
        return InputHelpers::UpperCaseKeyPress(this, e);
    });
    FormLook::InstallFocusHighlight(txtSearch);
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { RunFamilySearch(); });
    connect(optActive, &QRadioButton::clicked, this, &frmVCFamilySearch::RunFamilySearch);
    connect(optAll, &QRadioButton::clicked, this, &frmVCFamilySearch::RunFamilySearch);
    resize(720, 480);
    RunFamilySearch();
}

QWidget* frmVCFamilySearch::BuildHeader()
{
    auto* band = MakeNamed<QWidget>(this, "fraHeader");
    auto* lblTitle = MakeLabel(band, "lblTitle", QStringLiteral("Search Family / Member"), 12, true);
    auto* lblSub = MakeLabel(band, "lblSub",
                             QStringLiteral("Type to filter by Token, Family Name, Contact, or Member Name. Enter selects "
                                            "highlighted row. Esc cancels."));
    Paint(band, QStringLiteral("background-color: rgb(0, 51, 102);"));
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    lblSub->setStyleSheet(QStringLiteral("color: rgb(176, 224, 255);"));
    auto* layout = new QVBoxLayout(band);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSub);
    return band;
}

QWidget* frmVCFamilySearch::BuildSearch()
{
    auto* band = MakeNamed<QWidget>(this, "fraSearch");
    Paint(band, QStringLiteral("#fraSearch { background-color: rgb(255, 247, 240); }"));
    txtSearch = MakeTextBox(band, "txtSearch");
    optActive = MakeNamed<QRadioButton>(band, "optActive", QStringLiteral("Active only"));
    optAll = MakeNamed<QRadioButton>(band, "optAll", QStringLiteral("All"));
    optActive->setChecked(true);
    auto* row = new QHBoxLayout(band);
    AddLabelledField(row, band, "lblSearch", QStringLiteral("Search:"), txtSearch, 1);
    row->addWidget(optActive);
    row->addWidget(optAll);
    return band;
}

void frmVCFamilySearch::RunFamilySearch()
{
    lvData->clear();
    QList<mdlVCFamilySearch::FamilyHit> rows;
    QString error;
    if (!mdlVCFamilySearch::SearchFamilies(txtSearch->text().trimmed(), optActive->isChecked(), &rows, &error)) {
        lblStatus->setText(QStringLiteral("Search error: ") + error);
        return;
    }
    for (const mdlVCFamilySearch::FamilyHit& f : rows) {
        auto* item = new QTreeWidgetItem({f.tokenNo, f.familyName, f.headName, f.contactNo, f.status});
        item->setData(0, Qt::UserRole, f.familyID);
        lvData->addTopLevelItem(item);
    }
    QString status = QStringLiteral("%1 result(s)").arg(rows.size());
    if (rows.size() == mdlVCFamilySearch::kPickerLimit)
        status += QStringLiteral(" (showing first %1)").arg(mdlVCFamilySearch::kPickerLimit);
    lblStatus->setText(status);
    if (QTreeWidgetItem* first = lvData->topLevelItem(0)) {
        lvData->setCurrentItem(first);
        lvData->scrollToItem(first);
    }
}

void frmVCFamilySearch::SelectRow()
{
    QTreeWidgetItem* item = lvData->currentItem();
    if (!item || !item->isSelected()) {
        item = lvData->topLevelItem(0);
        if (!item)
            return;
    }
    SelectedFamilyID = item->data(0, Qt::UserRole).toInt();
    SelectedToken = item->text(0);
    SelectedFamilyName = item->text(1);
    accept();
}

void frmVCFamilySearch::CancelPick()
{
    SelectedFamilyID = 0;
    reject();
}
