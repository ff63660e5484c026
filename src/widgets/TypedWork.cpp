#include "TypedWork.h"
#include "InputHelpers.h"
#include "core/base/MsgBox.h"
#include "services/mdlSavedWork.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <vector>

namespace TypedWork {

namespace {

const char* const kTrackerName = "TypedWorkTracker";
const char* const kUnwatched = "TypedWorkUnwatched";
const char* const kChoices = "TypedWorkChoices";

bool TakesTyping(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return false;
}

QString ValueOf(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    return {};
}

// A search or filter box only narrows what a list shows: what is typed there is never work.
bool Narrows(const QWidget* w)
{
    const QString name = w->objectName();
    for (const char* prefix : {"txtSearch", "txtFind", "txtFilter"})
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    // A picker's own search box ("txtFamilySearch") finds what the screen loads.
    return name.startsWith(QLatin1String("txt")) && name.endsWith(QLatin1String("Search"));
}

// A key that changes what a box holds: a typed character, Delete, or a paste.
bool Types(const QKeyEvent* key)
{
    const int typed = InputHelpers::TypedChar(key);
    return (typed != 0 && typed != 13) || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
        || key->matches(QKeySequence::Cut);
}

class Tracker : public QObject {
public:
    explicit Tracker(QWidget* form) : QObject(form), m_form(form)
    {
        setObjectName(QString::fromLatin1(kTrackerName));
        qApp->installEventFilter(this);
        if (form->property(kChoices).toBool())
            WatchChoices();
    }

    bool HasWork() const
    {
        // Work the program wrote to the database after it was typed is saved work.
        for (const Box& box : m_boxes)
            if (box.widget && ValueOf(box.widget) != box.baseline && box.typedAt == mdlSavedWork::SavedChanges())
                return true;
        for (const Choice& choice : m_choices)
            if (choice.box && choice.chosen && choice.chosenAt == mdlSavedWork::SavedChanges())
                return true;
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Close)
            return AskBeforeClosing(event);
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (m_form->isAncestorOf(w) && TakesTyping(w) && !Narrows(w) && Types(static_cast<QKeyEvent*>(event)))
                Note(w);
        }
        return false;
    }

private:
    struct Box {
        QPointer<QWidget> widget;
        QString baseline; // what it held when the user began typing, or the program last set
        int typedAt = 0;  // the database's durable writes at the last key typed into it
        bool userEdit = false;
    };

    struct Choice {
        QPointer<QWidget> box;
        bool chosen = false; // by the user, since the program last set it
        int chosenAt = 0;
    };

    // activated and clicked come of the user alone; the program's own setting of a list's
    // entry clears the mark (a user's choice changes the entry before it is activated).
    void WatchChoices()
    {
        for (QComboBox* combo : m_form->findChildren<QComboBox*>()) {
            const size_t at = m_choices.size();
            m_choices.push_back({combo});
            connect(combo, &QComboBox::currentIndexChanged, this, [this, at] { m_choices.at(at).chosen = false; });
            connect(combo, &QComboBox::activated, this, [this, at] { Chose(at); });
        }
        for (QCheckBox* check : m_form->findChildren<QCheckBox*>()) {
            const size_t at = m_choices.size();
            m_choices.push_back({check});
            connect(check, &QCheckBox::clicked, this, [this, at] { Chose(at); });
        }
    }

    void Chose(size_t at)
    {
        m_choices.at(at).chosen = true;
        m_choices.at(at).chosenAt = mdlSavedWork::SavedChanges();
    }

    void Note(QWidget* w)
    {
        for (Box& box : m_boxes)
            if (box.widget == w) {
                box.typedAt = mdlSavedWork::SavedChanges();
                return;
            }
        m_boxes.push_back({w, ValueOf(w), mdlSavedWork::SavedChanges()});
        // A text the program sets (a save clearing the box, a record loaded) is no typed work.
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const size_t at = m_boxes.size() - 1;
            connect(line, &QLineEdit::textEdited, this, [this, at] { m_boxes.at(at).userEdit = true; });
            connect(line, &QLineEdit::textChanged, this, [this, at](const QString& text) {
                if (!std::exchange(m_boxes.at(at).userEdit, false))
                    m_boxes.at(at).baseline = text;
            });
        }
    }

    bool AskBeforeClosing(QEvent* event)
    {
        if (!HasWork())
            return false;
        if (MsgBox(QStringLiteral("What you typed on this screen is not saved.\r\n\r\nClose it and lose what you "
                                  "typed?"),
                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Unsaved Work"))
            == MsgResult::Yes)
            return false;
        event->ignore();
        return true;
    }

    QWidget* m_form;
    std::vector<Box> m_boxes;
    std::vector<Choice> m_choices;
};

Tracker* TrackerOf(const QWidget* form)
{
    return form->findChild<Tracker*>(QString::fromLatin1(kTrackerName), Qt::FindDirectChildrenOnly);
}

} // namespace

void Watch(QWidget* form)
{
    if (!TrackerOf(form) && !form->property(kUnwatched).toBool())
        new Tracker(form);
}

void CountChoicesAsWork(QWidget* form)
{
    form->setProperty(kChoices, true);
}

void LeaveUnwatched(QWidget* form)
{
    form->setProperty(kUnwatched, true);
}

bool HasTypedWork(const QWidget* form)
{
    const Tracker* tracker = TrackerOf(form);
    return tracker && tracker->HasWork();
}

} // namespace TypedWork
