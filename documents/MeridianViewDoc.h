// cMeridianViewDoc: the abstract base of every document with a window of
// its own. Over cMeridianDoc it adds the window (built by the concrete
// document's BuildWindow, owned here), an accelerator table loaded once,
// the help command, the status-bar text of its help context, the answers
// that display fields and text placeholders ask of the document that shows
// them, and the rendering of clipboard formats on request.
//
// Clipboard requests: the panorama stores the pending request (high word:
// the format, low word: a global memory handle) and sends command 0x7000,
// which renders the format into the block. Format 1 is the status bar's
// three texts; the mode documents add their formats. No format writes to a
// file named by the requester.
#pragma once

#include "documents/MeridianDoc.h"
#include "platform/win/GlobalMemory.h"

#include <cstdint>
#include <memory>

class cDisplayField;
class cPictureValue;
class cString;
class cWindow;

class cMeridianViewDoc : public cMeridianDoc {
public:
    // Deletes the window when CloseDocument did not (and the database
    // window, which encloses it, is still there).
    ~cMeridianViewDoc() override;

    KS_CLASS_IDENTITY(cMeridianViewDoc, cMeridianDoc)

    // Writes the records of the current result set, from its current
    // position on, to a new file at the path: each field quoted (quotes
    // inside doubled), separated by commas, each record ended by CR LF; the
    // set is then put back at its first record. Throws cFileException when
    // the file cannot be created or written.
    void ExportRecordsToText(const char* path);
    // Loads the accelerator table of GetAcceleratorId once.
    void LoadAccelerators();
    uint16_t GetAcceleratorTable() const { return accelerators_; }
    uint32_t GetPendingClipboardRequest() const { return pendingRequest_; }
    void SetPendingClipboardRequest(uint32_t request) { pendingRequest_ = request; }

    // 0x1005 shows the help of GetHelpContext; 0x7000 renders the pending
    // clipboard request.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t ActivateWindow() override;
    // Exactly 0 or 1.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    // Notifies the clipboard, leaves the database window, deletes the window.
    void CloseDocument() override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // Clears the bar and shows the status text of the help context.
    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;

    // ---- The view document's operations ---------------------------------------

    // 1 when the named layout was switched to; mode documents switch.
    virtual uint16_t SelectLayout(const char*) { return 0; }
    virtual cWindow* BuildWindow(cWindow* parent, uint16_t flag) = 0;
    // The name the view shows and prints under: by default the document's
    // own (empty when it has none, so that whoever prints it names it).
    virtual void GetDocName(cString& name);
    virtual uint16_t GetFieldDrawMode() { return fieldDrawMode_; }
    virtual uint16_t GetFieldBorderOverride();
    virtual uint16_t GetFieldContentMode() { return 0; }
    // kFieldClassLong for a long-value field of a database that keeps them,
    // else kFieldClassPlain.
    virtual uint16_t ClassifyField(eng::FieldId field);
    virtual uint16_t GetFieldText(eng::FieldId field, cString& text);
    virtual uint16_t GetDisplayFieldText(eng::FieldId field, cDisplayField* displayField, cString& text);
    // A metafile picture without a metafile.
    virtual uint16_t GetFieldPicture(eng::FieldId field, cPictureValue& picture);
    virtual uint16_t GetDisplayFieldPicture(eng::FieldId field, cDisplayField* displayField, cPictureValue& picture);
    // The field's name.
    virtual uint16_t GetFieldInfoText(eng::FieldId field, cString& text);
    virtual uint16_t GetDisplayFieldInfoText(eng::FieldId field, cDisplayField* displayField, cString& text);
    virtual uint16_t GetPageNumber() { return 1; }
    // The database's date and time texts.
    virtual void GetDateText(cString& text);
    virtual void GetTimeText(cString& text);
    virtual cWindow* GetWindow() const { return window_; }
    virtual uint16_t IsFormDesigner() { return 0; }
    // Builds the window and keeps it, loading the accelerators. A framework
    // exception while building is reported and the building tried again, at
    // most kWindowBuildAttempts times; none when every attempt failed or
    // BuildWindow answered none.
    virtual cWindow* OpenWindow(cWindow* parent, uint16_t flag);
    virtual cWindow* SetWindow(cWindow* window);
    virtual uint16_t SetFieldDrawMode(uint16_t mode);
    // 1 when the format was rendered into the block, else 0.
    virtual uint16_t RenderClipboardFormat(uint16_t format, HGLOBAL handle);
    virtual uint32_t GetHelpContext() = 0;
    virtual uint16_t GetAcceleratorId() { return 0; }
    // Whether the accelerator table holds without the DOS keys too.
    virtual bool KeepsKeysWithoutDosKeys() const { return false; }
    // Ends when the document is deleted (cViewDocLink holds it).
    std::weak_ptr<cMeridianViewDoc* const> GetLifetime() const { return lifetime_; }

protected:
    cMeridianViewDoc(cDatabaseDocBase* database, cEngineSession* session);
    cMeridianViewDoc(cMeridianDoc* parent, cEngineSession* session);

    // A window of this document over the whole of the parent, following its
    // size (a window of its own size without a parent).
    cWindow* BuildFillingWindow(cWindow* parent);
    // The bytes into the block: 1, or 0, writing nothing, when they do not
    // fit it.
    static uint16_t RenderBytes(HGLOBAL handle, const void* bytes, size_t size);

private:
    uint16_t RenderStatusTexts(HGLOBAL handle);
    // Deletes the window unless its enclosing window took it along already.
    void DeleteWindow();

    cWindow* window_ = nullptr;
    uint32_t windowId_ = 0;
    uint32_t pendingRequest_ = 0;
    uint16_t fieldDrawMode_ = 1;
    uint16_t accelerators_ = 0;
    // Each document's own, made with it.
    const std::shared_ptr<cMeridianViewDoc* const> lifetime_ = std::make_shared<cMeridianViewDoc* const>(this);
};
