// Test helpers of the document tree: stand-ins for the neighbours the tree
// reaches through its services (a layout list that fills a box, catalog
// items, a status bar, menus, print calls, requests, specs, sort dialogs,
// the table view's description), a layout object with fields and script
// buttons, a database document with a window, and view and manager
// documents that log what they are asked.
//
// The neighbours' types are known to the tree by name only; the stand-ins
// here are passed through it as those types and turned back on their way
// out (the tree never looks inside them).
#pragma once

#include "app/PictureValue.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/EditAccessDocument.h"
#include "documents/EditAccessPanorama.h"
#include "documents/LayoutObject.h"
#include "documents/RetrieveMgrDoc.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksscl/ksscl/ComboBox.h"
#include "platform/ksscl/ksscl/Port.h"
#include "platform/ksscl/ksscl/Window.h"
#include "platform/ksscl/kssclutl/Exception.h"
#include "platform/ksscl/kssclutl/MessageBox.h"
#include "platform/ksscl/kssclutl/ResourceLibrary.h"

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
    // The cast changes nothing but the static type, and null stays null. Nothing checks the pair,
    // so a pointer must come back through From with the same Fake type that went in here.
    return reinterpret_cast<Opaque*>(fake);
}
// Fake is named by the caller and Opaque is deduced. For a pointer argument this overload wins
// over the reference forms because it is the more specialised one, so From<TestItem>(item) on a
// pointer yields a pointer.
template <class Fake, class Opaque>
Fake* From(Opaque* opaque)
{
    return reinterpret_cast<Fake*>(opaque);
}
template <class Fake, class Opaque>
Fake& From(Opaque& opaque)
{
    return *reinterpret_cast<Fake*>(&opaque);
}
// Keeps the const of the argument, which the getters on const items, requests and view
// descriptions need: casting a const object to a plain Fake* would not compile.
template <class Fake, class Opaque>
const Fake& From(const Opaque& opaque)
{
    return *reinterpret_cast<const Fake*>(&opaque);
}

// The program's texts, for the whole test program.
inline const cModule* Texts()
{
    // A function-local static, so the lambda runs on the first call and its result is kept until
    // the program ends. The library object sits on the heap, so its address stays the same when
    // the owning pointer moves into the static.
    static std::unique_ptr<cResourceLibrary> library = [] {
        std::string error;
        auto loaded = cResourceLibrary::Load("KSWinRes.dll", error);
        EXPECT_TRUE(loaded) << error;
        // A failed load is recorded as a test failure by the line above; the default module is
        // then left as it was instead of being set to null.
        if (loaded)
            SetDefaultModule(loaded.get());
        return loaded;
    }();
    // Null after a failed load, and on later calls as well, because the static is not initialised
    // a second time.
    return library.get();
}

// ---- A layout with fields and script buttons --------------------------------

struct TestField : cFieldObject {
    TestField(uint32_t id, cRect rect) : id(id), rect(rect) {}
    // The rectangle in the layout's own coordinates, without the offset that OffsetBy collects.
    cRect GetFieldRect() const override { return rect; }
    uint16_t GetFieldStyle() const override { return 0; }
    uint32_t GetFieldId() const override { return id; }
    uint32_t id;
    cRect rect;
};

// A cursor over the field vector of a TestLayout. An index of -1 means no current field, and a
// move that finds no target leaves the cursor where it was.
class TestNavigator : public cFieldNavigator {
public:
    explicit TestNavigator(const std::vector<std::unique_ptr<TestField>>& fields) : fields_(fields) {}
    // After a reset Current gives null and Next gives the first field, since -1 + 1 is index 0.
    void Reset() override { at_ = -1; }
    cFieldObject* First() override { return MoveTo(0); }
    // With no fields the index becomes -1, which MoveTo turns down.
    cFieldObject* Last() override { return MoveTo(int(fields_.size()) - 1); }
    // At the end this returns null but keeps the position: with three fields and at_ = 2, the test
    // 3 < 3 fails and Current still gives the third field.
    cFieldObject* Next() override { return at_ + 1 < int(fields_.size()) ? MoveTo(at_ + 1) : nullptr; }
    // Null on the first field and also when there is no current one; the cursor stays put in both
    // cases.
    cFieldObject* Previous() override { return at_ > 0 ? MoveTo(at_ - 1) : nullptr; }
    // Takes the first field with the id. An unknown id returns null and keeps the old current
    // field.
    cFieldObject* PositionAt(uint32_t id) override
    {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->id == id)
                return MoveTo(int(i));
        return nullptr;
    }
    // A hit also makes the field current. Where fields overlap, the one added first wins, and the
    // point is compared with the unshifted rectangles.
    cFieldObject* FieldAt(cPoint point) override
    {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->rect.Contains(point))
                return MoveTo(int(i));
        return nullptr;
    }
    cFieldObject* Current() const override { return at_ >= 0 ? fields_[size_t(at_)].get() : nullptr; }

private:
    // Apart from Reset, the one place that changes at_. The range check comes before the
    // assignment, so at_ is either -1 or an index that was valid when it was set.
    cFieldObject* MoveTo(int index)
    {
        if (index < 0 || index >= int(fields_.size()))
            return nullptr;
        at_ = index;
        return fields_[size_t(index)].get();
    }
    // A reference to the layout's own vector: fields added later are seen, and the layout must
    // outlive its navigators.
    const std::vector<std::unique_ptr<TestField>>& fields_;
    int at_ = -1;
};

