// The new-label dialog over a real label-type file and database: the type
// list sorted with the custom entry last, the remembered type chosen
// again, OK remembering the choice and Cancel not.
#include "labels/NewLabelDlg.h"

#include "controls/OwnerDrawLists.h"
#include "documents/DocumentsTesting.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFile.h"
#include "platform/kssclutl/Profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the dialog over a label-type file and an INI file at the fixture's paths, so what one
// dialog saves the next can read. Types and the remembered name have to be written before a dialog
// is constructed, because its constructor is where both are read. The tests then set the selection
// and send commands directly, and check the listed names, the loaded record or the INI value.
class NewLabelDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        typeFile = PathOf("Labels.kml");
        profile.SetFileName(PathOf("kestrel.ini").c_str());
        custom = Text(1000, 30);
    }

    // Only the width is set, which is enough to tell one loaded type from another. A failed
    // ASSERT_EQ here leaves this helper, not the calling test.
    void StoreType(const char* name, double width)
    {
        cLabelTypeFile file(typeFile.c_str());
        cLabelInfo type;
        type.lengths[cLabelInfo::kWidth] = cLength(width, kAxisHorizontal);
        ASSERT_EQ(file.Store(cString(name), type, false), 1);
    }
    std::string Remembered() const
    {
        cString value;
        profile.ReadString(kLabelIniSection, kDefaultLabelTypeKey, value);
        return value.Bytes();
    }
    std::string Chosen(const cNewLabelDlg& dialog) const
    {
        const std::vector<std::string> names = dialog.GetTypeNames();
        const int32_t at = dialog.GetTypeList().GetSelection();
        // A negative selection means no choice and must not be used as an index.
        return at < 0 ? "" : names[size_t(at)];
    }

    std::string typeFile;
    cProfile profile;
    std::string custom;
};

TEST_F(NewLabelDialog, WithoutTypesOnlyTheCustomEntryIsThereAndChosen)
{
    cNewLabelDlg dialog(nullptr, session.get(), typeFile.c_str(), &profile);
    EXPECT_EQ(dialog.GetTypeNames(), std::vector<std::string>{custom});
    EXPECT_TRUE(dialog.IsCustomChosen());
    cLabelInfo record;
    // The custom entry is refused before the type file is asked for anything.
    EXPECT_FALSE(dialog.LoadChosenType(record));
}

TEST_F(NewLabelDialog, TypesAreListedByNameAndTheRememberedOneIsChosen)
{
    // Stored out of alphabetical order, so the expected list holds only if the dialog sorts.
    StoreType("Shipping", 4.0);
    StoreType("Address", 2.625);
    StoreType("File folder", 3.4375);
    struct Case {
        const char* remembered;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "Address"},
        {"Shipping", "Shipping"},
        {"Gone", "Address"},  // a type deleted since
        {"Custom size", "Custom size"},
    };
    for (const Case& c : cases) {
        // The empty name skips the comparison and leaves index 0, Address; "Custom size" matches
        // the last entry, index 3.
        profile.WriteString(kLabelIniSection, kDefaultLabelTypeKey, c.remembered);
        cNewLabelDlg dialog(nullptr, session.get(), typeFile.c_str(), &profile);
        EXPECT_EQ(dialog.GetTypeNames(), (std::vector<std::string>{"Address", "File folder", "Shipping", custom}));
        EXPECT_EQ(Chosen(dialog), c.chosen) << c.remembered;
    }
}

TEST_F(NewLabelDialog, OkRemembersTheChoiceAndLoadsItsTypeCancelDoesNot)
{
    StoreType("Address", 2.625);
    StoreType("Shipping", 4.0);
    {
        cNewLabelDlg dialog(nullptr, session.get(), typeFile.c_str(), &profile);
        // Index 1 is Shipping after sorting, so the width must be 4.0; Address would give 2.625.
        dialog.GetTypeList().SetSelection(1);
        cLabelInfo record;
        ASSERT_TRUE(dialog.LoadChosenType(record));
        EXPECT_EQ(record.lengths[cLabelInfo::kWidth].inches, 4.0);
        // Command 3 cancels: the selection has moved, yet nothing may reach the INI file.
        dialog.DoCommand(3);
    }
    EXPECT_EQ(Remembered(), "");
    {
        cNewLabelDlg dialog(nullptr, session.get(), typeFile.c_str(), &profile);
        // Two types put the custom entry at index 2, and its text is remembered like a type's
        // name.
        dialog.GetTypeList().SetSelection(2);
        EXPECT_TRUE(dialog.IsCustomChosen());
        dialog.DoCommand(2);
    }
    EXPECT_EQ(Remembered(), custom);
}

}  // namespace
