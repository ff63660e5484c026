#include "frmVCMemberFilter.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlCsvExport.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCArea.h"
#include "villagecare/mdlVCAsset.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/NumericBox.h"
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

VORN_REGISTER_FORM(frmVCMemberFilter);

namespace {

using namespace NamedControls;

constexpr int kFilterRowLimit = 1000;
const QString kFilterAny = QStringLiteral("ANY");

// An age box: a whole number of years, half to even; an age no whole number holds is an error.
bool ReadFilterAge(const QLineEdit* box, int* age, QString* error)
{
    const std::optional<qint64> years = TypedAmount::LeadingWhole(box->text());
    if (!years || *years > std::numeric_limits<int>::max() || *years < std::numeric_limits<int>::min()) {
        *error = QStringLiteral("Overflow");
        return false;
    }
    *age = static_cast<int>(*years);
    return true;
}

// The selected entry unless it is `none`.
QString ChosenUnlessAny(const QComboBox* combo, const QString& none)
{
    const QString text = combo->currentText();
    return text.compare(none, Qt::CaseInsensitive) == 0 ? QString() : text;
}

// Selects the entry of `value` (or of `fallback` when value is empty), ignoring case; the
// selection stays when there is none.
void SelectFilterText(QComboBox* combo, const QString& value, const QString& fallback)
{
    const int index = combo->findText(value.isEmpty() ? fallback : value, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

frmVCMemberFilter::frmVCMemberFilter(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCMemberFilter"), QStringLiteral(" VILLAGE CARE - MEMBER FILTER"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwData = MakeReportList(fraMain, "lvwData",
                             {{QStringLiteral("ID"), 0},
                              {QStringLiteral("Token"), 1100},
                              {QStringLiteral("Family"), 2400},
                              {QStringLiteral("Full Name"), 2800},
                              {QStringLiteral("Gender"), 800},
                              {QStringLiteral("Age"), 600},
                              {QStringLiteral("Relation"), 1500},
                              {QStringLiteral("Occupation"), 1700},
                              {QStringLiteral("Phone"), 1500},
                              {QStringLiteral("Family Status"), 1300},
                              {QStringLiteral("Assets"), 700}});
    lvwData->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    lvwData->headerItem()->setTextAlignment(10, Qt::AlignRight | Qt::AlignVCenter);
    lblFooter = MakeLabel(fraMain, "lblFooter", QStringLiteral("Pick filters and click APPLY FILTERS. Or use a preset above."));
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildFilter(fraMain));
    layout->addWidget(BuildPresets(fraMain));
    layout->addWidget(lvwData, 1);
    layout->addWidget(lblFooter);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(QStringLiteral("VCMEMBERFILTER_VIEW")))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - MEMBER FILTER"));
    cmbGender->addItems({kFilterAny, QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    cmbHead->addItems({kFilterAny, QStringLiteral("HEAD"), QStringLiteral("DEPENDENT")});
    cmbMemberActive->addItems({QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE"), kFilterAny});
    cmbFamilyStatus->addItems({kFilterAny, QStringLiteral("ACTIVE"), QStringLiteral("SUSPENDED"), QStringLiteral("DISSOLVED")});
    cmbFamilyStatus->setCurrentIndex(1);
    cmbAssetCategory->addItems(mdlVCAsset::AssetCategories(true));
    mdlComboData::Items areas;
    QString error;
    mdlVCArea::ActiveAreas(&areas, &error);
    VCFamilyChoice::FillItems(cmbArea, QStringLiteral("(Any area)"), areas);
    LoadStreetChoices(0);
    // Choosing an area narrows the streets to it.
    connect(cmbArea, &QComboBox::currentIndexChanged, this, [this] { LoadStreetChoices(ComboHelpers::GetComboID(cmbArea)); });
}

QWidget* frmVCMemberFilter::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral(" Filters "));
    txtAgeFrom = MakeTextBox(frame, "txtAgeFrom");
    txtAgeTo = MakeTextBox(frame, "txtAgeTo");
    for (QLineEdit* age : {txtAgeFrom, txtAgeTo}) {
        age->setText(QStringLiteral("0"));
        NumericBox::Install(this, age);
    }
    cmbGender = MakeNamed<QComboBox>(frame, "cmbGender");
    cmbHead = MakeNamed<QComboBox>(frame, "cmbHead");
    cmbMemberActive = MakeNamed<QComboBox>(frame, "cmbMemberActive");
    cmbFamilyStatus = MakeNamed<QComboBox>(frame, "cmbFamilyStatus");
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    cmbStreet = MakeNamed<QComboBox>(frame, "cmbStreet");
    txtTextSearch = MakeTextBox(frame, "txtTextSearch");
    txtTextSearch->setToolTip(QStringLiteral("Name / NIC / Phone / Token"));
    cmbAssetCategory = MakeNamed<QComboBox>(frame, "cmbAssetCategory");
    txtAssetName = MakeTextBox(frame, "txtAssetName");
    txtAssetName->setToolTip(QStringLiteral("Optional - filters within selected category"));
    for (QLineEdit* box : {txtTextSearch, txtAssetName})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) {
            if (!InputHelpers::IsEnter(e))
                return false;
            ApplyFilter();
            return true;
        });
    auto* cmdApply = MakeButton(frame, "cmdApply", QStringLiteral("APPLY FILTERS"), true);
    auto* cmdReset = MakeButton(frame, "cmdReset", QStringLiteral("RESET"));
    auto* cmdExportCSV = MakeButton(frame, "cmdExportCSV", QStringLiteral("EXPORT CSV"));
    connect(cmdApply, &QPushButton::clicked, this, &frmVCMemberFilter::ApplyFilter);
    connect(cmdReset, &QPushButton::clicked, this, &frmVCMemberFilter::Reset);
    connect(cmdExportCSV, &QPushButton::clicked, this, &frmVCMemberFilter::ExportCsv);

