#pragma once
// Turns a menu or toolbar key into something on the screen: a workspace form, a
// modal dialog, an operation of another area or a hint. Keys compare trimmed and
// upper-cased; targets not built yet answer "Form not registered : ".
#include <QString>

// The tree menu's dispatcher.
void OpenFormByName(const QString& formName);
// The toolbar's dispatcher: its own keys, then everything the tree menu opens.
void NavigateToForm(const QString& formName);
// A menu row or its toolbar button: what its menu key opens where the dispatcher names the
// key, else its form as above (`toolbar`: as NavigateToForm).
void OpenMenuRow(const QString& menuKey, const QString& formName, bool toolbar = false);
