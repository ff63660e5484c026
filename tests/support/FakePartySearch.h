#pragma once
// The party search dialog in tests: chooses the prepared party, or is cancelled when there
// is none. Register() puts it in place of the real one until Restore().
#include "widgets/FormRegistry.h"
#include <QDialog>

class FakePartySearch : public QDialog {
    Q_OBJECT
public:
    static inline int chosenId = 0;
    static inline QString chosenName;
    static inline QString askedType;

    FakePartySearch();
    Q_INVOKABLE void LoadForType(const QString& type) { askedType = type; }

    // The factory that was registered before.
    static FormRegistry::Factory Register();
    static void Restore(FormRegistry::Factory previous);
};
