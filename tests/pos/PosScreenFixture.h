#pragma once
// The counter's screens in tests: every POS right granted, a product in stock, receipts
// and reports caught instead of previewed, and dialogs answered as they show.
#include "PosFixture.h"
#include "print/mdlPrintEngine.h"
#include <QStringList>
#include <functional>

class PosScreenTest : public PosTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A shift of `cash` on the fixture's terminal (its day opens with it).
    void OpenShiftNow(const char* cash = "100");
    // A control of a dialog shown over the screen.
    template <typename T>
    static T* In(QWidget* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Press(QWidget* dialog, const char* button);
    static void Fill(QWidget* dialog, const char* box, const QString& text);
    void Scan(const QString& code) const;
    // A key pressed where the screen's focus is, as the cashier presses it.
    void Key(Qt::Key key) const;
    QString Text(const char* label) const;

    int soap = 0;
    QStringList printed; // the document types handed to the printer
    mdlPrintEngine::JobReceiver previousReceiver;
};
