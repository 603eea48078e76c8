// The payments worksheets and the calculation screens with realistic assets, each view of each:
// calc-ID-VIEW.png. The assets are
// stored as worksheet 1 of their kinds and the interview jumps to each calculation screen.
#include <QAbstractButton>
#include <QApplication>
#include <initializer_list>
#include <string>

#include "gallery/Gallery.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"

namespace {

using namespace varlo;

struct Cost {
    const char* item;
    const char* incurred;
    const char* description;
    const char* amount;
    const char* excluded = "";
};

class SampleAsset {
public:
    explicit SampleAsset(TModule& module) : module_(module), t_(module.Fields()) { module.Sheets().ClearWorksheetBlocks(); }
    SampleAsset& Str(int n, const char* s) { return t_.SetFieldStr(n, s), *this; }
    SampleAsset& Val(int n, Extended v) { return t_.SetFieldVal(n, v), *this; }
    SampleAsset& Check(int n) { return t_.SetFieldChecked(n), *this; }
    SampleAsset& Costs(std::initializer_list<Cost> costs) {
        StringList rows;
        for (const Cost& c : costs)
            for (const char* text : {c.item, c.incurred, "", c.description, c.amount, c.excluded, "", ""}) rows.push_back(text);
        t_.SetFieldLst(737, rows);
        return *this;
    }
    SampleAsset& List(int n, StringList rows) { return t_.SetFieldLst(n, rows), *this; }
    void Store(int kind) {
        module_.Sheets().StoreWorksheet(kind, 1);
        module_.Sheets().ClearWorksheetBlocks();
    }

private:
    TModule& module_;
    FieldTable& t_;
};

void StoreSamples(TModule& m) {
    // Shares with a return of capital in the income year.
    SampleAsset(m)
        .Str(710, "Tulip Ltd - 2,000 shares").Str(714, "SN").Str(726, "15/03/1995").Str(739, "20/03/2005").Val(742, 16400)
        .Costs({{"1 - Purchase/Acquisition cost", "15/03/1995", "2,000 shares at $5", "10000.00"},
                {"2A - Incidentals re holding & acquisition", "15/03/1995", "Brokerage", "110.00"},
                {"2B - Incidentals re specific CGT event", "20/03/2005", "Brokerage on sale", "164.00"}})
        .List(738, {"01/09/2004", "", "Return of capital", "1200.00", "", ""}).Str(748, "G1")
        .Store(451);
    // Units bought before the freeze (indexation and discount both open).
    SampleAsset(m)
        .Str(710, "Share Trust - 1,200 units").Str(714, "UN").Str(726, "15/05/1999").Str(739, "15/08/2004").Val(742, 1595)
        .Costs({{"1 - Purchase/Acquisition cost", "15/05/1999", "1,200 units", "1275.00"}})
        .List(738, {"31/12/2003", "30/06/2004", "Half-year distribution", "", "", "40", "", "25"}).Str(748, "E4")
        .Store(452);
    // A rental property.
    SampleAsset(m)
        .Str(710, "Investment property").Str(714, "RN").Str(726, "24/06/1991").Str(739, "15/10/2004").Val(742, 215000)
        .Costs({{"1 - Purchase/Acquisition cost", "24/06/1991", "Deposit", "15000.00"},
                {"1 - Purchase/Acquisition cost", "05/08/1991", "Balance", "135000.00"},
                {"2A - Incidentals re holding & acquisition", "20/07/1991", "Stamp duty", "5000.00"},
                {"3A - Non-capital costs of ownership", "30/06/1994", "Rates and insurance", "3200.00", "3200.00"},
                {"2B - Incidentals re specific CGT event", "15/10/2004", "Agent's commission", "4000.00"},
                {"6C - Adjustments to the cost base", "15/10/2004", "Capital works deductions", "-2500.00"}})
        .Store(454);
    // A depreciating asset used 60% for taxable purposes.
    SampleAsset(m)
        .Str(710, "Boat used in the business").Str(726, "10/07/1998").Str(739, "12/11/2004").Val(742, 48000)
        .Val(715, 40000).Val(711, 60)
        .Costs({{"1 - Purchase/Acquisition cost", "10/07/1998", "Boat", "40000.00"},
                {"4 - Capital expenditure - increases value", "01/02/2000", "New motor", "6500.00"}})
        .Store(458);
    // A personal use asset sold at a loss.
    SampleAsset(m)
        .Str(710, "Caravan").Str(714, "P ").Str(726, "01/12/2000").Str(739, "01/02/2005").Val(742, 21000)
        .Costs({{"1 - Purchase/Acquisition cost", "01/12/2000", "Caravan", "26000.00"}})
        .Store(455);
    // Half of a block of land.
    SampleAsset(m)
        .Str(710, "Rural land - half share").Str(714, "ON").Str(726, "01/09/2001").Str(739, "30/04/2005").Val(742, 60000)
        .Val(743, 50)
        .Costs({{"1 - Purchase/Acquisition cost", "01/09/2001", "Land", "80000.00"},
                {"2B - Incidentals re specific CGT event", "30/04/2005", "Survey and legal costs", "1800.00"}})
        .Store(456);
}

void RenderCalculations(const QString& dir) {
    TModule module;
    ModuleStartArgs args;
    args.dataFile = "/home/user/RETURN.TAX";
    args.commandLine = Options().commandLine;
    args.position = 2004;
    module.Run(args);
    StoreSamples(module);
    const char* views[] = {"TaxpayerViewBtn", "AssetRegisterBtn", "WorksheetViewBtn"};
    const char* names[] = {"taxpayer", "register", "worksheet"};
    for (int id : {2015, 2016, 2028, 2029, 2040, 2050, 2060, 2070}) {
        module.Position().SetFromScreenId(id);
        module.Frame()->ShowCurrentScreen();
        QApplication::processEvents();
        TChildForm* screen = module.Frame()->CurrentScreen();
        if (!screen) continue;
        for (int v = 0; v < 3; ++v) {
            auto* button = screen->findChild<QAbstractButton*>(views[v]);
            if (!button) continue;
            button->click();
            QApplication::processEvents();
            SaveWidgetPng(*module.MainForm(), dir, QStringLiteral("calc-%1-%2").arg(id).arg(names[v]));
        }
    }
}

} // namespace

VARLO_GALLERY_PAGE(Calculations, RenderCalculations);
