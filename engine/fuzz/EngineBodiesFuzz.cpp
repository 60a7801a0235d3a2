// Feeds arbitrary bytes to every reader of database bytes on the program's
// side of the engine: catalog bodies as saved items of several kinds read
// them, a named block's entry table read and written, a long value's header
// and picture, a stored form item read entry by entry and a stored form page
// converted, and the tables of the security recalculation (the kind table,
// record 24, a kind's list of saved items refreshed through the engine, the
// stored-reports table converted). Each may refuse the bytes
// with an exception of the framework or the engine; anything else (a crash,
// a read or write outside the bytes, a leak, another exception) is a fault.
#include "core/PictureValue.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/FormConverter.h"
#include "engine/LongValueStream.h"
#include "engine/NamedBlock.h"
#include "engine/SavedLayout.h"
#include "engine/SavedSpec.h"
#include "engine/SecurityRecalculation.h"
#include "engine/StoredFormReader.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/ScratchDirectory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// One database for the whole run, in a folder of its own, with fields of
// the kinds the bodies name.
class Database {
public:
    Database()
    {
        eng::EngStartup();
        session_ = std::make_unique<cEngineSession>((dir_.path() / "fuzz.kdb").string().c_str());
        session_->CreateNewDatabase();
        for (const uint16_t type : {eng::fieldtype::kText, eng::fieldtype::kNumber, eng::fieldtype::kPicture}) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            session_->GetDatabase()->CopyStructure(("Field" + std::to_string(type)).c_str(), 0, format, id);
        }
    }

    ~Database()
    {
        session_.reset();
        eng::EngShutdown();
    }

    cEngineSession& Session() { return *session_; }

private:
    cScratchDirectory dir_{"bodies-fuzz"};
    std::unique_ptr<cEngineSession> session_;
};

template <class Check>
void Refusable(Check&& check)
{
    try {
        check();
    } catch (const cException&) {
    }
}

template <class Item>
void ReadAsBody(cEngineSession& session, std::span<const uint8_t> bytes)
{
    Refusable([&] {
        Item item(session);
        cMemoryStream body;
        body.Write(bytes.data(), uint32_t(bytes.size()));
        body.Rewind();
        item.ReadBodyFrom(body);
    });
}

void ReadAsNamedBlock(cEngineSession& session, std::span<const uint8_t> bytes)
{
    Refusable([&] {
        cNamedBlock block(30, session);
        block.Read(0);
        block.Resize(uint32_t(std::min(bytes.size(), eng::kMaxNamedBlockSize)));
        std::copy_n(bytes.begin(), block.Size(), block.Contents().begin());
        block.Write();
        std::vector<uint8_t> entry = ReadNamedBlockEntry("Ada", 1, block);
        entry[24] ^= 1;
        WriteNamedBlockEntry(entry, block);
        ReadNamedBlockEntry("ada", 0, block);
    });
}

void ReadAsLongValue(cEngineSession& session, std::span<const uint8_t> bytes)
{
    Refusable([&] {
        cLongValueStream value(session);
        value.SetLength(0);
        value.Write(bytes.data(), uint32_t(bytes.size()));
        value.GetPartFormat(1);
        value.SeekToPart(1);
        cStreamContext context(value);
        cPersistentMetafile picture;
        picture.Read(context);
    });
}

void ReadAsStoredForm(cEngineSession& session, std::span<const uint8_t> bytes)
{
    Refusable([&] {
        cFormConverter converter(session);
        converter.SetFont(nullptr, 8, 14);
        cConvertedLayout layout;
        converter.ConvertPage(1, bytes, layout);
    });
}

void ReadAsStoredFormItem(std::span<const uint8_t> bytes)
{
    cStoredFormReader reader;
    reader.Start(bytes);
    StoredFormEntry entry;
    size_t read = 0;
    while (reader.Next(entry)) {
        // The text lies inside the bytes; a put-back entry reads the same.
        if (!entry.text.empty() && (reinterpret_cast<const uint8_t*>(entry.text.data()) < bytes.data() ||
                                    reinterpret_cast<const uint8_t*>(entry.text.data() + entry.text.size()) >
                                        bytes.data() + bytes.size()))
            __builtin_trap();
        if (++read % 3 == 0) {
            reader.PutBack();
            StoredFormEntry again;
            if (!reader.Next(again) || again.kind != entry.kind || again.text != entry.text)
                __builtin_trap();
        }
    }
}

class Converter : public cStoredReportConverter {
public:
    void BeginConvert() override {}
    uint8_t ConvertStoredReport(std::span<const uint8_t, recalc::kReportEntrySize> entry) override
    {
        return entry[0] & 1;
    }
    void EndConvert() override {}
};

void ReadAsSecurityTables(cEngineSession& session, std::span<const uint8_t> bytes)
{
    QualifyingKinds(bytes, bytes, 0);
    QualifyingKinds(bytes, bytes, uint16_t(~eng::kSecurityDependent));
    for (const cSavedItemEntry& entry : SavedItemEntries(bytes))
        if (entry.flagsAt >= bytes.size())
            __builtin_trap();
    std::vector<uint8_t> reports(bytes.begin(), bytes.end());
    Converter converter;
    const int16_t last = ConvertStoredReports(reports, converter, [](int16_t) {});
    if (last < 0 || last > 40)
        __builtin_trap();
    Refusable([&] {
        cNamedBlock block(eng::catalogkind::kRetrieve, session);
        block.Read(1);
        block.Resize(uint32_t(std::min(bytes.size(), eng::kMaxNamedBlockSize)));
        std::copy_n(bytes.begin(), block.Size(), block.Contents().begin());
        block.Write();
        RefreshSavedItemsOfKind(eng::catalogkind::kRetrieve, session);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Database database;
    cEngineSession& session = database.Session();
    const std::span<const uint8_t> bytes(data, size);
    ReadAsBody<cSavedExportSpec>(session, bytes);
    ReadAsBody<cSavedUpdateSpec>(session, bytes);
    ReadAsBody<cSavedKind18Item>(session, bytes);
    ReadAsBody<cSavedCopySpec>(session, bytes);
    ReadAsBody<cSavedLayout>(session, bytes);
    ReadAsNamedBlock(session, bytes);
    ReadAsLongValue(session, bytes);
    ReadAsStoredForm(session, bytes);
    ReadAsStoredFormItem(bytes);
    ReadAsSecurityTables(session, bytes);
    return 0;
}
