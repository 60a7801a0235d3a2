// A retrieve as the program runs it: the set it makes, handed record by
// record to _PREREPORT while the derived mode is on, and the whole-spec
// check of retrieve specs and of update specs, the second of which also
// makes the spec the one mass updates apply.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/programs/Derived.h"
#include "platform/ksdbeng/programs/MassUpdate.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/query/Specs.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"

namespace eng {

namespace {

// The modes of the whole-spec check this engine checks.
constexpr uint16_t kRetrieveCheck = 4;
constexpr uint16_t kUpdateCheck = 2;

}  // namespace

Status EngRunRetrieve(SessionNumber sn, std::span<const uint8_t> retrieveText, std::span<const uint8_t> sortText,
                      SetHandle& set)
{
    return Run(sn, [&](Session& s) {
        RequireVisibleSpec(s, retrieveText, sortText);
        ProgressScope<&SessionCallbacks::percentSearch> progress(s);
        std::unique_ptr<ResultSet> found = RetrieveSet(s, retrieveText, sortText);
        PreReport(s, *found);
        set = AddSet(s, std::move(found));
        progress.Report(100);
    });
}

Status EngNewResultSetFromSpec(SessionNumber sn, std::span<const uint8_t> retrieveText, SetHandle& set)
{
    return EngRunRetrieve(sn, retrieveText, {}, set);
}

Status EngCheckWholeSpec(SessionNumber sn, RecordHandle h, uint16_t mode, uint8_t options, uint16_t& code,
                         FieldId& fid, uint16_t& number)
{
    code = 0;
    fid = 0;
    number = 0;
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (record.kind != recordkind::kSpec)
            Fail(status::kFatal);
        if (mode != kRetrieveCheck && mode != kUpdateCheck)
            return;
        SpecEntries entries;
        const FieldCatalogue& fields = s.Db().Fields();
        for (size_t i = 0; i < fields.Count(); ++i)
            if (std::string_view text = record.Value(fields.At(i).slot); !text.empty())
                entries.emplace_back(fields.At(i).id, std::string(text));
        if (mode == kUpdateCheck) {
            // An update spec that checks is the one mass updates apply.
            UpdateCheck check = CheckUpdateSpec(s, entries);
            code = check.code;
            fid = check.field;
            number = check.number;
            if (!code)
                s.UpdateSpec() = entries;
            return;
        }
        SpecCheck check = CheckRetrieveSpec(s, entries, options);
        code = check.code;
        fid = check.field;
        number = check.number;
    });
}

}  // namespace eng
