// Test helpers of the document tree: stand-ins for what the tree reaches
// through its services (the application's side, print calls, requests, retrieve spec
// documents and sort dialogs, the table view's description), a layout
// object with fields and script buttons that the catalog keeps, a database
// document with a window, and view and manager documents that log what
// they are asked.
//
// The types of rooms not built yet are known to the tree by name only; the
// stand-ins here are passed through it as those types and turned back on
// their way out (the tree never looks inside them).
#pragma once

#include "core/ControlsProvider.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/PictureValue.h"
#include "core/StreamContext.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/DocumentsTesting.h"
#include "documents/EditAccessDocument.h"
#include "documents/EditAccessPanorama.h"
#include "documents/LayoutList.h"
#include "documents/LayoutObject.h"
#include "documents/RetrieveMgrDoc.h"
#include "engine/EngineSpec.h"
#include "engine/SavedLayout.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace treetest {

using Log = std::vector<std::string>;

// A stand-in passed through the tree as the neighbour's type, and back.
template <class Opaque, class Fake>
Opaque* As(Fake* fake)
{
    // The two types are unrelated to the compiler, so the address is only relabelled and nothing
    // is checked. A null pointer stays null, which lets the services pass missing lists and
    // dialogs through unchanged.
    return reinterpret_cast<Opaque*>(fake);
}
template <class Fake, class Opaque>
Fake* From(Opaque* opaque)
{
    // Fake must be named by the caller and must be the very type that was given to As. A wrong
    // name compiles and then reads another object's memory.
    return reinterpret_cast<Fake*>(opaque);
}
template <class Fake, class Opaque>
Fake& From(Opaque& opaque)
{
    return *reinterpret_cast<Fake*>(&opaque);
}
template <class Fake, class Opaque>
const Fake& From(const Opaque& opaque)
{
    return *reinterpret_cast<const Fake*>(&opaque);
}

// ---- A layout with fields and script buttons --------------------------------

struct TestField : cFieldObject {
    TestField(uint32_t id, cRect rect) : id(id), rect(rect) {}
    cRect GetFieldRect() const override { return rect; }
    uint16_t GetFieldStyle() const override { return 0; }
    std::unique_ptr<cFont> MakeFieldFont() const override { return nullptr; }
    uint32_t GetFieldId() const override { return id; }
    uint32_t id;
    cRect rect;
};

// Walks the layout's own field vector by index. It copies nothing, so the layout must outlive the
// navigator, and fields added later are reached as well.
class TestNavigator : public cFieldNavigator {
public:
    explicit TestNavigator(const std::vector<std::unique_ptr<TestField>>& fields) : fields_(fields) {}
    // Puts the position before the first field, so that a following Next answers field 0 and
    // Current answers null.
    void Reset() override { at_ = -1; }
    cFieldObject* First() override { return MoveTo(0); }
    // With no fields the index is -1, which MoveTo turns down, so the answer is null.
    cFieldObject* Last() override { return MoveTo(int(fields_.size()) - 1); }
    // On the last field this answers null and stays there, so Current still gives the last field
    // after a walk has run out.
    cFieldObject* Next() override { return at_ + 1 < int(fields_.size()) ? MoveTo(at_ + 1) : nullptr; }
    // Both the first field and the unset position answer null, and neither moves.
    cFieldObject* Previous() override { return at_ > 0 ? MoveTo(at_ - 1) : nullptr; }
    // An unknown id answers null and leaves the position where it was.
    cFieldObject* PositionAt(uint32_t id) override
    {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->id == id)
                return MoveTo(int(i));
        return nullptr;
    }
    // Where fields overlap, the one added first wins, because the search runs in vector order and
    // stops at the first hit.
    cFieldObject* FieldAt(cPoint point) override
    {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->rect.Contains(point))
                return MoveTo(int(i));
        return nullptr;
    }
    cFieldObject* Current() const override { return at_ >= 0 ? fields_[size_t(at_)].get() : nullptr; }

private:
    // The single place that sets a position on a field. The range is checked before at_ changes,
    // so a failed move never loses the current field.
    cFieldObject* MoveTo(int index)
    {
        if (index < 0 || index >= int(fields_.size()))
            return nullptr;
        at_ = index;
        return fields_[size_t(index)].get();
    }
    const std::vector<std::unique_ptr<TestField>>& fields_;
    int at_ = -1;
};

// The stream class of test layouts.
inline constexpr uint16_t kStreamIdTestLayout = 0xE701;

