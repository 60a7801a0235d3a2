// The edit-access document: edit commands over the field editor, record
// action requests and the running of a button's script.
#include "documents/EditAccessDocument.h"

#include "core/AppServices.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/EditAccessEditField.h"
#include "documents/EditAccessPanorama.h"
#include "documents/LayoutObject.h"
#include "documents/Protected.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

// Edit commands, record action requests, printing and command states all work through the one
// field editor the panorama may have open. The document keeps no pointer to it: GetFieldEditor
// looks it up on each use, through the panorama, and gives null when none is open. DoCommand acts
// on that editor, UpdateCommands disables what the editor and the clipboard cannot serve, and
// ExecuteRequest passes field moves to MoveByRequest or GoToRequestedField. What these do not
// handle goes on to cModeDocument.
cEditAccessDocument::cEditAccessDocument(cDatabaseDocBase* database, cEngineSession* session)
    : cModeDocument(database, session)
{
}

cEditAccessDocument::cEditAccessDocument(cMeridianDoc* parent, cEngineSession* session)
    : cModeDocument(parent, session)
{
}

cEditAccessDocument::~cEditAccessDocument()
{
    // SetEditObject is pure virtual here and the subclass part is already destroyed at this point,
    // so the object is cleared through AssignEditObject instead.
    AssignEditObject(nullptr);
}

cEditAccessPanorama* cEditAccessDocument::GetEditAccessPanorama() const
{
    // The cast gives null both when there is no panorama and when it is of another kind, so
    // callers need just one check.
    return dynamic_cast<cEditAccessPanorama*>(GetModePanorama());
}

cEditAccessEditField* cEditAccessDocument::GetFieldEditor() const
{
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    return panorama ? panorama->GetFieldEditor() : nullptr;
}

uint16_t cEditAccessDocument::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cApplication* application = GetApplication();
    cClipboard* clipboard = application ? application->GetClipboard() : nullptr;
    // Stays 1 unless the default branch replaces it, so an edit command counts as handled even
    // when no editor is open.
    uint16_t handled = 1;
    RunProtected<cException>([&] {
        cEditAccessEditField* editor = GetFieldEditor();
        cString text;
        switch (command) {
        // Cut, copy and paste each arrive under two command numbers, which share one branch.
        case kCmdEditCut:
        case kCmdCut:
            if (clipboard)
                CopyToClipboard(*clipboard);
            // Has to follow the copy, because it removes the text that CopyToClipboard reads.
            ClearSelection();
            break;
        case kCmdEditCopy:
        case kCmdCopy:
            if (clipboard)
                CopyToClipboard(*clipboard);
            break;
        case kCmdEditPaste:
        case kCmdPaste:
            if (clipboard)
                PasteFromClipboard(*clipboard);
            break;
        case kCmdEditClear:
            ClearSelection();
            break;
        case kCmdSelectAll:
            // The end is a fixed constant, not the text's length; on "hello world" the resulting
            // selection is 0 to 11.
            if (editor)
                editor->SetSel(0, kSelectAllEnd);
            break;
        case kCmdInsertDate:
        case kCmdInsertTime:
            if (!editor)
                break;
            if (command == kCmdInsertDate)
                GetDateText(text);
            else
                GetTimeText(text);
            editor->ReplaceSelection(text.Text());
            break;
        default:
            handled = cModeDocument::DoCommand(command, source, value);
        }
    });
    return handled;
}

void cEditAccessDocument::UpdateCommands(cCommandState& target)
{
    // The order matters: the mode document first, then whole groups on, then single commands off.
    // Enabling a group last would switch its disabled commands on again.
    cModeDocument::UpdateCommands(target);
    // Groups exist just in a menu manager; another kind of target gets the single command states
    // alone.
    if (auto* menus = dynamic_cast<cMenuManager*>(&target))
        for (uint16_t group : {kGroupEdit, kGroupFormEntry, kGroupFormEdit})
            menus->EnableGroup(group, 1);
    cEditAccessEditField* editor = GetFieldEditor();
    if (!editor) {
        // Insert date and insert time are not in this list and keep their state; without an editor
        // DoCommand does nothing for them.
        const uint16_t editing[] = {kCmdUndo, kCmdPaste, kCmdCopy, kCmdCut, kCmdEditClear, kCmdSelectAll};
        for (uint16_t command : editing)
            target.Disable(command);
        return;
    }
    cApplication* application = GetApplication();
    cClipboard* clipboard = application ? application->GetClipboard() : nullptr;
    // A clipboard that holds just a picture counts as having nothing to paste.
    if (!clipboard || !clipboard->HasText())
        target.Disable(kCmdPaste);
    if (!editor->HasSelection())
        for (uint16_t command : {kCmdCopy, kCmdCut, uint16_t(kCmdEditClear)})
            target.Disable(command);
    if (editor->GetTextLength() == 0)
        target.Disable(kCmdSelectAll);
    // Undo is set in both directions, so its state does not depend on what the group enabling
    // left.
    target.Enable(kCmdUndo, editor->CanUndo() ? 1 : 0);
}

