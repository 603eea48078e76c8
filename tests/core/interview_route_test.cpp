/*
 * Tests the interview's routing. RouteAnswer turns a screen, an answer, a going-back flag and the
 * field table into a RouteStep: the next screen, whether to post the show, a progress value, a
 * worksheet kind and the fields to clear. ApplyRouteFields then applies the step to the fields,
 * asking once through the message service before it deletes fields that hold data. The kEdges
 * table drives both the per-answer checks and a coverage check against ScreenInfos. The last tests
 * move an InterviewPosition with RedirectScreenId, StepBack and the forward and back scans.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "base/MessageService.h"
#include "interview/InterviewRoute.h"
#include "store/FieldTable.h"

using namespace varlo;

namespace {

// One expected routing of a screen and answer. The progress, kind and clears values must match the
// step exactly, 0 and empty included. The clears are compared in order.
struct Edge {
    int screen;
    TAnswer answer;
    int target;
    int progress;
    int kind;
    std::vector<int> clears;
};

constexpr TAnswer Y = TAnswer::anYes, N = TAnswer::anNo, Next = TAnswer::anNext;

// Every answer of the question and information screens, from the first screen to the end.
const Edge kEdges[] = {
    {2004, Next, 2125, 0, 0, {}},
    {2125, Y, 2005, 0, 0, {}},        {2125, N, 2126, 0, 0, {920, 921}},
    {2005, Next, 2126, 0, 0, {}},
    {2126, Y, 2088, 0, 0, {}},        {2126, N, 2006, 0, 0, {}},
    {2088, Next, 2006, 0, 0, {}},
    {2006, Y, 2007, 1, 0, {}},        {2006, N, 2018, 1, 0, {1202}},
    {2007, Y, 2009, 1, 451, {}},      {2007, N, 2018, 1, 451, {1202}},
    {2017, Y, 2009, 0, 0, {}},        {2017, N, 2018, 0, 0, {}},
    {2018, Y, 2019, 2, 0, {}},        {2018, N, 2031, 4, 0, {1203, 1204, 1215}},
    {2019, Next, 2020, 0, 0, {}},
    {2020, Y, 2022, 3, 452, {}},      {2020, N, 2031, 3, 452, {1203}},
    {2030, Y, 2022, 0, 0, {}},        {2030, N, 2031, 0, 0, {}},
    {2031, Y, 2032, 5, 0, {}},        {2031, N, 2042, 5, 0, {1205}},
    {2032, Next, 2033, 0, 0, {}},
    {2033, Y, 2035, 5, 454, {}},      {2033, N, 2042, 5, 454, {1205}},
    {2041, Y, 2035, 0, 0, {}},        {2041, N, 2042, 0, 0, {}},
    {2042, Y, 2043, 8, 0, {}},        {2042, N, 2052, 8, 0, {1209}},
    {2043, Y, 2045, 8, 458, {}},      {2043, N, 2052, 8, 458, {1209}},
    {2051, Y, 2045, 0, 0, {}},        {2051, N, 2052, 0, 0, {}},
    {2052, Y, 2053, 6, 0, {}},        {2052, N, 2062, 6, 0, {1206}},
    {2053, Y, 2055, 6, 455, {}},      {2053, N, 2062, 6, 455, {1206}},
    {2061, Y, 2055, 0, 0, {}},        {2061, N, 2062, 0, 0, {}},
    {2062, Y, 2063, 7, 0, {}},        {2062, N, 2072, 7, 0, {1207}},
    {2063, Y, 2065, 7, 456, {}},      {2063, N, 2072, 7, 456, {1207}},
    {2071, Y, 2065, 0, 0, {}},        {2071, N, 2072, 0, 0, {}},
    {2072, Y, 2073, 8, 0, {}},        {2072, N, 2096, 8, 0, {1208}},
    {2073, Y, 2075, 8, 457, {}},      {2073, N, 2096, 8, 457, {1208}},
    {2074, Next, 2075, 0, 0, {}},
    {2081, Y, 2075, 0, 0, {}},        {2081, N, 2096, 0, 0, {}},
    {2096, Y, 2097, 13, 462, {}},     {2096, N, 2099, 13, 462, {1213}},
    {2098, Y, 2097, 0, 0, {}},        {2098, N, 2099, 0, 0, {}},
    {2101, Next, 2102, 0, 0, {}},     {2102, Next, 2103, 0, 0, {}},
    {2103, Next, 2104, 0, 0, {}},     {2104, Next, 2105, 0, 0, {}},
    {2105, Next, 2106, 0, 0, {}},     {2106, Next, 2107, 0, 0, {}},
    {2107, Next, 2201, 0, 0, {}},
};

} // namespace

// Besides each edge's own step, this checks that the other answer kind does nothing on that
// screen. It also checks that only 2006 reports numericProgress.
TEST(InterviewRoute, EveryEdgeOfTheInterview) {
    FieldTable fields;
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(::testing::Message() << e.screen << " answer " << static_cast<int>(e.answer));
        RouteStep step = RouteAnswer(e.screen, e.answer, false, fields);
        ASSERT_TRUE(step.acts);
        EXPECT_EQ(step.target, e.target);
        EXPECT_EQ(step.postShow, e.answer != Next) << "Yes and No post the show; Next shows by itself";
        EXPECT_EQ(step.progress, e.progress);
        EXPECT_EQ(step.worksheetKind, e.kind);
        // Copying the step's clear list into a vector lets it be compared with the edge's list,
        // order included.
        std::vector<int> clears(step.clear.begin(), step.clear.end());
        EXPECT_EQ(clears, e.clears);
        EXPECT_EQ(step.numericProgress, e.screen == 2006);
        // A question answers only Yes and No; an information screen only Next.
        TAnswer other = e.answer == Next ? Y : Next;
        EXPECT_FALSE(RouteAnswer(e.screen, other, false, fields).acts);
    }
    // 2125's No also deletes the carried-forward losses, without asking.
    RouteStep noLosses = RouteAnswer(2125, N, false, fields);
    // Field 175 is cleared silently, apart from the 920 and 921 in the step's clear list, which go
    // through the question.
    ASSERT_EQ(noLosses.clearSilently.size(), 1u);
    EXPECT_EQ(noLosses.clearSilently[0], 175);
}

// After redirection, every target must have a ScreenInfo, except 2201, which is accepted as the
// end of the interview. Every routed screen with no nextWithoutPayments must be the source of some
// edge, and every another-event screen must hide Prev.
TEST(InterviewRoute, EveryRoutedScreenIsCoveredAndEveryTargetHasAScreenOrEndsTheInterview) {
    std::set<int> covered;
    for (const Edge& e : kEdges) {
        covered.insert(e.screen);
        int shown = RedirectScreenId(e.target);
        EXPECT_TRUE(FindScreenInfo(shown) || shown == 2201) << e.screen << " leads to " << e.target;
    }
    int count = 0;
    // ScreenInfos returns the table and writes its length into count.
    const ScreenInfo* infos = ScreenInfos(count);
    for (int i = 0; i < count; ++i) {
        const ScreenInfo& s = infos[i];
        if (s.Routed() && s.nextWithoutPayments == 0) {
            EXPECT_TRUE(covered.count(s.id)) << s.id << " has no edge";
        }
        // The another-event screens start a new asset and hide Prev.
        if (s.pattern == spAnotherEvent) {
            EXPECT_TRUE(s.hidePrev) << s.id;
        }
    }
}

// This walks the whole interview, answering No on yes/no screens and Next elsewhere, and applies
// each step as the program would. The guard of 40 steps ends a route that loops. Progress is only
// raised: after 2042 sets 8, the 6 from 2052 and the 7 from 2062 leave it at 8, and 2096 lifts it
// to 13.
TEST(InterviewRoute, AnsweringNoToEveryCategoryReachesTheManualTableWithProgress13) {
    FieldTable fields;
    ScriptedMessageService messages;
    InterviewPosition pos;
    pos.SetFromScreenId(2004);
    std::vector<int> visited;
    for (int guard = 0; guard < 40 && pos.ScreenId() != 2101; ++guard) {
        // A target such as 2099 has no screen of its own and redirects to 2101. The redirect must
        // therefore happen before the lookup and the record.
        int shown = RedirectScreenId(pos.ScreenId());
        pos.SetFromScreenId(shown);
        visited.push_back(shown);
        const ScreenInfo* info = FindScreenInfo(shown);
        ASSERT_NE(info, nullptr) << shown;
        // The loop condition sees the target before redirection, so reaching 2101 through a
        // redirect is caught here, before it is answered.
        if (shown == 2101) break;
        RouteStep step = RouteAnswer(shown, info->AnswersYesNo() ? N : Next, false, fields);
        ASSERT_TRUE(step.acts) << shown;
        ApplyRouteFields(step, fields, messages);
        pos.SetFromScreenId(step.target);
    }
    std::vector<int> expected = {2004, 2125, 2126, 2006, 2018, 2031, 2042, 2052, 2062, 2072, 2096, 2101};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(fields.GetFieldVal(588), 13);
    EXPECT_EQ(fields.FieldType(588), dtNumeric);
    EXPECT_TRUE(messages.Messages().empty()) << "nothing held data, so nothing was asked";
}

// No on 2018 clears 1203, 1204 and 1215. With data in two of them, the user is asked once.
// Answering No to the warning keeps both fields, and Yes deletes them.
TEST(InterviewRoute, NoDeletesACategoryOnlyAfterTheUserAgrees) {
    struct Case {
        const char* name;
        bool data;
        MsgResult answer;
        bool asked, kept;
    } cases[] = {
        {"no data: nothing asked", false, MsgResult::Yes, false, false},
        {"declined: kept", true, MsgResult::No, true, true},
        {"agreed: deleted", true, MsgResult::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTable fields;
        ScriptedMessageService messages;
        if (c.data) {
            fields.SetFieldLst(1203, {"trust"});
            fields.SetFieldLst(1215, {"row"});
        }
        // The answer is queued in every case. In the no-data case it is never used, because
        // nothing is asked.
        messages.QueueAnswer(c.answer);
        RouteStep step = RouteAnswer(2018, N, false, fields);
        ApplyRouteFields(step, fields, messages);
        ASSERT_EQ(messages.Messages().size(), c.asked ? 1u : 0u) << "one question for all three fields";
        if (c.asked) {
            EXPECT_EQ(messages.Messages()[0].text, kClearFieldsText);
            EXPECT_EQ(messages.Messages()[0].caption, "Warning");
        }
        EXPECT_EQ(fields.FieldHasData(1203), c.kept);
        EXPECT_EQ(fields.FieldHasData(1215), c.kept);
        // The flow moves on and the progress is raised either way.
        EXPECT_EQ(step.target, 2031);
        EXPECT_EQ(fields.GetFieldVal(588), 4);
    }
}

// 2018's Yes would set progress 2, but it cannot lower the 13 already held. 2006 turns a text
// field 588 into the number 1. On 2031 the same text field stays as it was.
TEST(InterviewRoute, ProgressIsOnlyRaisedAnd2006MakesItNumeric) {
    FieldTable fields;
    ScriptedMessageService messages;
    fields.SetFieldVal(588, 13);
    ApplyRouteFields(RouteAnswer(2018, Y, false, fields), fields, messages);
    EXPECT_EQ(fields.GetFieldVal(588), 13);

    FieldTable text;
    text.SetFieldStr(588, "x");
    ApplyRouteFields(RouteAnswer(2006, N, false, text), text, messages);
    EXPECT_EQ(text.FieldType(588), dtNumeric);
    EXPECT_EQ(text.GetFieldVal(588), 1);
    // Elsewhere a field of another type is left alone (a mismatch changes nothing).
    FieldTable other;
    other.SetFieldStr(588, "x");
    TDataType before = other.FieldType(588);
    ApplyRouteFields(RouteAnswer(2031, N, false, other), other, messages);
    EXPECT_EQ(other.FieldType(588), before);
    EXPECT_EQ(other.GetFieldStr(588), "x");
}

// With the going-back flag set, 2125's No gives target 0 and posts the show, so the same screen is
// shown again, and no field is cleared. 2126 does not act at all.
TEST(InterviewRoute, GoingBackRules) {
    FieldTable fields;
    fields.SetFieldVal(175, 500);
    // 2125 shows itself again and deletes nothing; 2126 does nothing at all.
    RouteStep stay = RouteAnswer(2125, N, true, fields);
    EXPECT_TRUE(stay.acts);
    EXPECT_TRUE(stay.postShow);
    EXPECT_EQ(stay.target, 0);
    EXPECT_FALSE(stay.ClearsFields());
    EXPECT_FALSE(RouteAnswer(2126, Y, true, fields).acts);
    // Other questions answer as always.
    EXPECT_EQ(RouteAnswer(2006, Y, true, fields).target, 2007);
}

// The screen after 2014 and 2027 depends on field 738 holding a payment. A list with only one
// empty line counts as no payment, but a filled line sends them to 2015 and 2028.
TEST(InterviewRoute, PaymentsWorksheetOnlyWhenPaymentsWereEntered) {
    FieldTable fields;
    EXPECT_EQ(RouteAnswer(2014, Next, false, fields).target, 2016);
    EXPECT_EQ(RouteAnswer(2027, Next, false, fields).target, 2029);
    fields.SetFieldLst(738, {""});
    EXPECT_EQ(RouteAnswer(2014, Next, false, fields).target, 2016) << "an empty line is no payment";
    fields.SetFieldLst(738, {"01/02/2004", "", "return of capital", "100"});
    EXPECT_EQ(RouteAnswer(2014, Next, false, fields).target, 2015);
    EXPECT_EQ(RouteAnswer(2027, Next, false, fields).target, 2028);
    // Screens with their own handlers are not routed here.
    EXPECT_FALSE(RouteAnswer(2009, Next, false, fields).acts);
    EXPECT_FALSE(RouteAnswer(2003, Next, false, fields).acts);
}

// Only 2099 is redirected here, to 2101; the other two ids map to themselves.
TEST(InterviewRoute, RedirectHistoryAndScan) {
    EXPECT_EQ(RedirectScreenId(2099), 2101);
    EXPECT_EQ(RedirectScreenId(2199), 2199);
    EXPECT_EQ(RedirectScreenId(2098), 2098);

    InterviewPosition pos;
    std::int32_t removed = 0;
    pos.history = {2004};
    pos.SetFromScreenId(2004);
    // StepBack refuses to remove the only history entry. Otherwise it drops the current screen,
    // reports it in removed, and moves to the new last entry.
    EXPECT_FALSE(StepBack(pos, removed));
    EXPECT_EQ(pos.history.size(), 1u);
    pos.history = {2004, 2125, 2126};
    pos.SetFromScreenId(2126);
    ASSERT_TRUE(StepBack(pos, removed));
    EXPECT_EQ(removed, 2126);
    EXPECT_EQ(pos.ScreenId(), 2125);
    EXPECT_EQ(pos.history, (std::vector<std::int32_t>{2004, 2125}));

    struct Case {
        int from;
        bool forward;
        int to;
    } scans[] = {{2097, true, 2098}, {2098, true, 2101}, {2101, false, 2098}, {2002, false, 2001}, {1, false, 1}};
    for (auto c : scans) {
        pos.SetFromScreenId(c.from);
        c.forward ? ScanForward(pos) : ScanBack(pos);
        EXPECT_EQ(pos.ScreenId(), c.to) << c.from;
    }
}