    auto* ages = new QHBoxLayout;
    ages->addWidget(txtAgeFrom);
    ages->addWidget(new QLabel(QStringLiteral("-"), frame));
    ages->addWidget(txtAgeTo);
    auto* first = new QHBoxLayout;
    first->addWidget(MakeLabel(frame, "lblAge", QStringLiteral("Age")));
    first->addLayout(ages, 1);
    AddLabelledField(first, frame, "lblGender", QStringLiteral("Gender"), cmbGender, 1);
    AddLabelledField(first, frame, "lblHead", QStringLiteral("Role"), cmbHead, 1);
    AddLabelledField(first, frame, "lblMemberActive", QStringLiteral("Member"), cmbMemberActive, 1);
    AddLabelledField(first, frame, "lblFamilyStatus", QStringLiteral("Family"), cmbFamilyStatus, 1);
    auto* second = new QHBoxLayout;
    AddLabelledField(second, frame, "lblArea", QStringLiteral("Area"), cmbArea, 2);
    AddLabelledField(second, frame, "lblStreet", QStringLiteral("Street"), cmbStreet, 2);
    AddLabelledField(second, frame, "lblTextSearch", QStringLiteral("Search"), txtTextSearch, 3);
    auto* third = new QHBoxLayout;
    AddLabelledField(third, frame, "lblAssetCategory", QStringLiteral("Asset"), cmbAssetCategory, 1);
    AddLabelledField(third, frame, "lblAssetName", QStringLiteral("named like"), txtAssetName, 2);
    third->addStretch(1);
    for (QWidget* button : {cmdApply, cmdReset, cmdExportCSV})
        third->addWidget(button);
    auto* rows = new QVBoxLayout(frame);
    rows->addLayout(first);
    rows->addLayout(second);
    rows->addLayout(third);
    return frame;
}

