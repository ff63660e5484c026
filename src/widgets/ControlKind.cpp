/*
 * Sorts widgets into control kinds and lists the controls of a form. Qt builds some controls from
 * several widgets, so FormControls, TabOrder and ActiveControl share Owner, which maps an inner
 * part to the control it belongs to. The first two keep a widget only if it is its own owner;
 * ActiveControl returns the owner instead.
 */
#include "ControlKind.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace {

bool IsComposite(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w);
}

// The outermost composite widget below `form` that holds `w`, or `w` itself.
QWidget* Owner(QWidget* w, const QWidget* form)
{
    // The climb goes on after a match so that the outermost one wins: the line edit of a combo box
    // set in a table cell yields the table, not the combo box.
    QWidget* owner = w;
    for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (IsComposite(p))
            owner = p;
    return owner;
}

bool InForm(const QWidget* w, const QWidget* form)
{
    // isAncestorOf stops at window borders, so a dialog whose parent is the form does not count as
    // inside it.
    return w == form || form->isAncestorOf(w);
}

} // namespace

// A null pointer fails every cast and gives Other. So does a plain QSpinBox, although IsComposite
// treats it as one control.
ControlKind KindOf(const QWidget* c)
{
    if (qobject_cast<const QLineEdit*>(c))
        return ControlKind::TextBox;
    if (qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c))
        return ControlKind::MultiLineTextBox;
    if (qobject_cast<const QComboBox*>(c))
        return ControlKind::ComboBox;
    if (qobject_cast<const QCheckBox*>(c))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(c))
        return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(c))
        return ControlKind::CommandButton;
    if (qobject_cast<const QGroupBox*>(c))
        return ControlKind::Frame;
    if (qobject_cast<const QLabel*>(c))
        return ControlKind::Label;
    if (qobject_cast<const QTableView*>(c))
        return ControlKind::Grid;
    if (qobject_cast<const QTreeView*>(c) || qobject_cast<const QListView*>(c))
        return ControlKind::ListView;
    if (qobject_cast<const QDateTimeEdit*>(c))
        return ControlKind::DatePicker;
    return ControlKind::Other;
}

bool IsTextBox(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::MultiLineTextBox;
}

QList<QWidget*> FormControls(const QWidget* form)
{
    QList<QWidget*> controls;
    // findChildren also returns child dialogs and popups with their contents; the window test
    // leaves those out.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->window() == form->window() && Owner(w, form) == w)
            controls << w;
    return controls;
}

QList<QWidget*> TabOrder(QWidget* form)
{
    QList<QWidget*> order;
    // Hidden and disabled controls are listed too, as only the focus policy is tested, so
    // positions do not shift when a control is hidden.
    QWidget* w = form->nextInFocusChain();
    // The chain is a ring through the whole window; the guard covers a broken ring.
    for (int guard = 0; w && w != form && guard < 100000; w = w->nextInFocusChain(), ++guard)
        if (form->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && Owner(w, form) == w)
            order << w;
    return order;
}

QWidget* ActiveControl(QWidget* form)
{
    QWidget* w = QApplication::focusWidget();
    // When the focus is elsewhere, the form's own record of its last focused child is used.
    if (!w || !InForm(w, form))
        w = form->focusWidget();
    if (!w || w == form || !InForm(w, form))
        return nullptr;
    return Owner(w, form);
}
