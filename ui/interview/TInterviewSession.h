#pragma once
// What the interview's frame and screens share for one run of the module: the return's fields and
// worksheets, the position, the screens, the text variables, the reviews and the run's switches. The module
// holds it and adds the run's start, shut-down and data file.

#include <any>
#include <map>
#include <string>

#include "base/CommandLine.h"
#include "interview/TScreenRegistry.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"
#include "text/TReviewManager.h"
#include "text/TVariableManager.h"

namespace varlo {

class TInterviewSession {
public:
    TInterviewSession() : registry_(TScreenRegistry::Standard()) {}
    TInterviewSession(const TInterviewSession&) = delete;
    TInterviewSession& operator=(const TInterviewSession&) = delete;

    FieldTable& Fields() { return fields_; }
    Worksheets& Sheets() { return sheets_; }
    InterviewPosition& Position() { return position_; }
    TScreenRegistry& Registry() { return registry_; }
    // The text variables of the run, filled at start-up; the labels expand from them.
    const TVariableManager& Variables() const { return variables_; }
    // The review registry: the data file fills and saves it, the question screens ask it.
    TReviewManager& Reviews() { return reviews_; }
    const ModuleSwitches& Switches() const { return switches_; }
    void SetSwitches(const ModuleSwitches& switches) { switches_ = switches; }

    bool screenShowing = false;
    // Cleared by a screen's validation handler to keep the user on the screen.
    bool validationPassed = true;
    // What a screen class keeps from one show to the next for the whole run, by class name (a calculation
    // screen's view and results): a screen object lives only while it shows.
    std::map<std::string, std::any, std::less<>> screenMemory;

protected:
    ~TInterviewSession() = default;

    FieldTable fields_;
    Worksheets sheets_{fields_};
    InterviewPosition position_;
    TScreenRegistry registry_;
    TVariableManager variables_;
    TReviewManager reviews_;
    ModuleSwitches switches_;
};

} // namespace varlo