// A layout of fields (one below the other by default) and script buttons,
// kept in the catalog like the form designer's layouts: its body holds the
// fields and buttons.
class TestLayout : public cObject, public cPersistentObject, public cLayoutObject {
public:
    static std::unique_ptr<TestLayout> WithFields(int count)
    {
        // Ids start at 1, which keeps 0 free for "no field", as TestPanorama saves it. Tops are 32
        // apart and heights are 24, so field 1 covers 20 to 44 down the page, field 2 covers 52 to
        // 76, and 8 units lie between them.
        auto layout = std::make_unique<TestLayout>();
        for (int i = 0; i < count; ++i)
            layout->AddField(uint32_t(i + 1), cRect::FromSize(20, 20 + 32 * i, 200, 24));
        return layout;
    }
    void AddField(uint32_t id, cRect rect)
    {
        fields.push_back(std::make_unique<TestField>(id, rect));
        // The bounds keep a margin of 20 around every field. Two default fields reach down to 76
        // and across to 220, so the bounds end at 96 and 240.
        bounds = bounds.Union(rect.Inflate(20, 20));
    }
    void AddButton(const char* script, cRect rect, uint16_t id)
    {
        buttons.push_back({rect, id, cString(script)});
        // Each button gets a blank object at the same index, whose address is what ObjectAt
        // answers. Adding to one vector without the other would break that pairing.
        hits.push_back(std::make_unique<cObject>());
        bounds = bounds.Union(rect);
    }

    uint16_t GetStreamId() const override { return kStreamIdTestLayout; }
    void Write(cStreamContext& context) const override
    {
        // Read takes this byte off the stream and drops it. The two must agree on it, or each
        // count and rectangle after it would be read one byte off.
        context.WriteByte(1);
        // The count is written as a 16-bit word, so a layout to be stored may hold at most 65535
        // fields. The same holds for the buttons and for the length of a script name.
        context.WriteWord(uint16_t(fields.size()));
        for (const auto& field : fields) {
            context.WriteLong(field->id);
            WriteRect(context, field->rect);
        }
        context.WriteWord(uint16_t(buttons.size()));
        for (const cScriptButton& button : buttons) {
            context.WriteWord(button.id);
            WriteRect(context, button.rect);
            // The length goes first because the text is written without a terminator: the name
            // "Go" becomes the word 2 and two bytes.
            context.WriteWord(uint16_t(button.scriptName.Length()));
            context.Write(button.scriptName.Text(), uint32_t(button.scriptName.Length()));
        }
    }
    // Expects a blank layout, since it adds to whatever is there. Going through AddField and
    // AddButton rebuilds the bounds and the hit objects, which are not in the stream; offset,
    // display state and log are not stored either.
    void Read(cStreamContext& context) override
    {
        context.ReadByte();
        for (uint16_t n = context.ReadWord(); n > 0; --n) {
            // The id is read in a statement of its own because C++ does not fix the order in which
            // arguments are evaluated. Inside the call, the rectangle could be taken from the
            // stream first.
            const uint32_t id = context.ReadLong();
            AddField(id, ReadRect(context));
        }
        for (uint16_t n = context.ReadWord(); n > 0; --n) {
            const uint16_t id = context.ReadWord();
            const cRect rect = ReadRect(context);
            const std::vector<uint8_t> script = context.ReadBytes(context.ReadWord());
            // The bytes carry no terminator, so they pass through a std::string to gain one before
            // AddButton takes them as a C string.
            AddButton(std::string(script.begin(), script.end()).c_str(), rect, id);
        }
    }

