#pragma once
// Where an answer takes the interview, decided without a window: the frame asks RouteAnswer for the
// step, applies the field effects with ApplyRouteFields and then moves. Prev's walk through the history,
// the redirect of sub-screen 99 and support mode's scan are here too.

#include <cstdint>
#include <span>

#include "interview/ScreenTable.h"
#include "store/InterviewPosition.h"

namespace varlo {

class FieldTable;
class MessageService;

enum class TAnswer { anNext, anYes, anNo };

struct RouteStep {
    bool acts = false;        // false: the answer changes nothing and shows nothing
    std::int32_t target = 0;  // the screen ID to move to; 0 keeps the position
    bool postShow = false;    // Yes and No end by posting the show-screen message; Next shows by itself
    int progress = 0;         // field 588 is raised to at least this; 0 leaves it
    bool numericProgress = false;
    int worksheetKind = 0;    // the kind for the following asset screens; 0 leaves it
    std::span<const int> clear;          // deleted after asking when any holds data
    std::span<const int> clearSilently;  // deleted without asking

    bool ClearsFields() const { return !clear.empty() || !clearSilently.empty(); }
};

// The step for an answer on a routed screen (ScreenInfo::Routed); a step that does not act for any other.
RouteStep RouteAnswer(int screenId, TAnswer answer, bool goingBack, const FieldTable& fields);

// The step's effects on the fields: the clears (declining the question keeps them), then the progress.
void ApplyRouteFields(const RouteStep& step, FieldTable& fields, MessageService& messages);

// Field 588 raised to at least value, never lowered; made numeric first when asked.
void RaiseProgress(FieldTable& fields, int value, bool makeNumeric);

// The screen ID the frame shows for a position: sub-screen 99 of section 20 is the manual calculation table.
std::int32_t RedirectScreenId(std::int32_t screenId);

// Prev: drops the current screen from the history and moves to the one before; false (nothing changes)
// when the history holds fewer than two entries. `removed` gets the dropped entry.
bool StepBack(InterviewPosition& position, std::int32_t& removed);

// Support mode's scan, one sub-screen at a time; a section holds sub-screens 1 to 98.
void ScanForward(InterviewPosition& position);
void ScanBack(InterviewPosition& position);

} // namespace varlo
