#pragma once
// What the quick adds of the ticket invoice's line dialogs share: the header, the fields
// in one column, the hint, "SAVE & SELECT" and Cancel. The caller sets `PreFillName`,
// shows the dialog modally and reads the dialog's result id: above 0 when a row was made.
#include <QDialog>

class QFormLayout;
class QKeyEvent;
class QLineEdit;

class frmQuickAddBase : public QDialog {
    Q_OBJECT
public:
    QString PreFillName;

protected:
    struct Texts {
        QString caption;
        QString title;
        QString subtitle;
        QString hint;
        QString rightKey;     // needed to save
        QString nameRequired; // "Hotel name required"
    };
    // `result` is the subclass's public result, 0 until a save.
    frmQuickAddBase(const QString& formName, const Texts& texts, const QString& nameCaption, int* result,
                    QWidget* parent);

    void AddField(const QString& caption, QWidget* field);
    // A box where Enter moves on.
    QLineEdit* AddTextBox(const char* name, const QString& caption);
    // An amount with one point, starting at "0.00".
    QLineEdit* AddAmountBox(const char* name, const QString& caption);
    // Loads the lists before the name is given.
    virtual void LoadLists() {}
    // The kind's own checks and save: the new id, or 0 after saying why.
    virtual int SaveEntry() = 0;
    // The service's refusal, as an error box.
    static int Failed(const QString& message);
    bool Refuse(const QString& text, QWidget* focus);

    QLineEdit* txtName = nullptr;

private:
    void showEvent(QShowEvent* event) override;
    void Save();

    Texts m_texts;
    int* m_result;
    bool m_loaded = false;
    QFormLayout* m_fields = nullptr;
};
