#pragma once
// What the counter's dialogs share: a fixed border, the blue title band, the shared
// look, F1 for the dialog's help topic, the F-key of its main command and Esc to cancel.
#include <QDialog>
#include <initializer_list>

class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class frmPOSDialog : public QDialog {
    Q_OBJECT
public:
    frmPOSDialog(const QString& formName, const QString& caption, const QString& helpTopic, QWidget* parent = nullptr);

protected:
    // The shared look, over the controls the dialog has by then.
    void showEvent(QShowEvent* event) override;
    // The title band; the page below it.
    QVBoxLayout* StartPage(const QString& title, const QString& subtitle);
    // A report list of the columns (caption, width in twips); the listed columns right-aligned.
    static QTreeWidget* MakeReportList(QWidget* parent, const char* name,
                                       std::initializer_list<std::pair<const char*, int>> columns,
                                       std::initializer_list<int> rightAligned);
    // The buttons at the foot, right-aligned.
    static void AddButtons(QVBoxLayout* page, std::initializer_list<QPushButton*> buttons);
    // `key` works `command` while the button is enabled.
    void BindKey(int key, QPushButton* command);
    // Warning and error boxes without a title of their own.
    static void Warn(const QString& text);
    static void Fail(const QString& text);

private:
    QString m_helpTopic;
    QList<std::pair<int, QPushButton*>> m_keys;
};
