// The formula language: an input is a formula as a user types it. It is
// checked in every place a formula can stand, turned into its stored form
// (field tokens) and back, and computed on every record of the fuzz
// database as a merge's derived field and as a report's, once typed and
// once stored. Refusing a formula is the engine's right; a check must name
// a place inside the formula or just after it.
#include "platform/ksdbeng/fuzz/FuzzDatabase.h"

#include <cstdint>
#include <string>

namespace {

using namespace eng;

constexpr uint16_t kModes[] = {checkmode::kStructure, checkmode::kReportOrMerge, checkmode::kUpdate,
                               checkmode::kLayout};

void Check(SessionNumber sn, const std::string& formula)
{
    for (uint16_t mode : kModes) {
        uint16_t position = 0;
        if (EngCheckFormula(sn, formula.c_str(), mode, position) == 0)
            fuzz::Require(position <= formula.size() + 1, "a refused formula's place lies in it");
    }
}

// The stored form, or none when the engine refuses to make one.
bool Stored(SessionNumber sn, const std::string& formula, std::string& stored)
{
    Buffer buffer;
    uint16_t length = 0;
    uint8_t flag = 0;
    if (EngReadTextItemEx(sn, formula.c_str(), buffer, length, flag) != 0 || length == 0)
        return false;
    fuzz::Require(length <= buffer.Size(), "a stored form fits its buffer");
    stored.assign(reinterpret_cast<const char*>(buffer.Data()), length - 1);
    return true;
}

void Editable(SessionNumber sn, const std::string& stored)
{
    Buffer buffer;
    uint16_t length = 0;
    if (EngReadTextItem(sn, stored.c_str(), buffer, length) == 0)
        fuzz::Require(length <= buffer.Size(), "an editable form fits its buffer");
}

void Compute(fuzz::FuzzDatabase& database, const std::string& formula)
{
    std::string value;
    for (RecordHandle h : database.Records())
        for (bool report : {false, true})
            database.Evaluate(formula, h, report, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzDatabase database("formula-fuzz");
    const std::string formula(fuzz::InputText(data, size));
    SessionNumber sn = database.Session();
    Check(sn, formula);
    Compute(database, formula);
    std::string stored;
    if (Stored(sn, formula, stored)) {
        Editable(sn, stored);
        Compute(database, stored);
    }
    return 0;
}