cMenuManager* cEditAccessDocument::UpdateMenus(cMenuManager* menus)
{
    cModeDocument::UpdateMenus(menus);
    if (!menus)
        return menus;
    for (uint16_t group : {kGroupEdit, kGroupFormEntry, kGroupFormEdit})
        menus->SetGroupState(group, 1);
    // Comes after the group states, so that none of them can turn this command on again.
    menus->SetCommandState(kCmdEditExtra, 0);
    return menus;
}

uint16_t cEditAccessDocument::GetFieldDrawMode()
{
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    return panorama && panorama->HasFieldEditor() ? kFieldDrawEditing : kFieldDrawPlain;
}

uint16_t cEditAccessDocument::ActivateWindow()
{
    const uint16_t result = cModeDocument::ActivateWindow();
    // Attaching sets the panorama's extent and builds its field navigator, so it comes before the
    // scrolling, the scroll bars and the hot spots.
    AttachSpec(GetFormCatalogItem());
    if (cEditAccessPanorama* panorama = GetEditAccessPanorama()) {
        panorama->ScrollTo({0, 0});
        panorama->UpdateScrollBars();
        panorama->BuildHotSpots();
    }
    return result;
}

void cEditAccessDocument::AttachSpec(cCatalogItem* item)
{
    cModeDocument::AttachSpec(item);
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    if (!panorama)
        return;
    // Read after the mode document has attached the item, so that the extent is that of the new
    // layout.
    cLayoutObject* object = GetEditObject();
    const cRect bounds = object ? object->GetBounds() : cRect{};
    // Moves the bounds to the origin and keeps their size: left 20, top 30, right 320, bottom 430
    // become 0, 0, 300, 400.
    panorama->SetExtent(bounds.Offset(-bounds.left, -bounds.top));
    panorama->BuildFieldNavigator();
}

uint16_t cEditAccessDocument::BeginPrinting(uint16_t preview, const cRect& page)
{
    if (!cModeDocument::BeginPrinting(preview, page))
        return 0;
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    if (!panorama)
        return 1;
    // A nonzero answer means no printing. It is asked before the editor is closed, so a refusal
    // leaves the user's field open.
    if (panorama->PrepareForPrinting())
        return 0;
    panorama->CloseFieldEditor();
    return 1;
}

void cEditAccessDocument::EndPrinting()
{
    cModeDocument::EndPrinting();
    if (cEditAccessPanorama* panorama = GetEditAccessPanorama())
        panorama->GoToField(panorama->GetSavedField());
}

uint16_t cEditAccessDocument::CopyToClipboard(cClipboard& clipboard)
{
    cEditAccessEditField* editor = GetFieldEditor();
    if (!editor)
        return 0;
    const cString text = editor->GetSelectedText();
    // Returning before PutText keeps the clipboard's earlier content when nothing is selected.
    if (text.IsEmpty())
        return 0;
    clipboard.PutText(text.Text());
    return 1;
}

void cEditAccessDocument::PasteFromClipboard(cClipboard& clipboard)
{
    cEditAccessEditField* editor = GetFieldEditor();
    // Without the HasText check, pasting while a picture is on the clipboard could replace the
    // selection with no text.
    if (editor && clipboard.HasText())
        editor->ReplaceSelection(clipboard.GetText().Text());
}

uint16_t cEditAccessDocument::ClearSelection()
{
    cEditAccessEditField* editor = GetFieldEditor();
    if (!editor)
        return 0;
    editor->ReplaceSelection("");
    return 1;
}

uint16_t cEditAccessDocument::RunNamedScript(const char* name)
{
    // The "::" is needed: inside the class the member of the same name hides the free function
    // with three parameters.
    return ::RunNamedScript(GetDatabaseDoc(), GetSession(), name);
}

