// The application object: construction, the start-up steps, the message
// loop, the menus and the program's windows. The commands and the database
// operations are in MeridianAppCommands.cpp.
#include "app/MeridianApp.h"

#include "app/AppChores.h"
#include "app/ClassRegistration.h"
#include "app/Constants.h"
#include "app/MeridianFrame.h"
#include "app/ProgramHelp.h"
#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/FontRegistry.h"
#include "core/IniProfile.h"
#include "core/Length.h"
#include "core/MemoryReserve.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "core/PersistentValues.h"
#include "core/Preferences.h"
#include "core/ProgramModule.h"
#include "engine/DatabaseFiles.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Document.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr const char* kLayoutClipFormatName = "&Kestrel Layout";
constexpr uint32_t kModuleQueryDefault = 0xC147;
constexpr uint16_t kToolBarLayoutForNoDocument = 100;
constexpr uint16_t kScriptItemCount = kCmdLastScript - kCmdFirstScript + 1;

// The engine buffer switches of the command line, in the order of their
// values.
constexpr const char* kBufferSwitches[] = {"BCIT", "BIDX", "BSEQ", "BMAP"};
constexpr int32_t kSwitchLength = 4;

// Each window of the main window's tree but the tool bar's, parents before
// their children.
void VisitAppWindows(cView& main, const std::function<void(cView&)>& visit)
{
    const std::function<void(cView&)> walk = [&](cView& view) {
        for (cView* child : view.GetChildren()) {
            // Only a direct child of the main window is skipped as the tool bar, and its own
            // children are skipped with it.
            if (&view == &main && child->GetId() == kToolBarWindowId)
                continue;
            visit(*child);
            walk(*child);
        }
    };
    walk(main);
}

}  // namespace

cMeridianApp* GetMeridianApp()
{
    // The result is null when there is no application object or it is of another class.
    return dynamic_cast<cMeridianApp*>(GetApplication());
}

// The program pointer is dereferenced for helpers_, so it must not be null, and the module must
// outlive this object, which keeps using it.
cMeridianApp::cMeridianApp(cProgramModule* program, cModule* resourceLibrary)
    : cApplication(program, resourceLibrary, int16_t(kProgramCaptionString)), program_(program), helpers_(*program)
{
    eng::EngStartup();
    CreateMemoryReserve(this);
    SetHelp(std::make_unique<cProgramHelp>([this] { ShowNotAvailable(); }));
}

cMeridianApp::~cMeridianApp()
{
    // The order matters here. The databases go while the engine still runs, and the engine shuts
    // down last. The frame, the clipboard setting and the wait cursor setting let go of objects
    // this class owns before its members are destroyed.
    databases_.clear();
    current_ = nullptr;
    if (cFrameWindow* frame = GetMainWindow())
        frame->SetMenu(nullptr);
    SetClipboard(nullptr);
    SetWaitCursorOwner(nullptr);
    // The tool director came from the controls provider, so it goes before the provider shuts
    // down. The provider is shut down only if InitApplication got as far as starting it.
    toolDirector_.reset();
    if (controlsStarted_)
        GetControlsProvider()->ShutDown();
    if (cDocumentsProvider* documents = GetDocumentsProvider())
        documents->ReleaseSharedObjects();
    FreeMemoryReserve();
    eng::EngShutdown();
}

uint16_t cMeridianApp::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    // The call names cHandler outright, so any key handling that cApplication adds is passed over.
    return cHandler::HandleKey(virtualKey, flags);
}

void cMeridianApp::WaitCursorStep()
{
    cWaitCursor wait;
    cApplication::WaitCursorStep();
}

HCURSOR cMeridianApp::GetWaitCursor() const
{
    return LoadCursor(0, IDC_WAIT);
}

cMeridianFrame* cMeridianApp::GetFrame() const
{
    return dynamic_cast<cMeridianFrame*>(GetMainWindow());
}

uint32_t cMeridianApp::ModuleQueryWithDefault(uint32_t question)
{
    const uint32_t answer = ForwardModuleQuery(question);
    // An answer of 0 counts as no answer and is replaced by the default.
    return answer ? answer : kModuleQueryDefault;
}

