#include "frmVCPledgeList.h"
#include "core/base/MsgBox.h"
#include "frmVCDonation.h"
#include "frmVCPledge.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCPledge.h"
#include "villagecare/mdlVCUtils.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include "widgets/TypingPause.h"
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

VORN_REGISTER_FORM(frmVCPledgeList);

using namespace NamedControls;

frmVCPledgeList::frmVCPledgeList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCPledgeList"), QString(), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwPledges = MakeReportList(fraMain, "lvwPledges",
                                {{QStringLiteral("#"), 500},
                                 {QStringLiteral("Campaign"), 2400},
                                 {QStringLiteral("Donor"), 2400},
                                 {QStringLiteral("Phone"), 1400},
                                 {QStringLiteral("Pledged"), 1300},
                                 {QStringLiteral("Received"), 1300},
                                 {QStringLiteral("Remaining"), 1300},
                                 {QStringLiteral("Pledged On"), 1300},
                                 {QStringLiteral("Expected By"), 1300},
                                 {QStringLiteral("Status"), 1300}});
    for (const int column : {4, 5, 6})
        lvwPledges->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    auto* cmdExportCSV = MakeButton(fraMain, "cmdExportCSV", QStringLiteral("Export CSV"));
    auto* cmdAddPledge = MakeButton(fraMain, "cmdAddPledge", QStringLiteral("+ Add Pledge (F2)"), true);
    connect(cmdExportCSV, &QPushButton::clicked, this, &frmVCPledgeList::ExportCsv);
    connect(cmdAddPledge, &QPushButton::clicked, this, &frmVCPledgeList::AddPledge);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExportCSV);
    bottom->addWidget(cmdAddPledge);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildFilters(fraMain));
    layout->addWidget(BuildTiles(fraMain));
    layout->addWidget(lvwPledges, 1);
    layout->addLayout(bottom);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(mdlVCPledge::kViewKey))
        return;
    Caption()->setText(QStringLiteral("Pledge Management"));
    mdlComboData::Items campaigns;
    mdlVCPledgeRegister::LoadCampaignFilter(&campaigns);
    CollectionScreens::FillChoices(cmbCampaign, campaigns, QStringLiteral("-- All Campaigns --"));
    cmbStatus->addItems(mdlVCPledgeRegister::StatusFilters());
    connect(cmbCampaign, &QComboBox::currentIndexChanged, this, &frmVCPledgeList::RefreshData);
    connect(cmbStatus, &QComboBox::currentIndexChanged, this, &frmVCPledgeList::RefreshData);
    // One or two typed characters find too much to be worth a query.
    TypingPause::SearchWhenPaused(txtDonorSearch, [this](const QString& text) {
        if (text.trimmed().isEmpty() || text.trimmed().size() >= 3)
            RefreshData();
    });
    RefreshData();
}

QWidget* frmVCPledgeList::BuildFilters(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilters", QStringLiteral(" Filters "));
    cmbCampaign = MakeNamed<QComboBox>(frame, "cmbCampaign");
    cmbStatus = MakeNamed<QComboBox>(frame, "cmbStatus");
    txtDonorSearch = MakeTextBox(frame, "txtDonorSearch");
    InputHelpers::InstallKeyHandler(txtDonorSearch, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        RefreshData();
        return true;
    });
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCPledgeList::RefreshData);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblCampaign", QStringLiteral("Campaign:"), cmbCampaign, 2);
    AddLabelledField(row, frame, "lblStatus", QStringLiteral("Status:"), cmbStatus, 1);
    AddLabelledField(row, frame, "lblDonor", QStringLiteral("Donor:"), txtDonorSearch, 2);
    row->addWidget(cmdRefresh);
    return frame;
}

QWidget* frmVCPledgeList::BuildTiles(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraTiles");
    auto* row = new QHBoxLayout(frame);
    for (const auto& [label, name, text] :
         {std::tuple<QLabel**, const char*, const char*>{&lblTilePledged, "lblTilePledged", "Pledged: 0"},
          std::tuple<QLabel**, const char*, const char*>{&lblTileReceived, "lblTileReceived", "Received: 0"},
          std::tuple<QLabel**, const char*, const char*>{&lblTileGap, "lblTileGap", "Gap: 0"},
          std::tuple<QLabel**, const char*, const char*>{&lblTileOverdue, "lblTileOverdue", "Overdue: 0"}}) {
        *label = MakeNamed<QLabel>(frame, name, QString::fromLatin1(text));
        (*label)->setFont(SansSerifFont(12, true));
        row->addWidget(*label, 1);
    }
    return frame;
}

bool frmVCPledgeList::OnKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5)
        RefreshData();
    else if (event->key() == Qt::Key_F2)
        AddPledge();
    else
        return false;
    return true;
}

void frmVCPledgeList::RefreshData()
{
    lvwPledges->clear();
    const mdlVCPledgeRegister::Filter filter{CollectionScreens::ComboValue(cmbCampaign),
                                             std::max(cmbStatus->currentIndex(), 0), txtDonorSearch->text()};
    QString message;
    if (!mdlVCPledgeRegister::LoadRegister(filter, &m_rows, &message)) {
        MsgBox(message);
        return;
    }
    int number = 0;
    for (const auto& r : m_rows)
        CollectionScreens::AddListRow(lvwPledges,
                                      {QString::number(++number), r.campaign, r.donor, r.phone, r.pledged.Format(),
                                       r.received.Format(), r.Remaining().Format(), mdlVCUtils::ListDate(r.pledgedOn),
                                       mdlVCUtils::ListDate(r.expectedBy), r.statusText},
                                      {4, 5, 6});
    const mdlVCPledgeRegister::Tiles tiles = mdlVCPledgeRegister::Totals(m_rows);
    lblTilePledged->setText(QStringLiteral("Pledged: ") + mdlVCUtils::WholeUnitsText(tiles.pledged));
    lblTileReceived->setText(QStringLiteral("Received: ") + mdlVCUtils::WholeUnitsText(tiles.received));
    lblTileGap->setText(QStringLiteral("Gap: ") + mdlVCUtils::WholeUnitsText(tiles.Gap()));
    lblTileOverdue->setText(QStringLiteral("Overdue: %1").arg(tiles.overdue));
}

void frmVCPledgeList::AddPledge()
{
    int donationCampaign = 0;
    int donationPledge = 0;
    {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral(" VILLAGE CARE - PLEDGES"));
        auto* pledge = new frmVCPledge(&dialog);
        if (!pledge->IsLoaded())
            return;
        (new QVBoxLayout(&dialog))->addWidget(pledge);
        connect(pledge, &frmVCPledge::Closed, &dialog, &QDialog::reject);
        // The donation screen replaces this register, so the dialog ends first.
        pledge->SetDonationHandoff([&](int campaignId, int pledgeId) {
            donationCampaign = campaignId;
            donationPledge = pledgeId;
            dialog.reject();
        });
        dialog.resize(1100, 700);
        dialog.exec();
    }
    if (donationCampaign > 0) {
        frmVCDonation::OpenForPledge(donationCampaign, donationPledge);
        return;
    }
    RefreshData();
}

void frmVCPledgeList::ExportCsv()
{
    if (m_rows.isEmpty()) {
        MsgBox(QStringLiteral("Nothing to export."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString error;
    const QString path = mdlVCPledgeRegister::ExportCsv(m_rows, &error);
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Export Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Exported %1 rows to:\n").arg(m_rows.size()) + QDir::toNativeSeparators(path), MsgButtons::OK,
           MsgIcon::Information);
}