// Rectangles are stored unshifted and the scroll offset is kept apart from them; GetBounds and
// Draw add it when they run. Calls that a test may want to see in order go to the layout's own
// log.
class TestLayout : public cLayoutObject {
public:
    // Fields one below the other, 200 x 24 with 8 between, from (20, 20).
    static std::unique_ptr<TestLayout> WithFields(int count)
    {
        auto layout = std::make_unique<TestLayout>();
        // Ids start at 1, which leaves 0 free to mean no field, as TestPanorama uses it. For i = 2
        // the field has id 3 and top 84; the one before it runs from 52 to 76, which leaves the
        // gap of 8.
        for (int i = 0; i < count; ++i)
            layout->AddField(uint32_t(i + 1), cRect::FromSize(20, 20 + 32 * i, 200, 24));
        return layout;
    }
    void AddField(uint32_t id, cRect rect)
    {
        fields.push_back(std::make_unique<TestField>(id, rect));
        // The margin of 20 on each side makes the first rectangle of WithFields, placed at (20,
        // 20), contribute an area that begins at (0, 0).
        bounds = bounds.Union(rect.Inflate(20, 20));
    }
    // Must add to buttons and hits together, because ObjectAt uses one index for both.
    void AddButton(const char* script, cRect rect, uint16_t id)
    {
        buttons.push_back({rect, id, cString(script)});
        // A bare object that serves as the button's identity. It is held by pointer so that its
        // address survives growth of the vector.
        hits.push_back(std::make_unique<cObject>());
        bounds = bounds.Union(rect);
    }

    void AttachPane(cPane* to) override { pane = to; }
    cPane* GetAttachedPane() const override { return pane; }
    // The entry tells whether a pane was attached at the moment of the call, so a test can check
    // that AttachPane came first.
    void Recompute() override { log.push_back(std::string("recompute") + (pane ? " on a pane" : "")); }
    cRect GetBounds() const override { return bounds.Offset(offset.x, offset.y); }
    void Draw(cPort& port, const cRect& area) override
    {
        // Thrown before the log entry, so a failed draw leaves no "draw" line behind.
        if (drawFails)
            throw cGraphicsException();
        // After OffsetBy with (0, -32) and display state 0 the entry reads "draw at 0,-32 state
        // 0".
        log.push_back("draw at " + std::to_string(offset.x) + "," + std::to_string(offset.y) + " state " +
                      std::to_string(state));
        (void)area;
        port.SetPen(cPen(1, cColor(PALETTEINDEX(kPaletteBlack))));
        for (const auto& field : fields) {
            // The shifted rectangle is used twice: whole for the outline, then drawn in by 4 at
            // the left and right for the label.
            cRect r = field->rect.Offset(offset.x, offset.y);
            port.Rectangle(r);
            cString label;
            label.FormatLong(int32_t(field->id));
            r = r.Inflate(-4, 0);
            port.DrawText(("Field " + label.Bytes()).c_str(), r, 0x0004 | 0x0020);
        }
    }
    uint16_t GetDisplayState() const override { return state; }
    void SetDisplayState(uint16_t to) override { state = to; }
    void PreparePrinting() override { log.push_back("prepare"); }
    void FinishPrinting() override { log.push_back("finish"); }
    // Adds to the offset and does not replace it: two calls with (0, -10) leave y at -20.
    void OffsetBy(cPoint delta) override
    {
        offset.x += delta.x;
        offset.y += delta.y;
    }
    void RenderToClipboard(void* block, uint32_t size) override
    {
        const char text[] = "layout";
        // Copies at most the 7 bytes of the text with its terminator. A block of 4 receives "layo"
        // and no terminator; bytes beyond the seventh are left untouched.
        std::memcpy(block, text, std::min<uint32_t>(size, sizeof(text)));
    }
    // Each call makes a separate cursor with no current field, so two navigators of one layout do
    // not move each other. The count shows how often one was asked for.
    std::unique_ptr<cFieldNavigator> CreateFieldNavigator() override
    {
        ++navigatorsMade;
        return std::make_unique<TestNavigator>(fields);
    }
    // Sets script on both paths: the button's script name on a hit, empty on a miss, so no name
    // from an earlier call remains. The first button that contains the point wins, and the scroll
    // offset is not applied.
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
    // Runs parallel to buttons: hits[i] is the object reported for buttons[i].
    std::vector<std::unique_ptr<cObject>> hits;
    cRect bounds;
    cPane* pane = nullptr;
    uint16_t state = 0;
    cPoint offset;
    bool drawFails = false;
    int navigatorsMade = 0;
    Log log;
};

// ---- Stand-ins of the neighbours ---------------------------------------------

// A saved layout (or spec) item of the catalog.
struct TestItem {
    cString name;
    // The answer IsStored gives for this item.
    bool stored = true;
    // Not owned: deleting the item leaves the layout object alone.
    cLayoutObject* layout = nullptr;
    std::string spec;  // the spec text a saved spec holds
};

// What the catalog holds under a name.
struct CatalogEntry {
    // What ReadFromCatalog returns for the name. The layout is handed to the item whatever the
    // status is, so an entry can combine an error with a layout.
    eng::Status status = 0;
    cLayoutObject* layout = nullptr;
};

// The catalog flag separates names that a refresh reloads (true) from added or temporary ones
// (false). It decides what RefreshLayoutList keeps and what RemoveUnsavedLayouts erases.
struct TestListEntry {
    std::string name;
    bool catalog = true;
};

