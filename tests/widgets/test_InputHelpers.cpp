/*
 * Presses keys in live forms and checks what the keyboard helpers do with them: filter characters,
 * turn small letters into capitals, use Enter to move on, and run shortcuts. Add and HookedForm
 * build a form whose key preview offers a key to the upper-casing, then to the Enter handling,
 * then to the shortcuts, stopping at the first that takes it; ShowActive must come before the key
 * presses, since focus needs an active window. The key rules are also called directly as
 * functions, without a form. Rejected input shows up as a tooltip or as a recorded message box.
 */
#include "MsgBoxRecorder.h"
#include "widgets/InputHelpers.h"
#include "widgets/RecordCommands.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace InputHelpers;

namespace {

// The form needs a layout already and owns the widget. Qt puts a new child at the end of the focus
// chain, so the order of the Add calls is the order in which Enter walks the form.
template <typename T>
T* Add(QWidget* form, const char* name)
{
    auto* w = new T(form);
    w->setObjectName(QString::fromLatin1(name));
    form->layout()->addWidget(w);
    return w;
}

class EntryForm : public QWidget, public RecordCommands {
public:
    EntryForm() { new QVBoxLayout(this); }
    void SaveRecord() override { ++saves; }
    void NewRecord() override { ++news; }
    void DeleteRecord() override { ++deletes; }
    int saves = 0, news = 0, deletes = 0;
};

void ShowActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

// A shown form with the usual hooks, as a data-entry form installs them.
template <typename Form = QWidget>
std::unique_ptr<Form> HookedForm()
{
    auto form = std::make_unique<Form>();
    if (!form->layout())
        new QVBoxLayout(form.get());
    Form* f = form.get();
    // The raw pointer stays valid after the unique_ptr is handed to the caller, as the form itself
    // does not move. `||` stops at the first handler that returns true, so the order is a priority
    // and a later handler does not see a key already taken.
    InstallKeyPreview(f, [f](QKeyEvent* e) {
        return UpperCaseKeyPress(f, e) || HandleEnterAsTab(f, e) || HandleFormShortcuts(f, e);
    });
    return form;
}

void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    target->setFocus();
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST(KeyRules, KeepOrDropTypedCharacters)
{
    struct Case {
        const char* rule;
        int key;
        QString text;
        bool kept;
    };
    // Wraps rules with different parameters into one signature, so the table can pick them by
    // name. A rule returns 0 to drop the key and another value to keep it.
    const std::map<std::string, std::function<int(int, const QString&)>> rules{
        {"digit", [](int k, const QString&) { return FilterDigitKey(k); }},
        {"numeric", FilterNumericKey},
        {"decimal", FilterDecimalKey},
        {"noenter", [](int k, const QString&) { return SuppressEnterKey(k); }},
        {"phone", FilterPhoneKey},
    };
    // `text` is what the box already holds. It decides for the phone rule, where + is kept in an
    // empty box and dropped after 94. Key 13 is Enter, which "digit", "numeric" and "noenter" drop
    // and "decimal" keeps.
    const Case cases[] = {
        {"digit", '7', "", true},      {"digit", 'a', "", false},       {"digit", 8, "12", true},
        {"digit", 13, "", false},      {"digit", '.', "", false},       {"numeric", '.', "125", true},
        // A number box takes every character of a written number; the reader decides on the whole.
        {"numeric", '.', "12.5", true}, {"numeric", 13, "1", false},    {"numeric", '-', "5", true},
        {"numeric", ',', "1", true},   {"numeric", 0xFF11, "", true},  {"numeric", 'a', "", false},
        {"decimal", '-', "", true},    {"decimal", '-', "5", true},     {"decimal", 13, "5", true},
        {"decimal", '.', "1.5", true}, {"decimal", 'x', "", false},     {"noenter", 13, "", false},
        {"noenter", 'a', "", true},
        {"phone", '+', "", true},      {"phone", '+', "94", false},     {"phone", ' ', "+94", true},
        {"phone", '-', "077", true},   {"phone", 'x', "077", false},    {"phone", '7', "+94 ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.at(c.rule)(c.key, c.text) != 0, c.kept) << c.rule << " " << c.key << " " << c.text.toStdString();
}

TEST(KeyRules, InstalledRuleFiltersWhatIsTyped)
{
    auto form = HookedForm();
    auto* txtQty = Add<QLineEdit>(form.get(), "txtQty");
    auto* next = Add<QLineEdit>(form.get(), "txtNext");
    InstallKeyRule(txtQty, FilterNumericKey);
    ShowActive(form.get());
    txtQty->setFocus();
    // The form's preview makes the a an A before the rule drops it; both points stay, leaving
    // 12.3.4, which is judged as a whole only on leaving.
    QTest::keyClicks(txtQty, "1a2.3.4");
    // Nothing is dropped from the number; the letter is refused where it was typed.
    EXPECT_EQ(QToolTip::text(), "\"A\" cannot be typed here"); // as the form upper-cased it
    EXPECT_EQ(txtQty->text(), "12.3.4");
    // Left, the box tells the reader's reason and keeps what was typed.
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "The amount \"12.3.4\" is not a number.");
    EXPECT_EQ(txtQty->text(), "12.3.4");
    // Of these only -5 reads as a number, so it is the one that leaves no tip.
    for (const char* typed : {"1,5", "-5", "1.234,50"}) {
        QToolTip::hideText();
        txtQty->setFocus();
        txtQty->clear();
        QTest::keyClicks(txtQty, typed);
        EXPECT_EQ(txtQty->text(), typed);
        next->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QToolTip::isVisible(), std::string(typed) != "-5") << typed;
    }
    // A box whose rule takes letters too (a discount's codes) reads its own text.
    auto* txtDisc = Add<QLineEdit>(form.get(), "txtDisc");
    // The rule lets F through, so the box is not held to being a number and leaving it with F
    // brings no tip.
    InstallKeyRule(txtDisc, [](int key, const QString& text) { return key == 'F' ? key : FilterNumericKey(key, text); });
    // A child added to a form already on screen stays hidden until shown, and a hidden box cannot
    // take the focus.
    txtDisc->show();
    QToolTip::hideText();
    txtDisc->setFocus();
    QTest::keyClicks(txtDisc, "F");
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(CaseRules, ExemptFieldsKeepTheirCase)
{
    QWidget form;
    const std::pair<const char*, bool> names[] = {
        {"txtPartyName", false}, {"txtEmail", true},    {"txtUsername", true}, {"txtNotes", true},
        {"txtFootnote", true},   {"txtTenantName", true}, {"txtAddress", false}, {"", false},
    };
    for (const auto& [name, exempt] : names) {
        QLineEdit box(&form);
        box.setObjectName(QString::fromLatin1(name));
        EXPECT_EQ(IsCaseExemptField(&box), exempt) << name;
    }
    // A line edit of this name is not exempt in the table above: here the multi-line kind decides.
    QPlainTextEdit memo(&form);
    memo.setObjectName("txtAddress");
    EXPECT_TRUE(IsCaseExemptField(&memo));
}

TEST(CaseRules, TypedSmallLettersBecomeCapitalsOutsideExemptFields)
{
    auto form = HookedForm();
    auto* txtPartyName = Add<QLineEdit>(form.get(), "txtPartyName");
    auto* txtEmail = Add<QLineEdit>(form.get(), "txtEmail");
    auto* txtMemo = Add<QPlainTextEdit>(form.get(), "txtMemo");
    ShowActive(form.get());
    for (QWidget* w : QList<QWidget*>{txtPartyName, txtEmail, txtMemo}) {
        w->setFocus();
        QTest::keyClicks(w, "ab1");
        // Key_unknown leaves the text é as the only thing the helper can go by.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    }
    EXPECT_EQ(txtPartyName->text(), "AB1É"); // by Unicode, not only a to z
    EXPECT_EQ(txtEmail->text(), "ab1é");
    EXPECT_EQ(txtMemo->toPlainText(), "ab1é");

    txtPartyName->setText("abc");
    txtPartyName->setCursorPosition(1);
    UpperCaseTextBox(txtPartyName);
    EXPECT_EQ(txtPartyName->text(), "ABC");
    EXPECT_EQ(txtPartyName->cursorPosition(), 3);
}

TEST(EnterAsTab, MovesToTheNextInputAndSkipsPickersAndCheckBoxes)
{
    auto form = HookedForm();
    auto* txtFirst = Add<QLineEdit>(form.get(), "txtFirst");
    // These two stand between the text boxes and are passed over: Enter goes from txtFirst
    // straight to txtSecond.
    Add<QDateEdit>(form.get(), "dtpDate");
    Add<QCheckBox>(form.get(), "chkFlag");
    auto* txtSecond = Add<QLineEdit>(form.get(), "txtSecond");
    auto* txtMemo = Add<QPlainTextEdit>(form.get(), "txtMemo");
    auto* txtLast = Add<QLineEdit>(form.get(), "txtLast");
    ShowActive(form.get());

    txtSecond->setText("keep");
    Press(txtFirst, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtSecond);
    EXPECT_EQ(txtSecond->selectedText(), "keep");

    // A multi-line box takes Enter itself.
    Press(txtMemo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtMemo);
    EXPECT_EQ(txtMemo->toPlainText(), "\n");

    // The last input keeps the focus and the key is dropped.
    QSignalSpy returned(txtLast, &QLineEdit::returnPressed);
    Press(txtLast, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtLast);
    // Zero shows that the line edit itself did not get the Enter; otherwise it would have emitted
    // returnPressed.
    EXPECT_EQ(returned.count(), 0);
}

TEST(EnterAsTab, EnterPressesTheFocusedButtonOnce)
{
    auto form = HookedForm<EntryForm>();
    auto* txtName = Add<QLineEdit>(form.get(), "txtName");
    auto* cmdSave = Add<QPushButton>(form.get(), "cmdSave");
    auto* cmdOff = Add<QPushButton>(form.get(), "cmdOff");
    cmdOff->setEnabled(false);
    // Gives Enter somewhere to go, so that staying on cmdSave means something.
    Add<QLineEdit>(form.get(), "txtAfter");
    ShowActive(form.get());
    QSignalSpy pressed(cmdSave, &QPushButton::clicked);
    Press(cmdSave, Qt::Key_Return);
    Press(cmdSave, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), cmdSave) << "Enter on a button does not move on";
    Press(cmdSave, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed.count(), 2);
    // In a box Enter still moves on.
    Press(txtName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cmdSave);
    EXPECT_EQ(pressed.count(), 2);
}

TEST(EnterAsTab, LooksNoMoreThanFiftyOnePositionsAhead)
{
    // The box after 50 check boxes is the 51st position ahead and is reached; after 51 it is the
    // 52nd and the focus stays.
    for (const int between : {50, 51}) {
        auto form = HookedForm();
        auto* txtFrom = Add<QLineEdit>(form.get(), "txtFrom");
        for (int i = 0; i < between; ++i)
            Add<QCheckBox>(form.get(), "chk");
        auto* txtTo = Add<QLineEdit>(form.get(), "txtTo");
        ShowActive(form.get());
        Press(txtFrom, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), between == 50 ? txtTo : txtFrom) << between;
    }
}

TEST(EnterAsTab, NumericFieldWarnsAndKeepsTheFocus)
{
    MsgBoxRecorder msgs;
    auto form = std::make_unique<QWidget>();
    new QVBoxLayout(form.get());
    auto* txtAmount = Add<QLineEdit>(form.get(), "txtAmount");
    auto* txtNext = Add<QLineEdit>(form.get(), "txtNext");
    QWidget* f = form.get();
    // Installed on the box itself, on a form without the key preview, so this handler alone deals
    // with Enter; it has to do both the check and the move.
    InstallKeyHandler(txtAmount, [f, txtAmount](QKeyEvent* e) { return RequireNumericOnEnter(f, txtAmount, e); });
    ShowActive(f);

    // Blank counts as no entry and passes; 1,250.00 passes because the comma groups thousands,
    // while 1,5 below does not.
    for (const QString& ok : {QString("   "), QString("12.50"), QString("1,250.00")}) {
        txtAmount->setText(ok);
        Press(txtAmount, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), txtNext) << ok.toStdString();
    }
    EXPECT_TRUE(msgs.texts.isEmpty());

