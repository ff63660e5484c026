/*
 * Loads the welfare flags of one member into check boxes and saves what was changed. LoadMember
 * must succeed before SaveTags does anything: it records the member's id in mLoadedID and the
 * flags as read in mLoadedFlags. SaveTags sends both the recorded and the shown flags to
 * mdlVCWelfare. Choosing another member resets the id, so tags on screen cannot be saved to
 * someone they were not loaded for.
 */
#include "frmVCWelfareStatus.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCChoices.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCWelfareStatus);

// Builds the entry first and fills the member box only after Admit has agreed, so a refused user
// sees no member names.
frmVCWelfareStatus::frmVCWelfareStatus(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCWelfareStatus"), QStringLiteral(" WELFARE STATUS"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(NamedControls::MakeLabel(fraMain, "lblHint",
                                               QStringLiteral("Tag members for welfare programs. These tags are used by "
                                                              "Relief Distribution to target the right beneficiaries.")));
    layout->addWidget(BuildEntry(fraMain));
    layout->addStretch(1);
    PreviewKeys();

    if (!Admit(QStringLiteral("VCWELFARE_MANAGE"),
               QStringLiteral("Access Denied - You don't have permission to manage welfare status.")))
        return;
    Caption()->setText(QStringLiteral("WELFARE STATUS"));
    mdlComboData::Items members;
    mdlVCChoices::LoadTenantMembers(true, &members);
    VCFamilyChoice::FillItems(cmbMember, {}, members);
    // Another member chosen is not the loaded one: SAVE TAGS wants a LOAD first.
    connect(cmbMember, &QComboBox::currentIndexChanged, this, [this] { mLoadedID = 0; });
}

// Creates the boxes and labels and connects the buttons, but loads nothing. It has to run before
// the constructor touches cmbMember or its signal.
QWidget* frmVCWelfareStatus::BuildEntry(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral("  MEMBER WELFARE STATUS"));
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    VCFamilyChoice::InstallMemberListKeys(this, cmbMember);
    auto* cmdLoad = MakeButton(frame, "cmdLoad", QStringLiteral("LOAD"), true);
    connect(cmdLoad, &QPushButton::clicked, this, &frmVCWelfareStatus::LoadMember);
    auto* memberRow = new QHBoxLayout;
    AddLabelledField(memberRow, frame, "lblMember", QStringLiteral("Member:"), cmbMember, 1);
    memberRow->addWidget(cmdLoad);

    // The order is part of the data: box i stands for flags[i] when loading and saving. A box
    // moved here without the same move in mdlVCWelfare::Flags would tag members wrongly.
    const std::pair<const char*, const char*> flags[] = {{"chkWidow", "Widow"},
                                                         {"chkWidower", "Widower"},
                                                         {"chkOrphan", "Orphan (under 18)"},
                                                         {"chkDisabled", "Disabled / Special Needs"},
                                                         {"chkElderly", "Elderly (auto: age >= 65)"},
                                                         {"chkChronic", "Chronically Ill"},
                                                         {"chkSoleEarner", "Sole Earner of Family"},
                                                         {"chkBelowPoverty", "Below Poverty Line"}};
    auto* boxes = new QGridLayout;
    for (const auto& [name, caption] : flags) {
        auto* box = MakeNamed<QCheckBox>(frame, name, QString::fromLatin1(caption));
        // Two boxes per row, placed by how many exist so far: the fourth box finds a count of 3
        // and goes to row 1, column 1. It must be appended after this line, since the count gives
        // its place.
        boxes->addWidget(box, static_cast<int>(mFlagBoxes.size()) / 2, static_cast<int>(mFlagBoxes.size()) % 2);
        mFlagBoxes << box;
    }
    lblBirthInfo = MakeLabel(frame, "lblBirthInfo");
    lblAgeInfo = MakeLabel(frame, "lblAgeInfo");
    lblStatusInfo = MakeLabel(frame, "lblStatusInfo");
    auto* info = new QHBoxLayout;
    for (QLabel* label : {lblBirthInfo, lblAgeInfo, lblStatusInfo})
        info->addWidget(label, 1);

    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE TAGS"), true);
    auto* cmdClear = MakeButton(frame, "cmdClear", QStringLiteral("Clear All Tags"));
    connect(cmdSave, &QPushButton::clicked, this, &frmVCWelfareStatus::SaveTags);
    // Only unticks the boxes on screen. The stored tags change once SAVE TAGS is pressed.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : std::as_const(mFlagBoxes))
            box->setChecked(false);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(memberRow);
    layout->addLayout(info);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    return frame;
}

// Reads the boxes by index into the same layout LoadMember writes. There must be at least
// kFlagCount boxes, because at() does not accept an index past the end.
mdlVCWelfare::Flags frmVCWelfareStatus::ShownFlags() const
{
    mdlVCWelfare::Flags flags{};
    for (int i = 0; i < mdlVCWelfare::kFlagCount; ++i)
        flags[i] = mFlagBoxes.at(i)->isChecked();
    return flags;
}

void frmVCWelfareStatus::LoadMember()
{
    // An index of -1 means that nothing is chosen, for instance when the list is empty.
    if (cmbMember->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Please pick a member."));
        cmbMember->setFocus();
        return;
    }
    // Reset before the read, so after a failed load SaveTags refuses instead of writing to the
    // member loaded earlier.
    mLoadedID = 0;
    mdlVCWelfare::Status status;
    QString error;
    const int memberID = ComboHelpers::GetComboID(cmbMember);
    if (!mdlVCWelfare::LoadWelfareStatus(memberID, &status, &error)) {
        // A failure without an error text ends quietly here.
        if (!error.isEmpty())
            MsgBox(QStringLiteral("cmdLoad_Click Error: ") + error);
        return;
    }
    const mdlVCWelfare::StatusTexts texts = mdlVCWelfare::DescribeStatus(status);
    lblBirthInfo->setText(texts.birth);
    lblAgeInfo->setText(texts.age);
    lblStatusInfo->setText(texts.maritalStatus);
    for (int i = 0; i < mdlVCWelfare::kFlagCount; ++i)
        mFlagBoxes.at(i)->setChecked(status.flags[i]);
    // Set only after all boxes show the member's flags. The flags as read are kept beside the id,
    // as the basis for the next save.
    mLoadedID = memberID;
    mLoadedFlags = status.flags;
}

// Hands over the flags as loaded and as shown, so that the save can tell which ones changed. A
// failure leaves the recorded flags alone, and the same save can be tried again.
void frmVCWelfareStatus::SaveTags()
{
    if (mLoadedID == 0) {
        FormPrompts::Warn(QStringLiteral("Please load a member first."));
        return;
    }
    const mdlVCWelfare::Flags shown = ShownFlags();
    QString message;
    if (!mdlVCWelfare::SaveWelfareChanges(mLoadedID, mLoadedFlags, shown, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    // The saved state becomes the new basis. Without this, ticking Widow, saving, unticking it and
    // saving again would compare equal to the first load, and the second change would be missed.
    mLoadedFlags = shown;
    FormPrompts::Inform(QStringLiteral("Welfare tags saved."));
}
