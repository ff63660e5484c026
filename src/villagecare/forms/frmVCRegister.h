#pragma once
// The shape the Village Care area and street screens share: an editor frame (fraTop),
// a list frame (fraList) with the search box, SAVE, NEW and DELETE on one row and the
// list of the tenant's active records. A right refused is named with who holds it; the
// module's refusals are shown as it words them; SAVE and DELETE end with "Saved." /
// "Deleted.", a fresh list and an empty editor. F5 reloads the list.
#include "widgets/RegisterForm.h"

class frmVCRegister : public RegisterForm {
    Q_OBJECT
public:
    void SaveRecord() override;
    void DeleteRecord() override;

    // What differs between the screens.
    struct Keys {
        QString view;
        QString add;
        QString edit;
        QString manage;
    };
    struct Texts {
        QString selectFirst; // "Select an area first."
        QString confirm;     // the delete question; "%1" is the shown name
    };

protected:
    frmVCRegister(const QString& formName, const QString& caption, Keys keys, Texts texts, QWidget* parent);

    // After the screen's fields: the search box, the buttons, the columns; then the first load.
    void FinishShape(const QList<Column>& columns);

    // The screen's part: the module's save and delete (false with `message` set).
    virtual bool SaveEntry(int id, QString* message) = 0;
    virtual bool DeleteEntry(int id, QString* message) = 0;
    virtual QString ShownName() const = 0;

    // A combo box whose Enter is swallowed.
    QComboBox* AddChoice(const char* name, const QString& label);

private:
    bool OnFormKey(QKeyEvent* event) override;
    static bool Allowed(const QString& key);
    static void Tell(const QString& message);

    Keys m_keys;
    Texts m_texts;
};
