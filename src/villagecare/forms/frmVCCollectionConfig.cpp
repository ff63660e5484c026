/*
 * Shows and saves one set of collection settings. The constructor builds the boxes with starting
 * values, makes sure a configuration is there, and lets LoadConfig write the stored values over
 * them. Save checks the right, reads the boxes in two groups, whole days and then money, and hands
 * everything to SaveCollectionConfig in one call. It then runs LoadConfig again, so the screen
 * shows the values as stored and the account and party lines can fill in.
 */
#include "frmVCCollectionConfig.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCCollection.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <limits>

VORN_REGISTER_FORM(frmVCCollectionConfig);

namespace {

using namespace NamedControls;

// Both ends of the signed 16-bit range are allowed: 32767 passes and 32768 does not. The parameter
// is 64 bits wide so that a large typed number arrives whole and is not cut down before the test.
bool FitsSmallWhole(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

} // namespace

frmVCCollectionConfig::frmVCCollectionConfig(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCCollectionConfig"), QStringLiteral(" VILLAGE CARE - COLLECTION SETTINGS"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* cmdSave = MakeButton(fraMain, "cmdSave", QStringLiteral("SAVE"), true);
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("CLOSE"));
    // Whoever only reads the settings is offered no save that would be refused.
    cmdSave->setVisible(mdlPermission::IsActionAllowed(mdlVCCollection::kConfigManageKey));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildFields(fraMain));
    main->addWidget(BuildSystem(fraMain));
    main->addLayout(buttons);
    main->addStretch(1);

    connect(cmdSave, &QPushButton::clicked, this, &frmVCCollectionConfig::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_S || e->modifiers() != Qt::ControlModifier)
            return false;
        Save();
        return true;
    });

    // Viewing and saving are separate rights: the form opens with the view key, while the SAVE
    // button and Save depend on the manage key. A refusal here leaves the boxes at their starting
    // values, with nothing read.
    if (!Admit(mdlVCCollection::kConfigViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    QString message;
    // This comes before LoadConfig so that there is a configuration to read. If it fails, the
    // message is shown and loading is still tried.
    if (!mdlVCCollection::EnsureCollectionConfig(&message))
        MsgBox(message);
    LoadConfig();
}

QWidget* frmVCCollectionConfig::BuildFields(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFields", QStringLiteral(" Tenant Defaults "));
    // These texts are more than decoration: when LoadConfig finds no configuration it leaves the
    // boxes alone, and a save would then store 500.00, day 10, 5 days and 0.00 unless they are
    // changed.
    txtDefaultCharge = CollectionScreens::MakeMoneyBox(this, frame, "txtDefaultCharge", QStringLiteral("500.00"));
    txtDueDay = CollectionScreens::MakeNumberBox(this, frame, "txtDueDay", QStringLiteral("10"));
    txtGracePeriod = CollectionScreens::MakeNumberBox(this, frame, "txtGracePeriod", QStringLiteral("5"));
    txtLateFee = CollectionScreens::MakeMoneyBox(this, frame, "txtLateFee", QStringLiteral("0.00"));
    chkAllowPartial = MakeNamed<QCheckBox>(frame, "chkAllowPartial", QStringLiteral("Allow partial payments"));
    auto* grid = new QGridLayout(frame);
    int row = 0;
    // All four boxes share one pointer type, so the tuple type can be deduced. They fill rows 0 to
    // 3, and the check box follows in row 4.
    for (const auto& [name, caption, box] :
         {std::tuple{"lblDefaultCharge", "Default Monthly Charge", txtDefaultCharge},
          std::tuple{"lblDueDay", "Due Day (1-28)", txtDueDay},
          std::tuple{"lblGracePeriod", "Grace Period (days)", txtGracePeriod},
          std::tuple{"lblLateFee", "Late Fee Amount", txtLateFee}}) {
        grid->addWidget(MakeLabel(frame, name, QString::fromLatin1(caption)), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(chkAllowPartial, row, 1);
    // Column 2 holds nothing; giving it the stretch makes it take the spare width in place of the
    // boxes.
    grid->setColumnStretch(2, 1);
    return frame;
}

QWidget* frmVCCollectionConfig::BuildSystem(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraSystem", QStringLiteral(" System Accounts (auto-managed) "));
    // Both lines keep this text until LoadConfig finds an id above 0 for the account or the party.
    lblIncomeAccount = MakeLabel(frame, "lblIncomeAccount", QStringLiteral("Income account: (will populate after Save)"));
    lblSystemParty = MakeLabel(frame, "lblSystemParty", QStringLiteral("System party: (will populate after Save)"));
    auto* lblExplain = MakeLabel(frame, "lblExplain",
                                 QStringLiteral("These are created automatically when you first save. Collection "
                                                "receipts post Dr Cash, Cr the income account above."));
    lblExplain->setWordWrap(true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lblIncomeAccount);
    layout->addWidget(lblSystemParty);
    layout->addWidget(lblExplain);
    return frame;
}

// An error and a missing configuration are kept apart: the first is reported, the second returns
// quietly. Either way the boxes keep what they showed.
void frmVCCollectionConfig::LoadConfig()
{
    std::optional<mdlVCCollection::ConfigView> view;
    QString error;
    if (!mdlVCCollection::LoadCollectionConfig(&view, &error)) {
        MsgBox(QStringLiteral("LoadConfig Error: ") + error);
        return;
    }
    if (!view)
        return;
    txtDefaultCharge->setText(view->values.defaultMonthlyCharge.ToString(2));
    txtDueDay->setText(QString::number(view->values.dueDay));
    txtGracePeriod->setText(QString::number(view->values.graceDays));
    txtLateFee->setText(view->values.lateFee.ToString(2));
    chkAllowPartial->setChecked(view->values.allowPartial);
    if (view->incomeAccountId > 0)
        lblIncomeAccount->setText(QStringLiteral("Income account: ") + view->incomeAccountText);
    if (view->systemPartyId > 0)
        lblSystemParty->setText(QStringLiteral("System party: ") + view->systemPartyName);
}

void frmVCCollectionConfig::Save()
{
    if (!mdlPermission::IsActionAllowed(mdlVCCollection::kConfigManageKey)) {
        CollectionScreens::Warn(mdlPermission::DeniedRight(mdlVCCollection::kConfigManageKey));
        return;
    }
    BoxAmounts days; // whole days, never rounded to another day
    const qint64 dueDay = days.Whole(txtDueDay);
    const qint64 graceDays = days.Whole(txtGracePeriod);
    // Both day boxes are read before this single test, so a refusal in either one stops the save.
    if (days.Refused())
        return;
    // Only the size is tested here, before the values are narrowed to int. A day such as 40 passes
    // this test and goes on to SaveCollectionConfig, whose refusals are shown as a warning.
    if (!FitsSmallWhole(dueDay) || !FitsSmallWhole(graceDays)) {
        MsgBox(QStringLiteral("Save Error: Overflow"));
        return;
    }
    const std::optional<Currency> charge = CollectionScreens::TypedMoney(txtDefaultCharge);
    // The late fee is read only when the charge was accepted, so a bad charge does not bring a
    // second complaint. It also means that a late fee with a value proves the charge has one,
    // which is why testing lateFee alone is enough before *charge is used.
    const std::optional<Currency> lateFee = charge ? CollectionScreens::TypedMoney(txtLateFee) : std::nullopt;
    if (!lateFee)
        return;
    QString message;
    if (!mdlVCCollection::SaveCollectionConfig({.defaultMonthlyCharge = *charge,
                                                .dueDay = static_cast<int>(dueDay),
                                                .graceDays = static_cast<int>(graceDays),
                                                .lateFee = *lateFee,
                                                .allowPartial = chkAllowPartial->isChecked()},
                                               &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Settings saved."));
    LoadConfig();
}
