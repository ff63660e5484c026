/*
 * Watches key presses and focus changes through Qt event filters and lets small functions decide
 * what happens to them. A form's preview filter sits on the application, so it runs before the
 * filters on single controls; there a key rule can still swallow a character. Throughout, true
 * means the key is used up and goes no further, false lets it travel on. Focus moves follow the
 * list TabOrder gives and pass over controls that are hidden or disabled. Number texts are checked
 * as a whole by AmountText, on Enter or when the box is left.
 */
#include "InputHelpers.h"
#include "ControlKind.h"
#include "RecordCommands.h"
#include "core/base/MsgBox.h"
#include "core/db/AmountText.h"
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace InputHelpers {

namespace {

// An event filter owned by the object it watches (or, for a key preview, by the form).
class EventHook : public QObject {
public:
    // The owner becomes the QObject parent, so the hook is deleted with it and Qt drops the
    // filter. What the function captures must live as long as the owner.
    EventHook(QObject* owner, std::function<bool(QObject*, QEvent*)> fn) : QObject(owner), m_fn(std::move(fn)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_fn(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_fn;
};

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kMinus = '-';
constexpr int kAmountDecimals = 4;
// Look-ahead of FocusNextControl, in tab positions.
constexpr int kTabLookAhead = 51;

// Compared with the control's name in capitals, so an entry must be in capitals to match. A
// fragment matches anywhere in the name: "txtFootnote" is exempt through NOTE.
const QStringList kCaseExemptFragments = {
    QStringLiteral("EMAIL"), QStringLiteral("PASSWORD"), QStringLiteral("USERNAME"), QStringLiteral("USERID"),
    QStringLiteral("USERNM"), QStringLiteral("USER"), QStringLiteral("LOGIN"), QStringLiteral("TENANTCODE"),
    QStringLiteral("TENANT"), QStringLiteral("PWD"), QStringLiteral("URL"), QStringLiteral("WEBSITE"),
    QStringLiteral("WEB"), QStringLiteral("NOTES"), QStringLiteral("NOTE"), QStringLiteral("REMARKS"),
    QStringLiteral("REMARK"), QStringLiteral("DESCRIPTION"), QStringLiteral("DESC"), QStringLiteral("COMMENT"),
    QStringLiteral("NARRATION"), QStringLiteral("MESSAGE"), QStringLiteral("SUBJECT"),
};

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

// What a written number may hold, so the whole text reaches the reader, which decides:
// digits of any script, points, commas and signs.
bool IsNumberCharacter(int key)
{
    // The test against the blank keeps out Backspace and Enter; the filters that want those add
    // them themselves.
    return key > ' ' && (QChar(key).isDigit() || QStringLiteral(".,-+").contains(QChar(key)));
}

// Tells a number rule by trying it with keys nobody typed, so a rule must have no side effects.
// FilterNumericKey drops every letter and takes a point after "1.", so it counts; FilterDigitKey
// and FilterPhoneKey drop the point and do not.
bool IsNumberRule(const KeyRule& rule)
{
    // The range from 'A' to 'z' also holds signs such as '[' and '_', which isLetter leaves out.
    for (int letter = 'A'; letter <= 'z'; ++letter)
        if (QChar(letter).isLetter() && rule(letter, QString()) != 0)
            return false;
    return rule('.', QStringLiteral("1.")) != 0;
}

// The reader's reason, told once the focus has moved on (a tip shown before would go with it).
void TellNumberRefusal(QLineEdit* box)
{
    const AmountText::Reading reading = AmountText::Read(box->text(), AmountText::Extent::Whole, kAmountDecimals);
    // An empty or blank box is not refused: a number is checked here, not demanded.
    if (box->text().trimmed().isEmpty() || reading.units)
        return;
    // The box is the timer's context, so nothing runs if it is deleted first. The reason is copied
    // because the reading ends with this function.
    QTimer::singleShot(0, box, [box, reason = reading.reason] { TellRefusal(box, reason); });
}

QString TextOf(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

bool IsUsable(const QWidget* w)
{
    return w->isEnabled() && w->isVisible();
}

void FocusAndSelect(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->selectAll();
}

void FocusFirst(QWidget* form, bool tabStopsOnly)
{
    for (QWidget* w : TabOrder(form)) {
        const ControlKind kind = KindOf(w);
        // Without tabStopsOnly, a box that Tab would pass over can still be chosen. If nothing
        // fits, the focus stays where it is.
        if ((IsTextBox(kind) || kind == ControlKind::ComboBox) && IsUsable(w)
            && (!tabStopsOnly || (w->focusPolicy() & Qt::TabFocus))) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool IsNumber(const QString& text)
{
    return AmountText::Read(text, AmountText::Extent::Whole, kAmountDecimals).units.has_value();
}

} // namespace

// The hook is set on the application but owned by the form: it sees events of all windows, sorts
// out those of this form, and goes when the form goes.
void InstallKeyPreview(QWidget* form, KeyHandler handler)
{
    auto* hook = new EventHook(form, [form, handler = std::move(handler)](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != form && !form->isAncestorOf(w))
            return false;
        // A key that its control leaves travels on to the parents; the form sees it once.
        QWidget* focus = QApplication::focusWidget();
        // With the focus in a text box inside a frame, an unused key comes by again for the frame
        // and then for the form. Both are ancestors of the focused box, so those rounds are
        // skipped and the handler does not act twice.
        if (focus && focus != w && w->isAncestorOf(focus))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter presses the focused button, as in any desktop program; no form key sees it.
        if (auto* button = qobject_cast<QPushButton*>(w);
            button && IsEnter(key) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            // The key is used up even if the button is disabled, so Enter on a button does not
            // reach the form's handler.
            if (button->isEnabled())
                button->click();
            return true;
        }
        return handler(key);
    });
    qApp->installEventFilter(hook);
}

// Qt runs the filter installed last first, so a handler added later sees the key earlier and, by
// returning true, keeps it from those before.
void InstallKeyHandler(QWidget* control, KeyHandler handler)
{
    control->installEventFilter(new EventHook(control, [handler = std::move(handler)](QObject*, QEvent* event) {
        return event->type() == QEvent::KeyPress && handler(static_cast<QKeyEvent*>(event));
    }));
}

void InstallFocusHandler(QWidget* control, std::function<void(bool focused)> handler)
{
    control->installEventFilter(new EventHook(control, [handler = std::move(handler)](QObject*, QEvent* event) {
        bool focused = false;
        if (IsFocusChange(event, &focused))
            handler(focused);
        // The event is only observed; the control must still get it to update its cursor and
        // selection.
        return false;
    }));
}

// Writes *focused for every event, so it means something only when the result is true. A FocusIn
// counts whatever its reason; the reason is looked at for a FocusOut alone.
bool IsFocusChange(const QEvent* event, bool* focused)
{
    *focused = event->type() == QEvent::FocusIn;
    if (event->type() != QEvent::FocusOut)
        return *focused;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Opening a box's context menu or switching to another window leaves the user still at work in
    // the box, so a half-typed number is not refused then.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

int TypedChar(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    const int c = text.at(0).unicode();
    // Tab (9), Esc (27) and Delete (127) carry text but type no character, so they become 0.
    // Backspace and Enter pass as 8 and 13 because the rules decide on them.
    return (c < 32 && c != kBackspace && c != kEnter) || c == 127 ? 0 : c;
}

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

int FilterDigitKey(int key)
{
    // '7' comes back as 55, 'a' as 0. Enter gives 0 too.
    return IsDigit(key) || key == kBackspace ? key : 0;
}

int FilterNumericKey(int key, const QString&)
{
    // The text is not looked at, so a second point in "1.5" passes here and is judged when the
    // whole text is read.
    return FilterDigitKey(key) || IsNumberCharacter(key) ? key : 0;
}

int FilterDecimalKey(int key, const QString& text)
{
    return FilterNumericKey(key, text) || key == kEnter ? key : 0;
}

int FilterPhoneKey(int key, const QString& text)
{
    // The text is the one before this key: '+' passes into an empty box and is dropped after "49".
    const bool plus = key == '+' && text.isEmpty();
    return FilterDigitKey(key) || plus || key == ' ' || key == kMinus ? key : 0;
}

int SuppressEnterKey(int key)
{
    return key == kEnter ? 0 : key;
}

KeyRule MoneyKeyRule(const QLineEdit*)
{
    return FilterNumericKey;
}

// The number test must come before the rule is moved into the key handler, as the moved-from rule
// can no longer be called. Reading the whole text on leaving also covers pasted text, which does
// not come as typed characters.
void InstallKeyRule(QWidget* control, KeyRule rule)
{
    // A rule that takes a second point and no letter is a number box's: its whole text is read
    // when left. (A discount box that takes the letters of its codes reads them itself.)
    if (auto* box = qobject_cast<QLineEdit*>(control); box && IsNumberRule(rule))
        InstallFocusHandler(box, [box](bool focused) {
            if (!focused)
                TellNumberRefusal(box);
        });
    InstallKeyHandler(control, [control, rule = std::move(rule)](QKeyEvent* event) {
        const int key = TypedChar(event);
        // Keys that type nothing, such as arrows and Ctrl combinations, go through without asking
        // the rule.
        if (key == 0 || rule(key, TextOf(control)) != 0)
            return false;
        RefuseKey(control, key);
        return true;
    });
}

void RefuseKey(QWidget* control, int key)
{
    if (key < ' ')
        return; // Enter held back by a rule is no character
    TellRefusal(control, QStringLiteral("\"%1\" cannot be typed here").arg(QChar(key)));
}

void TellRefusal(QWidget* control, const QString& text)
{
    QApplication::beep();
    // The tip's corner is the control's lower left, turned into screen coordinates, so it does not
    // cover the text.
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), text, control);
}

void FocusNextControl(QWidget* form)
{
    QWidget* active = ActiveControl(form);
    if (!active)
        return;
    const QList<QWidget*> order = TabOrder(form);
    // indexOf gives -1 for a control that is not in the list, which makes start 0. With the active
    // control at 4, positions 5 to 55 are tried; the search does not wrap round to the first
    // control.
    const int start = order.indexOf(active) + 1;
    if (start == 0)
        return;
    for (int i = start; i < start + kTabLookAhead && i < order.size(); ++i) {
        QWidget* w = order.at(i);
        const ControlKind kind = KindOf(w);
        // Check boxes and option buttons are not among the kinds Enter stops at.
        if ((IsTextBox(kind) || kind == ControlKind::ComboBox || kind == ControlKind::CommandButton
             || kind == ControlKind::ListView)
            && IsUsable(w)) {
            FocusAndSelect(w);
            return;
        }
    }
}

bool MoveNextOnEnter(QWidget* form, const QKeyEvent* event)
{
    if (!IsEnter(event))
        return false;
    FocusNextControl(form);
    // Enter is used up even when there was no further control to move to.
    return true;
}

// An empty box passes like a valid number and the focus moves on. Otherwise the message comes
// first, and then the box gets the focus with its text selected, so typing replaces it.
bool RequireNumericOnEnter(QWidget* form, QLineEdit* box, const QKeyEvent* event)
{
    if (!IsEnter(event))
        return false;
    const QString text = box->text();
    if (text.trimmed().isEmpty() || IsNumber(text)) {
        FocusNextControl(form);
        return true;
    }
    MsgBox(QStringLiteral("Please enter a valid number."), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("Numeric Required"));
    FocusAndSelect(box);
    return true;
}

bool HandleEnterAsTab(QWidget* form, const QKeyEvent* event)
{
    if (!IsEnter(event))
        return false;
    QWidget* active = ActiveControl(form);
    if (!active)
        return false;
    // A text box with one line does nothing of its own that the form needs on Enter, so the
    // default moves on; the kinds listed here keep the key.
    switch (KindOf(active)) {
    case ControlKind::CommandButton:
    case ControlKind::ListView:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::MultiLineTextBox:
        return false; // the control handles Enter itself
    default:
        FocusNextControl(form);
        return true;
    }
}

void FocusFirstInput(QWidget* form)
{
    FocusFirst(form, false);
}

void FocusFirstControl(QWidget* form)
{
    FocusFirst(form, true);
}

// The property KeepCase sets.
constexpr const char* kKeepCase = "vornKeepCase";

bool IsCaseExemptField(const QWidget* control)
{
    // A control on which the property was never set gives an invalid variant, which reads as
    // false.
    if (control->property(kKeepCase).toBool())
        return true;
    const QString name = control->objectName().toUpper();
    if (name.isEmpty())
        return false;
    for (const QString& fragment : kCaseExemptFragments)
        if (name.contains(fragment))
            return true;
    // A masked box holds a secret, which must stay as typed.
    if (const auto* box = qobject_cast<const QLineEdit*>(control); box && box->echoMode() != QLineEdit::Normal)
        return true;
    return KindOf(control) == ControlKind::MultiLineTextBox;
}

void KeepCase(QWidget* control)
{
    control->setProperty(kKeepCase, true);
}

bool UpperCaseKeyPress(QWidget* form, const QKeyEvent* event)
{
    // Any small letter, by Unicode: "á" becomes "Á" as "a" becomes "A".
    if (TypedChar(event) == 0 || event->text().toUpper() == event->text())
        return false;
    QWidget* active = ActiveControl(form);
    if (!active || !IsTextBox(KindOf(active)) || IsCaseExemptField(active))
        return false;
    // The control gets the capital in place of the small letter.
    QKeyEvent upper(QEvent::KeyPress, event->key(), event->modifiers(), event->text().toUpper(),
                    event->isAutoRepeat(), event->count());
    // Sent as a key press and not set as text, so the control's own key rule, cursor, selection
    // and undo work as for a typed key.
    QCoreApplication::sendEvent(active, &upper);
    return true;
}

void UpperCaseTextBox(QLineEdit* box)
{
    const QString upper = box->text().toUpper();
    // Setting the text only when it differs avoids a needless textChanged, and an endless round if
    // this is called from that signal. The cursor goes to the end either way.
    if (upper != box->text())
        box->setText(upper);
    box->setCursorPosition(upper.size());
}

void SelectAllOnFocus(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
}

bool HandleFormShortcuts(QWidget* form, const QKeyEvent* event)
{
    // Keypad keys carry a modifier of their own, which is taken off first. The comparison is
    // exact, so Ctrl+Shift+S does not save.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        // A form without RecordCommands gets null here, and its Ctrl keys fall through to the
        // tests below and then on to the control.
        if (auto* commands = dynamic_cast<RecordCommands*>(form)) {
            switch (event->key()) {
            case Qt::Key_S:
                commands->SaveRecord();
                return true;
            case Qt::Key_N:
                commands->NewRecord();
                return true;
            case Qt::Key_D:
                commands->DeleteRecord();
                return true;
            default:
                break;
            }
        }
    }
    if (event->key() == Qt::Key_F1) {
        FocusFirstInput(form);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        form->close();
        return true;
    }
    return false;
}

} // namespace InputHelpers
