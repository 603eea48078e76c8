#include "controls/TXGridInplaceEditAccessible.h"

#include "controls/TXGrid.h"
#include "controls/TXGridAccessible.h"
#include "controls/TXGridInplaceEdit.h"

namespace varlo {
namespace {

QAccessibleInterface* InplaceEditFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TXGridInplaceEdit")) return nullptr;
    auto* editor = qobject_cast<TXGridInplaceEdit*>(object);
    return editor ? new TXGridInplaceEditAccessible(editor) : nullptr;
}

} // namespace

void InstallInplaceEditAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(InplaceEditFactory);
}

TXGridInplaceEditAccessible::TXGridInplaceEditAccessible(TXGridInplaceEdit* editor)
    : TLineEditAccessible(editor) {}

TXGridInplaceEdit* TXGridInplaceEditAccessible::Editor() const { return static_cast<TXGridInplaceEdit*>(widget()); }

QAccessibleInterface* TXGridInplaceEditAccessible::parent() const {
    // The current cell holds the editor (and lists it as its child); without one, the table.
    TXGrid& grid = Editor()->Grid();
    TXGridAccessible* table = GridAccessible(grid);
    if (!table) return nullptr;
    if (QAccessibleInterface* cell = table->Cell(grid.Row(), grid.Col()); cell && cell->indexOfChild(this) == 0)
        return cell;
    return table;
}

} // namespace varlo
