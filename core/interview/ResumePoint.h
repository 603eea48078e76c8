#pragma once
// Where a saved return continues when it is opened again: the screen its file records, named as the
// navigator names its topic.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varlo {

struct ResumePoint {
    int screen = 0;
    std::string topic; // the navigator's topic that holds the screen
};

// The screen the return was left at; none for a file without a recorded screen, or one the interview no
// longer has (starting there would end the interview at once), or a file the key does not open.
[[nodiscard]] std::optional<ResumePoint> SavedResumePoint(const std::filesystem::path& path,
                                                          std::string_view key);
// The same for a screen ID already read.
[[nodiscard]] std::optional<ResumePoint> ResumePointAt(int screen);

} // namespace varlo
