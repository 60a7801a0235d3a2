// cSpecDoc: the mode document in which a specification (which records to
// retrieve, how to update them) is typed into the database's own form, and
// cSpecPanorama, its view. The form is drawn as it is in record entry, each
// field box an entry box: the panorama opens one editor at a time over a
// field, and leaving the field commits the typed text. The engine checks
// every entry as it is committed; a wrong entry keeps the editor open with
// the text selected from the character the engine names. The whole spec is
// checked before it is run or saved, and the form on screen must show every
// field that holds an entry.
//
// The spec itself lives in a saved catalog item of the derived document
// (its retrieve or update spec, an engine record with one text per field).
//
//   entry typed --CommitFieldEntry--> SetFieldEntry --engine check-->
//     accepted: stored, modified flag set, editor may move on
//     refused at position p: nothing stored, ReportEntryError(p), editor stays
//
// Invariants:
//   1. An entry is stored only after the engine accepted it; the entry
//      error position is 0 exactly when the last checked entry was accepted.
//   2. Committing an unchanged editor stores nothing and leaves the
//      modified flag as it was.
//   3. For a user whose fields are restricted, a field hidden from the user
//      gets no editor, so no entry of the user's reaches it here (the
//      engine refuses such specs too).
#pragma once

#include "documents/Constants.h"
#include "documents/EditAccessDocument.h"
#include "documents/EditAccessPanorama.h"
#include "documents/ViewDocLink.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "engine/Task.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cCatalogItem;
class cEngineSpec;
class cGraphicList;
class cLayoutObject;
class cOwnerDrawStrObject;
class cRetrieveProgHelper;
class cSavedLayout;
class cSpecPanorama;

class cSpecDoc : public cEditAccessDocument {
public:
    KS_CLASS_IDENTITY(cSpecDoc, cEditAccessDocument)

    cSpecPanorama* GetSpecPanorama() const;
    int16_t GetEntryErrorPosition() const { return entryError_; }

    // ---- The spec the derived document keeps ---------------------------------

    virtual cCatalogItem* GetSavedSpec() = 0;
    virtual cEngineSpec* GetSpec() = 0;
    // The one-line description of the spec's options.
    virtual void DescribeOptions(cString& text) = 0;
    // 17162 save, 17163 save as; 1 when saved.
    virtual uint16_t SaveSpec(uint16_t command) = 0;
    // The manager that opened this document, or none.
    virtual cMeridianDoc* GetOwnerManager() { return nullptr; }
    // Shows the spec's state after a change.
    virtual void RefreshSpecDisplay() {}

    // Stores one entry once the engine accepts it: 0 with the error
    // position set when it does not, the engine's status when the check
    // failed, else 0 with the entry stored and the modified flag set.
    virtual eng::Status SetFieldEntry(eng::FieldId field, const cString& text);
    // The whole-spec check (mode 4 a retrieve spec, else an update spec):
    // 0 when usable; else a box says why and the answer is the field to go
    // to; -1 after an engine error, which is reported.
    int32_t CheckSpec(cEngineSpec& spec, uint16_t mode);
    // CheckSpec, and the view on the field it names; true when usable.
    bool CheckSpecAndShow(cEngineSpec& spec, uint16_t mode);
    // Checks every entry again; at the first one refused the view goes to
    // its field with the wrong part selected.
    void RecheckEntries(cEngineSpec& spec);
    // The names of the fields with an entry that the layout does not show,
    // in field order.
    std::vector<cString> CollectMissingFields(cLayoutObject& layout);
    // When the current form lacks a field with an entry, offers to show the
    // form the spec was saved on, or the database's base form; 1 when the
    // form changed.
    uint16_t SyncFormToSpec();
    // A layout the user picked that lacks a field with an entry: the user
    // may switch to a form that shows them (the current one when it does),
    // stay on the current form, or take the picked one all the same.
    cCatalogItem* AdoptLoadedObject(cCatalogItem* item) override;

    // Commits the open entry, then asks about unsaved changes when there are
    // some and `ask` is set: 6 saved, 7 not saved (or nothing to save), 2
    // cancel.
    uint16_t QuerySaveChanges(uint16_t ask) override;

    // New, load, save, save as and delete the spec (each in a protected
    // block; after a save the view goes back to its field); the layout
    // commands go to the base, then the view to the first field the user
    // may edit; the rest to the base.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The entry of the field, the editor's text and what the form shows.
    uint16_t GetFieldText(eng::FieldId field, cString& text) override;
    uint16_t GetFieldContentMode() override { return 1; }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    // The base's, then the form shows every entry and the view goes to the
    // first field the user may edit.
    uint16_t ActivateWindow() override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t LoadByName(uint16_t key, const char* name) override { return LoadLayoutByName(key, name); }
    // The layout's display fields draw from this document while it shows
    // the layout (the form is shared with record entry); the document they
    // drew from before gets the layout back when this one shows another or
    // ends.
    cLayoutObject* SetEditObject(cLayoutObject* object) override;
    void AttachSpec(cCatalogItem* item) override;
    void CloseDocument() override;
    void ReservedEditNotice(void*) override {}
    uint16_t RedrawView(uint16_t flag) override;
    void GetDocName(cString& name) override;

    // Nonzero when the field takes no entry from the current user.
    uint16_t IsFieldRestricted(eng::FieldId field);

