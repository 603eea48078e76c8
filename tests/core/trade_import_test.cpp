#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "cgt/IndexTable.h"
#include "cgt/WorksheetCalculation.h"

#include "import/TradeImport.h"
#include "store/FieldTable.h"
#include "store/PlainFormat.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

std::string Csv(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\n");
    return text;
}

std::vector<std::string> Lines(const std::vector<ImportFault>& faults) {
    std::vector<std::string> lines;
    for (const ImportFault& f : faults) lines.push_back(FaultLine(f));
    return lines;
}

// ---- Reading ---------------------------------------------------------------------------------------------

struct ReadCase {
    const char* what;
    std::string csv;
    int line;
    CalendarDate date;
    const char* code;
    TTradeSide side;
    std::int64_t units;
    Cents consideration;
    Cents brokerage;
    const char* name;
};

TEST(TradeCsvTest, ColumnsSeparatorsQuotingEncodingsDatesAndAmounts) {
    const ReadCase cases[] = {
        {"comma, price times quantity", Csv({"Date,Code,Action,Quantity,Price", "15/03/2004,bhp,Buy,100,12.5"}), 2,
         {2004, 3, 15}, "BHP", tsBuy, 100, 125000, 0, ""},
        {"semicolon, other names, amount given", Csv({"Trade Date;Security;Type;Units;Consideration;Fees",
                                                       "2004-7-1;NAB;S;-50;1234.56;19.95"}),
         2, {2004, 7, 1}, "NAB", tsSell, 50, 123456, 1995, ""},
        {"tab, names without regard to case, spaces or underscores",
         Csv({"TRADE_DATE\tsymbol\tBuy/Sell\tQ T Y\tAMOUNT\tCommission\tDescription",
              "1/7/2004\tWES\tsell\t10\t$1,000.00\t$9.95\tWesfarmers Ltd"}),
         2, {2004, 7, 1}, "WES", tsSell, 10, 100000, 995, "Wesfarmers Ltd"},
        {"an amount wins over the price", Csv({"Date,Code,Side,Type,Qty,Price,Amount", "01/07/2004,A,x,b,3,9.99,30"}), 2,
         {2004, 7, 1}, "A", tsBuy, 3, 3000, 0, ""},
        {"price rounded half up to the cent", Csv({"Date,Code,Type,Qty,Price", "01/07/2004,A,B,3,0.125"}), 2,
         {2004, 7, 1}, "A", tsBuy, 3, 38, 0, ""},
        {"price with many places", Csv({"Date,Code,Type,Qty,Price", "01/07/2004,A,B,333,1.005"}), 2, {2004, 7, 1}, "A",
         tsBuy, 333, 33467, 0, ""},
        {"quoted fields: separators, doubled quotes and thousands separators",
         Csv({"Date,Code,Type,Qty,Price,Brokerage,Name", "\"02/08/2004\",\"CBA\",\"Buy\",\"1,000\",\"$30.10\",\"1,019.95\","
                                                        "\"Bank, \"\"the\"\" big one\""}),
         2, {2004, 8, 2}, "CBA", tsBuy, 1000, 3010000, 101995, "Bank, \"the\" big one"},
        {"a quoted line break moves the line numbers on",
         Csv({"Date,Code,Type,Qty,Price,Name", "01/07/2004,A,B,1,1,\"two\nlines\"", "", "01/07/2004,B,B,2,1,"}), 5,
         {2004, 7, 1}, "B", tsBuy, 2, 200, 0, ""},
        {"byte order mark and UTF-8", "\xEF\xBB\xBF" + Csv({"Date,Code,Type,Qty,Price,Name", "01/07/2004,A,B,1,1,Caf\xC3\xA9"}),
         2, {2004, 7, 1}, "A", tsBuy, 1, 100, 0, "Caf\xE9"},
        {"UTF-8 without the mark", Csv({"Date,Code,Type,Qty,Price,Name", "01/07/2004,A,B,1,1,\xE2\x82\xAC"}), 2,
         {2004, 7, 1}, "A", tsBuy, 1, 100, 0, "\x80"},
        {"Windows-1252 when not UTF-8", Csv({"Date,Code,Type,Qty,Price,Name", "01/07/2004,A,B,1,1,Caf\xE9 \x80"}), 2,
         {2004, 7, 1}, "A", tsBuy, 1, 100, 0, "Caf\xE9 \x80"},
        {"CRLF line ends and a row of empty fields",
         "Date,Code,Type,Qty,Price\r\n,,,,\r\n31/12/2004,A,S,7,2.00\r\n", 3, {2004, 12, 31}, "A", tsSell, 7, 1400, 0, ""},
        {"quantity written with a zero fraction", Csv({"Date,Code,Type,Qty,Amount", "01/07/2004,A,B,\"1,500.00\",10"}), 2,
         {2004, 7, 1}, "A", tsBuy, 1500, 1000, 0, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TradeFile file = ReadTradeCsv(c.csv);
        EXPECT_EQ(Lines(file.faults), std::vector<std::string>{});
        ASSERT_FALSE(file.trades.empty());
        const Trade& t = file.trades.back();
        EXPECT_EQ(t.line, c.line);
        EXPECT_EQ(t.date, c.date);
        EXPECT_EQ(t.code, c.code);
        EXPECT_EQ(t.side, c.side);
        EXPECT_EQ(t.units, c.units);
        EXPECT_EQ(t.consideration, c.consideration);
        EXPECT_EQ(t.brokerage, c.brokerage);
        EXPECT_EQ(t.name, c.name);
    }
}

// Every fault of a file is reported at once, each with its line; rows with faults give no trade.
TEST(TradeCsvTest, EveryFaultWithItsLine) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> faults;
    };
    const std::string header = "Date,Code,Type,Qty,Price,Amount,Brokerage\n";
    const Case cases[] = {
        {"row faults",
         header + Csv({"01/07/2004,A,Hold,1,1,,", "31/02/2005,A,B,1,1,,", "01/07/2004,A,B,0,1,,", "01/07/2004,A,B,1,,,",
                       "01/07/2004,A,B,1,,-5,", "01/07/2004,A,B,-3,1,,", "01/07/2004,A,B,1,1,,-1",
                       "01/07/2004,A.X,B,1,1,,", "01/07/2004,ABCDEFGHIJKLM,B,1,1,,", "01/07/2004,A,B,1,1,1,000,",
                       "01/07/2004,A,B,1.5,1,,", "01/07/2004,A,B,1,1,12.345,", "2004-13-01,A,B,1,1,,",
                       "01/07/2004,A,B,1,\"1,5\",,", ",A,B,1,1,,"}),
         {"line 2: unknown side \"Hold\" (Buy, B, Sell or S)", "line 3: bad date \"31/02/2005\" (dd/mm/yyyy or yyyy-mm-dd)",
          "line 4: a quantity of 0", "line 5: no price and no amount", "line 6: negative amount \"-5\"",
          "line 7: a negative quantity on a buy", "line 8: negative brokerage \"-1\"",
          "line 9: security code \"A.X\" holds a character an asset's description cannot (letters, digits and & ' / - "
          "( ) only)",
          "line 10: security code \"ABCDEFGHIJKLM\" longer than 12 characters",
          "line 11: 8 fields where the header names 7 (a figure with a thousands separator must be quoted)",
          "line 12: quantity \"1.5\" is not a whole number of units",
          "line 13: amount \"12.345\" has more than two decimal places",
          "line 14: bad date \"2004-13-01\" (dd/mm/yyyy or yyyy-mm-dd)", "line 15: bad price \"1,5\"", "line 16: no date"}},
        {"missing and doubled columns", Csv({"Date,Trade Date,Code,Qty"}),
         {"line 1: two columns give the date (Date or Trade Date): \"Date\" and \"Trade Date\"",
          "line 1: no column gives the side (Action, Type or Buy/Sell)",
          "line 1: no column gives the price (Price) or the amount (Consideration or Amount)"}},
        {"an empty file", "", {"line 1: no header line naming the columns"}},
        {"a quote that never closes", header + "01/07/2004,\"A,B,1,1\n02/07/2004,A,B,1,1\n",
         {"line 2: a quoted field that never closes"}},
        {"text after a closing quote", header + Csv({"01/07/2004,\"A\"x,B,1,1,,", "01/07/2004,A,B,0,1,,"}),
         {"line 2: text after the closing quote of a quoted field", "line 3: a quantity of 0"}},
        {"a field beyond the length limit", header + "01/07/2004,A,B,1,1,," + std::string(300, '9') + "\n",
         {"line 2: a field longer than 200 characters"}},
        {"a byte order mark on bytes that are not UTF-8", "\xEF\xBB\xBF" + header + "01/07/2004,A,B,1,1,,\xE9\n",
         {"line 2: not UTF-8, although the file begins with a byte order mark"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TradeFile file = ReadTradeCsv(c.csv);
        EXPECT_EQ(Lines(file.faults), c.faults);
        EXPECT_TRUE(file.trades.empty());
    }
}

TEST(TradeCsvTest, AFileOfFaultsStopsListingThemAtTheLimit) {
    std::string csv = "Date,Code,Type,Qty,Price\n";
    for (int i = 0; i < 1500; ++i) csv += "x,A,B,1,1\n";
    TradeFile file = ReadTradeCsv(csv);
    ASSERT_EQ(file.faults.size(), kMaxListedFaults + 1);
    EXPECT_EQ(FaultLine(file.faults.back()), "500 more faults not listed");
}

// ---- Matching --------------------------------------------------------------------------------------------

// Three parcels of ABC and one sale of 250 units. Unit costs: line 2 $11.10 (held over a year at the sale),
// line 3 $15.10, line 4 $12.10; the sale is at $14.00 a unit. Taxable gain per unit: line 2 (14 - 11.10) / 2
// = $1.45, line 3 -$1.10, line 4 $1.90.
const std::string kThreeParcels = Csv({
    "Date,Code,Type,Qty,Price,Brokerage",
    "10/01/2003,ABC,B,100,11.00,10.00",
    "01/03/2004,ABC,B,100,15.00,10.00",
    "01/06/2004,ABC,B,100,12.00,10.00",
    "01/10/2004,ABC,S,250,14.00,25.00",
});

TEST(TradeMatcherTest, TheFourOrdersOnTheSameTrades) {
    struct Case {
        TMatchOrder order;
        std::vector<std::pair<int, std::int64_t>> taken; // (line of the parcel, units)
        std::pair<int, std::int64_t> held;
    };
    const Case cases[] = {
        {moFifo, {{2, 100}, {3, 100}, {4, 50}}, {4, 50}},
        {moLifo, {{4, 100}, {3, 100}, {2, 50}}, {2, 50}},
        {moHifo, {{3, 100}, {4, 100}, {2, 50}}, {2, 50}},
        {moMinCgt, {{3, 100}, {2, 100}, {4, 50}}, {4, 50}},
    };
    TradeFile file = ReadTradeCsv(kThreeParcels);
    ASSERT_TRUE(file.faults.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(MatchOrderName(c.order));
        TradeMatch m = MatchTrades(file.trades, c.order);
        std::vector<std::pair<int, std::int64_t>> taken;
        for (const MatchedPart& p : m.parts) taken.emplace_back(p.buy->line, p.units);
        EXPECT_EQ(taken, c.taken);
        ASSERT_EQ(m.held.size(), 1u);
        EXPECT_EQ(std::make_pair(m.held[0].buy->line, m.held[0].units), c.held);
        // The sale's proceeds and brokerage are shared out to the cent: 100/250, 100/150, the rest.
        EXPECT_EQ(m.parts[0].proceeds, 140000);
        EXPECT_EQ(m.parts[1].proceeds, 140000);
        EXPECT_EQ(m.parts[2].proceeds, 70000);
        EXPECT_EQ(m.parts[0].saleBrokerage + m.parts[1].saleBrokerage + m.parts[2].saleBrokerage, 2500);
    }
    EXPECT_EQ(MatchOrderNamed("mincgt"), moMinCgt);
    EXPECT_EQ(MatchOrderNamed("FIFO"), std::nullopt);
}

TEST(TradeMatcherTest, PartsAddUpToTheCent) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<Cents> cost, buyBrokerage, proceeds, saleBrokerage;
    };
    const Case cases[] = {
        // 7 units for $100.00 and $19.95, sold 2, 2 and 3: 2/7 of 100.00 = 28.571 -> 28.57; 2/5 of the 71.43
        // left = 28.572 -> 28.57; the last 3 units take the 42.86 that remains. Brokerage 5.70, 5.70, the rest
        // 8.55.
        {"a parcel across three sales",
         Csv({"Date,Code,Type,Qty,Amount,Brokerage", "01/02/2004,P,B,7,100.00,19.95", "01/08/2004,P,S,2,30,1",
              "01/09/2004,P,S,2,30,1", "01/10/2004,P,S,3,45,1"}),
         {2857, 2857, 4286}, {570, 570, 855}, {3000, 3000, 4500}, {100, 100, 100}},
        // One sale of 3 units for $10.00 and $0.10 across three parcels of one unit: 1/3 of 1000 = 333.3 -> 333;
        // 1/2 of the 667 left = 333.5 -> 334 (half up); the last 333. Brokerage 3.3 -> 3, 3.5 -> 4, 3.
        {"a sale across three parcels",
         Csv({"Date,Code,Type,Qty,Amount,Brokerage", "01/02/2004,Q,B,1,1.00,0.01", "02/02/2004,Q,B,1,2.00,0.01",
              "03/02/2004,Q,B,1,3.00,0.01", "01/08/2004,Q,S,3,10.00,0.10"}),
         {100, 200, 300}, {1, 1, 1}, {333, 334, 333}, {3, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TradeFile file = ReadTradeCsv(c.csv);
        ASSERT_TRUE(file.faults.empty());
        TradeMatch m = MatchTrades(file.trades, moFifo);
        std::vector<Cents> cost, buyBrokerage, proceeds, saleBrokerage;
        for (const MatchedPart& p : m.parts) {
            cost.push_back(p.cost);
            buyBrokerage.push_back(p.buyBrokerage);
            proceeds.push_back(p.proceeds);
            saleBrokerage.push_back(p.saleBrokerage);
        }
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(buyBrokerage, c.buyBrokerage);
        EXPECT_EQ(proceeds, c.proceeds);
        EXPECT_EQ(saleBrokerage, c.saleBrokerage);
        EXPECT_TRUE(m.held.empty());
    }
}

TEST(TradeMatcherTest, ASaleOfMoreThanIsHeldOnItsDate) {
    // The same-day buy comes after the sale in the file, so it is not yet held.
    TradeFile file = ReadTradeCsv(Csv({"Date,Code,Type,Qty,Amount", "01/08/2004,X,B,10,100", "01/09/2004,X,S,15,150",
                                       "01/09/2004,X,B,10,100", "01/10/2004,Y,S,1,1"}));
    TradeMatch m = MatchTrades(file.trades, moFifo);
    EXPECT_EQ(Lines(m.faults), (std::vector<std::string>{
                                   "line 3: sale of 15 units of X on 01/09/2004 when 10 are held: short by 5 units",
                                   "line 5: sale of 1 unit of Y on 01/10/2004 when 0 are held: short by 1 unit"}));
}

// ---- The plan and the worksheets -------------------------------------------------------------------------

struct PlanCase {
    const char* saleDate;
    std::vector<std::string> worksheets;
    std::vector<std::string> held;
    std::vector<std::string> notes;
};

TEST(TradeImportTest, TheYearsEdges) {
    const PlanCase cases[] = {
        {"30/06/2004", {}, {"E 6 units bought 01/06/2000: cost $6.00"}, {}},
        {"01/07/2004",
         {"E 4 units bought 01/06/2000, sold 01/07/2004: cost $4.00, proceeds $40"},
         {"E 6 units bought 01/06/2000: cost $6.00"},
         {}},
        {"30/06/2005",
         {"E 4 units bought 01/06/2000, sold 30/06/2005: cost $4.00, proceeds $40"},
         {"E 6 units bought 01/06/2000: cost $6.00"},
         {}},
        {"01/07/2005", {}, {"E 10 units bought 01/06/2000: cost $10.00"}, {"line 3: after 30/06/2005: left out"}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.saleDate);
        FieldTable fields;
        std::string csv = Csv({"Date,Code,Type,Qty,Amount", "01/06/2000,E,B,10,10.00"}) + c.saleDate + ",E,S,4,40.99\n";
        TradeImportPlan plan = PlanTradeImport(csv, moFifo, fields);
        EXPECT_EQ(FaultLines(plan), std::vector<std::string>{});
        EXPECT_EQ(WorksheetLines(plan), c.worksheets);
        EXPECT_EQ(HeldLines(plan), c.held);
        EXPECT_EQ(NoteLines(plan), c.notes);
    }
}

TEST(TradeImportTest, EarlyParcelsAreListedAndTheRestGoesAhead) {
    FieldTable fields;
    TradeImportPlan plan = PlanTradeImport(Csv({"Date,Code,Type,Qty,Amount", "19/09/1985,OLD,B,10,100",
                                                "20/09/1985,OLD,B,10,100", "21/09/1999,OLD,B,10,100",
                                                "01/08/2004,OLD,S,30,900"}),
                                           moFifo, fields);
    EXPECT_EQ(FaultLines(plan), std::vector<std::string>{});
    EXPECT_EQ(WorksheetLines(plan), (std::vector<std::string>{
                                        "OLD 10 units bought 20/09/1985, sold 01/08/2004: cost $100.00, proceeds $300"}));
    EXPECT_EQ(NoteLines(plan),
              (std::vector<std::string>{
                  "line 2: OLD 10 units bought 19/09/1985, sold 01/08/2004: acquired before 20 September 1985, "
                  "generally not subject to CGT; if they fall within the exception for some shares, calculate the "
                  "gain or loss by hand",
                  "line 4: OLD 10 units bought 21/09/1999, sold 01/08/2004: bought on 21/09/1999, when the time of "
                  "day decides the indexation; enter these units through the screens"}));
}

TEST(TradeImportTest, TheScreensLimitsAreFaultsOnTheirLines) {
    FieldTable fields;
    TradeImportPlan plan = PlanTradeImport(
        Csv({"Date,Code,Type,Qty,Amount,Brokerage", "01/08/2000,ABCDEFGHIJKL,B,1000000,10,", "01/08/2000,BIG,B,1,10000000,",
             "01/08/2004,ABCDEFGHIJKL,S,1000000,10,", "01/08/2004,BIG,S,1,100000000,10000000"}),
        moFifo, fields);
    EXPECT_EQ(FaultLines(plan),
              (std::vector<std::string>{
                  "line 3: a cost of $10,000,000.00 for one parcel: more than the 7 digits the cost element grid takes",
                  "line 4: the description \"ABCDEFGHIJKL 1000000 units bought 01/08/2000\" is longer than the 40 "
                  "characters the screen takes",
                  "line 5: capital proceeds of $100,000,000.00 for one parcel: more than the 8 digits the screen takes",
                  "line 5: brokerage of $10,000,000.00 for one parcel: more than the 7 digits the cost element grid "
                  "takes"}));
    Worksheets worksheets(fields);
    EXPECT_EQ(ApplyTradeImport(fields, worksheets, plan), 0);
    EXPECT_FALSE(fields.DataChanged());
    EXPECT_FALSE(worksheets.HasWorksheets(kShareWorksheetKind));
}

// What the share screens store for one parcel: the registration, the section 2 screen's deceased answer,
// the cost element grid, the payments screen's codes, the event and the roll-over answer, then the
// calculation. Cents of the proceeds are dropped; under a dollar is the explicit zero.
TEST(TradeImportTest, WorksheetsHoldWhatTheScreensStore) {
    FieldTable fields;
    Worksheets worksheets(fields);
    // A worksheet entered earlier stays first.
    worksheets.LoadWorksheet(kShareWorksheetKind, 1);
    fields.SetFieldStr(710, "Entered By Hand");
    (void)worksheets.StoreWorksheet(kShareWorksheetKind, 1);
    fields.SetDataChanged(false);

    TradeImportPlan plan = PlanTradeImport(Csv({"Date,Code,Type,Qty,Amount,Brokerage", "15/08/2002,LNG,B,3,5000.00,19.95",
                                                "15/09/2004,LNG,S,2,8000.99,30.00", "16/09/2004,LNG,S,1,0.50,"}),
                                           moFifo, fields);
    ASSERT_TRUE(plan.Importable()) << FaultLines(plan)[0];
    EXPECT_EQ(ApplyTradeImport(fields, worksheets, plan), 2);
    EXPECT_TRUE(fields.DataChanged());
    EXPECT_EQ(worksheets.WorksheetNames(kShareWorksheetKind),
              (std::vector<std::string>{"Entered By Hand", "LNG 2 units bought 15/08/2002", "LNG 1 units bought 15/08/2002"}));

    worksheets.LoadWorksheet(kShareWorksheetKind, 2);
    EXPECT_EQ(fields.GetFieldStr(714), "SN");
    EXPECT_EQ(fields.GetFieldStr(726), "15/08/2002");
    EXPECT_EQ(fields.FieldType(731), dtNumeric);
    EXPECT_EQ(fields.GetFieldInt(731), 2);
    ASSERT_NE(fields.GetFieldLst(737), nullptr);
    EXPECT_EQ(*fields.GetFieldLst(737),
              (StringList{"1 - Purchase/Acquisition cost", "15/08/2002", "", "Purchase", "3332.64", "", "", "",
                          "2A - Incidentals re holding & acquisition", "15/08/2002", "", "Brokerage on purchase", "13.00",
                          "", "", "", "2B - Incidentals re specific CGT event", "15/09/2004", "", "Brokerage on sale",
                          "30.00", "", "", ""}));
    EXPECT_EQ(fields.GetFieldStr(748), "G1");
    EXPECT_EQ(fields.GetFieldStr(1150), "ON");
    EXPECT_EQ(fields.GetFieldStr(739), "15/09/2004");
    EXPECT_EQ(fields.GetFieldVal(742), 8000);
    EXPECT_EQ(fields.GetFieldStr(1100), "A1");
    EXPECT_TRUE(fields.FieldChecked(721));
    EXPECT_FALSE(fields.FieldChecked(720));
    // The cents of the brokerage (30c) and of the proceeds (99c, the box takes dollars) are carried into the
    // purchase element, 3,333.33 + 0.30 - 0.99: the gain is the exact 8,000.99 - 3,333.33 - 13.30 - 30.00 =
    // 4,624.36, rounded once.
    EXPECT_EQ(fields.GetFieldVal(1135), 4624);

    worksheets.LoadWorksheet(kShareWorksheetKind, 3);
    EXPECT_EQ(fields.GetFieldVal(742), kExplicitZero);
    EXPECT_EQ(fields.GetFieldLst(737)->size(), 16u); // no selling brokerage, no 2B row
}

// Every part of a random trade file, through the real calculation, gains or loses exactly its cents rounded
// once, half to even; and the worksheet's results are what PartEntry reckons without a window.
TEST(TradeImportTest, EveryPartGainsItsExactCents) {
    std::mt19937 random(20050630);
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    // Amounts of every size: under a dollar, whole dollars, half dollars and any cents.
    auto amount = [&]() -> Cents {
        switch (pick(0, 4)) {
        case 0: return pick(0, 99);
        case 1: return pick(1, 5000) * 100;
        case 2: return pick(1, 5000) * 100 + 50;
        default: return pick(0, 900'000);
        }
    };
    auto text = [](Cents c) { return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
    int checked = 0, halves = 0, losses = 0, indexed = 0;
    for (int file = 0; file < 40; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        std::string csv = "Date,Code,Type,Qty,Amount,Brokerage\n";
        for (int security = 0; security < 3; ++security) {
            const std::string code = "S" + std::to_string(security);
            std::int64_t held = 0;
            for (int b = 0; b < 3; ++b) {
                CalendarDate bought{static_cast<int>(pick(1986, 2004)), static_cast<int>(pick(1, 6)),
                                    static_cast<int>(pick(1, 28))};
                if (bought == kIndexationFreeze) bought.day = 20;
                std::int64_t units = pick(1, 40);
                held += units;
                csv += bought.Format() + "," + code + ",B," + std::to_string(units) + "," + text(amount()) + "," +
                       text(amount() % 5000) + "\n";
            }
            for (int k = 0; k < 2 && held > 0; ++k) {
                std::int64_t units = pick(1, held);
                held -= units;
                CalendarDate sold{2005, static_cast<int>(pick(1, 6)), static_cast<int>(pick(1, 28))};
                csv += sold.Format() + "," + code + ",S," + std::to_string(units) + "," + text(amount()) + "," +
                       text(amount() % 5000) + "\n";
            }
        }
        FieldTable fields;
        Worksheets worksheets(fields);
        TradeImportPlan plan = PlanTradeImport(csv, file % 2 ? moLifo : moFifo, fields);
        ASSERT_TRUE(plan.Importable()) << FaultLines(plan)[0];
        ASSERT_EQ(ApplyTradeImport(fields, worksheets, plan), plan.worksheets.empty() ? 0 : 1);
        for (std::size_t i = 0; i < plan.worksheets.size(); ++i) {
            const ShareWorksheet& w = plan.worksheets[i];
            SCOPED_TRACE(w.description + " sold " + w.disposed.Format());
            RecalcResult r = RecalculateWorksheet(fields, worksheets, kShareWorksheetKind, static_cast<int>(i) + 1, false);
            ASSERT_TRUE(r.calc.asset.has_value());
            const AssetCalculation& a = *r.calc.asset;
            const Cents exact = w.proceeds - w.cost - w.buyBrokerage - w.saleBrokerage;
            const Extended once = NearestEven(static_cast<Extended>(exact) / 100);
            halves += exact % 100 == 50 || exact % 100 == -50;
            const bool overAYear = WholeYearsHeld(w.acquired, w.disposed) > 0;
            const Extended gain = overAYear ? a.discount.result : a.other.result;
            if (once >= 1) {
                EXPECT_EQ(gain, once) << "exact " << exact;
                EXPECT_LT(a.loss.result, 1);
            } else if (once < 0) {
                ++losses;
                EXPECT_EQ(a.loss.result, -once) << "exact " << exact;
                EXPECT_LT(gain, 1);
            } else {
                EXPECT_LT(gain, 1);
                EXPECT_LT(a.loss.result, 1);
            }
            PartResults reckoned = ResultsOf(w.entry, w.acquired, w.disposed);
            EXPECT_EQ(reckoned.gain, gain < 1 ? 0 : static_cast<std::int64_t>(gain));
            EXPECT_EQ(reckoned.loss, a.loss.result < 1 ? 0 : static_cast<std::int64_t>(a.loss.result));
            EXPECT_EQ(reckoned.indexationOpen, !a.noIndexation && overAYear);
            if (reckoned.indexationOpen) {
                ++indexed;
                EXPECT_EQ(reckoned.indexedGain, a.indexed.result < 1 ? 0 : static_cast<std::int64_t>(a.indexed.result));
            }
            ++checked;
        }
    }
    // The files reach every case: losses, exact halves and indexed parcels.
    EXPECT_GT(losses, 0);
    EXPECT_GT(halves, 0);
    EXPECT_GT(indexed, 0);
    EXPECT_GT(checked, 100);
}

TEST(TradeImportTest, TheSameTradesTwiceAreRefused) {
    FieldTable fields;
    Worksheets worksheets(fields);
    const std::string csv = Csv({"Date,Code,Type,Qty,Amount", "01/08/2003,D,B,10,100", "01/08/2004,D,S,4,80",
                                 "01/09/2004,D,S,6,90"});
    TradeImportPlan first = PlanTradeImport(csv, moFifo, fields);
    ASSERT_EQ(ApplyTradeImport(fields, worksheets, first), 1);
    std::vector<std::uint8_t> before = WritePlain(fields, InterviewPosition{});
    TradeImportPlan second = PlanTradeImport(csv, moFifo, fields);
    EXPECT_EQ(FaultLines(second),
              (std::vector<std::string>{
                  "line 3: imported already: share worksheet 1 \"D 4 units bought 01/08/2003\" has the same dates and "
                  "proceeds",
                  "line 4: imported already: share worksheet 2 \"D 6 units bought 01/08/2003\" has the same dates and "
                  "proceeds"}));
    EXPECT_EQ(ApplyTradeImport(fields, worksheets, second), 0);
    EXPECT_EQ(WritePlain(fields, InterviewPosition{}), before);
}

} // namespace
