#include "interview/InterviewRoute.h"

#include "store/FieldTable.h"

#include <string>

namespace varlo {

namespace {
constexpr int kProgressField = 588;
constexpr int kPaymentsField = 738;

bool HoldsText(const StringList* list) {
    if (!list) return false;
    for (const std::string& line : *list)
        if (!line.empty()) return true;
    return false;
}
} // namespace

RouteStep RouteAnswer(int screenId, TAnswer answer, bool goingBack, const FieldTable& fields) {
    RouteStep step;
    const ScreenInfo* info = FindScreenInfo(screenId);
    if (!info || !info->Routed()) return step;
    if (info->AnswersYesNo()) {
        if (answer == TAnswer::anNext) return step;
        if (goingBack && info->goingBack == gbIgnore) return step;
        step.acts = true;
        step.postShow = true;
        if (goingBack && info->goingBack == gbStay) return step;
        bool yes = answer == TAnswer::anYes;
        step.target = yes ? info->next : info->no;
        step.progress = yes ? info->progressYes : info->progressNo;
        step.numericProgress = info->numericProgress;
        step.worksheetKind = info->worksheetKind;
        if (!yes) {
            step.clear = info->clearOnNo;
            step.clearSilently = info->clearOnNoSilently;
        }
        return step;
    }
    if (answer != TAnswer::anNext) return step;
    step.acts = true;
    step.target = info->next;
    if (info->nextWithoutPayments != 0 && !HoldsText(fields.GetFieldLst(kPaymentsField)))
        step.target = info->nextWithoutPayments;
    return step;
}

void RaiseProgress(FieldTable& fields, int value, bool makeNumeric) {
    if (makeNumeric && fields.FieldType(kProgressField) != dtNumeric) {
        fields.ClearField(kProgressField);
        fields.SetFieldType(kProgressField, dtNumeric);
    }
    if (fields.GetFieldVal(kProgressField) < value) fields.SetFieldVal(kProgressField, value);
}

void ApplyRouteFields(const RouteStep& step, FieldTable& fields, MessageService& messages) {
    for (int n : step.clearSilently) fields.ClearField(n);
    if (!step.clear.empty()) (void)ClearFieldsConfirm(fields, step.clear, true, messages);
    if (step.progress > 0) RaiseProgress(fields, step.progress, step.numericProgress);
}

std::int32_t RedirectScreenId(std::int32_t screenId) {
    return screenId / 100 == 20 && screenId % 100 == 99 ? 2101 : screenId;
}

bool StepBack(InterviewPosition& position, std::int32_t& removed) {
    auto& history = position.history;
    if (history.size() < 2) return false;
    removed = history.back();
    history.pop_back();
    position.SetFromScreenId(history.back());
    return true;
}

void ScanForward(InterviewPosition& position) {
    if (++position.subScreen > 98) {
        position.subScreen = 1;
        position.section += 1;
    }
}

void ScanBack(InterviewPosition& position) {
    if (position.subScreen < 2 && position.section != 0) {
        position.section -= 1;
        position.subScreen = 98;
    } else if (position.subScreen >= 2) {
        position.subScreen -= 1;
    }
}

} // namespace varlo