    // The program helper over the open field editor's text; what it
    // accepts replaces the text, the editor then changed. Without an open
    // editor a box says to choose a field first.
    void RunProgramHelper();

    // The entries the tool bar's saved-spec list shows for this document.
    const std::vector<std::string>& GetSpecListEntries() const { return listed_; }

    // Every command of the menu group enabled, when the target is the menus.
    static void EnableMenuGroup(cCommandState& target, uint16_t group);
    // The menus with the group shown too.
    static cMenuManager* ShowMenuGroup(cMenuManager* menus, uint16_t group);

protected:
    cSpecDoc(cMeridianDoc* parent, cEngineSession* session);
    cSpecDoc(cDatabaseDocBase* database, cEngineSession* session);
    ~cSpecDoc() override;

    // The derived document's view over the window.
    virtual cSpecPanorama* MakePanorama(cView* enclosure, const cRect& frame);
    // An accepted entry was stored.
    virtual void EntryStored() {}
    // The helper of the document's kind of entry: a retrieve entry's.
    virtual std::unique_ptr<cRetrieveProgHelper> MakeProgramHelper(cEngineSpec& spec, eng::FieldId field,
                                                                   const cString& fieldName, const cString& text);
    // The spec commands of the derived documents.
    virtual void NewSpec() = 0;
    virtual void LoadSpec() = 0;
    virtual void DeleteSpec() = 0;
    // The save of both spec documents: the open entry committed, the whole
    // spec checked (mode as CheckSpec's), the current form noted in the
    // spec, and the saved item written by the task, through its save-as
    // dialog when `asks`; 1 when written, the modified flag then cleared.
    uint16_t SaveThroughTask(cTask& task, uint16_t mode, bool asks);
    // Deletes the saved item through the task (which asks first); its
    // entries stay on the form, now unsaved and modified. True when
    // deleted.
    template <class Spec>
    bool DeleteKeepingEntries(cTask& task, Spec& spec)
    {
        Spec kept(GetSession());
        kept.CopySpecFrom(spec);
        if (!task.Delete())
            return false;
        spec.CopySpecFrom(kept);
        SetFlags(GetFlags() | kDocModified);
        return true;
    }
    void SetEntryErrorPosition(int16_t position) { entryError_ = position; }

    // The form the spec was saved on when it is not `current` and shows
    // every entry, else the database's base form; none when neither reads.
    std::unique_ptr<cSavedLayout> FormShowingEntries(cSavedLayout* current);

    // The tool bar's saved-spec list shows the entries; false when the tool
    // bar has none.
    bool ShowSpecList(std::vector<std::string> entries);
    // The list's entry at the index selected (-1: none).
    void SelectSpecListEntry(int32_t index);
    // The list emptied when it still shows this document's entries.
    void EmptySpecList();
    // The entry the user chose in the list, -1 for none.
    int32_t ChosenSpecListEntry() const;

private:
    void ReleaseShownList();

    int16_t entryError_ = 0;
    cGraphicList* shownList_ = nullptr;            // the layout drawing from this document
    cViewDocLink listDocumentBefore_;              // whom it drew from before, while it lives
    std::vector<std::string> listed_;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> listItems_;  // what the tool bar's list shows
};

class cSpecPanorama : public cEditAccessPanorama {
public:
    cSpecPanorama(cView* enclosure, const cRect& frame, cSpecDoc* document);

    KS_CLASS_IDENTITY(cSpecPanorama, cEditAccessPanorama)

    cSpecDoc* GetSpecDoc() const;
    // The field whose editor is open, or 0.
    eng::FieldId GetEditorField() const { return editorField_; }
    uint16_t IsErrorShown() const { return errorShown_; }

    // 1 when the view may move on: nothing to commit, or the entry stored;
    // 0 when the engine refused it (the editor stays, the wrong part
    // selected).
    virtual uint16_t CommitFieldEntry();
    // Closes the open editor and opens one on the field; 1 when found.
    virtual uint16_t GoToFieldById(eng::FieldId field);
    // Beeps, says where the entry is wrong and selects from there.
    virtual uint16_t ReportEntryError(int16_t position);
    virtual uint16_t IsEntryModified();
    virtual eng::FieldId RememberCurrentField();
    // Opens the editor on the first field the user may edit.
    virtual uint16_t GoToFirstEditableField();
    eng::FieldId GetRememberedField() const { return remembered_; }

    // What the user types replaces the open editor's text, as keys would.
    void TypeText(const char* text);

    // Fills the editor with the field's entry (a restricted field gets no
    // editor).
    void EditField(cFieldObject* field) override;
    uint16_t CloseFieldEditor() override;
    // Each commits the open entry first and stays (kNoSuchField) when it is
    // refused; next and previous skip restricted fields.
    uint16_t NextField() override;
    uint16_t PreviousField() override;
    uint16_t FirstField() override;
    uint16_t LastField() override;
    uint16_t PrepareForPrinting() override;
    void DoMouseDown(cPoint point, uint16_t flags) override;

private:
    // Moves with the navigator step until a field the user may edit, or
    // round to where it started.
    template <class Step>
    uint16_t MoveSkippingRestricted(Step&& step);

    eng::FieldId editorField_ = 0;
    eng::FieldId remembered_ = 0;
    uint16_t errorShown_ = 0;
};
