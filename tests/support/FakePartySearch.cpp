/*
 * Answers the party search by itself from static fields that the test fills after Register, which
 * clears them.
 */
#include "FakePartySearch.h"
#include <QTimer>

FakePartySearch::FakePartySearch()
{
    // Waits for the event loop, so that the caller can call LoadForType and exec() before the
    // dialog closes.
    QTimer::singleShot(0, this, [this] {
        if (chosenId <= 0) {
            reject();
            return;
        }
        setProperty("SelectedID", chosenId);
        setProperty("SelectedName", chosenName);
        accept();
    });
}

FormRegistry::Factory FakePartySearch::Register()
{
    chosenId = 0;
    chosenName.clear();
    askedType.clear();
    return FormRegistry::RegisterForm(QStringLiteral("frmPartySearch"), [] { return new FakePartySearch; });
}

void FakePartySearch::Restore(FormRegistry::Factory previous)
{
    FormRegistry::RegisterForm(QStringLiteral("frmPartySearch"), std::move(previous));
}
