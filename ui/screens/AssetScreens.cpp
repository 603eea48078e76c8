#include "screens/AssetScreens.h"

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"

namespace varlo {

int AssetKindFor(const TFrameWnd& frame, int screenId) {
    return frame.kindForScreens != 0 ? frame.kindForScreens : AssetScreenKind(screenId);
}

int OpenAssetWorksheet(TFrameWnd& frame, int screenId) {
    int kind = AssetKindFor(frame, screenId);
    frame.OpenWorksheet(kind, frame.returning ? frame.returningNumber : 1);
    return kind;
}

} // namespace varlo
