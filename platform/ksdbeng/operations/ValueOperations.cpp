// The formatting and parsing operations of the exchanges: a value shown by
// a field's format or the database's, and a field's text read as a number.
// A derived field reads texts as a field of its values' type would.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/programs/Derived.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Formats.h"

#include <cmath>

namespace eng {

namespace {

constexpr size_t kFormattedLimit = 255;

// The field whose format EngFormatValue takes as its default: the option
// word names it (0 names field 1); none when there is no such field of the
// kind.
const Field* DefaultField(Session& session, uint16_t option, ValueKind kind)
{
    const Field* field = session.Db().Fields().Find(static_cast<FieldId>(option ? option : 1));
    return field && KindOf(*field) == kind ? field : nullptr;
}

}  // namespace

Status EngFormatValue(SessionNumber sn, uint16_t option, double value, uint16_t kind, uint16_t code,
                      uint16_t variant, int16_t decimals, std::span<char> text)
{
    return Run(sn, [&](Session& s) {
        const Field* field =
            DefaultField(s, option, kind == fieldtype::kMoney ? ValueKind::kMoney : ValueKind::kNumber);
        std::optional<std::string> formatted =
            FormattedValue(field, s.Db().Lang().Format(), value, kind, code, variant, decimals);
        if (!formatted)
            Fail(status::kFieldRefused);
        PutText(text, std::string_view(*formatted).substr(0, kFormattedLimit));
    });
}

bool EngDateOfDayNumber(double dayNumber, int& year, int& month, int& day)
{
    const double whole = std::trunc(dayNumber);
    if (!(whole >= 1 && whole <= double(DayNumber(kLastYear, 12, 31))))
        return false;
    const CivilDate date = CivilOf(static_cast<int64_t>(whole));
    year = date.year;
    month = date.month;
    day = date.day;
    return true;
}

Status EngParseFieldValue(SessionNumber sn, FieldId fid, const char* text, double& value)
{
    value = 0;
    return Run(sn, [&](Session& s) {
        std::optional<Field> derived = DerivedShape(s, fid);
        const Field& field = derived ? *derived : s.Db().Fields().Require(fid);
        std::optional<double> parsed = ValueOfText(field, text ? text : "", s.Db().Lang().Format());
        if (!parsed)
            Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
        value = *parsed;
    });
}

Status EngTextToReal(SessionNumber sn, FieldId fid, const char* text, double& value)
{
    return EngParseFieldValue(sn, fid, text, value);
}

}  // namespace eng
