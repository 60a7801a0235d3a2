// Test support shared by the damaged-file tests and the engine's fuzzer: a
// sample database, and a damaged copy taken through an open, a read of
// every record, a recovery and a second open. Neither needs a test
// framework: they answer statuses for the caller to judge.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace eng::damage {

// The sample's records: a key and a text long enough to fill many pages.
inline std::string KeyOf(int i)
{
    char key[16];
    std::snprintf(key, sizeof key, "R%04d", i);
    return key;
}

inline std::string TextOf(int i)
{
    return std::string(150, char('a' + i % 26)) + KeyOf(i);
}

inline SessionNumber SessionFor(const std::string& path)
{
    EngineParamBlock block;
    path.copy(block.databasePath, sizeof block.databasePath - 1);
    SessionNumber sn = 0;
    return EngOpenSession(&block, sn, nullptr) == 0 ? sn : 0;
}

// A new database at `path` of `records` records (fields Key and Text, ids
// 1 and 2) and a catalog entry of kind 20, closed again.
inline Status MakeSample(const std::string& path, int records)
{
    SessionNumber sn = SessionFor(path);
    Status result = EngCreateDatabase(sn);
    FieldFormat text;
    text.type = fieldtype::kText;
    FieldId ids[2] = {};
    for (int i = 0; i < 2 && result == 0; ++i)
        result = EngCopyStructure(sn, i ? "Text" : "Key", 0, text, ids[i]);
    for (int i = 0; i < records && result == 0; ++i) {
        RecordHandle h = 0;
        result = EngNewRecord(sn, h, recordkind::kPlain);
        if (result == 0)
            result = EngPutFieldText(sn, h, ids[0], KeyOf(i));
        if (result == 0)
            result = EngPutFieldText(sn, h, ids[1], TextOf(i));
        if (result == 0)
            result = EngAddRecord(sn, h, 1);
        EngFreeRecord(sn, h);
    }
    if (result == 0)
        result = EngFinishWrites(sn);
    TransferBlock block;
    std::string body(3000, 'b');
    block.totalSize = static_cast<uint32_t>(body.size());
    if (result == 0)
        result = EngBeginWriteEntry(sn, 20, block);
    if (result == 0) {
        block.chunkLength = block.totalSize;
        std::memcpy(block.chunkBuffer, body.data(), body.size());
        result = EngWriteEntryChunk(sn, block);
    }
    block.chunkLength = 0;
    if (result == 0)
        result = EngWriteEntryChunk(sn, block);
    CatalogEntry entry;
    entry.SetKind(20);
    std::strcpy(entry.Name(), "Form");
    if (result == 0)
        result = EngStoreCatalogEntry(sn, entry, block.storedSize, 0);
    EngCloseSession(sn);
    return result;
}

// Reads every field of every record; answers the records read.
inline size_t ReadEverything(SessionNumber sn)
{
    uint16_t fields = 0;
    EngCountFields(sn, fields);
    SetHandle set = 0;
    if (EngNewFullResultSet(sn, set) != 0)
        return 0;
    size_t records = 0;
    RecordHandle h = 0;
    while (EngFetchNext(sn, set, h) == 0) {
        ++records;
        for (uint16_t i = 0; i < fields; ++i) {
            FieldId fid = 0;
            char text[512];
            if (EngGetFieldId(sn, i, fid) == 0)
                EngGetFieldText(sn, h, fid, text);
        }
        EngFreeRecord(sn, h);
    }
    EngFreeResultSet(sn, set);
    return records;
}

struct Outcome {
    Status opened = 0;     // the damaged file's open
    Status recovered = 0;  // its recovery
    Status reopened = 0;   // the open after a recovery that made a database
    size_t records = 0;    // read after that open
};

inline bool Recovered(Status status)
{
    return status == 0 || status == status::kPartlyRecovered;
}

inline Outcome Exercise(const std::string& path)
{
    Outcome outcome;
    SessionNumber sn = SessionFor(path);
    uint16_t kind = 0;
    uint8_t a = 0, b = 0;
    outcome.opened = EngOpenDatabase(sn, 1, kind, a, b);
    if (outcome.opened == 0) {
        ReadEverything(sn);
        EngCloseDatabase(sn);
    }
    outcome.recovered = EngRecoverDatabase(sn);
    if (Recovered(outcome.recovered)) {
        outcome.reopened = EngOpenDatabase(sn, 1, kind, a, b);
        if (outcome.reopened == 0)
            outcome.records = ReadEverything(sn);
    }
    EngCloseSession(sn);
    return outcome;
}

}  // namespace eng::damage
