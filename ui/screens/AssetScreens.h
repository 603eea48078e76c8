#pragma once
// What every asset screen after registration does on creation: open the asset's worksheet.

#include <initializer_list>

class QLineEdit;
class QObject;

namespace varlo {

class TFrameWnd;
class TTaxEdit;

// The kind the asset screens open: the one the category question chose, else (a run started at the
// screen itself) the kind of the screen's category.
int AssetKindFor(const TFrameWnd& frame, int screenId);
// Opens the worksheet the asset's screens share: the one being returned to, else the first of the kind.
// Returns the kind.
int OpenAssetWorksheet(TFrameWnd& frame, int screenId);
// The one-step receipts are registered where they are entered: the worksheet being returned to, else a new
// one. Returns the kind.
int OpenReceiptWorksheet(TFrameWnd& frame, int screenId);
// Any change of the watched boxes shows the receipt's gain or loss, as the core works it out.
void ConnectReceiptFigures(QObject& screen, std::initializer_list<QLineEdit*> watched, TTaxEdit& proceeds,
                           TTaxEdit& costs, TTaxEdit& gain, TTaxEdit& loss);

} // namespace varlo