// A form layout list: an optional temporary entry at index 0, then the
// entries in name order; it fills its box after every change.
struct TestLayoutList {
    std::vector<TestListEntry> entries;
    // While true, entries[0] is the temporary entry and lies outside the name order; searches,
    // sorted inserts and the clean-up loops then start at index 1.
    bool temporary = false;
    // Set when a layout is added through the services and cleared by RemoveUnsavedLayouts, which
    // does nothing to the entries while it is false.
    bool added = false;
    // Not owned. May stay null, in which case the list works without showing anything.
    cComboBox* box = nullptr;
    std::vector<std::string> catalogNames;  // what a refresh reloads

    // Skips the temporary entry but returns an index that counts it: with a temporary entry
    // followed by "A" and "B", "B" is at 2. A name held just by the temporary entry gives -1.
    int Find(const std::string& name) const
    {
        for (size_t i = temporary ? 1 : 0; i < entries.size(); ++i)
            if (entries[i].name == name)
                return int(i);
        return -1;
    }
    // Needs the entries after the temporary one to be in name order already. Adding "B" to a
    // temporary entry, "A" and "C" puts it at index 2. Names are not checked for duplicates; an
    // equal name goes after those already there.
    void Add(const std::string& name, bool catalog)
    {
        auto at = std::upper_bound(entries.begin() + (temporary ? 1 : 0), entries.end(), name,
                                   [](const std::string& n, const TestListEntry& e) { return n < e.name; });
        entries.insert(at, {name, catalog});
        Fill();
    }
    // Rebuilds the whole box and does not patch it, so code that changes entries directly must
    // call this afterwards.
    void Fill()
    {
        if (!box)
            return;
        box->ResetContent();
        for (const TestListEntry& entry : entries)
            box->AddString(entry.name.c_str());
    }
};

struct TestStatusBar {
    // Counted from 0 here, while GetStatusPaneText counts panes from 1.
    std::string panes[3];
    std::string message;
    // Lets a test tell a bar that was cleared from one that was empty all along.
    int clears = 0;
};

// A test fills one in and passes it through the tree; the request getters of TestServices read the
// values back unchanged.
struct TestRequest {
    uint16_t kind = kRequestRecordAction;
    uint16_t action = 0;
    uint16_t flag = 1;
    std::string form;
    uint32_t field = 0;
};

struct TestSortDialog {
    // What RunSortDialog returns. NewSortDialog copies it in from the services' sortAnswer.
    uint16_t answer = 2;
    std::string spec;
};

struct TestColumnList {
    int32_t columns = 0;
    // The pairs given to ColumnOperation, in call order; the column count is not altered by them.
    std::vector<std::pair<uint16_t, uint16_t>> operations;
};

struct TestViewInfo {
    // Owned once set: SetColumnList frees the list it replaces, and DeleteTableViewInfo frees the
    // last one.
    TestColumnList* columns = nullptr;
    uint32_t colour = 0;
    // The name of the description that CopyViewInfo last read from, which lets a test see where a
    // copy came from.
    std::string copiedFrom;
    std::string name;
};

// Makes itself the current document services for as long as it lives. Where several exist they
// must be destroyed in reverse order of creation, since each one puts back what it found. The
// public fields steer its answers, the log records what it was asked, and the live counts show
// whether objects made here were deleted again.
class TestServices : public cDocumentServices {
public:
    // Installing returns the services that were current before, which the destructor needs.
    TestServices() { previous_ = SetDocumentServices(this); }
    ~TestServices() override
    {
        // The earlier services go back first; the items still left are then freed directly,
        // without "delete item" entries in the log.
        SetDocumentServices(previous_);
        for (TestItem* item : items_)
            delete item;
    }
    // A copy would delete the same items a second time, so copying is ruled out.
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Menus.
    cMenuManager* GetMenuManager() override { return withMenus ? As<cMenuManager>(&menuToken_) : nullptr; }
    void SetAllMenuStates(cMenuManager&, uint16_t value) override { Note("menus all " + std::to_string(value)); }
    void SetMenuGroupState(cMenuManager&, uint16_t group, uint16_t value) override
    {
        // Groups and commands are logged in hexadecimal and the values in decimal: group 31 with
        // value 1 gives "menu group 1F 1".
        Note("menu group " + Hex(group) + " " + std::to_string(value));
    }
    void SetMenuCommandState(cMenuManager&, uint16_t command, uint16_t value) override
    {
        Note("menu command " + Hex(command) + " " + std::to_string(value));
    }
    void EnableCommandGroup(cCommandState&, uint16_t group, uint16_t flag) override
    {
        Note("enable group " + Hex(group) + " " + std::to_string(flag));
    }
    void InstallMenus(cMenuManager*) override { Note("install menus"); }
    void UpdateRecentFileItems(cMenuManager&) override { Note("recent files"); }
    void UpdateScriptItems(cMenuManager&, cDatabaseDocBase*, cEngineSession*) override { Note("script items"); }

