#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/TTaxEdit.h"
#include "platform/PlatformServices.h"
#include "print/Workpapers.h"
#include "printing/EmbeddedScripts.h"
#include "printing/TFPrinting.h"
#include "printing/TPreviewForm.h"

using namespace varlo;

namespace {

// The schedule: four pages.
struct PreviewFixture : ::testing::Test {
    FieldTable fields;
    TVariableManager variables;
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    QTemporaryDir dir;
    QString pdf = dir.filePath("printed.pdf");
    TPreviewForm::ScopedPrinter printer{[this] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    }};

    std::unique_ptr<TPreviewForm> Open() {
        fields.SetFieldStr(397, "Jane Q Citizen");
        fields.SetFieldVal(1131, Extended{3840});
        auto report = std::make_unique<TXReport>(fields, variables, EmbeddedScripts());
        EXPECT_TRUE(BuildWorkpaper(*report, "SCHEDCGT").Ok());
        auto preview = std::make_unique<TPreviewForm>(std::move(report));
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return preview;
    }
    int PdfPages() { return PdfPages(pdf); }
    static int PdfPages(const QString& pdf) {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        QByteArray bytes = f.readAll();
        return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page/") +
                                bytes.count("/Type /Page>"));
    }
};

} // namespace

TEST_F(PreviewFixture, OpensOnTheFirstPageAndPagesWithTheKeys) {
    auto preview = Open();
    EXPECT_EQ(preview->windowTitle(), "Preview");
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_EQ(preview->MaxPage->text(), "1 of 4");
    EXPECT_GT(preview->Zoom(), 0);
    EXPECT_EQ(preview->Image1->width(), qRound(210 * preview->logicalDpiX() / 25.4 * preview->Zoom()));
    // Page Down scrolls until the bottom of the page, then shows the next page at its top.
    for (int i = 0; i < 40 && preview->CurrentPage() == 1; ++i) QTest::keyClick(preview.get(), Qt::Key_PageDown);
    EXPECT_EQ(preview->CurrentPage(), 2);
    EXPECT_EQ(preview->ScrollBox1->verticalScrollBar()->value(), 0);
    QTest::keyClick(preview.get(), Qt::Key_PageUp);
    EXPECT_EQ(preview->CurrentPage(), 1);
    QTest::mouseClick(preview->btnLast, Qt::LeftButton);
    EXPECT_EQ(preview->MaxPage->text(), "4 of 4");
    for (int i = 0; i < 60; ++i) QTest::keyClick(preview.get(), Qt::Key_PageDown);
    EXPECT_EQ(preview->CurrentPage(), 4); // the last page only scrolls
    QTest::mouseClick(preview->btnFirst, Qt::LeftButton);
    EXPECT_EQ(preview->CurrentPage(), 1);
}

TEST_F(PreviewFixture, ClicksZoomWithinTheirLimits) {
    auto preview = Open();
    preview->SetZoom(1.5);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(preview->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_DOUBLE_EQ(preview->Zoom(), 2.0);
    for (int i = 0; i < 10; ++i) QTest::mouseClick(preview->Image1, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_DOUBLE_EQ(preview->Zoom(), 0.5);
    QTest::mouseClick(preview->btnAllPage, Qt::LeftButton);
    EXPECT_LE(preview->Image1->height(), preview->ScrollBox1->height());
    preview->resize(20, 20);
    QTest::mouseClick(preview->btnPageWidth, Qt::LeftButton);
    EXPECT_GT(preview->Zoom(), 0);
}

TEST_F(PreviewFixture, PrintsTheTypedPagesToThePrinter) {
    auto preview = Open();
    QTest::keyClicks(preview->TaxEdit1, "2-3");
    EXPECT_TRUE(preview->PagesBtn->isChecked());
    preview->btnPrintClick();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(preview->Report().PagesPrinted(), 2);
    EXPECT_EQ(PdfPages(), 2);
    QTest::mouseClick(preview->AllBtn, Qt::LeftButton);
    EXPECT_TRUE(preview->TaxEdit1->text().isEmpty());
    preview->btnPrintClick();
    EXPECT_EQ(PdfPages(), 4);
}

TEST_F(PreviewFixture, AnInvalidRangePrintsNothing) {
    auto preview = Open();
    QTest::keyClicks(preview->TaxEdit1, "1,");
    preview->btnPrintClick();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "\"1,\" is not a valid page range. You must specify a valid range of pages before printing.\n\r"
              "An example of a correct page range is \"1-4\".");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PreviewFixture, WithoutAPrinterNothingPrints) {
    auto preview = Open();
    TPreviewForm::ScopedPrinter none{[] { return std::unique_ptr<QPrinter>(); }};
    preview->btnPrintClick();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "Printer is not set. Cannot print.\r\n\r\n"
              "To keep the workpapers as a file, use the Save as PDF button beside Print.");
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Save as PDF writes every page to the file chosen in its dialog, with the command line's layout, and leaves
// the preview as it was; a file that cannot be written is reported.
TEST_F(PreviewFixture, SaveAsPdfWritesEveryPageToTheChosenFile) {
    auto preview = Open();
    int width = preview->Image1->width();
    // The dialog opens beside the return, as the trade import's does.
    QString returnFolder = dir.filePath("returns");
    ASSERT_TRUE(QDir().mkpath(returnFolder));
    SetReturnFolder(returnFolder);
    auto answerDialog = [returnFolder](const QString& file) {
        QTimer::singleShot(0, [file, returnFolder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "SavePdfDialog");
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(returnFolder).absolutePath());
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its accept
        });
    };
    QString saved = dir.filePath("saved.pdf");
    answerDialog(saved);
    preview->btnSavePdf->click();
    EXPECT_EQ(PdfPages(saved), 4);
    // The file names the program whose window made it, not the command-line tool.
    QProcess info;
    info.start("pdfinfo", {saved});
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("^Creator: +Varlo$", QRegularExpression::MultilineOption)));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The workpapers were saved in " + saved.toStdString() + ".");
    EXPECT_EQ(preview->Image1->width(), width);
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing went to the printer";

    messages.Clear();
    QString nowhere = dir.filePath("no-such-folder/saved.pdf");
    answerDialog(nowhere);
    preview->btnSavePdf->click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(messages.Messages()[0].text).endsWith("no-such-folder/saved.pdf: cannot be written"))
        << messages.Messages()[0].text;
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Error);
    SetReturnFolder({});
}

