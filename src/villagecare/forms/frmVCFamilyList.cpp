#include "frmVCFamilyList.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCFamily.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmVCFamilyList);

using namespace NamedControls;

const QString kDefaultStatus = QStringLiteral("ACTIVE");

} // namespace

frmVCFamilyList::frmVCFamilyList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCFamilyList"), QStringLiteral(" VILLAGE CARE - FAMILY LIST"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwData = MakeReportList(fraMain, "lvwData",
                             {{QStringLiteral("ID"), 0},
                              {QStringLiteral("Token"), 1400},
                              {QStringLiteral("Family Name"), 2800},
                              {QStringLiteral("Area"), 1800},
                              {QStringLiteral("Street"), 1800},
                              {QStringLiteral("Contact"), 1500},
                              {QStringLiteral("Monthly"), 1100},
                              {QStringLiteral("Members"), 800},
                              {QStringLiteral("Status"), 1400}});
    lvwData->headerItem()->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    lvwData->headerItem()->setTextAlignment(7, Qt::AlignCenter);
    connect(lvwData, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });

    auto* bottom = new QHBoxLayout;
    auto* cmdOpen = MakeButton(fraMain, "cmdOpen", QStringLiteral("OPEN"), true);
    auto* cmdNew = MakeButton(fraMain, "cmdNew", QStringLiteral("+ NEW"));
    lblCount = MakeLabel(fraMain, "lblCount", QStringLiteral("0 families"), 0, true);
    connect(cmdOpen, &QPushButton::clicked, this, &frmVCFamilyList::OpenSelected);
    connect(cmdNew, &QPushButton::clicked, this, [] { OpenWorkspaceForm(QStringLiteral("frmVCFamily")); });
    bottom->addWidget(cmdOpen);
    bottom->addWidget(cmdNew);
    bottom->addStretch(1);
    bottom->addWidget(lblCount);

    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildFilter(fraMain));
    layout->addWidget(lvwData, 1);
    layout->addLayout(bottom);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(QStringLiteral("VCFAMILYLIST_VIEW")))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - FAMILIES"));
    VCAreaCombos::LoadAreasCombo(cmbArea, true, 0);
    VCAreaCombos::LoadStreetsCombo(cmbStreet, 0, true, 0);
    cmbStatus->addItems({QStringLiteral("ALL"), kDefaultStatus, QStringLiteral("SUSPENDED"), QStringLiteral("RELOCATED"),
                         QStringLiteral("MIGRATED_OUT"), QStringLiteral("DISSOLVED"), QStringLiteral("CANCELLED")});
    cmbStatus->setCurrentText(kDefaultStatus);
    connect(cmbArea, &QComboBox::activated, this,
            [this] { VCAreaCombos::LoadStreetsCombo(cmbStreet, ComboHelpers::GetComboID(cmbArea), true, 0); });
    RefreshFamilyList();
}

QWidget* frmVCFamilyList::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter");
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    cmbStreet = MakeNamed<QComboBox>(frame, "cmbStreet");
    cmbStatus = MakeNamed<QComboBox>(frame, "cmbStatus");
    txtSearch = MakeTextBox(frame, "txtSearch");
    txtSearch->setToolTip(QStringLiteral("Search token / name / NIC / phone / address"));
    auto* cmdSearch = MakeButton(frame, "cmdSearch", QStringLiteral("SEARCH"), true);
    auto* cmdReset = MakeButton(frame, "cmdReset", QStringLiteral("RESET"));
    connect(cmdSearch, &QPushButton::clicked, this, &frmVCFamilyList::RefreshFamilyList);
    connect(cmdReset, &QPushButton::clicked, this, &frmVCFamilyList::Reset);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblArea", QStringLiteral("Area"), cmbArea, 2);
    AddLabelledField(row, frame, "lblStreet", QStringLiteral("Street"), cmbStreet, 2);
    AddLabelledField(row, frame, "lblStatus", QStringLiteral("Status"), cmbStatus, 1);
    AddLabelledField(row, frame, "lblSearch", QStringLiteral("Search (token / name / NIC / phone)"), txtSearch, 3);
    row->addWidget(cmdSearch);
    row->addWidget(cmdReset);
    return frame;
}

bool frmVCFamilyList::OnKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        RefreshFamilyList();
        return true;
    }
    if (!InputHelpers::IsEnter(event))
        return false;
    // A chosen row opens; otherwise Enter in the search box searches.
    if (!lvwData->selectedItems().isEmpty())
        OpenSelected();
    else if (txtSearch->hasFocus())
        RefreshFamilyList();
    else
        return false;
    return true;
}

void frmVCFamilyList::RefreshFamilyList()
{
    QList<mdlVCFamily::FamilyListRow> rows;
    QString error;
    lvwData->clear();
    if (!mdlVCFamily::LoadFamilyList(ComboHelpers::GetComboID(cmbArea), ComboHelpers::GetComboID(cmbStreet),
                                     cmbStatus->currentText(), txtSearch->text().trimmed(), &rows, &error))
        MsgBox(QStringLiteral("LoadFamilyList Error: ") + error);
    for (const mdlVCFamily::FamilyListRow& f : rows) {
        auto* item = new QTreeWidgetItem({QString::number(f.familyID), f.tokenNo, f.familyName, f.areaName, f.streetName,
                                          f.contactNo, f.monthlyCharge.Format(), QString::number(f.memberCount),
                                          f.status});
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(7, Qt::AlignCenter);
        lvwData->addTopLevelItem(item);
    }
    lblCount->setText(QStringLiteral("%1 families").arg(lvwData->topLevelItemCount()));
}

void frmVCFamilyList::Reset()
{
    if (cmbArea->count() > 0)
        cmbArea->setCurrentIndex(0);
    VCAreaCombos::LoadStreetsCombo(cmbStreet, 0, true, 0);
    cmbStatus->setCurrentText(kDefaultStatus);
    txtSearch->clear();
    RefreshFamilyList();
}

void frmVCFamilyList::OpenSelected()
{
    const QList<QTreeWidgetItem*> selected = lvwData->selectedItems();
    if (selected.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Select a family first."));
        return;
    }
    const int familyID = selected.first()->text(0).toInt();
    if (familyID == 0)
        return;
    // The family form takes this form's place.
    if (QWidget* family = OpenWorkspaceForm(QStringLiteral("frmVCFamily")))
        QMetaObject::invokeMethod(family, "LoadByID", Qt::DirectConnection, Q_ARG(int, familyID));
}
