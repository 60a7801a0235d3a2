// The mode document: named layouts, the layout box, printing the edited
// object, and its clipboard formats.
#include "documents/ModeDocument.h"

#include "controls/OwnerDrawLists.h"
#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "core/GlobalMemory.h"
#include "core/MessageBox.h"
#include "core/WaitCursor.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/LayoutBox.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/LayoutItem.h"
#include "documents/LayoutList.h"
#include "documents/LayoutObject.h"
#include "documents/ModePanorama.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineSession.h"
#include "engine/SavedLayout.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Window.h"

#include <cstring>

namespace {

// Pages of `length` on pages of `page`, a started page counting whole.
int32_t PagesFor(int32_t length, int32_t page)
{
    if (page <= 0)
        return 1;
    return length / page + (length % page ? 1 : 0);
}

}  // namespace

cModeDocument::cModeDocument(cDatabaseDocBase* database, cEngineSession* session)
    : cMeridianViewDoc(database, session)
{
}

cModeDocument::cModeDocument(cMeridianDoc* parent, cEngineSession* session) : cMeridianViewDoc(parent, session) {}

cModeDocument::~cModeDocument()
{
    delete attached_;
}

// The designer's answer is only known while the object is whole, so the
// temporary entry goes when the document closes, just before it is deleted.
void cModeDocument::CloseDocument()
{
    cMeridianViewDoc::CloseDocument();
    cFormLayoutList* list = GetLayoutList();
    if (IsFormDesigner() == 1 && list && list->HasTemporary()) {
        list->RemoveTemporary();
        ShowLayoutNameInToolBar(nullptr);
    }
}

cFormLayoutList* cModeDocument::GetLayoutList() const
{
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetLayoutList() : nullptr;
}

cString cModeDocument::CurrentLayoutName()
{
    cCatalogItem* item = GetFormCatalogItem();
    return item ? cString(item->GetName()) : cString();
}

cSavedLayout* cModeDocument::GetCurrentLayout() const
{
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetCurrentLayout() : nullptr;
}

cToolBarItem* cModeDocument::LayoutBox(cAppToolDirector* toolBar)
{
    return ShownLayoutBox(toolBar);
}

uint16_t cModeDocument::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdLayoutBox:
        PickLayoutFromToolBar();
        return 1;
    case kCmdChooseLayout:
        RunLayoutChooser(1, 1);
        return 1;
    default:
        return cMeridianViewDoc::DoCommand(command, source, value);
    }
}

void cModeDocument::UpdateCommands(cCommandState& target)
{
    cMeridianViewDoc::UpdateCommands(target);
    for (uint16_t command : {kCmdChooseLayout, kCmdPrintPreview, kCmdPrint, kCmdPrintSetup, kCmdPageSetup})
        target.Enable(command);
}

void cModeDocument::UpdateToolBar(cAppToolDirector* toolBar)
{
    cMeridianDoc::UpdateToolBar(toolBar);
    SelectLayoutInToolBar(toolBar);
}

cPanorama* cModeDocument::GetPanorama() const
{
    return panorama_;
}

void cModeDocument::Redraw()
{
    if (panorama_)
        panorama_->Refresh();
}

bool cModeDocument::ListCurrentLayout(cFormLayoutList& list)
{
    return ListLayoutName(list, CurrentLayoutName());
}

void cModeDocument::SyncLayoutItem(uint16_t show)
{
    RefreshLayoutList(GetLayoutList(), CurrentLayoutName());
    if (show)
        ShowLayoutNameInToolBar(nullptr);
}

void cModeDocument::ShowLayoutNameInToolBar(cToolBarItem* box)
{
    ShowLayoutNameInBox(GetLayoutList(), CurrentLayoutName(), box);
}

void cModeDocument::SelectLayoutInToolBar(cAppToolDirector* toolBar)
{
    SelectLayoutInBox(GetLayoutList(), CurrentLayoutName(), toolBar);
}

void cModeDocument::FillLayoutBox(cLayoutList& list, cOwnerDrawItemList* box)
{
    if (!box)
        box = list.GetControl();
    if (!box)
        return;
    box->Empty();
    for (cLayoutItem* item : list)
        box->AddItem(item);
}

