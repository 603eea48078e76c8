// The worked examples in the help topics, recalculated by the program from the same inputs: a topic's figures
// must be the figures the program gives, so a changed calculation or a mistyped example fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cgt/AssetCalculation.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"
#include "cgt/PaymentsWorksheet.h"
#include "help/HelpTopic.h"
#include "cgt_fixture.h"

using namespace varlo;
using test::AssetFields;

namespace {

// What a reader of the topic hears: its title and text, markup gone.
std::string TopicText(int context) {
    std::ifstream in(std::string(VARLO_HELP_DIR) + "/" + HelpTopicFile(context), std::ios::binary);
    std::stringstream html;
    html << in.rdbuf();
    HelpTopic topic = ParseHelpTopic(html.str());
    EXPECT_FALSE(topic.title.empty()) << "no topic " << context;
    return topic.title + " " + topic.text;
}

// Whole dollars as the topics write them: "$12,345".
std::string Dollars(Extended value) {
    auto whole = static_cast<long long>(value);
    std::string digits = std::to_string(whole < 0 ? -whole : whole), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (whole < 0 ? "-$" : "$") + out;
}

// Every sentence piece must be in the topic, word for word.
void ExpectSays(int context, const std::vector<std::string>& pieces) {
    std::string text = TopicText(context);
    for (const std::string& piece : pieces) EXPECT_NE(text.find(piece), std::string::npos) << context << " lacks: " << piece;
}

int AddRow(ChoiceTable& table, std::initializer_list<std::pair<int, std::string>> cells) {
    int r = table.Grid().AppendRow();
    for (const auto& [col, text] : cells) table.Grid().SetCell(col, r, text);
    return r;
}

} // namespace

// Topic 20: land bought after indexation stopped, with a cost of each kind.
TEST(HelpExamples, CostElementsOfABlockOfLand) {
    AssetFields a;
    a.Type("RN").Acquired("14/08/2000").Event("20/05/2005", 120000);
    a.Cost("1 - Original Purchase", "14/08/2000", "80000");
    a.Cost("2A - Incidentals re holding & acquisition", "14/08/2000", "3200");
    a.Cost("3A - Non-capital costs of ownership", "30/06/2003", "2400");
    a.Cost("4 - Capital expenditure - increases value", "10/02/2002", "4000");
    a.Cost("2B - Incidentals re specific CGT event", "20/05/2005", "2500");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_FALSE(r.indexed.enabled) << "acquired after 21 September 1999";
    ExpectSays(20, {"cost base is " + Dollars(r.costBase[kDiscountBase]),
                    "reduced cost base is " + Dollars(r.costBase[kReducedBase]),
                    "capital gain of " + Dollars(r.discount.result) + " before the discount",
                    Dollars(r.discount.result / 2) + " after it"});
}

// Topic 30: shares held across the indexation freeze, with both methods open.
TEST(HelpExamples, SummaryOfBothMethods) {
    AssetFields a;
    a.Type("SN").Acquired("15/03/1995").Event("10/08/2004", 20000);
    a.Cost("1 - Purchase/Acquisition cost", "15/03/1995", "10000");
    a.Cost("2A - Incidentals re holding & acquisition", "15/03/1995", "150");
    a.Cost("2B - Incidentals re specific CGT event", "10/08/2004", "120");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    ASSERT_TRUE(r.indexed.enabled && r.discount.enabled);
    ExpectSays(30, {"factor " + r.worksheet[8], "indexed cost base of " + Dollars(r.indexed.costBase),
                    "Indexed gain " + Dollars(r.indexed.result), "cost base of " + Dollars(r.discount.costBase),
                    "Discount gain " + Dollars(r.discount.result), "halves it to " + Dollars(r.discount.result / 2)});
    EXPECT_LT(r.discount.result / 2, r.indexed.result) << "the example shows the discount as the better method";
}

// Topic 203: a year's distribution statement entered column by column.
TEST(HelpExamples, DistributionStatementReducesTheCostBases) {
    AssetFields a;
    a.Type("UN").Acquired("01/07/2000");
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "10000");
    a.TrustPayment("31/08/2004", "30/06/2005", "", "100", "200", "400");
    PaymentsWorksheet s = CalculatePayments(a.t, 452);
    EXPECT_EQ(s.paymentsProcessed, 1);
    ExpectSays(203, {"cost base falls to " + Dollars(s.bases[0]), "reduced cost base to " + Dollars(s.bases[2])});
    EXPECT_LT(s.bases[2], s.bases[0]) << "the tax-free amount reduces only the reduced cost base";
}

// Topics 33 and 37: one year's choice table, the automatic choices against the lowest, and the schedule.
TEST(HelpExamples, ChoiceTableLowestAndTheSchedule) {
    FieldTable fields;
    Worksheets worksheets(fields);
    fields.SetFieldVal(920, 500);  // collectable losses of earlier years
    fields.SetFieldVal(921, 6000); // other losses of earlier years
    ChoiceTable table;
    AddRow(table, {{ccNumber, "1"}, {ccAssetType, "SN"}, {ccDiscount, "8000"}, {ccChoiceRequired, "No"}});
    AddRow(table, {{ccNumber, "2"}, {ccAssetType, "OA"}, {ccOther, "5000"}});
    table.Recompute(fields);
    LowestResult result = MakeLowestChoices(table, fields);
    ASSERT_TRUE(result.proven);
    EXPECT_LT(result.lowest, result.fixedOrder) << "the example shows the button doing better";
    ExpectSays(33, {"Let Varlo make all choices gives a net capital gain of " + Dollars(result.fixedOrder),
                    "Find my lowest net capital gain gives " + Dollars(result.lowest)});

    ASSERT_FALSE(table.Validate(fields));
    ComputeSchedule(fields, worksheets, table);
    ExpectSays(37, {"H " + Dollars(fields.GetFieldVal(1579)), "A " + Dollars(fields.GetFieldVal(1578)),
                    "V " + Dollars(fields.GetFieldVal(175))});
    EXPECT_EQ(fields.GetFieldVal(1578), result.lowest) << "the schedule carries the lowest choices";
}

// The new topics are found, among all the topics, by the words people search for.
TEST(HelpExamples, SearchFindsTheNewTopics) {
    HelpIndex index;
    for (const auto& entry : std::filesystem::directory_iterator(VARLO_HELP_DIR)) {
        int context = HelpLinkTopic(entry.path().filename().string());
        if (context == 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream html;
        html << in.rdbuf();
        index.Add(context, ParseHelpTopic(html.str()));
    }
    struct Case {
        const char* words;
        std::vector<int> mustFind;
    } cases[] = {
        {"lowest", {33, 351}},
        {"import", {kHelpWorksheetPanel, kHelpImportPreview}},
        {"parcel", {kHelpImportPreview, 351}},
        {"PDF", {kHelpPrintPreview, kHelpPrintSchedule}},
        {"worksheet", {kHelpWorksheetPanel}},
        {"start window", {kHelpStartWindow}},
    };
    for (const Case& c : cases) {
        std::vector<int> found = index.Search(c.words);
        for (int context : c.mustFind)
            EXPECT_NE(std::find(found.begin(), found.end(), context), found.end()) << c.words << " misses " << context;
    }
}