    // Enter takes what the save's reader takes, nothing more.
    for (const char* refused : {"1,5", "1e3", "inf", "12.345.6"}) {
        msgs.Clear();
        txtAmount->setFocus();
        txtAmount->setText(QString::fromLatin1(refused));
        Press(txtAmount, Qt::Key_Return);
        EXPECT_EQ(msgs.texts, QStringList{"Please enter a valid number."}) << refused;
        EXPECT_EQ(QApplication::focusWidget(), txtAmount) << refused;
    }
    msgs.Clear();
    txtAmount->setText("12a");
    Press(txtAmount, Qt::Key_Return);
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text, "Please enter a valid number.");
    EXPECT_EQ(msgs.requests[0].title, "Numeric Required");
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), txtAmount);
    EXPECT_EQ(txtAmount->selectedText(), "12a");
}

TEST(Shortcuts, RecordCommandsFirstInputAndEsc)
{
    auto form = HookedForm<EntryForm>();
    auto* txtDisabled = Add<QLineEdit>(form.get(), "txtDisabled");
    txtDisabled->setEnabled(false);
    auto* cmdSave = Add<QPushButton>(form.get(), "cmdSave");
    auto* cmbKind = Add<QComboBox>(form.get(), "cmbKind");
    auto* txtName = Add<QLineEdit>(form.get(), "txtName");
    ShowActive(form.get());

    Press(txtName, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+Shift+S is not a save, so the count below is 1.
    Press(txtName, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Press(txtName, Qt::Key_N, Qt::ControlModifier);
    Press(txtName, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(form->saves, 1);
    EXPECT_EQ(form->news, 1);
    EXPECT_EQ(form->deletes, 1);

    // F1 goes to the first usable input: the disabled box and the button come earlier and are
    // skipped, and a combo box counts.
    Press(cmdSave, Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), cmbKind);

    // Shift does not stop Esc from closing. The form is only hidden by that and can still be
    // asked; it must not delete itself on close, as the unique_ptr owns it.
    Press(txtName, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST(Shortcuts, FormWithoutRecordCommandsIgnoresThem)
{
    MsgBoxRecorder msgs;
    auto form = HookedForm();
    auto* txtName = Add<QLineEdit>(form.get(), "txtName");
    ShowActive(form.get());
    // A plain QWidget has no RecordCommands to call: the key must pass without a message and
    // without closing the form.
    Press(txtName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(msgs.texts.isEmpty());
}