uint16_t cModeDocument::PickLayoutFromToolBar()
{
    bool shown = false;
    const cString name = LayoutPickedInBox(GetLayoutList(), shown);
    if (shown)
        return 1;
    return name.IsEmpty() ? 0 : SelectLayout(name.Text());
}

uint16_t cModeDocument::SelectLayout(const char* name)
{
    return SwitchToLayout(0, name, 1) == 0 ? 1 : 0;
}

uint16_t cModeDocument::SwitchToLayout(uint16_t key, const char* name, uint16_t refresh)
{
    const uint16_t status = LoadByName(key, name);
    cFormLayoutList* list = GetLayoutList();
    if (status == 0 && list) {
        list->RemoveUnsaved();
        cCatalogItem* current = GetFormCatalogItem();
        if (current && current->IsStored() && list->HasTemporary())
            list->RemoveTemporary();
    } else if (status == eng::status::kNoCatalogEntry) {
        ShowTextBox<cStopBox>(GetWindow(), kGroupDocumentMessages, kMessageNoSuchEntry, {name});
    }
    if (refresh)
        SyncLayoutItem(0);
    ShowLayoutNameInToolBar(nullptr);
    return status;
}

uint16_t cModeDocument::RunLayoutChooser(uint16_t designerFlag, uint16_t extra)
{
    const cString current = CurrentLayoutName();
    SyncLayoutItem(1);
    cFormLayoutList* list = GetLayoutList();
    if (!list)
        return 0;
    cLayoutNameDlg chooser(GetWindow(), GetSession(), list, current.Text(), designerFlag ? IsFormDesigner() : 0,
                           extra);
    if (chooser.Run() == kCmdCancel)
        return 0;
    const cLayoutItem* chosen = chooser.GetChosenItem();
    if (!chosen)
        return 0;
    const cString name = chosen->Text();
    return SwitchToLayout(chosen->GetKey(), name.Text(), 0) == 0 ? 1 : 0;
}

// Reading the current layout's name again while the engine reports no
// change since it was read reuses the current item (with reuseCurrent).
// A name not in the catalog deletes the new item and answers
// eng::status::kNoCatalogEntry; any other failing status leaves it in `item`. A
// layout read is laid out once on a pane of the main window.
uint16_t cModeDocument::ReadNamedItem(cSavedLayout*& item, const char* name, uint16_t key, uint16_t key2,
                                      uint16_t reuseCurrent)
{
    cWaitCursor wait;
    cEngineSession* session = GetSession();
    if (!session)
        ThrowNotAvailable();
    item = new cSavedLayout(*session);
    cSavedLayout* current = GetCurrentLayout();
    if (current && cString(current->GetName()).Compare(name) == 0) {
        uint8_t changed = 1;
        if (eng::EngGetChangeFlag(session->GetSessionNumber(), changed) != 0)
            changed = 1;
        if (changed == 0 && reuseCurrent) {
            delete item;
            item = current;
            return 0;
        }
    }
    const eng::Status status = item->ReadFromCatalog(name, key, key2);
    if (status == eng::status::kNoCatalogEntry) {
        delete item;
        item = nullptr;
    }
    if (status != 0)
        return status;
    if (cLayoutObject* object = LayoutObjectOf(item)) {
        cPane* previous = object->GetAttachedPane();
        cApplication* application = GetApplication();
        cPane measure(application ? application->GetMainWindow() : nullptr, cRect{});
        try {
            object->AttachPane(&measure);
            object->Recompute();
        } catch (...) {
            object->AttachPane(previous);
            throw;
        }
        object->AttachPane(previous);
    }
    return 0;
}

// A read item that does not become the current layout is deleted here
// (unless an adopting document kept it as its own).
uint16_t cModeDocument::LoadLayoutByName(uint16_t key, const char* name)
{
    cSavedLayout* current = GetCurrentLayout();
    const auto dropUnlessCurrent = [current](cCatalogItem* item) {
        if (item != current)
            delete item;
    };
    cSavedLayout* item = nullptr;
    const uint16_t status = ReadNamedItem(item, name, key, 0, 1);
    if (status != 0) {
        dropUnlessCurrent(item);
        return status;
    }
    cCatalogItem* adopted = AdoptLoadedObject(item);
    if (!adopted) {
        dropUnlessCurrent(item);
        return 0;
    }
    if (adopted != item)
        dropUnlessCurrent(item);
    if (adopted != current) {
        AttachSpec(adopted);
        if (auto* layout = dynamic_cast<cSavedLayout*>(adopted))
            SetCurrentLayout(layout);
    }
    return 0;
}