    // Status bar.
    cMeridianStatusBar* GetStatusBar() override { return withStatusBar ? As<cMeridianStatusBar>(&status) : nullptr; }
    void ClearStatusPanes(cMeridianStatusBar& bar) override
    {
        auto& b = From<TestStatusBar>(bar);
        ++b.clears;
        for (std::string& pane : b.panes)
            pane.clear();
        b.message.clear();
    }
    // Writes the first pane, the one GetStatusPaneText returns for number 1.
    void SetStatusText(cMeridianStatusBar& bar, const cString& text) override
    {
        From<TestStatusBar>(bar).panes[0] = text.Bytes();
    }
    void ShowStatusMessage(cMeridianStatusBar& bar, const cString& text) override
    {
        From<TestStatusBar>(bar).message = text.Bytes();
    }
    cString GetStatusPaneText(cMeridianStatusBar& bar, uint16_t pane) override
    {
        // pane must be 1 to 3; it is not checked before it becomes the index 0 to 2.
        return cString(From<TestStatusBar>(bar).panes[pane - 1]);
    }

    // Tool bar.
    cToolDirector* GetToolDirector() override { return As<cToolDirector>(&toolToken_); }
    cView* FindToolItem(cToolDirector*, uint16_t id) override
    {
        // Uses find and not the index operator, so that asking for an unknown id gives null
        // without adding an entry to the map.
        auto it = toolItems.find(id);
        return it == toolItems.end() ? nullptr : it->second;
    }
    void SelectToolBarLayout(uint16_t layout) override { Note("tool bar layout " + std::to_string(layout)); }

    uint16_t LoadAcceleratorTable(uint16_t id) override
    {
        Note("accelerators " + std::to_string(id));
        // The id itself serves as the result, so an id of 0 yields 0.
        return id;
    }

    // Printing.
    void PageSetup(cMeridianDoc&) override { Note("page setup"); }
    void PrintPreview(cMeridianDoc&, cCollection<cObject>* extra) override
    {
        // The collection is tested for null and is otherwise not looked at.
        Note(std::string("preview ") + (extra ? "with commands" : "alone"));
    }
    void Print(cMeridianDoc&, uint16_t a, uint16_t b) override
    {
        Note("print " + std::to_string(a) + " " + std::to_string(b));
    }
    void PrintSetup(cMeridianDoc&) override { Note("print setup"); }

    // Layout list items.
    cObject* NewListItem(const char* text, uint16_t flags) override
    {
        Note("list item '" + std::string(text) + "' " + Hex(flags));
        // A new object that goes to the caller. The services keep no record of it, so LiveItems
        // does not count it.
        return new cString(text);
    }
    cObject* NewFormLayoutItem(const char* name, uint16_t flags, uint32_t key) override
    {
        Note("layout item " + std::string(name) + " " + Hex(flags) + " " + Hex(key));
        return new cString(name);
    }

    // The layout list.
    void RefreshLayoutList(cFormLayoutList& l) override
    {
        // Keeps the temporary entry and the entries that are not from the catalog, and replaces
        // the rest by catalogNames. With a temporary entry, "A" from the catalog, an added "N" and
        // catalogNames of "B", the result is the temporary entry, "B", "N".
        auto& list = From<TestLayoutList>(l);
        Note("refresh list");
        std::vector<TestListEntry> kept;
        for (size_t i = list.temporary ? 1 : 0; i < list.entries.size(); ++i)
            if (!list.entries[i].catalog)
                kept.push_back(list.entries[i]);
        // The entries to keep must have been copied out by now, since this cuts the list down to
        // the temporary entry or to nothing.
        list.entries.resize(list.temporary ? 1 : 0);
        for (const TestListEntry& entry : kept)
            list.Add(entry.name, false);
        for (const std::string& name : list.catalogNames)
            list.Add(name, true);
        // Needed when nothing was kept and catalogNames is empty: no Add has run then, and the box
        // would go on showing the old names.
        list.Fill();
    }
    bool HasFormLayout(cFormLayoutList& l, const cString& name) override
    {
        return From<TestLayoutList>(l).Find(name.Bytes()) >= 0;
    }
    // The index counts the temporary entry and so fits GetLayoutNameAt; -1 when the name is
    // absent.
    int32_t IndexOfFormLayout(cFormLayoutList& l, const cString& name) override
    {
        return From<TestLayoutList>(l).Find(name.Bytes());
    }
    void AddFormLayout(cFormLayoutList& l, const cString& name) override
    {
        Note("add " + name.Bytes());
        // Entered as not from the catalog, so the name survives a refresh and goes with
        // RemoveUnsavedLayouts.
        From<TestLayoutList>(l).Add(name.Bytes(), false);
        From<TestLayoutList>(l).added = true;
    }
    // Expects that there is no temporary entry yet: a second one would push the first into the
    // part that has to be in name order.
    void InsertTemporaryLayout(cFormLayoutList& l, const cString& name) override
    {
        auto& list = From<TestLayoutList>(l);
        list.entries.insert(list.entries.begin(), {name.Bytes(), false});
        list.temporary = true;
        list.Fill();
    }
    bool HasTemporaryLayout(cFormLayoutList& l) override { return From<TestLayoutList>(l).temporary; }
    void RemoveTemporaryLayout(cFormLayoutList& l) override
    {
        auto& list = From<TestLayoutList>(l);
        Note("remove temporary");
        // Index 0 may be erased just when the flag says it is the temporary entry; otherwise it is
        // an ordinary layout. The call is logged and the box filled again in either case.
        if (list.temporary)
            list.entries.erase(list.entries.begin());
        list.temporary = false;
        list.Fill();
    }
    void RemoveUnsavedLayouts(cFormLayoutList& l) override
    {
        auto& list = From<TestLayoutList>(l);
        Note("remove unsaved");
        // The request is in the log already, but neither the entries nor the box are touched when
        // nothing was added.
        if (!list.added)
            return;
        // Runs backwards so that erasing does not shift entries still to be visited. The lower
        // bound protects the temporary entry, which is also marked as not from the catalog: with
        // four entries and a temporary one, i takes 3, 2 and 1.
        for (size_t i = list.entries.size(); i-- > (list.temporary ? 1u : 0u);)
            if (!list.entries[i].catalog)
                list.entries.erase(list.entries.begin() + long(i));
        list.added = false;
        list.Fill();
    }
    void CompactLayoutList(cFormLayoutList&) override { Note("compact list"); }
    // Includes the temporary entry.
    int32_t GetLayoutCount(cFormLayoutList& l) override { return int32_t(From<TestLayoutList>(l).entries.size()); }
    cString GetLayoutNameAt(cFormLayoutList& l, int32_t index) override
    {
        // The index must be from 0 to the count less one; it is not checked.
        return cString(From<TestLayoutList>(l).entries[size_t(index)].name);
    }
    uint16_t RunLayoutChooser(cModeDocument&, cFormLayoutList&, const cString& current, uint16_t designer,
                              uint16_t extra, cString& chosen, uint16_t& key) override
    {
        Note("chooser on " + current.Bytes() + " " + std::to_string(designer) + " " + std::to_string(extra));
        // Set whatever the answer is, so the caller sees chooserPick even when chooserAnswer is
        // not the one for opening.
        chosen = chooserPick.c_str();
        key = 0;
        return chooserAnswer;
    }