    void AttachPane(cPane* to) override { pane = to; }
    cPane* GetAttachedPane() const override { return pane; }
    void Recompute() override { log.push_back(std::string("recompute") + (pane ? " on a pane" : "")); }
    // Only the answer is shifted. The stored bounds and the rectangles of fields and buttons stay
    // in the layout's own coordinates, and these are what FieldAt and ObjectAt compare a point
    // with.
    cRect GetBounds() const override { return bounds.Offset(offset.x, offset.y); }
    void Draw(cPort& port, const cRect&) override
    {
        // Thrown before the log entry, so a failed draw leaves no "draw at" line behind.
        if (drawFails)
            throw cGraphicsException();
        log.push_back("draw at " + std::to_string(offset.x) + "," + std::to_string(offset.y) + " state " +
                      std::to_string(state));
        port.SetPen(cPen(1, cColor(PALETTEINDEX(kPaletteBlack))));
        for (const auto& field : fields) {
            // A shifted copy is drawn and the field keeps its rectangle, so drawing twice at one
            // offset gives the same picture.
            cRect r = field->rect.Offset(offset.x, offset.y);
            port.Rectangle(r);
            cString label;
            label.FormatLong(int32_t(field->id));
            // Narrows the rectangle by 4 at the left and right, after the frame is drawn, so that
            // the label does not touch the frame.
            r = r.Inflate(-4, 0);
            port.DrawText(("Field " + label.Bytes()).c_str(), r, 0x0004 | 0x0020);
        }
    }
    uint16_t GetDisplayState() const override { return state; }
    void SetDisplayState(uint16_t to) override { state = to; }
    void PreparePrinting() override { log.push_back("prepare"); }
    void FinishPrinting() override { log.push_back("finish"); }
    // Deltas add up: two calls with (0, -50) leave the offset at (0, -100), and the opposite
    // deltas bring it back.
    void OffsetBy(cPoint delta) override
    {
        offset.x += delta.x;
        offset.y += delta.y;
    }
    void RenderToClipboard(void* block, uint32_t size) override
    {
        // The text takes 7 bytes with its terminator. A smaller block gets only the part that
        // fits, with no terminator, and the rest of a larger block is left untouched.
        const char text[] = "layout";
        std::memcpy(block, text, std::min<uint32_t>(size, sizeof(text)));
    }
    std::unique_ptr<cFieldNavigator> CreateFieldNavigator() override
    {
        return std::make_unique<TestNavigator>(fields);
    }
    // The first button under the point wins, and the object answered stays the layout's own. On a
    // miss the script is cleared, so a caller that reuses its string does not keep the name from
    // an earlier hit.
    const cObject* ObjectAt(cPoint point, cString& script) override
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].rect.Contains(point)) {
                script = buttons[i].scriptName;
                return hits[i].get();
            }
        script.Clear();
        return nullptr;
    }
    std::vector<cScriptButton> GetScriptButtons() override { return buttons; }

    std::vector<std::unique_ptr<TestField>> fields;
    std::vector<cScriptButton> buttons;
    // Runs parallel to buttons: hits[i] belongs to buttons[i].
    std::vector<std::unique_ptr<cObject>> hits;
    cRect bounds;
    cPane* pane = nullptr;
    uint16_t state = 0;
    cPoint offset;
    bool drawFails = false;
    Log log;

private:
    static void WriteRect(cStreamContext& context, const cRect& r)
    {
        // Edges are signed but the stream takes unsigned longs. The cast keeps the bits, so -4
        // goes out as 4294967292 and ReadRect's cast turns it back into -4.
        for (int32_t v : {r.left, r.top, r.right, r.bottom})
            context.WriteLong(uint32_t(v));
    }
    static cRect ReadRect(cStreamContext& context)
    {
        cRect r;
        // Must name the edges in the same order as WriteRect, since the stream holds four bare
        // numbers.
        for (int32_t* v : {&r.left, &r.top, &r.right, &r.bottom})
            *v = int32_t(context.ReadLong());
        return r;
    }
};

// Registers the class during static initialization, before a test body runs, so a stored test
// layout can be made again from its stream id. The result is kept so that TreeTest::SetUp can
// assert it.
inline const bool testLayoutRegistered =
    RegisterStreamClass(kStreamIdTestLayout, MakeBlankObject<TestLayout>) == 0;

// A saved layout of the name holding the layout (answered as its layout
// object), stored in the catalog when asked.
inline std::unique_ptr<cSavedLayout> SavedLayout(cEngineSession& session, const char* name,
                                                 std::unique_ptr<TestLayout> layout, bool store)
{
    auto item = std::make_unique<cSavedLayout>(session);
    item->SetLayout(std::move(layout));
    if (store) {
        // EXPECT records a failed store under the layout's name and goes on, so the caller still
        // receives the item.
        EXPECT_EQ(item->WriteToCatalog(name, 1, 0), 0) << name;
    } else {
        // An item that is not stored gets its name written straight into its entry. At most
        // kNameSize - 1 characters are copied, so a longer name is cut.
        std::strncpy(item->GetEntry().Name(), name, eng::CatalogEntry::kNameSize - 1);
    }
    return item;
}

inline TestLayout* LayoutOf(const cCatalogItem* item)
{
    // Answers null when the item's layout object is null or is not a test layout, so tests can use
    // it to check the kind as well.
    return dynamic_cast<TestLayout*>(LayoutObjectOf(item));
}

// ---- Stand-ins of the neighbours ---------------------------------------------

struct TestRequest {
    uint16_t kind = eng::requestkind::kRecordAction;
    uint16_t action = 0;
    uint16_t flag = 1;
    std::string form;
    uint32_t field = 0;
};

