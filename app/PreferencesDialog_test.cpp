// The preferences dialog over the shipped templates: the pages' copies go
// into the preferences and the INI file on OK only, typed values survive a
// visit to another page, the network identity warning, the Database page
// with and without a database, the default font's chooser, and a failure
// while applying.
#include "app/PreferencesDialog.h"

#include "app/ClassRegistration.h"
#include "app/Constants.h"
#include "app/PrefsPage.h"
#include "controls/ControlsTesting.h"
#include "controls/OwnerDrawBitmapListBox.h"
#include "core/AppTesting.h"
#include "core/Constants.h"
#include "core/IniProfile.h"
#include "core/MessageException.h"
#include "core/Preferences.h"
#include "core/PrefsDatabase.h"
#include "framework/ksscladv/Constants.h"
#include "framework/ksscladv/FontChooser.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Profile.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives the preferences dialog through its real pages and controls, without the modal run. The
// fixture sets up an application, preferences over an INI file in a test directory, and a script
// that takes the message boxes. A test opens the dialog, changes controls on the page shown, sends
// OK or Cancel straight to DoCommand, and then compares the preferences, the file and the
// database's recorded writes. The fake database can refuse a write and the resource module can
// hide entries, which gives the failure tests their errors.
const char* const kProgram = "/opt/kestrel/bin/KSWIN";

// A database of saved form layouts by entry number, and the logged-in
// user's stored start layout.
class FakeDatabase : public cPrefsDatabase {
public:
    std::vector<cString> ListFormLayouts() override
    {
        std::vector<cString> names;
        for (const auto& [number, name] : layouts)
            names.push_back(cString(name));
        // The map runs by entry number (Orders, Customers, Invoices), while the list is handed out
        // by name. Row 0 is therefore Customers, entry 2, and a test that mixed up row and entry
        // number would fail.
        std::sort(names.begin(), names.end(), [](const cString& a, const cString& b) { return a.Compare(b) < 0; });
        return names;
    }
    uint16_t FindFormLayoutId(const char* name) override
    {
        for (const auto& [number, each] : layouts)
            if (each == name)
                return number;
        // Entry numbers start at 1, so 0 can stand for a name that is not there.
        return 0;
    }
    cString FindFormLayoutName(uint16_t number) override
    {
        const auto found = layouts.find(number);
        // An unknown number answers an empty name and is no error.
        return found == layouts.end() ? cString() : cString(found->second);
    }
    uint16_t ReadStartLayout() override { return stored; }
    void WriteStartLayout(uint16_t number) override
    {
        // Recorded before the failure is raised, so a refused write still appears in `writes`
        // while `stored` keeps its old value.
        writes.push_back(number);
        if (failWrite)
            throw cMessageException(kMessageGeneralFailure);
        stored = number;
    }

    std::map<uint16_t, std::string> layouts{{1, "Orders"}, {2, "Customers"}, {3, "Invoices"}};
    uint16_t stored = 0;
    std::vector<uint16_t> writes;
    bool failWrite = false;
};

// The shipped resources with some of their texts and pictures taken away.
class HidingModule : public cModule {
public:
    bool FindString(int16_t group, uint16_t number, std::string& text) const override
    {
        // A hidden text answers false without asking the inner module, and `text` stays as the
        // caller passed it. Everything not hidden comes from the shipped resources.
        return !hiddenTexts.count({group, number}) && inner->FindString(group, number, text);
    }
    bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const override
    {
        return !hiddenData.count(number) && inner->FindData(type, number, bytes);
    }
    bool FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const override
    {
        return inner->FindNamedData(typeName, number, bytes);
    }
    bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const override
    {
        return inner->FindTemplate(number, dialog);
    }
    std::string GetModulePath() const override { return inner->GetModulePath(); }

    // Not owned. It has to be set before the first lookup, since every method here goes through
    // it; the fixture does so before it builds the application.
    const cModule* inner = nullptr;
    std::set<std::pair<int16_t, uint16_t>> hiddenTexts;
    std::set<uint16_t> hiddenData;  // of any type: the pictures
};