    // Catalog items.
    cCatalogItem* NewSavedLayout(cEngineSession&) override { return As<cCatalogItem>(NewItem()); }
    cCatalogItem* NewSavedSortSpec(cEngineSession&) override
    {
        // Throws once at least one item is live. With the flag set and no items the first spec is
        // still made and the second fails, which exercises a failure halfway through. A failed
        // call leaves no log entry.
        if (failSavedSpecs && !items_.empty())
            throw cMemoryException(64, 1);
        Note("new saved sort spec");
        return As<cCatalogItem>(NewItem());
    }
    cCatalogItem* NewSavedRetrieveSpec(cEngineSession&) override
    {
        Note("new saved retrieve spec");
        return As<cCatalogItem>(NewItem());
    }
    void DeleteCatalogItem(cCatalogItem* item) override
    {
        // Null is accepted and not logged; SetCurrentLayout of the test database relies on this
        // when there was no layout.
        if (!item)
            return;
        TestItem* fake = From<TestItem>(item);
        Note("delete item " + fake->name.Bytes());
        // Taken off the list before the delete, so the destructor does not free the item again.
        items_.erase(std::remove(items_.begin(), items_.end(), fake), items_.end());
        delete fake;
    }
    eng::Status ReadFromCatalog(cCatalogItem& item, const char* name, uint16_t, uint16_t) override
    {
        Note(std::string("read ") + name);
        auto& fake = From<TestItem>(item);
        // The name is set before the lookup, so the item carries it even when the catalog has no
        // such entry.
        fake.name = name;
        auto it = catalog.find(name);
        if (it == catalog.end())
            return eng::status::kNoCatalogEntry;
        // Null when the entry has no layout. A name that is not in the catalog never gets here,
        // and the item then keeps the layout it had.
        fake.layout = it->second.layout;
        return it->second.status;
    }
    cString GetCatalogName(const cCatalogItem& item) override { return From<TestItem>(item).name; }
    void SetCatalogName(cCatalogItem& item, const cString& name) override { From<TestItem>(item).name = name; }
    bool IsStored(const cCatalogItem& item) override { return From<TestItem>(item).stored; }
    cLayoutObject* GetLayoutObject(const cCatalogItem& item) override { return From<TestItem>(item).layout; }
    void CopyCatalogItem(cCatalogItem& to, cCatalogItem& from, uint16_t word) override
    {
        // Copies the spec text alone; name, layout and stored flag of the target stay as they are.
        From<TestItem>(to).spec = From<TestItem>(from).spec;
        Note("copy item " + std::to_string(word));
    }
    // The spec the tree receives is really the address of the item's string. It must be turned
    // back as std::string, and it is valid as long as the item lives.
    cSortSpec* GetSortSpecOf(cCatalogItem& item) override { return As<cSortSpec>(&From<TestItem>(item).spec); }
    cRetrieveSpec* GetRetrieveSpecOf(cCatalogItem& item) override
    {
        // The same string that GetSortSpecOf hands out: an item has one spec text, whichever kind
        // it was made as.
        return As<cRetrieveSpec>(&From<TestItem>(item).spec);
    }
    void CopySortSpec(cSortSpec& to, cSortSpec& from) override
    {
        // Copies the text, so the two specs are independent afterwards.
        From<std::string>(to) = From<std::string>(from);
    }
    void CopyRetrieveSpec(cRetrieveSpec& to, cRetrieveSpec& from) override
    {
        From<std::string>(to) = From<std::string>(from);
    }
    // A new item of the test's own.
    TestItem* NewItem()
    {
        // The services own the item until DeleteCatalogItem or their own destructor frees it.
        items_.push_back(new TestItem);
        return items_.back();
    }
    // Items made and not yet deleted; comparing it before and after an action shows whether an
    // item was left over.
    size_t LiveItems() const { return items_.size(); }