uint16_t RunNamedScript(cDatabaseDocBase* database, cEngineSession* session, const char* name)
{
    cDocumentServices& services = DocumentServices();
    uint16_t posted = 0;
    if (database && session)
        RunProtected<cException>([&] { posted = services.StartNamedScript(*database, *session, name); });
    // A missing database or session, a start that returns 0 and an exception all leave posted at 0
    // and end in the same message.
    if (posted)
        return 1;
    RunProtected<cException>([&] {
        if (cMeridianStatusBar* statusBar = services.GetStatusBar()) {
            cString message(kAssistantMessageGroup, kMessageScriptNotRunnable, GetAppResourceModule());
            message.SubstituteParam(1, name);
            statusBar->ShowMessageText(message);
        }
    });
    return 0;
}

uint16_t cEditAccessDocument::ExecuteRequest(cParsedRequest* request)
{
    cDocumentServices& services = DocumentServices();
    // The null test comes first because GetRequestKind takes the request by reference.
    if (!request || services.GetRequestKind(*request) != eng::requestkind::kRecordAction)
        return cModeDocument::ExecuteRequest(request);
    const uint16_t action = services.GetRequestActionCode(*request);
    switch (action) {
    case eng::recordaction::kOpenForm:
        // SelectLayout gives nonzero for success, while a request's result is 0 for success, hence
        // the reversal.
        return SelectLayout(services.GetRequestFormName(*request).Text()) ? 0 : kRequestFormNotFound;
    case eng::recordaction::kFirst:
    case eng::recordaction::kLast:
    case eng::recordaction::kPrevious:
    case eng::recordaction::kNext:
        // Without the flag the move is not made here; the request leaves the switch and goes to
        // the mode document.
        if (services.GetRequestActionFlag(*request) != 1)
            break;
        return MoveByRequest(action);
    case eng::recordaction::kGoToField: {
        // Starts as a failure, so an exception that ends the block early is reported as a field
        // not reached.
        uint16_t result = kRequestFieldNotReached;
        RunProtected<cException>([&] { result = GoToRequestedField(services.GetRequestTargetField(*request)); });
        return result;
    }
    default:
        break;
    }
    return cModeDocument::ExecuteRequest(request);
}

uint16_t cEditAccessDocument::MoveByRequest(uint16_t action)
{
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    if (!panorama)
        return kRequestFieldNotReached;
    uint16_t status = kNoSuchField;
    switch (action) {
    case eng::recordaction::kFirst: status = panorama->FirstField(); break;
    case eng::recordaction::kLast: status = panorama->LastField(); break;
    case eng::recordaction::kPrevious: status = panorama->PreviousField(); break;
    // Stands for kNext, since ExecuteRequest passes on just the four moves.
    default: status = panorama->NextField(); break;
    }
    return status == kNoSuchField ? kRequestFieldNotReached : 0;
}

// The editor goes to the requested field; when that fails it goes back to
// the field that was current.
uint16_t cEditAccessDocument::GoToRequestedField(uint32_t target)
{
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    if (!panorama || target == 0)
        return kRequestFieldNotReached;
    cFieldNavigator* navigator = panorama->GetNavigator();
    cFieldObject* current = navigator ? navigator->Current() : nullptr;
    // The id is taken before the editor closes, for the way back; 0 when no field was current.
    const uint32_t remembered = current ? current->GetFieldId() : 0;
    // The same question as before printing serves here to ask whether the open field may be left.
    // On a refusal nothing has moved yet.
    if (panorama->PrepareForPrinting())
        return kRequestFieldNotReached;
    panorama->CloseFieldEditor();
    if (panorama->GoToField(target) == 0)
        return 0;
    // From field 2 with target 99, GoToField(99) fails, field 2 is opened again, and the result
    // still reports the failure.
    panorama->GoToField(remembered);
    return kRequestFieldNotReached;
}

uint16_t cEditAccessDocument::HandleKeyWithPanorama(uint16_t virtualKey, uint16_t flags)
{
    cEditAccessPanorama* panorama = GetEditAccessPanorama();
    if (virtualKey == VK_TAB && panorama)
        return panorama->HandleKey(virtualKey, flags);
    return cModeDocument::HandleKey(virtualKey, flags);
}