// Builds everything a dialog needs, afresh for each test, and offers helpers that work on the page
// currently shown. What the tests change through the environment and the system profile is taken
// back in the destructor.
class PreferencesDialogTest : public testing::Test {
protected:
    cInstalledControls controls_;
    PreferencesDialogTest()
    {
        // Sends the configuration directory to the test's own directory, where IniText looks for
        // the file, so that a user's real settings are not touched.
        setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        // On Windows, iMeasure 1 is the U.S. system. Fixed before the preferences are built, it
        // makes inches the starting unit whatever the machine is set to, and the unit tests count
        // on that.
        cProfile::SetSystemEntry("intl", "iMeasure", "1");
        std::string error;
        resources_ = cResourceLibrary::Load("KSWinRes.dll", error);
        EXPECT_TRUE(resources_) << error;
        // The application and the services get the filtering module, not the library itself. A
        // test can therefore hide a text or picture later, just by filling the sets.
        shown_.inner = resources_.get();
        application_ = std::make_unique<cApplication>(&program_, &shown_);
        RegisterUserInterfaceClasses(application_->GetClassRegistry());
        services_.resources = &shown_;
        CreateMemoryReserve(&services_);
        preferences_ = std::make_unique<cPreferences>(&profile_, application_.get());
        // After the application, which puts in the screen's boxes.
        boxes_ = std::make_unique<cMessageBoxScript>();
    }
    ~PreferencesDialogTest() override
    {
        // Taken down in the reverse of the order of building. Left to the members' own
        // destruction, these objects would go only after this body, when the reserve is already
        // freed and the environment reset.
        boxes_.reset();
        preferences_.reset();
        FreeMemoryReserve();
        application_.reset();
        cProfile::SetSystemEntry("intl", "iMeasure", nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }

    std::string IniText() const
    {
        // A file that does not exist reads as an empty text. Binary mode keeps the line ends as
        // written, since tests compare the text byte for byte.
        std::ifstream in(dir_.path() / "kestrel" / "KSWIN.INI", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::unique_ptr<cPreferencesDialog> Open(cPrefsDatabase* database)
    {
        // The dialog does not own the database, so a test must declare its database before the
        // dialog. Setup is called directly because Run would go on into the modal loop.
        auto dialog = std::make_unique<cPreferencesDialog>(nullptr, *preferences_, database);
        dialog->Setup();
        return dialog;
    }
    // Clicks the category as the user does.
    static void Choose(cPreferencesDialog& dialog, int32_t category)
    {
        cOwnerDrawBitmapListBox& list = *dialog.GetCategoryList();
        // Aims just inside the row, 4 across and 2 below its top, so the page changes by way of
        // the list's own notification and not by a call to SelectPage.
        testkit::Click(list, {4, list.ItemRect(category).top + 2});
    }
    template <class Control>
    static Control& On(cPreferencesDialog& dialog, uint16_t id)
    {
        // Searches the shown page only, because a hidden page has no controls. Choose the page
        // first, and don't keep the reference past the next change of page.
        auto* control = dynamic_cast<Control*>(dialog.GetCurrentPage()->FindItem(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    static void Type(cPreferencesDialog& dialog, uint16_t id, const char* text)
    {
        On<cEditField>(dialog, id).SetText(text);
    }
    static void Click(cPreferencesDialog& dialog, uint16_t id)
    {
        // A radio button is selected through its group, so that its partner is cleared. A check
        // box is toggled, which means a second Click undoes the first, and the page is then sent
        // the command by hand.
        if (auto* radio = dynamic_cast<cRadioButton*>(dialog.GetCurrentPage()->FindItem(id))) {
            radio->GetGroup()->SelectButton(radio);
            return;
        }
        auto& box = On<cCheckBox>(dialog, id);
        box.SetCheck(!box.IsChecked());
        dialog.GetCurrentPage()->DoCommand(id, &box, 0);
    }
    static std::string Text(cPreferencesDialog& dialog, uint16_t id)
    {
        cString text;
        On<cEditField>(dialog, id).GetText(text);
        return text.Bytes();
    }
    // Changes something on every page.
    static void ChangeEveryPage(cPreferencesDialog& dialog)
    {
        // Starts from the Startup page, which Setup leaves showing. It ends on the Database page,
        // so the last two values are still only in the controls when OK or Cancel arrives.
        Type(dialog, kStartupNetworkId, "station-7");
        Type(dialog, kStartupDefaultPath, "/srv/data/");
        Click(dialog, kStartupMaximize);
        Click(dialog, kStartupStatusBar);
        Choose(dialog, 1);
        Click(dialog, kApplicationCentimetre);
        Click(dialog, kApplicationUnsorted);
        Click(dialog, kApplicationDosKeys);
        Choose(dialog, 2);
        Type(dialog, kDatabaseUserId, "ada");
        Type(dialog, kDatabasePassword, "s3cret");
    }
    std::vector<std::string> Settings() const
    {
        cString networkId, user, password;
        cFilePath path;
        preferences_->GetNetworkID(networkId);
        preferences_->GetDefaultUserID(user);
        preferences_->GetDefaultPassword(password);
        preferences_->GetDefaultPath(path);
        const cPreferences& p = *preferences_;
        // Tests use these positions: 2 is the user name and 3 the password. The last string packs
        // five settings into one digit each: maximize, status bar, units, sort order, DOS keys.
        return {networkId.Bytes(), path.GetFullPath().Bytes(), user.Bytes(), password.Bytes(),
                std::to_string(p.MaximizeOnStartup) + std::to_string(p.ShowStatusBar) + std::to_string(p.Units) +
                    std::to_string(p.FieldSortOrder) + std::to_string(p.DOSAccelerators)};
    }

    cTestDirectory dir_;
    testkit::FakeSecretStore secrets_;
    cMemoryModule program_{"/opt/kestrel/bin"};
    std::unique_ptr<cResourceLibrary> resources_;
    HidingModule shown_;
    std::unique_ptr<cApplication> application_;
    cTestApp services_;
    cIniProfile profile_{kProgram};
    // Held by pointer, like the application, because it can be built only in the constructor's
    // body, once the environment and the resources are in place.
    std::unique_ptr<cPreferences> preferences_;
    std::unique_ptr<cMessageBoxScript> boxes_;
};

TEST_F(PreferencesDialogTest, OkCopiesEveryPageIntoThePreferencesAndTheFile)
{
    FakeDatabase database;
    auto dialog = Open(&database);
    ChangeEveryPage(*dialog);
    dialog->DoCommand(kCmdOk, nullptr, 0);
    EXPECT_EQ(dialog->GetResult(), kCmdOk);
    // "10111" reads maximize 1, status bar 0, units 1, unsorted 1, DOS keys 1. The status bar is
    // the one that drops to 0, because its box started checked and the click cleared it.
    EXPECT_EQ(Settings(), (std::vector<std::string>{"station-7", "/srv/data/", "ada", "s3cret", "10111"}));
    const std::string ini = IniText();
    for (const char* line : {"NetworkID=station-7\n", "MaximizeOnStartup=1\n", "ShowStatusBar=0\n", "Units=1\n",
                             "FieldSortOrder=1\n", "DOSAccelerators=1\n", "DefaultPath=/srv/data/\n",
                             "DefaultUserID=ada\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
    // The password must not reach the INI file; it is kept in the secret store under its own key.
    EXPECT_EQ(ini.find("s3cret"), std::string::npos);
    cString stored;
    EXPECT_TRUE(GetSecretStore().Get("DefaultPassword", stored));
    EXPECT_EQ(stored.Bytes(), "s3cret");
    // The layout list was never touched, yet OK writes entry 1: with nothing stored, that is the
    // layout the page shows.
    EXPECT_EQ(database.writes, std::vector<uint16_t>{1});
}

TEST_F(PreferencesDialogTest, CancelLeavesThePreferencesTheFileAndTheDatabaseAlone)
{
    FakeDatabase database;
    const std::vector<std::string> before = Settings();
    const std::string file = IniText();
    auto dialog = Open(&database);
    ChangeEveryPage(*dialog);
    dialog->DoCommand(kCmdCancel, nullptr, 0);
    EXPECT_EQ(dialog->GetResult(), kCmdCancel);
    // Destroyed before the comparisons, so they also cover the destructor, which removes the shown
    // page's controls and must not apply them.
    dialog.reset();
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(IniText(), file);
    EXPECT_TRUE(database.writes.empty());
    EXPECT_TRUE(boxes_->Shown().empty());
}

TEST_F(PreferencesDialogTest, OkWithoutAChangeWritesTheSameValuesAgain)
{
    // With one key missing, the file shows whether OK really wrote. Without this, an unchanged
    // file could also mean that nothing happened.
    profile_.RemoveKey("Kestrel", "ShowRulers");
    const std::string before = IniText();
    ASSERT_EQ(before.find("ShowRulers="), std::string::npos);
    auto dialog = Open(nullptr);
    dialog->DoCommand(kCmdOk, nullptr, 0);
    const std::string after = IniText();
    EXPECT_NE(after.find("ShowRulers="), std::string::npos);
    // The old text must still stand unchanged at the front, so the returning key may only come
    // after it.
    EXPECT_EQ(after.substr(0, before.size()), before);
}

TEST_F(PreferencesDialogTest, WhatWasTypedSurvivesAVisitToAnotherPage)
{
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->GetCategoryList()->GetCount(), 3);
    Type(*dialog, kStartupNetworkId, "station-7");
    Choose(*dialog, 1);
    EXPECT_EQ(On<cButtonGroup>(*dialog, kApplicationUnits).GetSelectedId(), kApplicationInch);
    Click(*dialog, kApplicationCentimetre);
    Choose(*dialog, 0);
    EXPECT_EQ(Text(*dialog, kStartupNetworkId), "station-7");
    Choose(*dialog, 1);
    EXPECT_EQ(On<cButtonGroup>(*dialog, kApplicationUnits).GetSelectedId(), kApplicationCentimetre);
    // The change lives in the page's copy. The preferences keep inches until OK, even after the
    // page has been hidden and shown again.
    EXPECT_EQ(preferences_->Units, kUnitInch);
}

TEST_F(PreferencesDialogTest, ANewNetworkIdIsAnnouncedOnceAtOkWhileADatabaseIsOpen)
{
    struct Case {
        const char* name;
        bool withDatabase;
        const char* typed;
        size_t warnings;
    };
    for (const Case& c : {Case{"new id, database open", true, "station-7", 1},
                          Case{"same id, database open", true, "", 0},
                          Case{"new id, no database", false, "station-7", 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one preferences object, so the ID stored by the case before must be
        // cleared. Only then does typing an empty ID count as no change.
        preferences_->SetNetworkID("");
        FakeDatabase database;
        cMessageBoxScript boxes;
        auto dialog = Open(c.withDatabase ? &database : nullptr);
        Type(*dialog, kStartupNetworkId, c.typed);
        // Typing alone brings no warning; the box may come only with OK.
        EXPECT_TRUE(boxes.Shown().empty());
        dialog->DoCommand(kCmdOk, nullptr, 0);
        // An assertion that stops the test here, because the next lines index the first box.
        ASSERT_EQ(boxes.Shown().size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(boxes.Shown()[0].text, cString(kPreferencesTextGroup, kNetworkIdWarningText, resources_.get()).Bytes());
            EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
            EXPECT_EQ(boxes.Shown()[0].style & kBoxIconMask, kBoxIconExclamation);
        }
        cString stored;
        preferences_->GetNetworkID(stored);
        EXPECT_EQ(stored.Bytes(), c.typed);
    }
}

TEST_F(PreferencesDialogTest, WithoutADatabaseTheLayoutPartIsDisabledAndTheLoginStillSaved)
{
    auto dialog = Open(nullptr);
    Choose(*dialog, 2);
    EXPECT_FALSE(On<cListBox>(*dialog, kDatabaseLayoutList).IsEnabled());
    EXPECT_FALSE(dialog->GetCurrentPage()->FindItem(kDatabaseLayoutLabel)->IsEnabled());
    EXPECT_EQ(On<cListBox>(*dialog, kDatabaseLayoutList).GetCount(), 0);
    Type(*dialog, kDatabaseUserId, "ada");
    Type(*dialog, kDatabasePassword, "s3cret");
    dialog->DoCommand(kCmdOk, nullptr, 0);
    // The login is saved although no database is open; only the layout part depends on one.
    EXPECT_EQ(Settings()[2], "ada");
    EXPECT_EQ(Settings()[3], "s3cret");
}

TEST_F(PreferencesDialogTest, TheStartLayoutListShowsTheStoredOneAndOkStoresTheChoice)
{
    struct Case {
        const char* name;
        uint16_t stored;
        const char* selected;
    };
    // Sorted: Customers (2), Invoices (3), Orders (1).
    for (const Case& c : {Case{"nothing stored shows entry 1", 0, "Orders"}, Case{"entry 3", 3, "Invoices"},
                          Case{"an entry no longer there", 9, ""}}) {
        SCOPED_TRACE(c.name);
        FakeDatabase database;
        database.stored = c.stored;
        auto dialog = Open(&database);
        Choose(*dialog, 2);
        auto& list = On<cListBox>(*dialog, kDatabaseLayoutList);
        EXPECT_TRUE(list.IsEnabled());
        ASSERT_EQ(list.GetCount(), 3);
        // 0 falls back to entry 1, Orders. Entry 9 matches no row, so nothing is selected and the
        // text read back is empty.
        EXPECT_EQ(list.ItemText(list.GetCurSel()).Bytes(), c.selected);
    }
    FakeDatabase database;
    auto dialog = Open(&database);
    Choose(*dialog, 2);
    auto& list = On<cListBox>(*dialog, kDatabaseLayoutList);
    list.SetCurSel(0);
    // The selection was set by code, so the page is told of it by hand. Row 0 is Customers, which
    // is why entry 2 is expected below.
    dialog->GetCurrentPage()->OnListNotify(&list);
    // Another user name on the page changes the default login, not whose entry is written.
    Type(*dialog, kDatabaseUserId, "someone-else");
    // Leaves the Database page before OK, so its values must come from the page's copy and not
    // from controls on screen.
    Choose(*dialog, 0);
    dialog->DoCommand(kCmdOk, nullptr, 0);
    // Exactly one write: choosing a row stores nothing by itself.
    EXPECT_EQ(database.writes, std::vector<uint16_t>{2});
    EXPECT_EQ(Settings()[2], "someone-else");
}

TEST_F(PreferencesDialogTest, ThePasswordIsNeverShownNorCopied)
{
    // Set before the dialog opens, because the page takes its copy of the settings when it is
    // built.
    preferences_->SetDefaultPassword("s3cret");
    auto dialog = Open(nullptr);
    Choose(*dialog, 2);
    auto& password = On<cEditField>(*dialog, kDatabasePassword);
    EXPECT_TRUE(password.IsPassword());
    EXPECT_EQ(password.GetLimit(), kPasswordLimit);
    EXPECT_EQ(On<cEditField>(*dialog, kDatabaseUserId).GetLimit(), kUserIdLimit);
    EXPECT_EQ(Text(*dialog, kDatabasePassword), "s3cret");
    // Selects the whole text, so that Copy and Cut have something to act on and an unchanged field
    // means Cut was refused.
    password.SetSel(0, -1);
    password.Copy();
    password.Cut();
    EXPECT_EQ(Text(*dialog, kDatabasePassword), "s3cret");
    const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog->GetWindow(), "preferences-database-page");
    // Inside their frames: the password field shows its stand-in letters,
    // selected; the empty name field and the list without a database show
    // nothing.
    const auto inside = [&](uint16_t id) { return shot.AreaOf(On<cView>(*dialog, id)).Inflate(-4, -4); };
    EXPECT_TRUE(shot.HasInk(inside(kDatabasePassword)));
    EXPECT_FALSE(shot.HasInk(inside(kDatabaseUserId)));
    EXPECT_FALSE(shot.HasInk(inside(kDatabaseLayoutList)));
}

TEST_F(PreferencesDialogTest, TheFontButtonChoosesTheDefaultFontWithItsOwnHelp)
{
    testkit::FakeCommonDialogs dialogs;
    auto dialog = Open(nullptr);
    Choose(*dialog, 1);
    cLogFont chosen;
    chosen.SetFaceName("Liberation Mono");
    chosen.height = -20;
    // The answer and the Help press are set up beforehand, because the font dialog runs inside the
    // DoCommand call below.
    dialogs.AnswerFont(chosen, 0);
    dialogs.PressHelp();
    dialog->GetCurrentPage()->DoCommand(kApplicationFontButton, nullptr, 0);
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    // Taking away the flags that are present with no option leaves just the bits this option adds.
    // The checks below then show that effects are not offered and that Help is.
    const uint32_t effects = cFontChooser::DialogFlagsOf(kFontChooserEffects) & ~cFontChooser::DialogFlagsOf(0);
    const uint32_t help = cFontChooser::DialogFlagsOf(kFontChooserHelp) & ~cFontChooser::DialogFlagsOf(0);
    EXPECT_EQ(dialogs.fontRequests[0].flags & effects, 0u);
    EXPECT_EQ(dialogs.fontRequests[0].flags & help, help);
    EXPECT_EQ(application_->GetHelp().GetLastContext(), kHelpContextDefaultFont);
    cFont before;
    preferences_->GetDefaultFont(before);
    // The chosen font waits in the page's copy; the preferences change only with OK.
    EXPECT_NE(before.GetFace().Bytes(), "Liberation Mono");
    dialog->DoCommand(kCmdOk, nullptr, 0);
    cFont after;
    preferences_->GetDefaultFont(after);
    EXPECT_EQ(after.GetFace().Bytes(), "Liberation Mono");
    // The height of -20 asked for above comes back as 20 pixels: a negative height in a Windows
    // font description gives the character height by its absolute value.
    EXPECT_EQ(after.GetPixelHeight(), 20);
}

TEST_F(PreferencesDialogTest, AFailureWhileApplyingIsReportedAndTheDialogStillCloses)
{
    FakeDatabase database;
    database.failWrite = true;
    auto dialog = Open(&database);
    Choose(*dialog, 1);
    Click(*dialog, kApplicationCentimetre);
    dialog->DoCommand(kCmdOk, nullptr, 0);
    EXPECT_EQ(dialog->GetResult(), kCmdOk);
    ASSERT_EQ(boxes_->Shown().size(), 1u);
    EXPECT_EQ(database.writes, std::vector<uint16_t>{1});
    // Pages are applied in list order, so the Application page's unit was already copied when the
    // Database page's write failed. The failure does not roll it back.
    EXPECT_EQ(preferences_->Units, kUnitCentimetre);
}

// A category that cannot be built leaves no page and no entry behind; a
// name that cannot be had is shown as a shortage of memory first.
TEST_F(PreferencesDialogTest, ACategoryThatCannotBeBuiltLeavesNothingBuilt)
{
    struct Case {
        const char* name;
        std::set<std::pair<int16_t, uint16_t>> texts;
        std::set<uint16_t> bitmaps;
        // A missing name shows the low-memory message before the exception passes on, hence 1. A
        // missing picture raises its exception without a box, hence 0.
        size_t boxes;
    };
    for (const Case& c : {Case{"the last name", {{kPreferencesTextGroup, kDatabaseCategoryText}}, {}, 1},
                          Case{"the last picture", {}, {kDatabaseCategoryBitmap}, 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases strike the last category. The names are all fetched before any item is built,
        // while the picture fails with two finished items waiting, and those must be deleted too.
        shown_.hiddenTexts = c.texts;
        shown_.hiddenData = c.bitmaps;
        cMessageBoxScript boxes;
        // Built directly and not through Open, whose Setup call would throw before the test had a
        // dialog to look at.
        cPreferencesDialog dialog(nullptr, *preferences_, nullptr);
        EXPECT_THROW(dialog.Setup(), cException);
        EXPECT_EQ(boxes.Shown().size(), c.boxes);
        // Setup finds the list before it builds the pages, so the list is there after the failure,
        // but empty.
        ASSERT_NE(dialog.GetCategoryList(), nullptr);
        EXPECT_EQ(dialog.GetCategoryList()->GetCount(), 0);
        EXPECT_EQ(dialog.GetCurrentPage(), nullptr);
    }
}

// Each page's controls are drawn inside the page area beside the category
// list, where only the chosen category's name is highlighted.
TEST_F(PreferencesDialogTest, Screenshots)
{
    FakeDatabase database;
    auto dialog = Open(&database);
    dialog->Show();
    const std::vector<std::vector<uint16_t>> controls = {
        {kStartupNetworkId, kStartupDefaultPath, kStartupMaximize, kStartupStatusBar},
        {kApplicationInch, kApplicationCentimetre, kApplicationSorted, kApplicationUnsorted, kApplicationDosKeys,
         kApplicationFontButton},
        {kDatabaseUserId, kDatabasePassword, kDatabaseLayoutList},
    };
    for (int32_t page : {0, 1, 2}) {
        SCOPED_TRACE(page);
        Choose(*dialog, page);
        // Lets pending messages, painting among them, be handled before the picture is taken.
        testkit::Pump();
        const std::string name = "preferences-page-" + std::to_string(page);
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog->GetWindow(), name.c_str());
        const cRect pageArea = shot.AreaOf(*dialog->GetPageArea());
        for (uint16_t id : controls[size_t(page)]) {
            const cView* shown = dialog->GetCurrentPage()->FindItem(id);
            ASSERT_NE(shown, nullptr) << id;
            const cRect control = shot.AreaOf(*shown);
            EXPECT_TRUE(shot.HasInk(control)) << id;
            // The intersection equals the control's own rectangle only if the control lies wholly
            // inside the page area.
            EXPECT_EQ(control.Intersect(pageArea), control) << id;
        }
        cOwnerDrawBitmapListBox& categories = *dialog->GetCategoryList();
        const cRect list = shot.AreaOf(categories);
        const uint32_t listBackground = shot.Background(list);
        for (int32_t entry : {0, 1, 2}) {
            // The text rectangle counts from the list's corner, so it is moved by the list's place
            // in the picture.
            const cRect text = categories.ItemAt(entry)->GetTextRect().Offset(list.left, list.top);
            EXPECT_TRUE(shot.HasInk(text)) << entry;
            // Works in both directions: the chosen entry must differ from the list's background,
            // and the other two must not.
            EXPECT_EQ(shot.Background(text) != listBackground, entry == page) << entry;
        }
        if (page == 2) {
            // Rows count from 0 in name order: Customers 0, Invoices 1, Orders 2.
            EXPECT_EQ(testkit::HighlightedRow(shot, On<cListBox>(*dialog, kDatabaseLayoutList)), 2)
                << "Orders, the start layout when none is stored";
        }
    }
}

}  // namespace