QWidget* frmVCMemberFilter::BuildPresets(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraPresets");
    auto* row = new QHBoxLayout(frame);
    row->addWidget(MakeLabel(frame, "lblPresets", QStringLiteral("Presets:"), 0, true));
    const struct {
        const char* name;
        const char* caption;
        MemberFilterCriteria (*preset)();
    } presets[] = {{"cmdPreChildren", "Children (0-17)", mdlVCMemberFilter::PresetChildren},
                   {"cmdPreWorking", "Working Age (18-64)", mdlVCMemberFilter::PresetWorkingAge},
                   {"cmdPreElderly", "Elderly (65+)", mdlVCMemberFilter::PresetElderly},
                   {"cmdPreFemales", "Females", mdlVCMemberFilter::PresetFemales},
                   {"cmdPreMales", "Males", mdlVCMemberFilter::PresetMales},
                   {"cmdPreHeads", "Family Heads", mdlVCMemberFilter::PresetFamilyHeads}};
    for (const auto& p : presets) {
        auto* button = MakeButton(frame, p.name, QString::fromLatin1(p.caption));
        connect(button, &QPushButton::clicked, this, [this, preset = p.preset] {
            ShowCriteriaOnForm(preset());
            ApplyFilter();
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    return frame;
}

bool frmVCMemberFilter::OnKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F5)
        return false;
    ApplyFilter();
    return true;
}

void frmVCMemberFilter::LoadStreetChoices(int areaID)
{
    mdlComboData::Items streets;
    QString error;
    mdlVCArea::ActiveStreets(areaID, &streets, &error, true);
    VCFamilyChoice::FillItems(cmbStreet, QStringLiteral("(Any street)"), streets);
}

bool frmVCMemberFilter::ReadCriteriaFromForm(MemberFilterCriteria* criteria, QString* error) const
{
    MemberFilterCriteria c;
    if (!ReadFilterAge(txtAgeFrom, &c.AgeFrom, error) || !ReadFilterAge(txtAgeTo, &c.AgeTo, error))
        return false;
    c.Gender = ChosenUnlessAny(cmbGender, kFilterAny);
    c.Head = ChosenUnlessAny(cmbHead, kFilterAny);
    c.MemberActive = ChosenUnlessAny(cmbMemberActive, kFilterAny);
    c.FamilyStatus = ChosenUnlessAny(cmbFamilyStatus, kFilterAny);
    c.AreaID = ComboHelpers::GetComboID(cmbArea);
    c.StreetID = ComboHelpers::GetComboID(cmbStreet);
    c.TextSearch = txtTextSearch->text().trimmed();
    if (cmbAssetCategory->currentIndex() > 0) {
        c.AssetCategory = cmbAssetCategory->currentText();
        c.AssetName = txtAssetName->text().trimmed();
    }
    *criteria = c;
    return true;
}

void frmVCMemberFilter::ShowCriteriaOnForm(const MemberFilterCriteria& criteria)
{
    txtAgeFrom->setText(QString::number(criteria.AgeFrom));
    txtAgeTo->setText(QString::number(criteria.AgeTo));
    SelectFilterText(cmbGender, criteria.Gender, kFilterAny);
    SelectFilterText(cmbHead, criteria.Head, kFilterAny);
    SelectFilterText(cmbMemberActive, criteria.MemberActive, kFilterAny);
    SelectFilterText(cmbFamilyStatus, criteria.FamilyStatus, kFilterAny);
    ComboHelpers::SelectComboByID(cmbArea, criteria.AreaID);
    LoadStreetChoices(criteria.AreaID);
    ComboHelpers::SelectComboByID(cmbStreet, criteria.StreetID);
    txtTextSearch->setText(criteria.TextSearch);
    SelectFilterText(cmbAssetCategory, criteria.AssetCategory, QStringLiteral("ALL"));
    txtAssetName->setText(criteria.AssetName);
}

void frmVCMemberFilter::ApplyFilter()
{
    MemberFilterCriteria criteria;
    QString error;
    if (!ReadCriteriaFromForm(&criteria, &error)) {
        MsgBox(QStringLiteral("Apply Filter Error: ") + error);
        return;
    }
    mAppliedCriteria = criteria;
    QList<mdlVCMemberFilter::FilteredMember> rows;
    lvwData->clear();
    if (!mdlVCMemberFilter::LoadFilteredMembers(mAppliedCriteria, kFilterRowLimit, &rows, &error))
        MsgBox(QStringLiteral("LoadFilteredMembers Error: ") + error);
    for (const mdlVCMemberFilter::FilteredMember& m : rows) {
        auto* item = new QTreeWidgetItem(
            {QString::number(m.memberID), m.tokenNo, m.familyName, m.fullName, m.gender,
             m.age >= 0 ? QString::number(m.age) : QString(),
             m.relationToHead + (m.isHead ? QStringLiteral(" (Head)") : QString()), m.occupation, m.phoneNo, m.familyStatus,
             QString::number(m.assetCount)});
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(10, Qt::AlignRight | Qt::AlignVCenter);
        lvwData->addTopLevelItem(item);
    }
    const int count = lvwData->topLevelItemCount();
    lblFooter->setText(QStringLiteral("%1 member(s) match the filter.").arg(count)
                       + (count >= kFilterRowLimit ? QStringLiteral("  (Truncated to first %1.)").arg(kFilterRowLimit)
                                                   : QString()));
}

void frmVCMemberFilter::Reset()
{
    txtAgeFrom->setText(QStringLiteral("0"));
    txtAgeTo->setText(QStringLiteral("0"));
    for (QComboBox* combo : {cmbGender, cmbHead, cmbMemberActive, cmbArea, cmbAssetCategory})
        combo->setCurrentIndex(0);
    cmbFamilyStatus->setCurrentIndex(1);
    LoadStreetChoices(0);
    txtTextSearch->clear();
    txtAssetName->clear();
    lvwData->clear();
    lblFooter->setText(QStringLiteral("Filters reset."));
}

void frmVCMemberFilter::ExportCsv()
{
    if (lvwData->topLevelItemCount() == 0) {
        FormPrompts::Warn(QStringLiteral("Apply a filter first."));
        return;
    }
    const QString proposed = QDir(AppPaths::ExportDir()).filePath(mdlCsvExport::FileName(QStringLiteral("MemberFilter"),
                                                                                         QDateTime::currentDateTime()));
    const QString path = FileDialogs::GetSaveFileName(this, QStringLiteral("Save member filter results"), proposed,
                                                      QStringLiteral("CSV Files (*.csv);;All Files (*.*)"));
    if (path.trimmed().isEmpty())
        return;
    QString error;
    if (!mdlVCMemberFilter::ExportFilteredMembersCsv(mAppliedCriteria, path, &error)) {
        MsgBox(QStringLiteral("Export Error: ") + error);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Exported to:\r\n") + path);
}