    // Query documents and dialogs.
    cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc& manager) override
    {
        // Null unless the test has supplied a function that makes the document.
        return makeSpecDocument ? makeSpecDocument(manager) : nullptr;
    }
    void LoadSpecDocument(cMeridianDoc&, cRetrieveSpec* spec) override
    {
        // A missing spec is logged as 'none' and an empty one as '', so the two can be told apart.
        Note("load spec '" + (spec ? From<std::string>(*spec) : std::string("none")) + "'");
    }
    cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc&) override { return As<cRetrieveSpec>(&enteredSpec); }
    cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc&, cSortSpec* spec) override
    {
        Note("sort dialog on '" + (spec ? From<std::string>(*spec) : std::string("none")) + "'");
        // One dialog at a time: making another destroys the one before. Answer and text are copied
        // in here, so changing sortAnswer or sortEntered later does not affect a dialog that
        // already exists.
        sortDialog = std::make_unique<TestSortDialog>();
        sortDialog->answer = sortAnswer;
        sortDialog->spec = sortEntered;
        return As<cSortSpecDlg>(sortDialog.get());
    }
    uint16_t RunSortDialog(cSortSpecDlg& dialog) override { return From<TestSortDialog>(dialog).answer; }
    void DeleteSortDialog(cSortSpecDlg* dialog) override
    {
        // Catches a caller that hands back something other than the dialog it was given.
        EXPECT_EQ(From<TestSortDialog>(dialog), sortDialog.get());
        Note("sort dialog deleted");
        sortDialog.reset();
    }
    cSortSpec* GetSortDialogSpec(cSortSpecDlg& dialog) override
    {
        // Points into the dialog, so the text has to be copied out before DeleteSortDialog runs.
        return As<cSortSpec>(&From<TestSortDialog>(dialog).spec);
    }

    // Requests.
    uint16_t GetRequestKind(const cParsedRequest& r) override { return From<TestRequest>(r).kind; }
    uint16_t GetRequestActionCode(const cParsedRequest& r) override { return From<TestRequest>(r).action; }
    uint16_t GetRequestActionFlag(const cParsedRequest& r) override { return From<TestRequest>(r).flag; }
    cString GetRequestFormName(const cParsedRequest& r) override { return cString(From<TestRequest>(r).form); }
    uint32_t GetRequestTargetField(const cParsedRequest& r) override { return From<TestRequest>(r).field; }

    // Scripts.
    uint16_t StartNamedScript(cDatabaseDocBase&, cEngineSession&, const char* name) override
    {
        Note(std::string("start script ") + name);
        // The same result for any name; the test sets it beforehand.
        return scriptStarts;
    }

    // The table view's description.
    cTableViewInfo* NewTableViewInfo() override
    {
        ++liveViewInfos;
        return As<cTableViewInfo>(new TestViewInfo);
    }
    void DeleteTableViewInfo(cTableViewInfo* info) override
    {
        if (!info)
            return;
        --liveViewInfos;
        // The list belongs to the description and is read from it before the description is
        // deleted. Going through DeleteTableColumnList keeps liveColumnLists right and copes with
        // a description that has no list.
        DeleteTableColumnList(As<cTableColumnList>(From<TestViewInfo>(info)->columns));
        delete From<TestViewInfo>(info);
    }
    cTableColumnList* NewTableColumnList(int32_t columns) override
    {
        // Thrown before the count goes up, so a failed call does not look like a list left over.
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
        // Lends the list; it stays with the description and is null until one is set.
        return As<cTableColumnList>(From<TestViewInfo>(info).columns);
    }
    // Takes over the list. Passing null frees the present one and leaves the description without
    // columns.
    void SetColumnList(cTableViewInfo& info, cTableColumnList* list) override
    {
        auto& fake = From<TestViewInfo>(info);
        // Setting the list it already has must not delete it, or the description would keep a
        // dangling pointer.
        if (fake.columns != From<TestColumnList>(list))
            DeleteTableColumnList(As<cTableColumnList>(fake.columns));
        fake.columns = From<TestColumnList>(list);
    }
    void CopyViewInfo(cTableViewInfo& to, const cTableViewInfo& from) override
    {
        // Thrown before anything is written, so the target is unchanged after a failure.
        if (failCopy)
            throw cMemoryException(64, 1);
        // Records the source's name and copies its colour; the column list is not copied.
        From<TestViewInfo>(to).copiedFrom = From<TestViewInfo>(from).name;
        From<TestViewInfo>(to).colour = From<TestViewInfo>(from).colour;
    }
    void ColumnOperation(cTableColumnList& list, uint16_t a, uint16_t b) override
    {
        From<TestColumnList>(list).operations.push_back({a, b});
    }
    void SetViewColour(cTableViewInfo& info, uint32_t colour) override { From<TestViewInfo>(info).colour = colour; }
    uint32_t GetViewColour(const cTableViewInfo& info) override { return From<TestViewInfo>(info).colour; }

    void Note(const std::string& entry) { log.push_back(entry); }
    // Upper-case digits without prefix or padding: 32768 becomes "8000". Eight digits and the
    // terminator fit the buffer with room to spare.
    static std::string Hex(uint32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%X", value);
        return text;
    }

    // Separate from the log of TreeTest: calls to the services arrive here, calls to views and
    // managers there.
    Log log;
    bool withMenus = true;
    bool withStatusBar = true;
    TestStatusBar status;
    // Views are not owned; an id without an entry makes FindToolItem return null.
    std::map<uint16_t, cView*> toolItems;
    std::map<std::string, CatalogEntry> catalog;
    std::string chooserPick;
    uint16_t chooserAnswer = kChooserOpen;
    std::function<cMeridianDoc*(cRetrieveMgrDoc&)> makeSpecDocument;
    std::string enteredSpec;
    uint16_t sortAnswer = 2;
    std::string sortEntered;
    std::unique_ptr<TestSortDialog> sortDialog;
    uint16_t scriptStarts = 1;
    // The three fail flags make a call throw a memory exception, so a test can follow how the tree
    // cleans up after one.
    bool failSavedSpecs = false;
    bool failColumns = false;
    bool failCopy = false;
    // Go up when an object is made and down when it is deleted; both are back at 0 when nothing is
    // left over.
    int liveViewInfos = 0;
    int liveColumnLists = 0;