struct TestSortDialog {
    uint16_t answer = 2;
    // Borrowed from the test through sortEntered; deleting the dialog leaves it alone.
    cSortSpec* spec = nullptr;
};

struct TestColumnList {
    int32_t columns = 0;
    std::vector<std::pair<uint16_t, uint16_t>> operations;
};

struct TestViewInfo {
    // Owned by the view info: DeleteTableViewInfo frees it, and SetColumnList frees the one it
    // replaces.
    TestColumnList* columns = nullptr;
    uint32_t colour = 0;
    // The name of the view info last copied into this one, so that a test can tell where the
    // settings came from.
    std::string copiedFrom;
    std::string name;
};

// A control of the tool bar: over a combo box (the layout box, whose state
// is the box's enabling) or on its own.
class TestToolItem final : public cToolBarItem {
public:
    explicit TestToolItem(cComboBox* box = nullptr) : box(box) {}
    // With a box, the box's own enabling is answered and the value kept by SetState plays no part;
    // without one, that value is the answer.
    uint16_t GetState() const override { return box ? uint16_t(box->IsEnabled()) : state; }
    void SetState(uint16_t value) override { state = value; }
    void SetSelection(int16_t index) override
    {
        // Recorded even when there is no box, so a test can check the choice on a bare item too.
        selection = index;
        if (box)
            box->SetCurSel(index);
    }

    cComboBox* box;
    uint16_t state = 1;
    int16_t selection = -1;
};

class TestToolDirector : public cAppToolDirector {
public:
    explicit TestToolDirector(Log& log) : log_(log) {}
    void SwitchOn(uint16_t) override {}
    cToolBarItem* FindItem(uint16_t id) override
    {
        // Looks the id up without adding it. Ids the test has not put into items answer null,
        // which is how a tool bar without that control is played.
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second.get();
    }
    void EnableControl(uint16_t, bool) override {}
    void SetCommandTarget(cHandler* handler) override { target = handler; }
    void SetLayout(uint16_t layout) override { log_.push_back("tool bar layout " + std::to_string(layout)); }

    std::map<uint16_t, std::unique_ptr<TestToolItem>> items;
    cHandler* target = nullptr;

private:
    Log& log_;
};

// The application's side and the rooms not built yet. The menu manager and
// the status bar are real ones, made by the test that wants them.
class TestServices : public cDocumentServices {
public:
    cMenuManager* GetMenuManager() override { return menus; }
    void InstallMenus(cMenuManager*) override { Note("install menus"); }
    void UpdateRecentFileItems(cMenuManager&) override { Note("recent files"); }
    void UpdateScriptItems(cMenuManager&, cDatabaseDocBase*, cEngineSession*) override { Note("script items"); }
    cMeridianStatusBar* GetStatusBar() override { return statusBar; }

    cAppToolDirector* GetToolDirector() override { return &director; }
    cOwnerDrawItemList* GetToolBarList(uint16_t id) override
    {
        auto it = toolBarLists.find(id);
        return it == toolBarLists.end() ? nullptr : it->second;
    }

    uint16_t LoadAcceleratorTable(uint16_t id) override
    {
        Note("accelerators " + std::to_string(id));
        // Answers the id itself as the handle, so a test can compare the two directly.
        return id;
    }

    void PageSetup(cMeridianDoc&) override { Note("page setup"); }
    void PrintPreview(cMeridianDoc&, cCollection<cObject>* extra) override
    {
        Note(std::string("preview ") + (extra ? "with commands" : "alone"));
    }
    void Print(cMeridianDoc&, uint16_t a, uint16_t b) override
    {
        Note("print " + std::to_string(a) + " " + std::to_string(b));
    }
    void PrintSetup(cMeridianDoc&) override { Note("print setup"); }

    cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc& manager) override
    {
        // Calling an empty std::function would throw, so a test that sets no maker gets a null
        // document instead.
        return makeSpecDocument ? makeSpecDocument(manager) : nullptr;
    }
    void LoadSpecDocument(cMeridianDoc&, cRetrieveSpec* spec) override
    {
        // The number 99 marks a null spec in the log, so "load spec 99" means that the tree passed
        // none. The sort dialog entry below uses the same mark.
        Note("load spec " + std::to_string(spec ? spec->GetInverted() : 99));
    }
    cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc&) override { return enteredSpec; }
    cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc&, cSortSpec* spec) override
    {
        Note("sort dialog on " + std::to_string(spec ? spec->GetCatalogWord() : 99));
        sortDialog = std::make_unique<TestSortDialog>();
        // The answer and the spec are copied when the dialog is made, so a test must set
        // sortAnswer and sortEntered before the tree asks for one.
        sortDialog->answer = sortAnswer;
        sortDialog->spec = sortEntered;
        return As<cSortSpecDlg>(sortDialog.get());
    }
    // Nothing is shown and nothing waits: the prepared answer comes back at once.
    uint16_t RunSortDialog(cSortSpecDlg& dialog) override { return From<TestSortDialog>(dialog).answer; }
    void DeleteSortDialog(cSortSpecDlg* dialog) override
    {
        // The tree must give back the very dialog it was handed. A second deletion also fails
        // here, since sortDialog is null by then.
        EXPECT_EQ(From<TestSortDialog>(dialog), sortDialog.get());
        Note("sort dialog deleted");
        sortDialog.reset();
    }
    cSortSpec* GetSortDialogSpec(cSortSpecDlg& dialog) override { return From<TestSortDialog>(dialog).spec; }

    uint16_t GetRequestKind(const cParsedRequest& r) override { return From<TestRequest>(r).kind; }
    uint16_t GetRequestActionCode(const cParsedRequest& r) override { return From<TestRequest>(r).action; }
    uint16_t GetRequestActionFlag(const cParsedRequest& r) override { return From<TestRequest>(r).flag; }
    cString GetRequestFormName(const cParsedRequest& r) override { return cString(From<TestRequest>(r).form); }
    uint32_t GetRequestTargetField(const cParsedRequest& r) override { return From<TestRequest>(r).field; }
    cString GetRequestActionName(const cParsedRequest&) override
    {
        return cString(actionName);
    }

    uint16_t StartNamedScript(cDatabaseDocBase&, cEngineSession&, const char* name) override
    {
        Note(std::string("start script ") + name);
        return scriptStarts;
    }

    cTableViewInfo* NewTableViewInfo() override
    {
        // Counts what the tree has not yet given back. A test that finds 0 here and in
        // liveColumnLists at its end knows that each object made was deleted.
        ++liveViewInfos;
        return As<cTableViewInfo>(new TestViewInfo);
    }
    void DeleteTableViewInfo(cTableViewInfo* info) override
    {
        if (!info)
            return;
        --liveViewInfos;
        // The column list goes first, while the info that points to it can still be read. An info
        // without columns passes null, which DeleteTableColumnList ignores.
        DeleteTableColumnList(As<cTableColumnList>(From<TestViewInfo>(info)->columns));
        delete From<TestViewInfo>(info);
    }
    cTableColumnList* NewTableColumnList(int32_t columns) override
    {
        // Thrown before the count goes up and before anything is allocated, so a failed call
        // leaves liveColumnLists right.
        if (failColumns)
            throw cMemoryException(64, 1);
        ++liveColumnLists;
        auto* list = new TestColumnList;
        list->columns = columns;
        return As<cTableColumnList>(list);
    }
    void DeleteTableColumnList(cTableColumnList* list) override
    {
        if (!list)
            return;
        --liveColumnLists;
        delete From<TestColumnList>(list);
    }
    int32_t GetColumnCount(const cTableColumnList& list) override { return From<TestColumnList>(list).columns; }
    cTableColumnList* GetColumnList(const cTableViewInfo& info) override
    {
        return As<cTableColumnList>(From<TestViewInfo>(info).columns);
    }
    void SetColumnList(cTableViewInfo& info, cTableColumnList* list) override
    {
        auto& fake = From<TestViewInfo>(info);
        // The info takes over the list and frees its old one. Setting the same list again must not
        // free it, or the info would keep a dangling pointer; setting null frees the old list and
        // leaves the info without one.
        if (fake.columns != From<TestColumnList>(list))
            DeleteTableColumnList(As<cTableColumnList>(fake.columns));
        fake.columns = From<TestColumnList>(list);
    }
    void CopyViewInfo(cTableViewInfo& to, const cTableViewInfo& from) override
    {
        // Thrown before the target is touched, so a failed copy leaves its settings as they were.
        if (failCopy)
            throw cMemoryException(64, 1);
        // Only the colour and the source's name are taken. The target keeps its own name and its
        // own columns, so no list ends up with two owners.
        From<TestViewInfo>(to).copiedFrom = From<TestViewInfo>(from).name;
        From<TestViewInfo>(to).colour = From<TestViewInfo>(from).colour;
    }
    void ColumnOperation(cTableColumnList& list, uint16_t a, uint16_t b) override
    {
        From<TestColumnList>(list).operations.push_back({a, b});
    }
    void SetViewColour(cTableViewInfo& info, uint32_t colour) override { From<TestViewInfo>(info).colour = colour; }
    uint32_t GetViewColour(const cTableViewInfo& info) override { return From<TestViewInfo>(info).colour; }
    void SetViewFont(cTableViewInfo&, uint16_t, const cFontDescriptor&) override {}
    const cRegisteredFont* GetViewFont(const cTableViewInfo&, uint16_t) override { return nullptr; }

    void Note(const std::string& entry) { log.push_back(entry); }

    Log log;
    // Holds a reference to log, which is declared above it and so is built first. Tool bar entries
    // and service entries therefore share one order.
    TestToolDirector director{log};
    // The rows of the tool bar's list boxes, by id.
    std::map<uint16_t, cOwnerDrawItemList*> toolBarLists;
    cMenuManager* menus = nullptr;
    cMeridianStatusBar* statusBar = nullptr;
    std::function<cMeridianDoc*(cRetrieveMgrDoc&)> makeSpecDocument;
    cRetrieveSpec* enteredSpec = nullptr;
    // The saved item every request names.
    std::string actionName;
    uint16_t sortAnswer = 2;
    cSortSpec* sortEntered = nullptr;
    std::unique_ptr<TestSortDialog> sortDialog;
    uint16_t scriptStarts = 1;
    bool failColumns = false;
    bool failCopy = false;
    int liveViewInfos = 0;
    int liveColumnLists = 0;

