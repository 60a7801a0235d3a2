// File dialogs through the chooser service.
#include "platform/ksscl/FileDialog.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeView>

#include <fstream>
#include <functional>
#include <string>

namespace {

// Runs open-file dialogs from start to finish in two ways: against a fake chooser that hands back
// queued answers, and as the real Qt dialog over a temporary folder. RefusingDialog notes the text
// of each path it is asked about and refuses those containing "bad", so the first test can check
// both the order of the questions and the path that is kept. Run blocks until the dialog closes,
// so the second test schedules a probe beforehand that polls the open dialog, measures its columns
// and then closes it.
class RefusingDialog : public cOpenFileDialog {
public:
    using cOpenFileDialog::cOpenFileDialog;
    uint16_t Validate(const cString& path) override
    {
        asked.push_back(path.Text());
        return path.Find("bad") < 0;
    }
    std::vector<std::string> asked;
};

TEST(FileDialog, AChosenPathMustPassValidateAndTheCancelIsReported)
{
    testkit::FakeFileChooser chooser;
    chooser.Answer("/tmp/bad.ksd");
    chooser.Answer("/tmp/sales.ksd");
    RefusingDialog dialog(nullptr, cFilePath("/data/*.ksd"), {{cString("Databases"), cString("*.ksd")}}, 1, 1);
    dialog.SetTitle("Open");
    EXPECT_EQ(dialog.Run(), cFileDialog::kChosen);
    EXPECT_EQ(dialog.GetPath().GetText(), "/tmp/sales.ksd");
    EXPECT_EQ(dialog.asked, (std::vector<std::string>{"/tmp/bad.ksd", "/tmp/sales.ksd"}));
    // The refused path and the accepted one belong to a single request, so a refusal does not
    // start a new one. The assertion also guards the index below.
    ASSERT_EQ(chooser.Requests().size(), 1u);
    const cFileChooser::Request& request = chooser.Requests()[0];
    EXPECT_TRUE(request.mustExist);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.directory, "/data/");
    EXPECT_TRUE(request.fileName.IsEmpty()) << "a wild-card name is no file name";
    EXPECT_EQ(request.title, "Open");

    chooser.Answer("");
    EXPECT_EQ(dialog.Run(), cFileDialog::kCancelled);
    // A cancelled run leaves the path of the earlier successful run in place.
    EXPECT_EQ(dialog.GetPath().GetText(), "/tmp/sales.ksd");
}

// The dialog's detail view: once the folder is read, its size, type and
// date columns are wide enough for their texts.
TEST(FileDialog, TheDetailColumnsShowTheirWholeTexts)
{
    cTestDirectory dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the dialog reads the folder.
    std::ofstream(dir.path() / "Contacts.ksd", std::ios::binary) << std::string(61440, 'x');
    const cFilePath pattern((dir.path() / "*.ksd").c_str());
    cOpenFileDialog dialog(nullptr, pattern, {{cString("Databases"), cString("*.ksd")}}, 1, 0);
    std::vector<std::string> cut;
    bool listed = false;
    // The folder is read, and the columns fitted, by the dialog's own
    // threads and timers: look again until both are done, however loaded
    // the machine.
    std::function<void(int)> look = [&](int patience) {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = shown ? shown->findChild<QTreeView*>() : nullptr;
        listed = view && view->model()->rowCount(view->rootIndex()) > 0;
        // Each look starts afresh, so only the columns still too narrow at the last look are
        // reported.
        cut.clear();
        if (listed) {
            QHeaderView* header = view->header();
            QStyleOptionViewItem option;
            option.initFrom(view);
            // Column 0 holds the file name and is not measured.
            for (int column = 1; column < header->count(); ++column) {
                const QModelIndex cell = view->model()->index(0, column, view->rootIndex());
                if (!header->isSectionHidden(column) &&
                    header->sectionSize(column) < view->itemDelegateForIndex(cell)->sizeHint(option, cell).width())
                    cut.push_back(view->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            }
        }
        // 1500 further looks, 20 ms apart, allow at least 30 seconds before the probe gives up and
        // lets the expectations fail.
        if ((!listed || !cut.empty()) && patience > 0) {
            // The timer holds a reference to look, which stays valid because Run returns only
            // after the dialog has closed.
            QTimer::singleShot(20, [&look, patience] { look(patience - 1); });
            return;
        }
        if (shown)
            shown->reject();
    };
    testkit::RunSoon([&] { look(1500); });
    EXPECT_EQ(dialog.Run(), cFileDialog::kCancelled);
    EXPECT_TRUE(listed);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
