#pragma once
// The per-product editors and their launchers: the catalogue fixture with a product search
// that answers with a chosen product (or is cancelled), and an editor opened as its
// callers open it (mProductID and mProductName set before it is shown).
#include "CatalogFixture.h"
#include "widgets/FormRegistry.h"

class ProductEditorTest : public CatalogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The product search gives this product next (0: it is cancelled).
    void ChooseProduct(int productId, const QString& code, const QString& name);
    // Shows the editor non-modally at 1200 x 800 as `form`; nullptr when it closed itself.
    QWidget* OpenEditor(const char* formName, int productId, const QString& productName);
    // The texts of one column of the editor's list `listName`.
    QStringList Column(const char* list, int column) const;
    // Picks the row of the list whose first cell is `text` (a double click when asked).
    void PickRow(const char* list, const QString& text, bool doubleClick = false) const;
    // A key pressed on the focused control of the editor.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    int hammer = 0; // "P1 - HAMMER"
    int saw = 0;    // "P2 - SAW"

private:
    FormRegistry::Factory m_previousSearch;
};