void cMeridianApp::RegisterClasses()
{
    RegisterUserInterfaceClasses(GetClassRegistry());
}

void cMeridianApp::InitApplication()
{
    try {
        cCatchFrame frame;
        // Static initialisers of a static library need not run: the stream
        // classes are filed here.
        RegisterValueStreamClasses();
        RegisterFontStreamClasses();
        // Each step needs the ones before it: the preferences are read through the settings file,
        // StartDirectory asks the preferences, and the recent files come from the same settings
        // file.
        iniFile_ = std::make_unique<cIniProfile>(program_->GetProgramFile().c_str());
        preferences_ = std::make_unique<cPreferences>(iniFile_.get(), this);
        eng::EngSetWorkDirectory(StartDirectory().Text());
        recentFiles_.Load(*iniFile_);
        InitMenus();
        SetWaitCursorOwner(this);
        InitLengthUnits(uint16_t(preferences_->Units));
        SetDefaultModule(GetResourceLibrary());
        if (cControlsProvider* controls = GetControlsProvider()) {
            controls->StartUp(*this);
            controlsStarted_ = true;
        }
        // The keywords have the numbers 10, 20, 30 and so on, so index 0 holds number 10.
        // GetLayoutKeyword reverses this sum.
        for (size_t i = 0; i < keywords_.size(); ++i)
            keywords_[i] = cString(kLayoutKeywordGroup, uint16_t(10 * (i + 1)), GetResourceLibrary());
        cApplication::InitApplication();
        UpdateMenus(1);
    } catch (const cExceptionObject& failure) {
        // A failure is reported and start-up ends there without throwing, so members set by later
        // steps can still be null. That is why other methods test preferences_ and menuManager_
        // before using them.
        ReportException(failure, 0);
    }
}

void cMeridianApp::InitMenus()
{
    menuManager_ = std::make_unique<cMenuManager>(this, GetResourceLibrary(), kMainMenuNumber);
    menuManager_->LoadMenuResource();
    // These texts are taken straight after loading, before UpdateMruMenu first hands them to the
    // recent-file list to fill the items.
    CollectItemTexts(kCmdRecentFile1, kRecentFileCount, recentFileTexts_);
    CollectItemTexts(kCmdFirstScript, kScriptItemCount, scriptItemTexts_);
}

void cMeridianApp::CollectItemTexts(uint16_t first, uint16_t count, std::vector<cString>& texts) const
{
    texts.clear();
    for (uint16_t command = first; command < first + count; ++command) {
        const cMenuItemRecord* item = menuManager_->FindCommand(command);
        // A command without an item still adds an empty text, so a text's index stays equal to its
        // command less the first one.
        texts.push_back(item ? item->text : cString());
    }
}

std::unique_ptr<cFrameWindow> cMeridianApp::CreateMainWindow()
{
    try {
        cCatchFrame frame;
        auto window = std::make_unique<cMeridianFrame>(*this);
        const cString caption(kProgramCaptionString, GetResourceLibrary());
        window->SetTitle(caption.Text());
        // Without a controls provider there is no tool bar, and the window is built all the same.
        if (cControlsProvider* controls = GetControlsProvider())
            toolDirector_ = controls->NewToolDirector(*this, *GetResourceLibrary(), kToolBarResource);
        if (toolDirector_) {
            toolDirector_->SwitchOn(1);
            for (uint16_t id : {kToolLayoutBox, kToolReportBox, kToolItem4849})
                if (cToolBarItem* item = toolDirector_->FindItem(id))
                    item->SetState(0);
        }
        statusBar_ = new cMeridianStatusBar(window.get(), kStatusBarHeight);
        statusBar_->SetPane1Text(caption);
        if (preferences_ && preferences_->ShowStatusBar)
            statusBar_->Show();
        else
            statusBar_->Hide();
        // Where the user left it; the first time the window manager places it.
        if (preferences_ && preferences_->WindowWidth > 0 && preferences_->WindowHeight > 0)
            window->SetPlacement(cRect::FromSize(preferences_->WindowLeft, preferences_->WindowTop,
                                                 preferences_->WindowWidth, preferences_->WindowHeight));
        if (preferences_ && preferences_->MaximizeOnStartup)
            window->Maximize();
        return window;
    } catch (const cExceptionObject& failure) {
        // The window was destroyed when the exception left the try block, so the pointer to the
        // status bar built on it must not be kept.
        statusBar_ = nullptr;
        toolDirector_.reset();
        ReportException(failure, 0);
        return nullptr;
    }
}

