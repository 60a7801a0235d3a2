// Test helpers of the layout objects: the texts the objects show as the
// default module, a window with a panorama that a list measures and draws
// on, a view document that answers what display fields and texts ask, a
// database with fields for it, a designer whose dialogs answer as the test says, and the bytes of stored
// records.
#pragma once

#include "core/PictureValue.h"
#include "core/StreamTesting.h"
#include "documents/MeridianViewDoc.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/Constants.h"
#include "layout/GraphicTools.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/LayoutClasses.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Port.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace layouttest {

using namespace streamtesting;

// The resource texts of the layout objects and their keywords.
class LayoutTexts : public cMemoryModule {
public:
    LayoutTexts()
    {
        AddString(kLayoutTextGroup, kTextReferenceSeparator, ": ");
        AddString(kLayoutTextGroup, kTextNoField, "(no field)");
        AddString(kKeywordGroup, kKeywordLeadIn, "<<");
        AddString(kKeywordGroup, kKeywordDate, "<<Date>>");
        AddString(kKeywordGroup, kKeywordTime, "<<Time>>");
        AddString(kKeywordGroup, kKeywordPage, "<<Page>>");
    }
};

// A document as display fields and texts see it: its answers are set by the
// test; the record value of each field number, none giving "nothing to
// draw".
class FakeViewDoc : public cMeridianViewDoc {
public:
    explicit FakeViewDoc(cEngineSession* session = nullptr) : cMeridianViewDoc(static_cast<cMeridianDoc*>(nullptr), session)
    {
    }

    cWindow* BuildWindow(cWindow*, uint16_t) override { return nullptr; }
    uint32_t GetHelpContext() override { return 0; }
    void CloseDocument() override {}
    uint16_t GetFieldContentMode() override { return contentMode; }
    uint16_t GetFieldDrawMode() override { return drawMode; }
    uint16_t GetFieldBorderOverride() override { return borderOverride; }
    uint16_t IsFormDesigner() override { return formDesigner; }
    uint16_t GetPageNumber() override { return page; }
    void GetDateText(cString& text) override { text = date.c_str(); }
    void GetTimeText(cString& text) override { text = time.c_str(); }
    uint16_t GetDisplayFieldInfoText(eng::FieldId field, cDisplayField*, cString& text) override
    {
        text = ("Field " + std::to_string(field)).c_str();
        return 0;
    }
    uint16_t GetDisplayFieldText(eng::FieldId field, cDisplayField*, cString& text) override
    {
        const auto found = values.find(field);
        if (found == values.end())
            return 1;
        text = found->second.c_str();
        return 0;
    }
    uint16_t GetDisplayFieldPicture(eng::FieldId, cDisplayField*, cPictureValue& value) override
    {
        if (!picture.empty())
            value = cPictureValue(std::make_unique<cPersistentBitmap>(picture, std::vector<cPaletteEntry>{}, cPixelRect{}));
        return 0;
    }
    uint16_t GetFieldInfoText(eng::FieldId field, cString& text) override
    {
        text = ("Name " + std::to_string(field)).c_str();
        return 0;
    }

    uint16_t contentMode = kContentDesignText;
    uint16_t drawMode = kDrawModeNoOutline;
    uint16_t borderOverride = kBorderOverrideOwn;
    uint16_t formDesigner = 0;
    uint16_t page = 7;
    std::string date = "2 May 1994";
    std::string time = "10:30";
    std::map<eng::FieldId, std::string> values;
    // The packed bitmap of the current record's picture fields, or none.
    cPictureBytes picture;
};

// A new database in a scratch folder with a field of each name and type,
// for display fields to ask about; the engine runs while it lives.
class FieldDatabase {
public:
    FieldDatabase(const char* file, std::initializer_list<std::pair<const char*, uint16_t>> fields)
    {
        EXPECT_EQ(eng::EngStartup(), 0);
        session = std::make_unique<cEngineSession>((dir.path() / file).string().c_str());
        session->CreateNewDatabase();
        for (const auto& [name, type] : fields) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            session->GetDatabase()->CopyStructure(name, 0, format, id);
            ids.push_back(uint16_t(id));
        }
    }
    ~FieldDatabase()
    {
        session.reset();
        eng::EngShutdown();
    }
    FieldDatabase(const FieldDatabase&) = delete;
    FieldDatabase& operator=(const FieldDatabase&) = delete;

    cTestDirectory dir;
    std::unique_ptr<cEngineSession> session;
    std::vector<uint16_t> ids;
};

