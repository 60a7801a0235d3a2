// Dialogs: a director over the controls of a dialog window, built from a
// template of a module (the resource library).
//
// Building. The window gets the template's rectangle and every item its
// own, in dialog units of the template's font as the program ships it
// (the base units are the average width of the letters and the line height
// of that font). Items are built in template order, which is also the
// order of the focus: an item whose class the application's registry
// knows is built by the class's factory, every other by the standard
// control of its window class and style. Radio buttons join the group box
// that comes just before their run in the template, else a group of their
// own. OnInitDialog runs once every item exists.
//
// Running. Execute runs the dialog modally and answers its result; Show
// puts it up without a loop of its own. Commands 2 and 5 close the dialog
// with that result when Validate agrees, 3 and 6 close it at once; Enter
// is the default action (the default button, else 2), Esc is 3, F1 the
// help command, and the close box asks FalseQuery, then sends 3.
#pragma once

#include "platform/ksscl/Director.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cApplication;
class cModule;
class cWindow;
struct cDialogTemplate;

class cDialog : public cDirector {
public:
    // The dialog's window belongs to the parent window (none: to the active
    // window of the application).
    explicit cDialog(cWindow* parent = nullptr, cHandler* supervisor = nullptr);
    ~cDialog() override;

    KS_CLASS_IDENTITY(cDialog, cDirector)

    // Builds the window and its items from template `number` of the module
    // (the application's resource library for none); throws
    // cResourceException when there is no such template and
    // cWindowCreationException for an item of an unknown class.
    void BuildFromTemplate(const cModule* module, uint16_t number);
    void BuildFromTemplate(const cDialogTemplate& dialog);
    // Builds the items of template `number` of the module (as above) inside
    // the view, a pane of the dialog's window whose director hears them, as
    // the dialog builds its own; the template's frame and caption are not
    // used, and OnInitDialog does not run.
    void BuildItemsInto(cView* enclosure, const cModule* module, uint16_t number);

    // Runs the dialog modally; answers the result.
    virtual uint16_t Execute();
    // Shows the dialog without running a loop.
    void Show();
    void Hide();
    bool IsShown() const;
    uint16_t GetResult() const { return result_; }
    void SetResult(uint16_t result) { result_ = result; }
    // Ends the modal run (or hides a shown dialog).
    void EndDialog();

    cWindow* GetOwner() const override;
    cWindow* GetWindow() const { return window_.get(); }
    cApplication* GetApplication() const;
    void SetTitle(const char* title);
    void SetTextLimit(uint16_t id, int32_t limit);
    // Gives the focus to the item.
    void FocusItem(uint16_t id);

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // After the items are built.
    virtual void OnInitDialog() {}
    // Enter: the default push button's command, else 2.
    virtual void DefaultAction();
    // Nonzero lets an accepting command close the dialog; the base asks the
    // edit fields that check on accept.
    virtual uint16_t Validate();
    // Before a close from the close box; 0 refuses it.
    virtual uint16_t FalseQuery(uint16_t, uint16_t, uint16_t) { return 1; }

private:
    void BuildItems(cView* client, const cDialogTemplate& dialog);

    std::unique_ptr<cWindow> window_;
    cWindow* parent_;
    uint16_t result_ = 0;
};

// Builds view template `number` of the module (the application's resource
// library for none) inside the enclosure: its first item is the view the
// template makes, built in the enclosure, and the other items are built
// inside that view, as a dialog builds its items. A view template's
// rectangles are pixels, not dialog units: the views it makes draw and are
// laid out in pixels. The views report to the director. Answers the first
// item's view; throws as BuildFromTemplate.
cView* BuildViewTemplate(cView& enclosure, cDirector& director, const cModule* module, uint16_t number);

// While it lives, every other top-level window of the program is disabled,
// so a dialog that runs its own loop is modal.
class cModalHelper {
public:
    cModalHelper(uint16_t kind, cApplication* application, cWindow* window);
    ~cModalHelper();
    cModalHelper(const cModalHelper&) = delete;
    cModalHelper& operator=(const cModalHelper&) = delete;

    // Enables the windows again (the destructor does it too); the dialog
    // stays shown, no longer modal. One that is done hides first.
    void Release();

private:
    struct Disabled;
    std::unique_ptr<Disabled> disabled_;
};
