// cEditAccessDocument: the mode document whose layout is a form filled in
// field by field: the record form and table view, the mass-delete record
// view, and every spec document where a spec is typed into the form. Its
// panorama (cEditAccessPanorama) keeps one field editor open at a time and
// the script buttons' hot spots; the document adds the edit commands (cut,
// copy, paste, clear, select all, insert date and time), the natural-
// language requests that move between fields or switch the form, and the
// running of a button's saved script.
#pragma once

#include "documents/ModeDocument.h"

#include <cstdint>

class cClipboard;
class cEditAccessEditField;
class cEditAccessPanorama;

class cEditAccessDocument : public cModeDocument {
public:
    // Clears the edited object.
    ~cEditAccessDocument() override;

    KS_CLASS_IDENTITY(cEditAccessDocument, cModeDocument)

    cEditAccessPanorama* GetEditAccessPanorama() const;
    // The open field editor, or none.
    cEditAccessEditField* GetFieldEditor() const;
    // The field whose editor is open or was last open; the subclasses keep it.
    uint16_t GetCurrentField() const { return currentField_; }
    void SetCurrentField(uint16_t field) { currentField_ = field; }

    // The edit commands, inside a protected block; the rest to the mode
    // document.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // The view's, then the current layout attached, the panorama back at its
    // start and the hot spots built again.
    uint16_t ActivateWindow() override;
    // 0 also when the panorama asks not to print; closes the field editor.
    uint16_t BeginPrinting(uint16_t preview, const cRect& page) override;
    // Goes back to the field kept when printing began.
    void EndPrinting() override;
    // Record actions (kind 10): switch the form, move between fields.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // kFieldDrawEditing while a field editor is open.
    uint16_t GetFieldDrawMode() override;
    // The mode document's, then the panorama's extent and field navigator.
    void AttachSpec(cCatalogItem* item) override;

    // ---- The edit-access document's operations ------------------------------

    virtual cLayoutObject* SetEditObject(cLayoutObject* object) = 0;
    virtual void ReservedEditNotice(void*) = 0;
    // Runs the saved assistant script of the name; 1 when its run was
    // posted, 0 after the status bar says it cannot run.
    virtual uint16_t RunNamedScript(const char* name);
    virtual uint16_t RedrawView(uint16_t flag) = 0;
    // The editor's selected text onto the clipboard; 1 when something was put.
    virtual uint16_t CopyToClipboard(cClipboard& clipboard);
    virtual void PasteFromClipboard(cClipboard& clipboard);
    // 0 when no editor is open.
    virtual uint16_t ClearSelection();

protected:
    cEditAccessDocument(cDatabaseDocBase* database, cEngineSession* session);
    cEditAccessDocument(cMeridianDoc* parent, cEngineSession* session);

    // The key handler some subclasses take as theirs: Tab to the panorama,
    // every other key on to the framework.
    uint16_t HandleKeyWithPanorama(uint16_t virtualKey, uint16_t flags);

private:
    uint16_t MoveByRequest(uint16_t action);
    uint16_t GoToRequestedField(uint32_t target);

    uint16_t currentField_ = 0;
};

// Posts the run of the saved script of the name, as a form's button does;
// when there is no such script, or it cannot run, the status line says so.
// 1 when the run was posted.
uint16_t RunNamedScript(cDatabaseDocBase* database, cEngineSession* session, const char* name);
