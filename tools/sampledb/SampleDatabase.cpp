// Makes the sample database the program opens when it is started without
// one of the user's: a small contact list with a field of every common
// type. Usage: kestrel-sampledb <path without extension>
#include "platform/ksdbeng/Engine.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Creates a new database through the engine's own calls and fills it from two tables, one of
// fields and one of records. The order matters: the engine is started, a session opened on the
// path, the database created, the fields added and committed, and only then are records made. The
// ids the engine gives the fields tie each record's texts to their fields. The first status that
// is not zero ends the program through Fail.
struct FieldSpec {
    const char* name;
    uint16_t type;
};

// These go unchanged into FieldFormat::type, so they must be the engine's own type numbers.
constexpr uint16_t kText = 16, kDate = 4, kMoney = 2, kYesNo = 64;

const FieldSpec kFields[] = {
    {"Name", kText}, {"Company", kText}, {"City", kText},      {"State", kText},
    {"Phone", kText}, {"Hired", kDate},  {"Salary", kMoney},   {"Active", kYesNo},
};

// Each row needs one text for each entry of kFields, in the same order, because main pairs them by
// position. Dates, money and yes/no values are texts here too, as EngPutFieldText takes them all.
const std::vector<std::vector<const char*>> kRecords = {
    {"Ada Byrne", "Northwind Mills", "Boston", "MA", "617-555-0142", "3/14/1988", "52000", "Yes"},
    {"Grace Holm", "Harbor Freight Lines", "Chicago", "IL", "312-555-0117", "9/1/1991", "61500", "Yes"},
    {"Tomas Reyes", "Northwind Mills", "Boston", "MA", "617-555-0190", "6/22/1995", "47250", "Yes"},
    {"Lena Okafor", "Pioneer Seeds", "Des Moines", "IA", "515-555-0133", "1/9/1985", "58900", "No"},
    {"Marcus Webb", "Harbor Freight Lines", "Chicago", "IL", "312-555-0175", "11/30/1999", "39800", "Yes"},
    {"Yuki Tanabe", "Cedar Health", "Seattle", "WA", "206-555-0108", "4/3/2001", "72400", "Yes"},
    {"Priya Nair", "Cedar Health", "Seattle", "WA", "206-555-0161", "8/17/1997", "66100", "Yes"},
    {"Owen Gallagher", "Pioneer Seeds", "Omaha", "NE", "402-555-0122", "2/28/1993", "44300", "No"},
    {"Sofia Brandt", "Lakeview Press", "Madison", "WI", "608-555-0184", "10/12/1989", "51750", "Yes"},
    {"Daniel Ortiz", "Lakeview Press", "Milwaukee", "WI", "414-555-0139", "5/5/2003", "38600", "Yes"},
    {"Hannah Kim", "Northwind Mills", "Providence", "RI", "401-555-0150", "7/19/1990", "55200", "Yes"},
    {"Felix Moreau", "Bayside Tools", "Portland", "ME", "207-555-0127", "12/1/1986", "49900", "No"},
};

// Answers the exit status, so a caller can report and leave in one statement.
int Fail(const char* step, eng::Status status)
{
    std::fprintf(stderr, "kestrel-sampledb: %s failed with status 0x%04X\n", step, status);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-sampledb <path without extension>\n");
        return 2;
    }
    eng::EngineParamBlock block;
    // The 4 is the length of ".kdb", and >= keeps a place for the closing null: a buffer of 64
    // bytes would take a path of up to 59 characters.
    if (std::strlen(argv[1]) + 4 >= sizeof block.databasePath) {
        std::fprintf(stderr, "kestrel-sampledb: the path is too long\n");
        return 2;
    }
    std::snprintf(block.databasePath, sizeof block.databasePath, "%s.kdb", argv[1]);
    // A status of zero is success, so the branch is taken only for a failure, with the status
    // still at hand to print.
    if (eng::Status s = eng::EngStartup())
        return Fail("starting the engine", s);
    eng::SessionNumber sn = 0;
    if (eng::Status s = eng::EngOpenSession(&block, sn, nullptr))
        return Fail("opening a session", s);
    if (eng::Status s = eng::EngCreateDatabase(sn))
        return Fail("creating the database", s);
    // Filled in the order of kFields, so ids[i] belongs to values[i] in the record loop.
    std::vector<eng::FieldId> ids;
    for (const FieldSpec& field : kFields) {
        eng::FieldFormat format;
        format.type = field.type;
        eng::FieldId id = 0;
        if (eng::Status s = eng::EngCopyStructure(sn, field.name, 0, format, id))
            return Fail(field.name, s);
        ids.push_back(id);
    }
    if (eng::Status s = eng::EngCommitDesign(sn))
        return Fail("committing the fields", s);
    for (const auto& values : kRecords) {
        eng::RecordHandle h = 0;
        if (eng::Status s = eng::EngNewRecord(sn, h, 0))
            return Fail("making a record", s);
        for (size_t i = 0; i < ids.size(); ++i)
            if (eng::Status s = eng::EngPutFieldText(sn, h, ids[i], values[i]))
                return Fail(values[i], s);
        if (eng::Status s = eng::EngAddRecord(sn, h, 1))
            return Fail("adding a record", s);
        // The handle is given back after the record is added, so the loop holds one record at a
        // time.
        eng::EngFreeRecord(sn, h);
    }
    // The closing is checked as well: the exit status is 0 only when the database also closed
    // without an error.
    if (eng::Status s = eng::EngCloseDatabase(sn))
        return Fail("closing the database", s);
    eng::EngCloseSession(sn);
    eng::EngShutdown();
    return 0;
}
