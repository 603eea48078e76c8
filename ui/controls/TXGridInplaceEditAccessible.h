#pragma once
// What a screen reader learns of a table's cell editor: the text box of the current cell, named by the
// column's title and described by the row's name, the one child of that cell in the table. Its text can be
// read by character, word and line, its caret followed and its selection read, as in any text box.

#include "controls/TLineEditAccessible.h"

namespace varlo {

class TXGridInplaceEdit;

// Registers the factory for every cell editor; the editor's constructor calls it once.
void InstallInplaceEditAccessibility();

class TXGridInplaceEditAccessible final : public TLineEditAccessible {
public:
    explicit TXGridInplaceEditAccessible(TXGridInplaceEdit* editor);

    QAccessibleInterface* parent() const override;

private:
    TXGridInplaceEdit* Editor() const;
};

} // namespace varlo
