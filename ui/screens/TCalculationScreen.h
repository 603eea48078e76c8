#pragma once
// What the two calculation screens (TQCGT_58, TQCGT_58A) share: the asset's worksheet is calculated by the
// core call varlo-cgt calc makes, stored into the blocks and loaded into the bound boxes and grids; the
// screen then shows the three views (taxpayer view, asset register, CGT worksheet), the event data panel
// and the print buttons. A show after the first keeps the results until the screen is left, and the view
// chosen last is remembered for the screen class for the whole run.

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <array>
#include <string>
#include <utility>

#include "cgt/AssetVocabulary.h"
#include "cgt/WorksheetCalculation.h"
#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/TFormScreen.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "printing/TPreviewForm.h"
#include "screens/AssetScreens.h"

namespace varlo {

// The views of the selector, in its order.
enum TCalculationView { cvTaxpayer = 0, cvAssetRegister = 1, cvWorksheet = 2 };

struct CalculationMemory {
    bool calculated = false; // set by a full show, cleared by leaving the screen
    int view = cvTaxpayer;
    WorksheetCalculation calc;
};

// Sets a radio button of a group, including unchecking the checked one.
inline void SetRadio(QAbstractButton* button, bool checked) {
    bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// A read-only amount box that shows a figure without storing it; a disabled column shows nothing.
inline void ShowFigure(TTaxEdit* box, Extended value, bool enabled = true) {
    box->setNumValue(enabled ? value : Extended{0});
    box->setEnabled(enabled);
}

template <typename Form>
class TCalculationScreen : public TFormScreen<Form> {
public:
    explicit TCalculationScreen(TFrameWnd& frame) : TFormScreen<Form>(frame) {
        screenId_ = this->Module().Position().ScreenId();
        OpenForShow();
        // The core calculation writes every figure shown into the blocks before they are loaded.
        this->MarkShowOnly();
        // The grids of the asset register and worksheet views are filled when their view is first shown.
        this->ui.XGrid1->setProperty("LoadWhenShown", true);
        this->ui.XGrid2->setProperty("LoadWhenShown", true);
        auto& ui = this->ui;
        std::array<QAbstractButton*, 3> views{ui.TaxpayerViewBtn, ui.AssetRegisterBtn, ui.WorksheetViewBtn};
        for (int i = 0; i < 3; ++i) {
            QObject::connect(views[i], &QAbstractButton::clicked, this, [this, i] {
                Memory().view = i;
                SetView(i);
            });
        }
        ui.WorksheetTotals->setXGrid(ui.XGrid1);
        QObject::connect(ui.XGrid1, &TXGrid::OnClick, this, [this] {
            this->ui.WorksheetScroll->horizontalScrollBar()->setValue(WorksheetScrollFor(this->ui.XGrid1->Col()));
        });
        ui.VILbl->setVisible(this->Module().Switches().accessibility);
        // The non-assessable payments worksheet exists for shares and trust interests only.
        ui.PrintNonAssBtn->setVisible(screenId_ != 2040 && screenId_ != 2050 && screenId_ != 2060);
        auto print = [this](QAbstractButton* button, const char* formName) {
            QObject::connect(button, &QAbstractButton::clicked, this, [this, formName] { Print(formName); });
        };
        print(ui.PrintNonAssBtn, "CGTNASS");
        print(ui.PrintCGTWshtBtn, "CGTWSHT");
        print(ui.PrintAssRegtBtn, "CGTASSET");
    }

    // The form is large and its shows differ only in their figures and the kind's blocks.
    bool KeptBetweenShows() const override { return true; }
    void ShowAgain() override { OpenForShow(); }

    void FormShow() override {
        TFrameWnd& frame = this->Frame();
        frame.ShowWorksheetPanel(false);
        frame.SetNextHandler([this](QObject*) {
            this->Module().Position().subScreen += 1;
            this->Frame().ShowNavigator(false);
        });
        frame.SetValidationHandler([this](QObject*, int&) { Memory().calculated = false; });
        CalculationMemory& memory = Memory();
        // The frame has loaded the controls already (and calculated with it); a show on its own calculates here.
        if (!memory.calculated) this->LoadControls();
        std::string name = this->Fields().GetFieldStr(710);
        this->ui.AssetNameLbl->setText(name.empty() ? QStringLiteral("No Asset Selected") : ToQString(name));
        ShowAssetType();
        if (memory.calc.asset) {
            const AssetCalculation& calc = *memory.calc.asset;
            ShowTaxpayerView(calc);
            ShowMessage(this->ui.MsgLabel1, calc.outcomeMessage);
            ShowMessage(this->ui.MsgLabel2, calc.methodMessage);
        }
        SetView(memory.view);
    }

    // The calculation, stored into the blocks before the controls show them; kept until the screen is left.
    void BeforeLoad() override {
        registerLoaded_ = worksheetLoaded_ = false;
        CalculationMemory& memory = Memory();
        if (memory.calculated) return;
        memory.calc = RecalculateCurrent(this->Fields(), kind_);
        memory.view = cvTaxpayer;
        memory.calculated = true;
    }

    int Kind() const { return kind_; }

protected:
    // The derived screen's taxpayer view: the enabled columns and the figures no field holds.
    virtual void ShowTaxpayerView(const AssetCalculation& calc) = 0;
    // Whether the taxpayer view shows a block only some kinds have.
    virtual void ShowKindBlocks(bool) {}

    void SetView(int view) {
        auto& ui = this->ui;
        std::array<QAbstractButton*, 3> views{ui.TaxpayerViewBtn, ui.AssetRegisterBtn, ui.WorksheetViewBtn};
        for (int i = 0; i < 3; ++i) SetRadio(views[i], i == view);
        ui.TaxpayerScroll->setVisible(view == cvTaxpayer);
        ui.EventDataPanel->setVisible(view != cvTaxpayer);
        ui.XGrid2->setVisible(view == cvAssetRegister);
        ui.WorksheetScroll->setVisible(view == cvWorksheet);
        if (view == cvAssetRegister && !std::exchange(registerLoaded_, true)) this->LoadControl(*ui.XGrid2);
        if (view == cvWorksheet && !std::exchange(worksheetLoaded_, true)) this->LoadControl(*ui.XGrid1);
        if (view == cvTaxpayer) {
            ShowKindBlocks(kind_ == ckShares || kind_ == ckTrusts);
            ui.TaxpayerScroll->verticalScrollBar()->setValue(0);
        } else if (view == cvWorksheet) {
            ui.WorksheetScroll->verticalScrollBar()->setValue(0);
            ui.WorksheetScroll->horizontalScrollBar()->setValue(0);
        }
    }

private:
    // The asset's worksheet opened for the show, and what its kind decides.
    void OpenForShow() {
        kind_ = CurrentAssetKind(this->Frame());
        OpenAssetWorksheet(this->Frame(), kind_);
        this->Fields().SetFieldType(1122, dtCurrencyCnt);
        this->Fields().SetFieldType(1124, dtCurrencyCnt);
        this->ui.PrintNonAssBtn->setEnabled(kind_ == ckShares || kind_ == ckTrusts);
    }

    CalculationMemory& Memory() {
        std::any& slot = this->Module().screenMemory[this->ScreenName().toStdString()];
        if (!slot.has_value() || slot.type() != typeid(CalculationMemory)) slot = CalculationMemory{};
        return std::any_cast<CalculationMemory&>(slot);
    }

    // The worksheet's scroll box follows the grid's column to the part of the grid that holds it.
    static int WorksheetScrollFor(int col) {
        if (col <= 3) return 0;
        if (col <= 6) return 250;
        if (col <= 10) return 540;
        return 675;
    }

    void ShowAssetType() {
        auto& ui = this->ui;
        std::string code = AssetTypeCode(this->Fields().GetFieldStr(714));
        SetRadio(ui.ActiveBtn, IsActiveAsset(code));
        SetRadio(ui.NonActiveBtn, IsNonActiveAsset(code));
        std::string_view cls = AssetClassName(code);
        SetRadio(ui.SharesUnitsBtn, cls == "Shares/units");
        SetRadio(ui.RealEstateBtn, cls == "Real estate");
        SetRadio(ui.OtherBtn, cls == "Other");
        SetRadio(ui.CollectableBtn, cls == "Collectable");
    }

    static void ShowMessage(QLabel* label, const std::string& text) {
        label->setText(ToQString(text));
        label->setVisible(!text.empty());
    }

    // The printed workpaper shows what the screen shows; afterwards the worksheet is stored and opened
    // again, and the show keeps the results.
    void Print(const char* formName) {
        this->StoreControls();
        if (!PrintWorksheetForm(this, formName, this->Fields(), this->Module().Variables())) return;
        TFrameWnd& frame = this->Frame();
        frame.StoreScreen();
        frame.OpenWorksheet(kind_, this->Module().Sheets().CurrentNumber());
    }

    int screenId_ = 0;
    int kind_ = 0;
    bool registerLoaded_ = false;
    bool worksheetLoaded_ = false;
};

} // namespace varlo
