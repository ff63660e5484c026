#pragma once
// The modal dialog that takes the custom field values of one record: up to ten rows,
// each a caption and a text box, a list or a check box by the field's type.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CustomFieldsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    explicit CustomFieldsDialog(QWidget* parent = nullptr);

    // Builds the rows for the form key and record. False when the key has no active
    // fields: the user has been told and the dialog is not to be shown.
    bool LoadForForm(const QString& formName, int recordId);

    // Opens the dialog for a saved record of a master form and returns when it closes.
    static void ShowCustomFields(const QString& formName, int recordId, QWidget* owner = nullptr);

private:
    struct Row {
        QLabel* lblRowNum = nullptr;
        QLabel* lblFieldName = nullptr;
        QLabel* lblFieldID = nullptr;
        QLabel* lblFieldType = nullptr;
        QLineEdit* txtCF = nullptr;
        QComboBox* cmbCF = nullptr;
        QCheckBox* chkCF = nullptr;
    };

    void ClearCustomFieldRows();
    void FillRow(Row& row, int number, int fieldId, const QString& caption, const QString& type, const QString& options,
                 const QString& value);
    void PlaceButtons(int rowsInUse);
    void Save();

    QLabel* lblFormCaption = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<Row, kRows> m_rows;
    QString m_formKey;
    int m_recordId = 0;
};