private:
    // Building this member hands the object to SetDocumentServices. It is declared last, so it is
    // built after the members the services use and destroyed before them.
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, this};
};

// ---- Documents ----------------------------------------------------------------

// A database document with a window 640 x 400, its session, current layout
// and layout list.
class TestDatabaseDoc : public cDatabaseDocBase {
public:
    explicit TestDatabaseDoc(cEngineSession* session) : session_(session)
    {
        window_ = std::make_unique<cWindow>(nullptr, this);
        window_->Create(0, cRect::FromSize(0, 0, 640, 400));
        // The base gets a plain pointer, while window_ keeps the ownership.
        SetDatabaseWindow(window_.get());
    }
    // Runs in the destructor's body, while the window, the layout and this class's overrides are
    // still there for a mode document that calls back as it goes.
    ~TestDatabaseDoc() override { ReleaseModeDocument(); }

    cEngineSession* GetSession() const override { return session_; }
    cSavedLayout* GetCurrentLayout() const override { return layout_.get(); }
    void SetCurrentLayout(cSavedLayout* layout) override
    {
        // Takes ownership of the layout. Without the test, setting the current layout again would
        // delete it and keep a pointer to freed memory.
        if (layout != layout_.get())
            layout_.reset(layout);
    }
    cFormLayoutList* GetLayoutList() const override { return list; }
    cPrinterInfo* GetPrinterInfo() const override { return nullptr; }

    // A current layout of the name showing the layout; answers the layout.
    TestLayout* UseLayout(const char* name, std::unique_ptr<TestLayout> layout, bool store)
    {
        // Taken before the move, which empties the argument. The pointer is good until another
        // layout becomes current.
        TestLayout* shown = layout.get();
        SetCurrentLayout(SavedLayout(*session_, name, std::move(layout), store).release());
        return shown;
    }

    cFormLayoutList* list = nullptr;

private:
    cEngineSession* session_;
    std::unique_ptr<cSavedLayout> layout_;
    std::unique_ptr<cWindow> window_;
};

// A form panorama that keeps the current field when printing begins, as
// the specification panoramas do, and may refuse to print.
class TestPanorama : public cEditAccessPanorama {
public:
    using cEditAccessPanorama::cEditAccessPanorama;
    uint16_t PrepareForPrinting() override
    {
        // A panorama may have no navigator, and a navigator may have no current field. Both cases
        // save 0.
        cFieldObject* current = GetNavigator() ? GetNavigator()->Current() : nullptr;
        SetSavedField(current ? current->GetFieldId() : 0);
        return refusePrinting;
    }
    uint16_t refusePrinting = 0;
};

// How a test view builds its window.
enum class Build { Window, Nothing, Throw };

