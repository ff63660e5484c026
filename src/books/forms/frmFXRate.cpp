/*
 * Builds an entry row above a list of stored rates and passes new rates to mdlFxRate, which does
 * the reading and writing. The constructor makes the widgets, then wires the button and the rate
 * box, and runs Load last, because Load writes into those widgets. Load fills the two currency
 * combos and the date and ends in LoadList. A successful AddRate ends there too, so the list is
 * read again from the service after an add rather than patched in place.
 */
#include "frmFXRate.h"
#include "books/mdlFxRate.h"
#include "core/base/MsgBox.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmFXRate);

// Positions of the cells in a row of lvwRates. The order has to match both the header list in the
// constructor and the string list built in LoadList.
enum FxColumn { FxColId, FxColFrom, FxColTo, FxColRate, FxColDate, FxColSource };

} // namespace

frmFXRate::frmFXRate(QWidget* parent) : GuardedForm(QStringLiteral("frmFXRate"), QStringLiteral(" FX RATES"), parent)
{
    fraMain = MakeMainFrame();
    lblInfo = MakeLabel(fraMain, "lblInfo",
                        QStringLiteral("Enter daily FX rates. Rate = how many BASE CURRENCY units = 1 unit of foreign "
                                       "currency. Example: USD to LKR rate = 320 means 1 USD = 320 LKR."));
    lblInfo->setWordWrap(true);
    BuildEntryFrame();
    fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  RATE HISTORY"));
    lvwRates = MakeReportList(fraList, "lvwRates",
                              {{QStringLiteral("ID"), 0},
                               {QStringLiteral("From"), 1200},
                               {QStringLiteral("To"), 1200},
                               {QStringLiteral("Rate"), 2000},
                               {QStringLiteral("Effective Date"), 2000},
                               {QStringLiteral("Source"), 2000}});
    // The id is hidden rather than left out, so the cells of a row still line up with FxColumn.
    lvwRates->setColumnHidden(FxColId, true);
    (new QVBoxLayout(fraList))->addWidget(lvwRates);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblInfo);
    main->addWidget(fraEntry);
    main->addWidget(fraList, 1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmFXRate::AddRate);
    InputHelpers::InstallKeyRule(txtRate, InputHelpers::FilterDecimalKey);
    // Installed after the rule, so it sees Enter before the rule could drop it.
    InputHelpers::InstallKeyHandler(txtRate, [this](QKeyEvent* e) {
        return InputHelpers::RequireNumericOnEnter(this, txtRate, e);
    });
    FormLook::InstallFocusHighlight(txtRate);
    PreviewKeys();

    Load();
}

void frmFXRate::BuildEntryFrame()
{
    fraEntry = MakeNamed<QGroupBox>(fraMain, "fraEntry", QStringLiteral("  ADD FX RATE"));
    cmbFrom = MakeNamed<QComboBox>(fraEntry, "cmbFrom");
    cmbTo = MakeNamed<QComboBox>(fraEntry, "cmbTo");
    txtRate = MakeTextBox(fraEntry, "txtRate");
    dtpEffective = MakeDatePicker(fraEntry, "dtpEffective");
    cmdAdd = MakeButton(fraEntry, "cmdAdd", QStringLiteral("ADD"), true);

    auto* row = new QHBoxLayout(fraEntry);
    AddLabelledField(row, fraEntry, "lblFrom", QStringLiteral("From:"), cmbFrom, 1);
    AddLabelledField(row, fraEntry, "lblTo", QStringLiteral("To:"), cmbTo, 1);
    AddLabelledField(row, fraEntry, "lblRate", QStringLiteral("Rate:"), txtRate, 2);
    AddLabelledField(row, fraEntry, "lblDate", QStringLiteral("Date:"), dtpEffective, 1);
    row->addWidget(cmdAdd);
    row->addStretch(1);
}

void frmFXRate::Load()
{
    // When Admit returns false nothing is read: the combos and the list stay empty.
    if (!Admit(QStringLiteral("FX_RATE_VIEW")))
        return;
    Caption()->setText(QStringLiteral("FX RATES"));
    QString error;
    // Both combos get the same codes. The first failure ends the load, so neither the date nor the
    // list is filled after it.
    for (QComboBox* combo : {cmbFrom, cmbTo})
        if (!ComboHelpers::FillCombo(combo, mdlFxRate::CurrencyCodes(), {}, &error)) {
            MsgBox(QStringLiteral("Load error: ") + error);
            return;
        }
    dtpEffective->setDate(QDate::currentDate());
    LoadList();
}

void frmFXRate::LoadList()
{
    lvwRates->clear();
    QList<mdlFxRate::RateRow> rows;
    QString error;
    mdlFxRate::LoadRates(&rows, &error); // a failed read leaves the list empty
    // A fixed English locale keeps month names such as Mar the same whatever the language of the
    // system.
    const QLocale english(QLocale::English);
    const QDate today = QDate::currentDate();
    for (const mdlFxRate::RateRow& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(r.fxRateId), r.fromCode, r.toCode, mdlFxRate::RateText(r.rateMicros),
            english.toString(r.effectiveDate.isValid() ? r.effectiveDate : today, QStringLiteral("dd-MMM-yyyy")),
            r.source});
        item->setTextAlignment(FxColRate, Qt::AlignRight | Qt::AlignVCenter);
        lvwRates->addTopLevelItem(item);
    }
}

void frmFXRate::AddRate()
{
    BoxAmounts typed; // the rate's own checks and decimals are the service's
    typed(txtRate);
    if (typed.Refused())
        return;
    // A combo with nothing chosen has index -1 and passes an empty code, which is left to the
    // service to judge.
    const QString from = cmbFrom->currentIndex() >= 0 ? cmbFrom->currentText() : QString();
    const QString to = cmbTo->currentIndex() >= 0 ? cmbTo->currentText() : QString();
    // On failure the typed rate stays in the box, so it can be corrected and sent again.
    if (!mdlBookResult::Report(mdlFxRate::AddRate(from, to, txtRate->text(), dtpEffective->date()),
                               QStringLiteral("Add error: ")))
        return;
    // The two currencies and the date are kept, ready for another rate of the same pair or day.
    txtRate->clear();
    LoadList();
}
