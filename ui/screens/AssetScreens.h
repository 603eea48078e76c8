#pragma once
// What every asset screen after registration does on creation: open the asset's worksheet.

namespace varlo {

class TFrameWnd;

// The kind the asset screens open: the one the category question chose, else (a run started at the
// screen itself) the kind of the screen's category.
int AssetKindFor(const TFrameWnd& frame, int screenId);
// Opens the worksheet the asset's screens share: the one being returned to, else the first of the kind.
// Returns the kind.
int OpenAssetWorksheet(TFrameWnd& frame, int screenId);

} // namespace varlo
