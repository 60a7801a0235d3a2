// Test support of the documents: the program's resource library behind the
// application and the error boxes, a real database in a temporary
// directory, entries stored in its catalog, and message boxes answered and
// recorded.
#pragma once

#include "controls/ControlsTesting.h"
#include "core/AppTesting.h"
#include "core/MemoryReserve.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace documentstest {

// Points one of the documents' engine seams at a stand-in for the life of
// the object.
template <class Pointer>
class Override {
public:
    Override(Pointer& operation, Pointer standIn) : operation_(operation), saved_(operation) { operation = standIn; }
    ~Override() { operation_ = saved_; }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

private:
    Pointer& operation_;
    Pointer saved_;
};

// Stores an entry of the kind and name with an empty body.
inline eng::Status StoreCatalogEntry(cEngineSession& session, uint16_t kind, const char* name)
{
    const eng::SessionNumber sn = session.GetSessionNumber();
    const uint8_t emptyBody = 0;
    eng::TransferBlock block;
    block.totalSize = 1;
    if (eng::Status status = eng::EngBeginWriteEntry(sn, kind, block))
        return status;
    block.chunkLength = 1;
    std::memcpy(block.chunkBuffer, &emptyBody, 1);
    if (eng::Status status = eng::EngWriteEntryChunk(sn, block))
        return status;
    block.chunkLength = 0;
    if (eng::Status status = eng::EngWriteEntryChunk(sn, block))
        return status;
    eng::CatalogEntry entry;
    entry.SetKind(kind);
    std::strncpy(entry.Name(), name, eng::CatalogEntry::kNameSize - 1);
    return eng::EngStoreCatalogEntry(sn, entry, block.storedSize, 1);
}

// The program's resource library serves the texts, templates and boxes,
// which are built with the program's controls; a database "test.kdb" is open
// in `session`.
class DocumentsTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        enginetest::SessionTest::SetUp();
        std::string error;
        library = cResourceLibrary::Load("KSWinRes.dll", error);
        ASSERT_TRUE(library) << error;
        application = std::make_unique<cApplication>(&own, library.get());
        controls.controls.RegisterFactories(application->GetClassRegistry());
        services.resources = library.get();
        CreateMemoryReserve(&services);
        RegisterEngineExceptionTypes();
        session = CreateDatabase("test.kdb");
    }
    void TearDown() override
    {
        FreeMemoryReserve();
        application.reset();
        enginetest::SessionTest::TearDown();
    }

    // The text (group, number) of the resource library, "%n" filled in.
    std::string Text(int16_t group, uint16_t number, std::vector<std::string> params = {}) const
    {
        cString text(group, number, library.get());
        for (size_t i = 0; i < params.size(); ++i)
            text.SubstituteParam(uint16_t(i + 1), params[i].c_str());
        return text.Bytes();
    }

    std::unique_ptr<cResourceLibrary> library;
    cMemoryModule own;
    cInstalledControls controls;
    std::unique_ptr<cApplication> application;
    cTestApp services;
};

}  // namespace documentstest