// Cancel in the progress dialog stops after the page being drawn; while printing the tool bar is off
// and the preview cannot be closed.
TEST_F(PreviewFixture, CancelStopsAfterTheCurrentPage) {
    auto preview = Open();
    bool toolBarEnabled = true, closed = true;
    QTimer::singleShot(0, [&] {
        toolBarEnabled = preview->ToolBar->isEnabled();
        closed = preview->close();
        auto* progress = preview->findChild<TFPrinting*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->windowTitle(), "Printing");
        QTest::mouseClick(progress->CancelBtn, Qt::LeftButton);
    });
    preview->btnPrintClick();
    EXPECT_FALSE(toolBarEnabled);
    EXPECT_FALSE(closed);
    EXPECT_EQ(preview->Report().PagesPrinted(), 1);
    EXPECT_TRUE(preview->ToolBar->isEnabled());
    EXPECT_TRUE(preview->close());
}

// A form with nothing in it says so instead of opening an empty preview (which would block here, modal).
TEST_F(PreviewFixture, AFormWithNothingToPrintSaysSoAndOpensNoPreview) {
    bool opened = false;
    QTimer guard; // closes a preview that should not have opened, so the test ends either way
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) opened = true, modal->close();
    });
    guard.start(2000);
    EXPECT_FALSE(PrintWorksheetForm(nullptr, "CGTDISEV", fields, variables));
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "There are no trust distributions to print.");
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Information);
}

// A reader hears the page: its name says which page it is, its description is the page's text in reading
// order and follows the paging. Every button of the bar takes the focus and is named in words, the page
// range box by what it is for, and Enter presses the focused button.
TEST_F(PreviewFixture, ReadersReadThePageAndReachEveryButton) {
    auto preview = Open();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(preview->Image1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), "Page 1 of 4");
    const QString first = page->text(QAccessible::Description);
    EXPECT_TRUE(first.contains("Jane Q Citizen")) << first.toStdString();
    for (const QString& line : first.split(QLatin1Char('\n')))
        EXPECT_EQ(line, line.trimmed()) << "a line read without padding";
    EXPECT_TRUE(preview->Image1->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(preview->btnNext, Qt::LeftButton);
    EXPECT_EQ(page->text(QAccessible::Name), "Page 2 of 4");
    EXPECT_NE(page->text(QAccessible::Description), first);

    struct Named {
        QWidget* control;
        const char* name;
    } named[] = {{preview->btnPrint, "Print"},        {preview->btnFirst, "First page"},
                 {preview->btnPrev, "Previous page"}, {preview->btnNext, "Next page"},
                 {preview->btnLast, "Last page"},     {preview->BtnExit, "Close"},
                 {preview->TaxEdit1, "Pages to print"}};
    for (const Named& n : named) {
        EXPECT_TRUE(n.control->focusPolicy() & Qt::TabFocus) << n.name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(n.control)->text(QAccessible::Name), n.name);
    }
    preview->btnFirst->setFocus();
    QTest::keyClick(preview->btnFirst, Qt::Key_Return);
    EXPECT_EQ(preview->CurrentPage(), 1);
    preview->btnLast->setFocus();
    QTest::keyClick(preview->btnLast, Qt::Key_Return);
    EXPECT_EQ(preview->CurrentPage(), 4);
}
