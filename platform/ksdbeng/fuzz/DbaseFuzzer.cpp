// The dBASE files outside lookups read: an input is the bytes of a data
// file. It is read as the reader reads it (every column found by its name,
// every value of every record), checked as an index file, and looked up in
// through formulas of a report on the fuzz database, as a data file alone
// and with itself as its index: the first column as the key, the first
// record's value as the key looked for, each other column as the one
// looked up, exact and by range. Refusing the file is the engine's right;
// every column the reader lists must be found by its name.
#include "platform/dbtables/DbaseTable.h"
#include "platform/ksdbeng/fuzz/FuzzDatabase.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace eng;

// Only the first few columns take part in the lookups.
constexpr size_t kLookedUpColumns = 4;

struct Reading {
    std::vector<std::string> names;
    std::string firstKey;
};

Reading Read(const std::string& path)
{
    Reading reading;
    dbtables::Problem problem;
    std::unique_ptr<dbtables::cDbaseTable> table = dbtables::cDbaseTable::Open(path, problem);
    if (!table)
        return reading;
    for (const dbtables::cDbaseTable::Field& field : table->Fields()) {
        fuzz::Require(table->Find(field.name) == &field, "every field is found by its name");
        if (reading.names.size() < kLookedUpColumns)
            reading.names.push_back(field.name);
    }
    std::string record;
    dbtables::cDbaseTable::Cell cell;
    for (uint32_t i = 0; i < table->Count() && table->Read(i, record, problem); ++i)
        for (const dbtables::cDbaseTable::Field& field : table->Fields())
            if (table->Value(field, record, i, cell, problem) && i == 0 && &field == &table->Fields().front())
                reading.firstKey = cell.text;
    return reading;
}

// A formula's text literal cannot hold its own quote.
bool Quotable(const std::string& text)
{
    return text.find('"') == std::string::npos;
}

void LookUp(fuzz::FuzzDatabase& database, const std::string& file, const Reading& reading)
{
    if (reading.names.empty() || !Quotable(reading.firstKey) || !Quotable(reading.names[0]))
        return;
    std::string value;
    for (size_t wanted = 1; wanted < reading.names.size(); ++wanted) {
        if (!Quotable(reading.names[wanted]))
            continue;
        for (const char* function : {"@XLOOKUP", "@XLOOKUPR"}) {
            std::string formula = std::string(function) + "(\"" + file + "\", \"" + reading.firstKey + "\", \"" +
                                  reading.names[0] + "\", \"" + reading.names[wanted] + "\")";
            database.Evaluate(formula, database.Records().front(), true, value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzDatabase database("dbase-fuzz");
    const std::string path = (database.Folder() / "fuzz.dbf").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Reading reading = Read(path);
    dbtables::IsDbaseIndex(path);
    LookUp(database, path, reading);
    LookUp(database, path + ";" + path, reading);
    return 0;
}
