// The shares registration screen's "Import trades…" button on real widgets: the file dialog (scripted), the
// preview with its faults and a disabled Import, and a clean file imported into the return and listed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "cgt/AssetVocabulary.h"
#include "controls/TTaxEdit.h"
#include "interview/TFrameWnd.h"
#include "interview/TImportTradesForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "NotificationRecorder.h"

using namespace varlo;

namespace {

// Returns the preset answer for each open request and records its caption; an empty answer is
// treated as a cancelled dialog.
class ScriptedFiles final : public FileDialogService {
public:
    QString OpenFileName(const QString& caption, const QString&) override {
        captions.push_back(caption);
        return answer;
    }
    QString answer;
    QStringList captions;
};

struct TradeImportScreenTest : ::testing::Test {
    ScriptedMessageService messages;
    ScriptedFiles files;
    // Designated initialisers set only messages and files; every other service keeps its default.
    ScopedPlatform platform{PlatformServices{.messages = &messages, .files = &files}};
    NotificationRecorder host;
    TModule module;
    QTemporaryDir dir;

    // The module runs in SetUp with the recorder as notification target, starting at position
    // 2004.
    void SetUp() override {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = "host.exe";
        args.position = 2004;
        module.Run(args);
    }
    TFrameWnd& Frame() { return *module.Frame(); }
    // kindForScreens is set before ShowCurrentScreen, and events are processed so the screen's
    // widgets are visible before a test checks them.
    void Show(int screenId, int kind) {
        Frame().kindForScreens = kind;
        module.Position().SetFromScreenId(screenId);
        Frame().ShowCurrentScreen();
        QCoreApplication::processEvents();
    }
    // The temporary folder is removed with the fixture; a failed open is recorded as a test
    // failure and the path is still returned.
    QString Write(const char* name, const std::string& text) {
        QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }
    static QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    // Clicks Import trades; `inPreview` runs on the preview once it shows, and closes it.
    void ImportWith(const std::function<void(TImportTradesForm&)>& inPreview) {
        bool shown = false;
        // The preview is modal, so the click below blocks in its event loop; this zero-delay timer
        // runs inside that loop and finds the preview as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<TImportTradesForm*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            shown = true;
            inPreview(*preview);
            // A preview still open is rejected so its modal loop ends and the click returns; one
            // already closed by Import is left alone.
            if (preview->isVisible()) preview->reject();
        });
        QTest::mouseClick(Frame().ImportButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // shown stays false if no modal preview was found when the timer fired.
        EXPECT_TRUE(shown);
    }
};

// Buys 1000 and then 500 LNG and sells 1200, leaving 300 held; first in, first out takes all 1000
// from the first parcel and 200 from the second.
const std::string kClean = "Trade Date,Code,Action,Quantity,Price,Brokerage\n"
                           "15/08/2002,LNG,Buy,1000,5.00,20.00\n"
                           "01/03/2004,LNG,Buy,500,6.10,15.00\n"
                           "15/09/2004,LNG,Sell,1200,8.00,30.00\n";

