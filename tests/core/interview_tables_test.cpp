/*
 * Checks the interview's static tables. FindScreenInfo looks up screens by id and gives class
 * names, captions, buttons and help contexts, while AssetScreenKind gives the worksheet kind each
 * asset screen belongs to. The navigator singleton finds section items by screen and keeps one
 * selection. The accessibility helpers give the reading order of controls and the texts of two
 * dialogs.
 */
#include <gtest/gtest.h>

#include "interview/AccessibilityAids.h"
#include "interview/NavigatorData.h"
#include "interview/ScreenTable.h"

using namespace varlo;

// Ids paired with nullptr must have no ScreenInfo. 2125 shows Yes, No and Prev but not Next, in
// line with its routing, which accepts only Yes and No.
TEST(ScreenTable, IdsWithAndWithoutScreens) {
    struct Case {
        int id;
        const char* cls;
    } cases[] = {{2004, "TQCGT_83"}, {2022, "TQCGT_08"}, {2065, "TQCGT_08"}, {2125, "TQCGT_UnappliedNCLs"},
                 {2003, nullptr},    {2127, nullptr},    {2099, nullptr},    {2008, nullptr},
                 {2100, nullptr},    {2108, nullptr}};
    for (auto c : cases) {
        const ScreenInfo* info = FindScreenInfo(c.id);
        if (!c.cls) {
            EXPECT_EQ(info, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->className, c.cls);
    }
    // The captions of 2006 and 2004 differ in one word, "or" against "and".
    EXPECT_EQ(FindScreenInfo(2006)->Caption(), "17 - Income - Capital gains or capital losses");
    EXPECT_EQ(FindScreenInfo(2004)->Caption(), "17 - Income - Capital gains and capital losses");
    const ScreenInfo* ncl = FindScreenInfo(2125);
    EXPECT_TRUE(ncl->showYes && ncl->showNo && ncl->showPrev && !ncl->showNext);
    EXPECT_EQ(FindScreenInfo(2103)->helpContext, 33);
}

TEST(ScreenTable, AnAssetScreenBelongsToItsCategorysKind) {
    // Each category's asset screens share the kind its routing edges report. For example, 2020's
    // edges carry 452, and 2025, 2028 and 2029 map to 452. The introduction screen has kind 0.
    const std::pair<int, int> cases[] = {{2004, 0},   {2012, 451}, {2015, 451}, {2016, 451}, {2025, 452},
                                         {2028, 452}, {2029, 452}, {2040, 454}, {2050, 458}, {2060, 455},
                                         {2070, 456}, {2075, 457}, {2097, 462}};
    for (auto [id, kind] : cases) EXPECT_EQ(AssetScreenKind(id), kind) << id;
}

// A screen maps to the item of its section, so question screens such as 2017 find "Shares". Ids
// with no screen, such as 2003 and 2100, find nothing.
TEST(NavigatorData, FindItemStaysWithinTheSection) {
    auto& tree = TCGTNavigatorData::Instance();
    EXPECT_EQ(tree.TopicCount(), 15);
    struct Case {
        int id;
        const char* caption;
    } cases[] = {{2013, "Shares"},          {2004, "Introduction screen"}, {2003, nullptr},
                 {2100, nullptr},           {2017, "Shares"},              {2041, "Real estate"},
                 {2098, "Other receipts"},  {2126, "Application of choices"}, {2095, "Ceasing to be a resident"},
                 {2101, "Manual calculation table"}};
    for (auto c : cases) {
        TNavigatorItem* item = tree.FindItemByScreenID(c.id);
        if (!c.caption) {
            EXPECT_EQ(item, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->fCaption, c.caption) << c.id;
    }
}

// SelectItem leaves exactly one topic selected, and nullptr clears the selection. The singleton is
// shared by every test, so the selection is cleared again at the end.
TEST(NavigatorData, SelectAndDiagnostics) {
    auto& tree = TCGTNavigatorData::Instance();
    tree.SelectItem(tree.FindItemByScreenID(2031));
    int selected = 0;
    for (int i = 0; i < tree.TopicCount(); ++i) selected += tree.Topic(i).fSelected;
    EXPECT_EQ(selected, 1);
    // Topic 7 is "Real estate", on screen 2031, and its diagnostic text lists each field with its
    // value.
    EXPECT_EQ(tree.Topic(7).DiagnosticText(), "(fQuestionNumber: ''; fCaption: 'Real estate'; fScreenId: 2031; "
                                              "fEnabled: True; fSelected: True); fItems: (Count: 0)");
    tree.SelectItem(nullptr);
    EXPECT_FALSE(tree.Topic(7).fSelected);
}

TEST(AccessibilityAids, RowsThenLeftToRight) {
    // Tops 11 apart share a row; 12 apart start a new one. A slope of small steps does not chain rows.
    std::vector<ControlBox> boxes = {{100, 300}, {111, 10}, {112, 50}, {0, 500}, {5, 10}, {10, 20}, {20, 0}};
    // Each box is a top and a left. A row is measured from its first top: 0, 5 and 10 share a row,
    // ordered by left as 4, 5, 3, while 20 starts a new row, 6. At 100, 111 joins 100's row,
    // giving 1 then 0, and 112 starts its own row, 2.
    EXPECT_EQ(ReadingOrder(boxes), (std::vector<int>{4, 5, 3, 6, 1, 0, 2}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

TEST(AccessibilityAids, DialogTexts) {
    // Runs of spaces, tabs and line breaks collapse to one space and the ends are trimmed. An
    // empty heading is reported as unknown, followed by the column's text.
    EXPECT_EQ(ColumnDescriptionText("  Date\tof\r\n  sale ", ""), "The heading for this column is \"Date of sale\".");
    EXPECT_EQ(ColumnDescriptionText("", "Enter  the\tamount."),
              "The heading for this column is unknown.\r\nThe following text is associated with this column:\r\n"
              "Enter the amount.");
    std::string keys = ShortcutKeysText();
    EXPECT_EQ(keys.substr(0, 2), "\r\n");
    EXPECT_NE(keys.find("Alt-S to select the Search tab. \r\nAlt-C to select the Contents tab."), std::string::npos);
    EXPECT_NE(keys.find("\r\n\r\nThe shortcut keys of the main window are:\r\nCtrl-S to save your tax return.\r\n"
                        "Shift-F1 to display Varlo's Table of Contents (Help).\r\nCtrl-Shift-N to open the notepad for your "
                        "own notes.\r\nCtrl-Shift-C to start the calculator.\r\n\r\nVarlo uses"),
              std::string::npos);
    // Of these two entries, only the one with target 115 and a non-blank text is kept.
    std::vector<LinkEntry> links = {{LinkEntry::lkJump, 115, "", "Exempt gains"}, {LinkEntry::lkLink, -1, "x", "  "}};
    DropBlankLinks(links);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].target, 115);
}