// A packed bitmap of 2 x 2 pixels of the colours, top row first (COLORREF
// values).
inline cPictureBytes PackedBitmap(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight)
{
    cPictureBytes bytes = Joined({Le32(40), Le32(2), Le32(2), Le16(1), Le16(24), Le32(0), Le32(16), Le32(0), Le32(0),
                                  Le32(0), Le32(0)});
    const auto pixel = [&bytes](uint32_t colour) {
        bytes.insert(bytes.end(), {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
    };
    // Rows are stored bottom up, each padded to four bytes.
    for (const auto& [left, right] : {std::pair{bottomLeft, bottomRight}, std::pair{topLeft, topRight}}) {
        pixel(left);
        pixel(right);
        bytes.insert(bytes.end(), {0, 0});
    }
    return bytes;
}

// The layout texts as the default module, the framework's application, and
// a window 640 x 480 with a panorama that a list can be shown by.
// A panorama that draws the lists given, first to last, as the record and
// design views draw their layouts.
class LayoutPane : public cPanorama {
public:
    using cPanorama::cPanorama;
    void Draw(cPort& port, const cRect&) override
    {
        port.FillRect(GetExtent(), cColor(RGB(255, 255, 255)));
        for (const cGraphicList* list : lists)
            for (cListNode* node : list->Elements())
                static_cast<cGraphicObject*>(node)->Draw(port);
    }
    std::vector<cGraphicList*> lists;
};

class LayoutTest : public testing::Test {
protected:
    LayoutTest() { RegisterLayoutStreamClasses(); }
    void SetUp() override
    {
        previousModule_ = SetDefaultModule(&texts);
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 640, 480});
        view = new cPanorama(window.get(), cRect{0, 0, 640, 480});
        view->SetExtent({0, 0, 2000, 2000});
        window->Show(1);
        testkit::Pump();
    }
    void TearDown() override
    {
        window.reset();
        SetDefaultModule(previousModule_);
    }
    // A list shown by the panorama and answered by the document.
    std::unique_ptr<cGraphicList> ShownList()
    {
        auto list = std::make_unique<cGraphicList>(view);
        list->SetDocument(&document);
        return list;
    }

    LayoutTexts texts;
    cApplication app{&texts, &texts};
    FakeViewDoc document;
    std::unique_ptr<cWindow> window;
    cPanorama* view = nullptr;

private:
    cModule* previousModule_ = nullptr;
};

// A designer whose dialogs answer as the test says and note what they were
// shown.
class FakeDesigner : public cToolOwner {
public:
    cPanorama* GetDesignSurface() override { return surface; }
    cGraphicList* GetEditedList() override { return edited; }
    uint16_t GetLabelChoice() const override { return labelChoice; }
    void SetLabelChoice(uint16_t choice) override { labelChoice = choice; }
    uint16_t ChooseField(uint16_t dialogTemplate, uint16_t& field, uint16_t& labelCheck) override
    {
        shown.push_back("field " + std::to_string(dialogTemplate) + " " + std::to_string(field) + " " +
                        std::to_string(labelCheck));
        if (cancels)
            return kDialogCancelled;
        field = chosenField;
        labelCheck = checksLabel;
        return kDialogConfirmed;
    }
    uint16_t AttachScript(cString& scriptName, cString& caption) override
    {
        shown.push_back("script " + scriptName.Bytes() + "/" + caption.Bytes());
        if (cancels)
            return kDialogCancelled;
        scriptName = "Monthly";
        caption = "Run it";
        return kDialogConfirmed;
    }

    cPanorama* surface = nullptr;
    cGraphicList* edited = nullptr;
    uint16_t labelChoice = 0;
    uint16_t chosenField = 3;
    uint16_t checksLabel = 0;
    bool cancels = false;
    std::vector<std::string> shown;
};

// The bytes of an object written as a root reference, and the object read
// back from them.
template <class T>
std::unique_ptr<T> RoundTrip(const cPersistentObject& object)
{
    return ReadRoot<T>(WrittenRoot(object));
}

// A reference's number word: the number with the body and anonymous bits.
inline Bytes Reference(uint16_t identifier, uint32_t number, bool body, bool anonymous)
{
    const uint32_t word = number | (anonymous ? 0x200000u : 0u) | (body ? 0x800000u : 0u);
    return {uint8_t(identifier >> 8), uint8_t(identifier), uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16)};
}
inline Bytes NullReference()
{
    return {0xFF, 0xFF};
}

}  // namespace layouttest