TEST_F(TradeImportScreenTest, TheButtonSitsBesideDeleteOnTheSharesRegistrationOnly) {
    Show(2009, ckShares);
    QPushButton* import = Frame().ImportButton();
    ASSERT_TRUE(import->isVisible());
    EXPECT_EQ(import->text(), QString::fromUtf8("Import trades\u2026"));
    EXPECT_EQ(import->geometry().left(), Frame().RemoveButton()->geometry().left());
    EXPECT_GT(import->geometry().top(), Frame().RemoveButton()->geometry().bottom()) << "right under Delete";
    EXPECT_GE(import->width(), import->sizeHint().width()) << "its caption is not cut";
    // Import can be reached with Tab.
    EXPECT_EQ(import->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_FALSE(import->accessibleDescription().isEmpty());

    // Trust registration shows Delete but not Import; back on 2009 Import shows again, and on 2010
    // it is hidden.
    Show(2022, ckTrusts);
    EXPECT_TRUE(Frame().RemoveButton()->isVisible());
    EXPECT_FALSE(import->isVisible()) << "trust registration has no trade import";
    Show(2009, ckShares);
    EXPECT_TRUE(import->isVisible());
    Show(2010, ckShares);
    EXPECT_FALSE(import->isVisible());
}

TEST_F(TradeImportScreenTest, FaultsAreListedWithTheirLinesAndImportStaysDisabled) {
    Show(2009, ckShares);
    files.answer = Write("bad.csv", "Date,Code,Type,Qty,Price\n01/08/2004,A,Hold,1,1\n01/10/2004,A,S,5,1\n");
    ImportWith([](TImportTradesForm& preview) {
        EXPECT_EQ(Items(preview.FaultList()),
                  (QStringList{"line 2: unknown side \"Hold\" (Buy, B, Sell or S)",
                               "line 3: sale of 5 units of A on 01/10/2004 when 0 are held: short by 5 units"}));
        EXPECT_TRUE(preview.FaultList()->isVisible());
        EXPECT_FALSE(preview.ImportButton()->isEnabled());
        EXPECT_FALSE(preview.ImportButton()->accessibleDescription().isEmpty()) << "says why Import is disabled";
        // Enter cannot import either.
        QTest::keyClick(&preview, Qt::Key_Return);
        EXPECT_TRUE(preview.isVisible());
    });
    // The file dialog was opened once, with the caption Import trades.
    EXPECT_EQ(files.captions, QStringList{"Import trades"});
    // Nothing reached the return: no share worksheet, and the pick list holds only the create
    // entry.
    EXPECT_FALSE(module.Sheets().HasWorksheets(ckShares));
    EXPECT_EQ(Items(Frame().PickList()), QStringList{"** Create new worksheet **"});
}

TEST_F(TradeImportScreenTest, ACleanFileIsImportedAndListed) {
    Show(2009, ckShares);
    // A share typed on the screen first is kept, ahead of the imported ones, and stays on screen.
    auto* desc = Frame().CurrentScreen()->findChild<TTaxEdit*>("DescEdit");
    ASSERT_NE(desc, nullptr);
    desc->setText("Typed By Hand");
    files.answer = Write("trades.csv", kClean);
    ImportWith([](TImportTradesForm& preview) {
        EXPECT_FALSE(preview.FaultList()->isVisible());
        // Sale brokerage of 30 is split by units: 1000 of 1200 takes 25 and 200 takes 5; the
        // second parcel's buy brokerage is 15 × 200 / 500 = 6.
        EXPECT_EQ(Items(preview.WorksheetList()),
                  (QStringList{"LNG 1000 units bought 15/08/2002, sold 15/09/2004: cost $5,000.00 + brokerage $20.00, "
                               "brokerage on sale $25.00, proceeds $8,000",
                               "LNG 200 units bought 01/03/2004, sold 15/09/2004: cost $1,220.00 + brokerage $6.00, "
                               "brokerage on sale $5.00, proceeds $1,600"}));
        // The 300 units still held cost 300 × 6.10 = 1830 and carry 15 × 300 / 500 = 9 of
        // brokerage.
        EXPECT_EQ(Items(preview.HeldList()), QStringList{"LNG 300 units bought 01/03/2004: cost $1,830.00 + brokerage $9.00"});
        auto* summary = preview.findChild<QLabel*>("SummaryLbl");
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->text().endsWith(": Import adds 2 share worksheets to the return.")) << summary->text().toStdString();
        // Another order changes the preview at once.
        preview.OrderComboBox()->setCurrentIndex(moLifo);
        EXPECT_EQ(preview.WorksheetList()->count(), 2);
        EXPECT_TRUE(preview.WorksheetList()->item(0)->text().startsWith("LNG 500 units bought 01/03/2004"));
        // The whole year's order says which parcels each sale took and what that saves; the others say nothing.
        EXPECT_FALSE(preview.ChoiceList()->isVisible());
        preview.OrderComboBox()->setCurrentIndex(moLowest);
        EXPECT_EQ(preview.OrderComboBox()->currentText(), "Lowest net capital gain (whole year)");
        ASSERT_TRUE(preview.ChoiceList()->isVisible());
        // The whole-year order adds two lines: which parcels the sale took, and its net gain
        // beside the first in, first out figure.
        ASSERT_EQ(preview.ChoiceList()->count(), 2);
        EXPECT_TRUE(preview.ChoiceList()->item(0)->text().startsWith("line 4: LNG 1200 units sold 15/09/2004 took "));
        EXPECT_TRUE(preview.ChoiceList()->item(1)->text().startsWith("the lowest net capital gain of the year: $"));
        EXPECT_TRUE(preview.ChoiceList()->item(1)->text().contains("; first in, first out: $"));
        preview.OrderComboBox()->setCurrentIndex(moFifo);
        EXPECT_FALSE(preview.ChoiceList()->isVisible());
        // The order goes back to first in, first out before importing, so the worksheets added
        // match the first preview.
        ASSERT_TRUE(preview.ImportButton()->isEnabled());
        QTest::mouseClick(preview.ImportButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Items(Frame().PickList()),
              (QStringList{"Typed By Hand", "LNG 1000 units bought 15/08/2002", "LNG 200 units bought 01/03/2004",
                           "** Create new worksheet **"}));
    // The hand-typed share stays selected at row 0, ahead of the imported ones.
    EXPECT_EQ(Frame().PickList()->currentRow(), 0);
    EXPECT_EQ(desc->text(), "Typed By Hand");
    // Importing marks the return's data as changed.
    EXPECT_TRUE(module.Fields().DataChanged());

    // The same file again: the preview names the worksheets that exist already, and nothing is added.
    ImportWith([](TImportTradesForm& preview) {
        // The second import finds the file's two worksheets already present and reports them as
        // two faults, so Import stays disabled.
        EXPECT_EQ(preview.FaultList()->count(), 2);
        EXPECT_TRUE(preview.FaultList()->item(0)->text().contains("imported already: share worksheet 2"));
        EXPECT_FALSE(preview.ImportButton()->isEnabled());
    });
    EXPECT_EQ(Frame().PickList()->count(), 4);

    // A cancelled file dialog does nothing at all.
    files.answer.clear();
    // An empty answer means no preview opens, so ImportWith is not used and the list keeps its
    // four entries.
    QTest::mouseClick(Frame().ImportButton(), Qt::LeftButton);
    EXPECT_EQ(Frame().PickList()->count(), 4);
}

} // namespace