private:
    cDocumentServices* previous_;
    std::vector<TestItem*> items_;
    // The tokens lend their addresses, so that the tree gets non-null pointers for menus and tool
    // bar. Their values are never read here.
    int menuToken_ = 0;
    int toolToken_ = 0;
};

// ---- Documents ----------------------------------------------------------------

// A database document with a window 640 x 400, its session, current layout
// and layout list.
class TestDatabaseDoc : public cDatabaseDocBase {
public:
    // The session is borrowed and may be null; it has to outlive the document.
    explicit TestDatabaseDoc(cEngineSession* session = nullptr) : session_(session)
    {
        window_ = std::make_unique<cWindow>(nullptr, this);
        window_->Create(0, cRect::FromSize(0, 0, 640, 400));
        SetDatabaseWindow(window_.get());
    }
    ~TestDatabaseDoc() override
    {
        // Done here and not left to the base destructor, because window_ and layout_ still exist
        // at this point. The mode document goes first, while the current layout is still there.
        ReleaseModeDocument();
        // Frees the layout through the current services, so these must still be installed when the
        // document is destroyed.
        SetCurrentLayout(nullptr);
    }

    cEngineSession* GetSession() const override { return session_; }
    cCatalogItem* GetCurrentLayout() const override { return layout_; }
    void SetCurrentLayout(cCatalogItem* layout) override
    {
        // The document owns its current layout and deletes the one it replaces. The comparison
        // keeps a layout that is set again from being deleted under the document.
        if (layout_ != layout)
            DocumentServices().DeleteCatalogItem(layout_);
        layout_ = layout;
    }
    // Null until a test sets list, which stands for a database without a layout list.
    cFormLayoutList* GetLayoutList() const override { return list ? As<cFormLayoutList>(list) : nullptr; }
    cPrinterInfo* GetPrinterInfo() const override { return nullptr; }

    // A stored current layout of the name showing the layout object.
    void UseLayout(TestServices& services, const char* name, cLayoutObject* layout, bool stored = true)
    {
        // The item comes from the given services but is deleted through the current ones, so the
        // two must be the same object. The layout object stays with the test.
        TestItem* item = services.NewItem();
        item->name = name;
        item->layout = layout;
        item->stored = stored;
        SetCurrentLayout(As<cCatalogItem>(item));
    }

    TestLayoutList* list = nullptr;

private:
    cEngineSession* session_;
    cCatalogItem* layout_ = nullptr;
    std::unique_ptr<cWindow> window_;
};