// An edit-access view that logs what the tree asks of it, as "name what".
class TestView : public cEditAccessDocument {
public:
    TestView(cDatabaseDocBase* database, cEngineSession* session, Log& log, std::string name)
        : cEditAccessDocument(database, session), log_(log), name_(std::move(name))
    {
        Note("made");
    }
    TestView(cMeridianDoc* parent, cEngineSession* session, Log& log, std::string name)
        : cEditAccessDocument(parent, session), log_(log), name_(std::move(name))
    {
        Note("made");
    }
    // Written before the base class is torn down. From then on virtual calls reach the base
    // versions, so this is the view's last entry in the log.
    ~TestView() override { Note("deleted"); }

    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        Note("CanClose " + std::to_string(reason) + " " + std::to_string(ask));
        return closes;
    }
    uint16_t OpenDocument() override
    {
        Note("OpenDocument");
        // Logged first, so a test sees that the call was made even when it throws.
        if (opens == kThrows)
            throw cWindowCreationException();
        return opens;
    }
    cMeridianDoc* GetActiveDocument() override
    {
        Note("GetActiveDocument");
        return cEditAccessDocument::GetActiveDocument();
    }
    cWindow* GetWindow() const override
    {
        // Written straight to the log from a const method: log_ is a reference, and const does not
        // extend to what it refers to.
        log_.push_back(name_ + " GetWindow");
        return cEditAccessDocument::GetWindow();
    }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override
    {
        Note("BuildWindow " + std::to_string(flag));
        // Counts down before build is looked at. With failBuilds at 1 the first call throws and
        // the second builds as usual, which plays a failure followed by a recovery.
        if (failBuilds > 0) {
            --failBuilds;
            throw cWindowCreationException();
        }
        if (build == Build::Nothing)
            return nullptr;
        if (build == Build::Throw)
            throw cWindowCreationException();
        auto* window = new cDocWindow(parent, this);
        window->Create(0, cRect::FromSize(0, 0, 600, 360));
        auto* panorama = new TestPanorama(window, cRect::FromSize(0, 0, 600, 360), this);
        // The document learns of its panorama only here, so a build that throws or answers null
        // sets none.
        SetModePanorama(panorama);
        return window;
    }
    cWindow* SetWindow(cWindow* window) override
    {
        Note("SetWindow");
        return cEditAccessDocument::SetWindow(window);
    }
    uint16_t GetAcceleratorId() override
    {
        Note("GetAcceleratorId");
        return accelerators;
    }
    cMenuManager* UpdateMenus(cMenuManager* menus) override
    {
        Note("UpdateMenus");
        return cEditAccessDocument::UpdateMenus(menus);
    }
    void MenusInstalled(cMenuManager*) override { Note("MenusInstalled"); }
    uint16_t GetToolBarSet() override
    {
        Note("GetToolBarSet");
        return toolBarSet;
    }
    void UpdateToolBar(cAppToolDirector* toolBar) override
    {
        Note("UpdateToolBar");
        cEditAccessDocument::UpdateToolBar(toolBar);
    }
    void UpdateStatusBar(cMeridianStatusBar* bar) override
    {
        Note("UpdateStatusBar");
        cEditAccessDocument::UpdateStatusBar(bar);
    }
    uint32_t GetHelpContext() override
    {
        Note("GetHelpContext");
        return helpContext;
    }
    uint16_t ActivateWindow() override
    {
        Note("ActivateWindow");
        return cEditAccessDocument::ActivateWindow();
    }
    void CloseDocument() override
    {
        Note("CloseDocument");
        cEditAccessDocument::CloseDocument();
    }
    void ValidateState() override { Note("ValidateState"); }
    void PreferencesChanged() override { Note("PreferencesChanged"); }
    uint16_t ExecuteRequest(cParsedRequest* request) override
    {
        Note("ExecuteRequest");
        return cEditAccessDocument::ExecuteRequest(request);
    }
    // Answers without a log entry, so a test cannot see from the log that this was asked.
    // IsFormDesigner, SetEditObject and RedrawView are silent too.
    uint16_t QuerySaveChanges(uint16_t) override { return saves; }
    uint16_t LoadByName(uint16_t key, const char* name) override
    {
        Note(std::string("LoadByName ") + name);
        return LoadLayoutByName(key, name);
    }
    uint16_t IsFormDesigner() override { return designer; }
    cLayoutObject* SetEditObject(cLayoutObject* object) override
    {
        AssignEditObject(object);
        return object;
    }
    void ReservedEditNotice(void*) override {}
    uint16_t RedrawView(uint16_t) override
    {
        Redraw();
        return 1;
    }

    void Note(const std::string& what) const { log_.push_back(name_ + " " + what); }

    // OpenDocument throws instead of answering.
    static constexpr uint16_t kThrows = 0xFFFF;
    uint16_t closes = 1;
    uint16_t opens = 1;
    uint16_t saves = 1;
    uint16_t accelerators = 0;
    uint16_t toolBarSet = 200;
    uint32_t helpContext = 10040;
    uint16_t designer = 0;
    Build build = Build::Window;
    int failBuilds = 0;

private:
    // The view writes here even from its destructor, so the log must outlive it.
    Log& log_;
    std::string name_;
};

