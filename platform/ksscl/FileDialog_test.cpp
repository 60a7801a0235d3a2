// File dialogs through the chooser service.
#include "platform/ksscl/FileDialog.h"

#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_EQ(chooser.Requests().size(), 1u);
    const cFileChooser::Request& request = chooser.Requests()[0];
    EXPECT_TRUE(request.mustExist);
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.directory, "/data/");
    EXPECT_TRUE(request.fileName.IsEmpty()) << "a wild-card name is no file name";
    EXPECT_EQ(request.title, "Open");

    chooser.Answer("");
    EXPECT_EQ(dialog.Run(), cFileDialog::kCancelled);
    EXPECT_EQ(dialog.GetPath().GetText(), "/tmp/sales.ksd");
}

}  // namespace
