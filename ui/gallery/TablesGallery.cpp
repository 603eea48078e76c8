// The table screens with a realistic year in them, as table-ID.png: shares, a trust's distribution and a few
// events worked by hand, about 30 rows in the choice table, the choices made by the program, an active asset
// with a concession, a 15-year exemption and a scrip-for-scrip roll-over; then the schedule they give.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <string>

#include "controls/TXGrid.h"
#include "gallery/Gallery.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"

namespace {

using namespace varlo;

void AddShare(FieldTable& f, Worksheets& w, int number, const std::string& name, const std::string& type,
              const char* acquired, int cost, int proceeds) {
    w.ClearWorksheetBlocks();
    f.SetFieldStr(710, name);
    f.SetFieldStr(714, type);
    f.SetFieldStr(726, acquired);
    f.SetFieldStr(739, "15/09/2004");
    f.SetFieldVal(742, Extended(proceeds));
    f.SetFieldLst(737, {"1 - Purchase/Acquisition cost", acquired, "", "shares", std::to_string(cost) + ".00", "", "", ""});
    w.StoreWorksheetAndEnd(451, number);
}

void FillYear(FieldTable& f, Worksheets& w) {
    static const char* kNames[] = {"Acme Mining", "Bluewater Bank", "Coral Foods", "Delta Energy", "Eastern Rail",
                                   "Fernwood Media", "Granite Steel", "Harbour Ports", "Ironbark Timber",
                                   "Jacaranda Health", "Kestrel Air", "Lighthouse Insurance", "Marlin Fisheries",
                                   "Northgate Property", "Opal Retail", "Pelican Telecom", "Quokka Software",
                                   "Riverbend Wines"};
    static const char* kAcquired[] = {"15/08/2003", "15/08/2002", "15/03/1987", "15/08/2003", "20/11/1998"};
    int number = 0;
    for (int i = 0; i < 18; ++i) {
        int cost = 2000 + i * 731 % 5000;
        int proceeds = i % 5 == 3 ? cost / 2 : cost + 400 + i * 173 % 3000;
        AddShare(f, w, ++number, kNames[i], i == 4 ? "SA" : "SN", kAcquired[i % 5], cost, proceeds);
    }
    // A family company held since 1985: the 15-year exemption.
    AddShare(f, w, ++number, "Sunset Bakery Pty Ltd", "SA", "15/08/1985", 20000, 90000);
    w.LoadWorksheet(451, number);
    f.SetFieldChecked(746);
    w.StoreWorksheetAndEnd(451, number);
    // Shares taken over for shares: the gain may be rolled over.
    AddShare(f, w, ++number, "Tasman Gold (takeover)", "SN", "15/08/2002", 6000, 9500);
    w.LoadWorksheet(451, number);
    f.SetFieldChecked(720);
    f.SetFieldChecked(724);
    w.StoreWorksheetAndEnd(451, number);

    StringList manual;
    auto row = [&](const char* grouping, const char* name, const char* type, const char* indexed, const char* discount,
                   const char* other, const char* loss) {
        StringList r(21);
        r[0] = grouping, r[1] = name, r[2] = type, r[3] = indexed, r[4] = discount, r[7] = other, r[8] = loss;
        manual.insert(manual.end(), r.begin(), r.end());
    };
    row("Personal use", "Stamp collection", "A ", "", "", "1200", "");
    row("Personal use", "Antique clock", "A ", "", "", "", "300");
    row("Real estate", "Holiday unit", "RN", "14200", "31000", "", "");
    row("Other assets", "Option lapsed", "ON", "", "", "", "450");
    row("Other assets", "Goodwill of the shop", "G ", "", "", "2500", "");
    f.SetFieldLst(1201, manual);

    StringList trust(41);
    trust[0] = "Southern Cross Property Trust";
    trust[1] = "310";
    trust[2] = "845";
    trust[10] = "1155";
    StringList second(41);
    second[0] = "Wattle Growth Fund";
    second[2] = "1120";
    second[8] = "250";
    second[10] = "1370";
    trust.insert(trust.end(), second.begin(), second.end());
    f.SetFieldLst(1215, trust);
    f.SetFieldVal(920, 100);
    f.SetFieldVal(921, 1800);
}

void RenderTables(const QString& dir) {
    ScriptedMessageService messages; // every question answered with its default, Yes
    ScopedPlatform platform{PlatformServices{&messages}};
    TModule module;
    ModuleStartArgs args;
    args.commandLine = Options().commandLine;
    args.position = 2102;
    module.Run(args);
    FillYear(module.Fields(), module.Sheets());
    TFrameWnd& frame = *module.Frame();
    auto show = [&](int id) {
        module.Position().SetFromScreenId(id);
        frame.ShowCurrentScreen();
        QApplication::processEvents();
    };
    auto save = [&](const QString& name) { SaveWidgetPng(*module.MainForm(), dir, name); };
    // The screen's table scrolled to its right end, its fixed columns still at the left; narrowed first to
    // `width` when it is given, for a table that fits its screen.
    auto saveScrolled = [&](const QString& name, int width = 0) {
        auto* grid = frame.CurrentScreen()->findChild<TXGrid*>(QStringLiteral("XGrid1"));
        if (!grid) return;
        const QSize size = grid->size();
        if (width > 0) grid->resize(width, size.height());
        QApplication::processEvents();
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        save(name);
        grid->horizontalScrollBar()->setValue(0);
        grid->resize(size);
        QApplication::processEvents();
    };
    show(2019);
    save(QStringLiteral("table-2019"));
    show(2101);
    save(QStringLiteral("table-2101"));
    show(2103);
    save(QStringLiteral("table-2103"));
    frame.CurrentScreen()->findChild<QPushButton*>(QStringLiteral("ApplyLossBtn"))->click();
    save(QStringLiteral("table-2103-chosen"));
    frame.CurrentScreen()->findChild<QPushButton*>(QStringLiteral("LowestBtn"))->click();
    save(QStringLiteral("table-2103-lowest"));
    saveScrolled(QStringLiteral("table-2103-scrolled"));
    frame.NextButton()->click();
    save(QStringLiteral("table-2104"));
    saveScrolled(QStringLiteral("table-2104-narrowed"), 520);
    frame.NextButton()->click();
    save(QStringLiteral("table-2105"));
    frame.NextButton()->click();
    save(QStringLiteral("table-2106"));
    if (auto* grid = frame.CurrentScreen()->findChild<TXGrid*>(QStringLiteral("XGrid1")))
        grid->SetCell(2, 1, grid->Cell(4, 1));
    frame.NextButton()->click();
    save(QStringLiteral("table-2107"));
    for (const MessageRequest& m : messages.Messages()) std::fprintf(stderr, "message: %s\n", m.text.c_str());
}

} // namespace

VARLO_GALLERY_PAGE(Tables, RenderTables);
