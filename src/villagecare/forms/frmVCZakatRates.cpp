/*
 * Fills three amount boxes from the stored rates and, on confirm, reads them back and saves them
 * as one set. The dialog closes only after the save succeeds, so a refused box or a failed save
 * leaves it open with the typed text still there.
 */
#include "frmVCZakatRates.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCZakat.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmVCZakatRates);
}

frmVCZakatRates::frmVCZakatRates(QWidget* parent)
    : frmDetailDialog(QStringLiteral("frmVCZakatRates"), QStringLiteral(" Zakat Rates"), QStringLiteral("ZAKAT RATES"),
                      parent)
{
    const mdlVCZakat::Rates rates = mdlVCZakat::LoadZakatRates();
    const auto box = [this](const char* name, const QString& label, Currency value) {
        QLineEdit* edit = AddTextBox(name, label);
        edit->setText(value.ToString(2));
        edit->setAlignment(Qt::AlignRight);
        InputHelpers::InstallKeyRule(edit, InputHelpers::FilterNumericKey);
        return edit;
    };
    txtGoldRate = box("txtGoldRate", QStringLiteral("Gold Rate per Gram:"), rates.goldPerGram);
    txtSilverRate = box("txtSilverRate", QStringLiteral("Silver Rate per Gram:"), rates.silverPerGram);
    txtManualNisab = box("txtManualNisab", QStringLiteral("Manual Nisab (0 = from silver):"), rates.manualNisab);
    Finish();
}

void frmVCZakatRates::Confirm()
{
    // One reader serves all three boxes, so a single Refused() answers for the whole set. Zero has
    // to pass, since a manual nisab of 0 means it is taken from silver.
    BoxAmounts amounts(TypedAmount::Separators::Dropped, TypedAmount::Sign::ZeroOrAbove);
    // The values are placed by position, so this order must follow the member order of Rates.
    const mdlVCZakat::Rates rates{amounts(txtGoldRate), amounts(txtSilverRate), amounts(txtManualNisab)};
    if (amounts.Refused())
        return;
    QString message;
    if (!mdlVCZakat::SaveZakatRates(rates, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    accept();
}