// The clip formats of layout objects, text, metafiles and bitmaps come with
// the layout objects; the private format's number is kept for them.
cClipboard* cMeridianApp::RegisterClipboardFormat()
{
    try {
        cCatchFrame frame;
        clipboard_ = std::make_unique<cClipboard>();
        layoutFormat_ = clipboard_->RegisterFormatName(kLayoutClipFormatName);
        SetClipboard(clipboard_.get());
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
    }
    return clipboard_.get();
}

namespace {

// The words of a command line: runs of characters between blanks, where a
// run in double quotes may hold blanks.
std::vector<cString> CommandLineWords(const cString& line)
{
    // Quotes switch the quoted state and are dropped themselves, so "my file" in quotes becomes
    // one word, my file. Two blanks in a row give an empty word, which SplitCommandLine skips. A
    // quote left open runs to the end of the line.
    std::vector<cString> words;
    cString word;
    bool quoted = false;
    for (int32_t i = 0; i < line.Length(); ++i) {
        const char c = line.CharAt(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            words.push_back(std::exchange(word, cString()));
        else
            word.Append(c);
    }
    // The last word has no blank after it to end it, so it is added here; an empty line gives one
    // empty word.
    words.push_back(word);
    return words;
}

}  // namespace

// Switches are matched without regard to case; file names keep theirs, as
// the file system does.
cCommandLine SplitCommandLine(const cString& line)
{
    cCommandLine parts;
    for (const cString& word : CommandLineWords(line)) {
        if (word.IsEmpty())
            continue;
        if (word.CharAt(0) != '-') {
            parts.files.push_back(word);
            continue;
        }
        cString name = word.SubString(1);
        name.ToUpper();
        // The first four characters name the switch and the rest is its number: -bidx128 becomes
        // BIDX128, matches entry 1 and sets bufferSizes[1] to 128. A switch that matches no entry
        // is passed over without a message.
        const int32_t length = std::min(name.Length(), kSwitchLength);
        for (size_t i = 0; i < std::size(kBufferSwitches); ++i)
            if (UtilCompareText(name.Text(), kBufferSwitches[i], length, kSwitchLength, kCompareExact) == 0) {
                parts.bufferSizes[i] = uint16_t(name.SubString(kSwitchLength).ToLong());
                // The flag tells a switch given with the value 0 from no switch at all, which
                // leaves the engine's sizes alone.
                parts.bufferSwitchSeen = true;
                break;
            }
    }
    return parts;
}

void cMeridianApp::ParseCommandLine()
{
    try {
        cCatchFrame frame;
        const cCommandLine parts = SplitCommandLine(GetCommandLine());
        // A file only leaves a pending chore or an entry in the missing list, so the buffer sizes
        // below are still set before MessageLoop posts the opening of a database.
        for (const cString& file : parts.files)
            OpenFromCommandLine(file);
        if (parts.bufferSwitchSeen) {
            const auto& sizes = parts.bufferSizes;
            eng::EngSetBufferSizes(sizes[0], sizes[1], sizes[2], sizes[3]);
        }
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
    }
}

uint16_t cMeridianApp::OpenFromCommandLine(const cString& word)
{
    const cFilePath given(word.Text());
    const cString dataExtension = DataFileExtension();
    const cString extension = given.GetExtension();
    // A word with a different extension is ignored without a message; one with no extension gets
    // the data file's below.
    if (!extension.IsEmpty() && extension.Compare(dataExtension) != 0)
        return 0;
    cString base = given.GetDirectory();
    if (base.IsEmpty())
        base = StartDirectory();
    base.Append(given.GetName());
    // The search starts where the name starts, so a dot in a directory doesn't count. For
    // /data.old/sales it starts at 15 - 5 = 10, finds no dot and adds one before the extension.
    if (base.Find('.', base.Length() - given.GetName().Length()) < 0)
        base.Append('.');
    cString dataFile(base);
    dataFile.Append(dataExtension);
    const cFilePath data(dataFile.Text());
    if (!data.Exists()) {
        // The file is only noted here; MessageLoop tells the user about it later.
        missingOnCommandLine_.push_back(data.GetFullPath());
        return 0;
    }
    // There is one pending chore, so when several existing files are given, the last one replaces
    // those before it.
    pendingChore_ = std::make_unique<cOpenDatabaseChore>(*this, data);
    return 1;
}

// Without a main window nothing could end the loop: the program ends.
void cMeridianApp::MessageLoop()
{
    if (!GetMainWindow())
        return;
    if (pendingChore_ || !missingOnCommandLine_.empty())
        PumpMessage();
    // The list is emptied before the first message appears, so a missing file is reported once
    // even if this method runs again.
    for (const cString& missing : std::exchange(missingOnCommandLine_, {}))
        ShowMissingDatabase(missing);
    // The chore is handed over here, which leaves pendingChore_ null.
    if (pendingChore_)
        PostChore(std::move(pendingChore_));
    // A normal return of the base loop ends the method. After an exception the answer decides:
    // kLoopPassOn rethrows with the databases untouched, kLoopCloseDatabasesAndPassOn drops them
    // and rethrows, and any other answer drops them, resets the menus and runs the loop again.
    for (;;) {
        try {
            cCatchFrame frame;
            cApplication::MessageLoop();
            return;
        } catch (const cExceptionObject& failure) {
            const uint16_t answer = ClassifyLoopException(failure);
            if (answer == kLoopPassOn)
                throw;
            DropAllDatabases();
            if (answer == kLoopCloseDatabasesAndPassOn)
                throw;
            UpdateMenus(0);
            current_ = nullptr;
        }
    }
}

void cMeridianApp::DropAllDatabases()
{
    // The engine's sessions are dropped while the database objects still exist to give their
    // numbers; a number of 0 means there is no session to drop.
    for (const auto& database : databases_)
        if (const uint16_t session = database->GetSessionNumber())
            eng::EngDropSession(session);
    databases_.clear();
    current_ = nullptr;
    UpdateTitle();
}

uint16_t cMeridianApp::QueryClose()
{
    if (busy_) {
        cStopBox busy(GetActiveWindow(), kBusyMessageString, kPlainStringGroup, kProgramCaptionString,
                      kPlainStringGroup, kBoxOk | kBoxSystemModal);
        busy.Run();
        return 0;
    }
    // The first document that refuses stops the closing, and those after it aren't asked. Nothing
    // is closed here, so a refusal leaves all the databases open.
    for (const auto& database : databases_)
        if (!database->GetDocument().CanClose(1, 1))
            return 0;
    return 1;
}

void cMeridianApp::Exit()
{
    databases_.clear();
    current_ = nullptr;
    if (!preferences_)
        return;
    // The placement saved here is what CreateMainWindow reads at the next start, where a width or
    // height of 0 or less is ignored. Without a main window the old values stay and are written
    // again.
    if (const cFrameWindow* frame = GetMainWindow()) {
        const cRect place = frame->GetPlacement();
        preferences_->WindowLeft = int16_t(place.left);
        preferences_->WindowTop = int16_t(place.top);
        preferences_->WindowWidth = int16_t(place.Width());
        preferences_->WindowHeight = int16_t(place.Height());
    }
    preferences_->Write();
}

uint16_t cMeridianApp::SetStatusText(const cString& text)
{
    if (statusBar_)
        statusBar_->SetPane1Text(text);
    // The answer is 1 even when there is no status bar to show the text.
    return 1;
}

uint16_t cMeridianApp::LoadText(int16_t group, uint16_t number, cString& text)
{
    // The current database's view can replace texts: with a view group of 6000, a request for
    // number 50 of group 4510 tries number 50 of group 6000 first. A view group of 0, or one
    // without that number, falls back to the group asked for.
    if (current_)
        if (const int16_t viewGroup = current_->GetViewTextGroup())
            if (TryLoadText(viewGroup, number, text))
                return 1;
    return cApplication::LoadText(group, number, text);
}

uint16_t cMeridianApp::TryLoadText(int16_t group, uint16_t number, cString& text)
{
    std::string found;
    const cModule* library = GetResourceLibrary();
    // When the library or the string is missing, text keeps its value, so LoadText can go on to
    // its fallback.
    if (!library || !library->FindString(group, number, found))
        return 0;
    text = cString(found);
    return 1;
}

void cMeridianApp::UpdateMenus(uint16_t flag)
{
    if (statusBar_)
        statusBar_->ClearPanes();
    if (menuManager_) {
        // All items are switched off before the common group is switched on, so nothing stays
        // enabled from an earlier state. The menu is rebuilt only once the recent files are in
        // place, and then given to the frame.
        menuManager_->SetAllStates(0);
        menuManager_->SetGroupState(kMenuGroupAlways, 1);
        UpdateMruMenu(*menuManager_);
        menuManager_->RebuildMenu();
        if (cFrameWindow* frame = GetMainWindow()) {
            cMenu* previous = frame->SetMenu(menuManager_.get(), 2);
            // A menu the frame hands back is the caller's again.
            if (flag && previous && previous != menuManager_.get())
                std::unique_ptr<cMenu> discarded(previous);
        }
    }
    menuDocument_ = nullptr;
    if (toolDirector_) {
        toolDirector_->SetCommandTarget(nullptr);
        toolDirector_->SetLayout(kToolBarLayoutForNoDocument);
        for (uint16_t id : {kToolLayoutBox, kToolReportBox})
            if (cToolBarItem* item = toolDirector_->FindItem(id); item && item->GetState())
                item->SetSelection(-1);
    }
}

void cMeridianApp::UpdateMruMenu(cMenuManager& menus) const
{
    recentFiles_.UpdateMenu(menus, recentFileTexts_, cString(kSessionTextGroup, kEllipsisText, GetResourceLibrary()));
}

void cMeridianApp::DisableAppWindows()
{
    cFrameWindow* main = GetMainWindow();
    if (!main)
        return;
    VisitAppWindows(*main, [this](cView& view) {
        // Windows that are already disabled aren't recorded, so EnableAppWindows won't switch on
        // something that was off for another reason. A second call in a row therefore adds only
        // windows enabled since the first.
        if (!view.IsEnabled())
            return;
        disabledWindows_.push_back(view.GetWindowId());
        view.Disable();
    });
}

void cMeridianApp::EnableAppWindows(uint16_t redraw)
{
    if (cFrameWindow* main = GetMainWindow())
        VisitAppWindows(*main, [this, redraw](cView& view) {
            // Windows are matched by their ids in the tree as it is now, so one destroyed in the
            // meantime is simply not found.
            if (std::find(disabledWindows_.begin(), disabledWindows_.end(), view.GetWindowId()) ==
                disabledWindows_.end())
                return;
            view.Enable();
            if (redraw)
                view.Refresh();
        });
    // The list is emptied even without a main window, so old ids can't affect the next round.
    disabledWindows_.clear();
}

void cMeridianApp::GetLoginDefaults(cString& user, cString& password) const
{
    // Without preferences both strings keep the values the caller gave them.
    if (!preferences_)
        return;
    preferences_->GetDefaultUserID(user);
    preferences_->GetDefaultPassword(password);
}

const cString& cMeridianApp::GetLayoutKeyword(uint16_t number) const
{
    static const cString none;
    // Number 20 gives index 1. Number 0 wraps round to the largest size_t and fails the range
    // test, and 25 fails the remainder test; both return the empty text, which is static because a
    // reference is returned.
    const size_t index = size_t(number / 10) - 1;
    return number % 10 == 0 && index < keywords_.size() ? keywords_[index] : none;
}

cString cMeridianApp::StartDirectory() const
{
    cFilePath directory;
    if (preferences_)
        preferences_->GetStartDirectory(directory);
    else
        directory.SetFromText(program_->GetModulePath().c_str(), kPathDirectory);
    cString text = directory.GetFullPath();
    // The result ends in a separator, so OpenFromCommandLine can append a file name to it
    // directly.
    if (text.IsEmpty() || text.CharAt(text.Length() - 1) != cFilePath::kSeparator)
        text.Append(cFilePath::kSeparator);
    return text;
}
