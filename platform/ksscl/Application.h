// The application: the one object per program that the framework's run
// drives, the message loop, and the chores.
//
// Run calls the start-up virtuals in this order, each once:
//   RegisterClasses -> InitApplication (whose framework part calls
//   CreateMainWindow) -> RegisterClipboardFormat (its answer becomes the
//   clipboard) -> ParseCommandLine -> MessageLoop -> Exit.
// The loop ends through the quit command (kCmdQuit), which asks QueryClose
// first; closing the main window sends that command.
//
// Loops. Every loop the framework runs (the main loop, modal dialogs,
// RunModalLoop, PumpMessage) delivers chores and timed chores. Exceptions
// thrown by the program's code inside a loop end that loop and leave the
// call that ran it, so they reach the program's handlers as on the old
// system, where they passed through the message pump.
#pragma once

#include "platform/ksscl/Chore.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class cAcceleratorTable;
class cClipboard;
class cDocument;
class cFrameWindow;
class cHelp;
class cModule;
class cWindow;

class cApplication : public cHandler {
public:
    // The module is the program's own; the resource library supplies the
    // texts, templates and menus; texts without a group of their own are
    // looked for in `stringGroup`. Throws cGeneralException while another
    // application object lives.
    cApplication(cModule* module, cModule* resourceLibrary, int16_t stringGroup = 1000);
    ~cApplication() override;

    KS_CLASS_IDENTITY(cApplication, cHandler)

    // Runs the program (see above); answers 0.
    int Run();
    // The words of the command line after the program name, as handed to
    // the program's main function.
    static void SetArguments(int argc, char** argv);

    cClassRegistry& GetClassRegistry() { return registry_; }
    cFrameWindow* GetMainWindow() const { return mainWindow_.get(); }
    // The window that owns boxes and dialogs: the active top-level window of
    // the program, else the main window.
    cWindow* GetActiveWindow() const;
    cModule* GetModule() const { return module_; }
    cModule* GetResourceLibrary() const { return resourceLibrary_; }
    int16_t GetStringGroup() const { return stringGroup_; }
    cClipboard* GetClipboard() const { return clipboard_; }
    // Not owned: the program deletes its clipboard object itself.
    void SetClipboard(cClipboard* clipboard) { clipboard_ = clipboard; }
    const cString& GetCommandLine() const { return commandLine_; }
    cHelp& GetHelp() { return *help_; }
    // The program's help object in place of the framework's.
    void SetHelp(std::unique_ptr<cHelp> help);

    // Accelerator table `number` of the resource library, read once and kept
    // while the application lives; answers its handle (the number), 0 when
    // the library has no such table. A damaged table throws as
    // cAcceleratorTable does.
    uint16_t LoadAccelerators(uint16_t number);
    // The table of a handle LoadAccelerators answered; none for another.
    const cAcceleratorTable* FindAccelerators(uint16_t handle) const;

    // The handler menu commands go to: the view's director that the program
    // set, or the application itself.
    cHandler* GetCurrentTarget() const;
    void SetCurrentTarget(cHandler* target) { target_ = target; }
    // The director of the view that has the focus inside the window, or none.
    cHandler* GetCurrentHandler(cWindow* window) const;
    const std::vector<cDocument*>& GetDocuments() const { return documents_; }

    // Queues the chore; the framework owns it from now on.
    void PostChore(std::unique_ptr<cChore> chore);
    // Handles the events that are pending, then works off the chores once;
    // never waits.
    void PumpMessage();
    // Runs a loop until `done` answers true; it is asked again after every
    // chore, command, key and mouse action the framework delivers.
    void RunModalLoop(const std::function<bool()>& done);
    // Ends the main loop without asking (the quit command asks first).
    void EndMessageLoop();

    // Engine callbacks run inside engine calls; while any runs, waiting
    // chores stay queued. The engine layer raises and lowers the depth
    // around each callback it delivers (cEngineCallbackScope does both).
    static void EnterEngineCallback();
    static void LeaveEngineCallback();
    static int GetEngineCallbackDepth();

    // The quit command (kCmdQuit) ends the loop when QueryClose agrees;
    // every other command ends here with 0.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;

    // True while the program may not take commands (waiting chores wait and
    // the frame turns no keys into commands); the program answers from its
    // busy count.
    virtual bool IsBusy() const { return false; }
    // Around the framework's busy steps.
    virtual void WaitCursorStep() {}

    // Start-up and shut-down, in the order above.
    virtual void RegisterClasses() {}
    // The framework's part makes the main window through CreateMainWindow.
    virtual void InitApplication();
    // The frame window; none when it could not be made.
    virtual std::unique_ptr<cFrameWindow> CreateMainWindow();
    virtual cClipboard* RegisterClipboardFormat();
    virtual void ParseCommandLine() {}
    // The framework's loop: runs until the quit command ends it.
    virtual void MessageLoop();
    // Nonzero when the program may end: every document agrees to close.
    virtual uint16_t QueryClose();
    virtual void Exit() {}

    // From cDocument's constructor and destructor.
    virtual void AddDocument(cDocument* document);
    virtual void RemoveDocument(cDocument* document);
    // The framework's menu-hover and help texts; 1 when shown.
    virtual uint16_t SetStatusText(const cString& text);
    // Every text the framework looks up comes here first: the string
    // (group, number) of the resource library, then of the module. 1 when
    // found.
    virtual uint16_t LoadText(int16_t group, uint16_t number, cString& text);
    // The module's answer to a question; the base knows none.
    virtual uint32_t ForwardModuleQuery(uint32_t question);
    virtual uint32_t ModuleQueryWithDefault(uint32_t question);
    virtual cObject* DefaultObjectHook() { return nullptr; }
    virtual void IgnoredNotification(uint16_t, uint16_t) {}
    virtual void ReleaseSharedObjects() {}

private:
    cModule* module_;
    cModule* resourceLibrary_;
    int16_t stringGroup_;
    cClassRegistry registry_;
    std::unique_ptr<cFrameWindow> mainWindow_;
    cClipboard* clipboard_ = nullptr;
    std::unique_ptr<cClipboard> ownClipboard_;
    std::unique_ptr<cHelp> help_;
    cHandler* target_ = nullptr;
    cString commandLine_;
    std::vector<cDocument*> documents_;
    std::map<uint16_t, std::unique_ptr<cAcceleratorTable>> accelerators_;
    bool loopEnded_ = false;
    struct Gui;
    std::unique_ptr<Gui> gui_;
};

// The application object while one lives, else none.
cApplication* GetApplication();

// The bell of a refused input.
void MessageBeep(uint16_t kind = 0);
// Where the bell rings: the handler hears every MessageBeep (tests count
// them); none rings the system's bell. Answers the handler it replaces.
using cBeepHandler = std::function<void(uint16_t kind)>;
cBeepHandler SetBeepHandler(cBeepHandler handler);

// Raises the engine-callback depth for its lifetime.
class cEngineCallbackScope {
public:
    cEngineCallbackScope() { cApplication::EnterEngineCallback(); }
    ~cEngineCallbackScope() { cApplication::LeaveEngineCallback(); }
    cEngineCallbackScope(const cEngineCallbackScope&) = delete;
    cEngineCallbackScope& operator=(const cEngineCallbackScope&) = delete;
};