void cModeDocument::ChooseLayout()
{
    SyncLayoutItem(1);
}

void cModeDocument::AttachSpec(cCatalogItem* item)
{
    cLayoutObject* object = LayoutObjectOf(item);
    if (object != editObject_)
        editObject_ = object;
    if (!panorama_)
        return;
    if (editObject_ && editObject_->GetAttachedPane() != panorama_)
        editObject_->AttachPane(panorama_);
    panorama_->Refresh();
}

uint16_t cModeDocument::AddCurrentToLayoutList()
{
    if (cFormLayoutList* list = GetLayoutList()) {
        list->RemoveUnsaved();
        if (!list->HasTemporary())
            list->InsertTemporaryForm(CurrentLayoutName().Text());
    }
    SyncLayoutItem(1);
    return 1;
}

uint16_t cModeDocument::SaveLayout()
{
    if (cFormLayoutList* list = GetLayoutList())
        list->RemoveTemporary();
    SyncLayoutItem(1);
    return 1;
}

uint16_t cModeDocument::SaveLayoutAs()
{
    return cModeDocument::SaveLayout();
}

const cRect& cModeDocument::SetViewRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    viewRect_ = {left, top, right, bottom};
    return viewRect_;
}

cObject* cModeDocument::SetAttachedObject(cObject* object)
{
    attached_ = object;
    return attached_;
}

// The key value of the program's items, low word 0 and high word 1, leaves
// the item's key word 0: the form item's own.
cOwnerDrawStrObject* cModeDocument::CreateLayoutListItem()
{
    const cCatalogItem* current = GetFormCatalogItem();
    const bool stored = current && current->IsStored();
    const uint16_t flags = stored ? cOwnerDrawObject::kOwnText : cOwnerDrawObject::kOwnText | cOwnerDrawObject::kNotStored;
    const cString name = CurrentLayoutName();
    cOwnerDrawStrObject* item = nullptr;
    RunProtected<cException>([&] { item = new cLayoutItem(name.Text(), flags, 1); });
    return item;
}

uint16_t cModeDocument::GetPageCount(const cRect& page, int32_t& across, int32_t& down)
{
    const cRect bounds = editObject_ ? editObject_->GetBounds() : cRect{};
    if (bounds == cRect{}) {
        across = 1;
        down = 1;
    } else {
        across = PagesFor(bounds.Width(), page.Width());
        down = PagesFor(bounds.Height(), page.Height());
    }
    return uint16_t(down);
}

uint16_t cModeDocument::BeginPrinting(uint16_t, const cRect& page)
{
    printRect_ = page;
    return 1;
}

void cModeDocument::EndPrinting()
{
    printRect_ = {};
}

// The page's part of the edited object is drawn with the object moved so
// that the page starts at the print rectangle; the object is always put
// back, also when drawing fails.
void cModeDocument::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    if (!editObject_)
        return;
    const cPoint origin{printRect_.Width() * (int32_t(column) - 1), printRect_.Height() * (int32_t(row) - 1)};
    PrintLayoutPage(*editObject_, port, printRect_, origin);
}

uint16_t cModeDocument::RenderClipboardFormat(uint16_t format, HGLOBAL handle)
{
    switch (format) {
    case kRenderEditObject: {
        if (!editObject_)
            return 0;
        cGlobalLock lock(handle);
        editObject_->RenderToClipboard(lock.GetPointer(), GlobalSize(handle));
        return 1;
    }
    case kRenderPanoramaOrigin: {
        const cRect frame = panorama_ ? panorama_->GetFrame() : cRect{};
        const int32_t origin[2] = {frame.left, frame.top};
        cGlobalLock lock(handle);
        if (GlobalSize(handle) < sizeof(origin))
            return 0;
        std::memcpy(lock.GetPointer(), origin, sizeof(origin));
        return 1;
    }
    default:
        return cMeridianViewDoc::RenderClipboardFormat(format, handle);
    }
}