// A form panorama that keeps the current field when printing begins, as
// the spec panoramas do, and may refuse to print.
class TestPanorama : public cEditAccessPanorama {
public:
    using cEditAccessPanorama::cEditAccessPanorama;
    uint16_t PrepareForPrinting() override
    {
        // Without a navigator or a current field the saved id is 0, which the ids of
        // TestLayout::WithFields never use.
        cFieldObject* current = GetNavigator() ? GetNavigator()->Current() : nullptr;
        SetSavedField(current ? current->GetFieldId() : 0);
        return refusePrinting;
    }
    // Returned from PrepareForPrinting as it is, after the current field has been saved.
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
        // Comes after name_ is set, because Note puts the name in front of the entry.
        Note("made");
    }
    // For a view whose parent is another document, as the data view of TestManager is.
    TestView(cMeridianDoc* parent, cEngineSession* session, Log& log, std::string name)
        : cEditAccessDocument(parent, session), log_(log), name_(std::move(name))
    {
        Note("made");
    }
    // Logged before the base destructor runs, so this entry stands ahead of whatever the base
    // destruction causes to be logged. The log must still exist at that time.
    ~TestView() override { Note("deleted"); }

    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        // The base is not asked: closes alone decides, and both arguments are kept in the log for
        // the test to check.
        Note("CanClose " + std::to_string(reason) + " " + std::to_string(ask));
        return closes;
    }
    uint16_t OpenDocument() override
    {
        Note("OpenDocument");
        // Answers from the field without running the base's opening.
        return opens;
    }
    cMeridianDoc* GetActiveDocument() override
    {
        Note("GetActiveDocument");
        return cEditAccessDocument::GetActiveDocument();
    }
    cWindow* GetWindow() const override
    {
        log_.push_back(name_ + " GetWindow");
        return cEditAccessDocument::GetWindow();
    }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override
    {
        Note("BuildWindow " + std::to_string(flag));
        // Counts down the failures before build is looked at: with failBuilds = 1 the first call
        // throws and the second builds a window, which lets a test fail once and then recover.
        if (failBuilds > 0) {
            --failBuilds;
            throw cWindowCreationException();
        }
        // Reports no window by returning null, as opposed to the exception of Build::Throw.
        if (build == Build::Nothing)
            return nullptr;
        if (build == Build::Throw)
            throw cWindowCreationException();
        auto* window = new cDocWindow(parent, this);
        window->Create(0, cRect::FromSize(0, 0, 600, 360));
        // The panorama is given the window as its parent, so the window has to be created first;
        // both have the same size of 600 x 360.
        auto* panorama = new TestPanorama(window, cRect::FromSize(0, 0, 600, 360), this);
        // Registered before the window is returned, so the caller finds the mode panorama in place
        // as soon as it has the window.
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
    void UpdateToolBar(cToolDirector* toolBar) override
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
    // Logs without passing the call on to the base, as do PreferencesChanged and MenusInstalled.
    void ValidateState() override { Note("ValidateState"); }
    void PreferencesChanged() override { Note("PreferencesChanged"); }
    uint16_t ExecuteRequest(cParsedRequest* request) override
    {
        Note("ExecuteRequest");
        return cEditAccessDocument::ExecuteRequest(request);
    }
    // Leaves no log entry; the answer is the saves field.
    uint16_t QuerySaveChanges(uint16_t) override { return saves; }
    uint16_t LoadByName(uint16_t key, const char* name) override
    {
        Note(std::string("LoadByName ") + name);
        // Logs the name and then runs the inherited loading, so its result is the real one. The
        // name must not be null, since it is appended to a string.
        return LoadLayoutByName(key, name);
    }
    uint16_t IsFormDesigner() override { return designer; }
    cLayoutObject* SetEditObject(cLayoutObject* object) override
    {
        AssignEditObject(object);
        // Returns the object just set, not the one it replaced.
        return object;
    }
    void ReservedEditNotice(void*) override {}
    uint16_t RedrawView(uint16_t) override
    {
        Redraw();
        return 1;
    }

    // Gives entries such as "form OpenDocument" for a view named "form", a shape that Entries can
    // filter by name.
    void Note(const std::string& what) const { log_.push_back(name_ + " " + what); }

    // The fields from here on are read at the time of each call, so a test can change an answer
    // between two steps.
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
    // Shared with the test and with other documents, which puts the entries of several views in
    // one sequence. It must outlive the view.
    Log& log_;
    std::string name_;
};

// A retrieve manager whose spec and data documents are test views.
class TestManager : public cRetrieveSortMgrDoc {
public:
    // The log is passed on to the data view as well, so entries of manager and view appear in the
    // order of the calls.
    TestManager(cDatabaseDocBase* database, cEngineSession* session, Log& log)
        : cRetrieveSortMgrDoc(database, session), log_(log)
    {
        log_.push_back("manager made");
    }
    ~TestManager() override { log_.push_back("manager deleted"); }

    // Lets the subclass make its own saved sort spec before opening.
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
        // Lets a test see what the manager does when no data document can be had.
        if (!makeData)
            return nullptr;
        data = new TestView(this, GetSession(), log_, "data");
        // Copied once, when the view is made; after that the test has to change data->opens
        // itself.
        data->opens = dataOpens;
        return data;
    }
    void ConfigureSpecDocument() override { log_.push_back("manager ConfigureSpecDocument"); }
    uint16_t GetDataDocFlag() override { return dataDocFlag; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override { log_.push_back("manager SpecEntryCancelled"); }
    void SortDialogCancelled() override { log_.push_back("manager SortDialogCancelled"); }
    void SetupDialogButtons(cSortSpecDlg&) override { log_.push_back("manager SetupDialogButtons"); }

    // A borrowed pointer for the test to look through. It is not cleared when the view is deleted,
    // so it must not be used after that.
    TestView* data = nullptr;
    bool makeData = true;
    uint16_t dataOpens = 1;
    uint16_t dataDocFlag = 1;

private:
    Log& log_;
};

// A test with the program's texts, an engine session (no database open),
// the stand-in services, a database document on the session, a log and a
// script for message boxes.
class TreeTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        // The base comes first because the session below is built on its fixture; the texts are
        // loaded before any document is made, and the session must exist before the database
        // document borrows it.
        SessionTest::SetUp();
        Texts();
        session = std::make_unique<cEngineSession>(PathOf("tree.kdb").c_str());
        db = std::make_unique<TestDatabaseDoc>(session.get());
    }
    void TearDown() override
    {
        // The document goes while the session, the services and the log still exist: its
        // destructor deletes the layout through the services, and test views write to the log as
        // they are destroyed.
        db.reset();
        SessionTest::TearDown();
    }

    // A test view of the database document.
    TestView* NewView(const char* name) { return new TestView(db.get(), session.get(), log, name); }
    // Installs the document as the mode document of the mode.
    void Install(cMeridianDoc* document, uint16_t mode = 1)
    {
        // The function passed in ignores its argument and returns the ready document. An assertion
        // that fails here ends Install but not the calling test, which goes on with its next
        // statement.
        ASSERT_EQ(db->SwitchTo(mode, [document](bool) { return document; }), 1);
    }

    // Constructed with the fixture, and so installed before SetUp makes the first document.
    TestServices services;
    cMessageBoxScript boxes;
    // Declared before db, so it would outlive the document even without the reset in TearDown.
    Log log;
    std::unique_ptr<TestDatabaseDoc> db;
};

// The entries of the log that begin with the prefix.
inline Log Entries(const Log& log, const std::string& prefix)
{
    Log found;
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    return found;
}

}  // namespace treetest