// A retrieve manager whose spec and data documents are test views.
class TestManager : public cRetrieveSortMgrDoc {
public:
    TestManager(cDatabaseDocBase* database, cEngineSession* session, Log& log)
        : cRetrieveSortMgrDoc(database, session), log_(log)
    {
        log_.push_back("manager made");
    }
    ~TestManager() override { log_.push_back("manager deleted"); }

    // Lets the test make the subclass's own saved sort spec before opening.
    using cRetrieveSortMgrDoc::SetSavedSortSpec;

    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        log_.push_back("manager CanClose " + std::to_string(reason) + " " + std::to_string(ask));
        return 1;
    }
    uint16_t OpenDocument() override
    {
        log_.push_back("manager OpenDocument");
        return cRetrieveSortMgrDoc::OpenDocument();
    }
    void CloseDocument() override
    {
        log_.push_back("manager CloseDocument");
        cRetrieveSortMgrDoc::CloseDocument();
    }
    void ValidateState() override { log_.push_back("manager ValidateState"); }
    cMeridianDoc* CreateDataDocument() override
    {
        // With makeData off the manager gets no data document, and `data` keeps its earlier value.
        if (!makeData)
            return nullptr;
        // Passing the manager picks the constructor that takes a parent document. The pointer kept
        // in `data` is for the test to look at; this class does not delete it.
        data = new TestView(this, GetSession(), log_, "data");
        // Copied once, at creation. A later change has to go to data->opens.
        data->opens = dataOpens;
        return data;
    }
    void ConfigureSpecDocument() override { log_.push_back("manager ConfigureSpecDocument"); }
    uint16_t GetDataDocFlag() override { return dataDocFlag; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override { log_.push_back("manager SpecEntryCancelled"); }
    void SortDialogCancelled() override { log_.push_back("manager SortDialogCancelled"); }
    void SetupDialogButtons(cSortSpecDlg&) override { log_.push_back("manager SetupDialogButtons"); }

    TestView* data = nullptr;
    bool makeData = true;
    uint16_t dataOpens = 1;
    uint16_t dataDocFlag = 1;

private:
    Log& log_;
};

// A test with the program's resource library and application, a database
// open in `session`, the stand-in services with a status bar, a database
// document on the session, a log and a script for message boxes.
class TreeTest : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        // Comes first because the steps below need what it sets up, such as the session given to
        // the database document.
        DocumentsTest::SetUp();
        ASSERT_TRUE(testLayoutRegistered);
        statusWindow = std::make_unique<cWindow>();
        statusWindow->Create(0, cRect::FromSize(0, 0, 600, 24));
        statusBar = new cMeridianStatusBar(statusWindow.get(), 24);
        fakes.statusBar = statusBar;
        // After the application, which puts in the screen's boxes.
        boxes = std::make_unique<cMessageBoxScript>();
        db = std::make_unique<TestDatabaseDoc>(session.get());
    }
    void TearDown() override
    {
        // The database document goes first: its destructor releases the mode document, which may
        // still reach for the status bar, the services and the log.
        db.reset();
        boxes.reset();
        // Cleared before the window goes, so the services no longer hand out a bar whose window is
        // destroyed.
        fakes.statusBar = nullptr;
        statusWindow.reset();
        DocumentsTest::TearDown();
    }

    // A test view of the database document.
    TestView* NewView(const char* name) { return new TestView(db.get(), session.get(), log, name); }
    // Installs the document as the mode document of the mode.
    void Install(cMeridianDoc* document, cDatabaseMode mode = cDatabaseMode::kRecordEntry)
    {
        // The maker ignores its argument and gives back the document made beforehand. ASSERT
        // leaves only this function when it fails; the test that called it runs on.
        ASSERT_EQ(db->SwitchTo(mode, [document](bool) { return document; }), 1);
    }

    // A member, so the services are installed before SetUp begins and stay until after TearDown.
    TestServices fakes;
    std::unique_ptr<cMessageBoxScript> boxes;
    // Takes the entries of views and managers; the services write to fakes.log. The order between
    // entries of the two logs is not recorded.
    Log log;
    std::unique_ptr<cWindow> statusWindow;
    cMeridianStatusBar* statusBar = nullptr;
    std::unique_ptr<TestDatabaseDoc> db;
};

// The entries of the log that begin with the prefix.
inline Log Entries(const Log& log, const std::string& prefix)
{
    // Keeps the log's order. The search is pinned to position 0, so it tests only the beginning:
    // "data " finds "data OpenDocument" but not "manager CanClose 1 0", and an empty prefix finds
    // every entry.
    Log found;
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    return found;
}

}  // namespace treetest
