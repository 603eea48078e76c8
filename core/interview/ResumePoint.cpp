#include "interview/ResumePoint.h"

#include "base/MessageService.h"
#include "interview/NavigatorData.h"
#include "interview/ScreenTable.h"
#include "store/DataFile.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"

namespace varlo {

std::optional<ResumePoint> ResumePointAt(int screen) {
    if (!FindScreenInfo(screen)) return std::nullopt;
    ResumePoint point{screen, {}};
    // Read-only lookup: the shared tree's selection is left as it is.
    if (const TNavigatorItem* item = TCGTNavigatorData::Instance().FindItemByScreenID(screen))
        point.topic = item->fCaption;
    return point;
}

std::optional<ResumePoint> SavedResumePoint(const std::filesystem::path& path, std::string_view key) {
    FieldTable fields;
    InterviewPosition position;
    DataFile file(fields, position);
    ScriptedMessageService quiet;
    int code = file.ReadDataFile(path, std::string(key), quiet);
    if (code != kReadComplete && code != kReadBadField) return std::nullopt;
    return ResumePointAt(position.ScreenId());
}

} // namespace varlo
