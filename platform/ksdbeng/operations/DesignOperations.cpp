// Copying a database's design into another open database: every field of
// the source with its name, type block and attribute word becomes a field
// of the target, in one design change of the target, with the phases
// reported to the source session's copy-design callback. A name the target
// already has is left as it is (its field is not copied), so a design can
// be copied into a database that has some of it.
#include "platform/ksdbeng/Engine.h"

#include <array>
#include <vector>

namespace eng {

namespace {

constexpr int16_t kPhaseStart = 0;
constexpr int16_t kPhaseFields = 1;
constexpr int16_t kPhaseCommit = 2;
constexpr int16_t kPhaseEnd = -1;

void ReportPhase(SessionNumber sn, int16_t phase)
{
    EngineParamBlock block;
    if (EngGetSessionBlock(sn, &block) == 0 && block.callbacks.copyDesignPhase)
        block.callbacks.copyDesignPhase(sn, phase);
}

struct FieldDesign {
    std::array<char, kMaxFieldNameLength + 1> name{};
    FieldFormat format;
    uint16_t attribute = 0;
};

Status ReadDesign(SessionNumber source, std::vector<FieldDesign>& fields)
{
    uint16_t count = 0;
    if (Status status = EngCountFields(source, count))
        return status;
    for (uint16_t i = 0; i < count; ++i) {
        FieldId id = 0;
        FieldDesign field;
        if (Status status = EngGetFieldId(source, i, id))
            return status;
        if (id <= 0)
            continue;
        Status status = EngGetFieldName(source, id, field.name);
        if (!status)
            status = EngGetFieldFormat(source, id, field.format);
        if (!status)
            status = EngGetFieldAttribute(source, id, field.attribute);
        if (status)
            return status;
        fields.push_back(field);
    }
    return 0;
}

}  // namespace

Status EngQueryCopyOption(SessionNumber sn, uint8_t& offered)
{
    // The forms and saved items travel with the records' copy as the
    // program's own catalog items; the engine offers no option of its own.
    uint16_t count = 0;
    offered = 0;
    return EngCountFields(sn, count);
}

Status EngCopyDesign(SessionNumber source, SessionNumber target)
{
    if (source == target)
        return status::kFieldRefused;
    std::vector<FieldDesign> fields;
    if (Status status = ReadDesign(source, fields))
        return status;
    ReportPhase(source, kPhaseStart);
    ReportPhase(source, kPhaseFields);
    Status status = 0;
    std::vector<std::pair<FieldId, uint16_t>> attributes;
    for (const FieldDesign& field : fields) {
        FieldId existing = 0;
        if (EngFindFieldId(target, field.name.data(), existing) == 0 && existing > 0)
            continue;
        FieldId id = 0;
        if ((status = EngCopyStructure(target, field.name.data(), 0, field.format, id)))
            break;
        attributes.emplace_back(id, field.attribute);
    }
    if (!status) {
        ReportPhase(source, kPhaseCommit);
        status = EngCommitDesign(target);
    } else {
        EngAbandonDesign(target);
    }
    for (size_t i = 0; !status && i < attributes.size(); ++i)
        if (attributes[i].second)
            status = EngSetFieldAttribute(target, attributes[i].first, attributes[i].second);
    ReportPhase(source, kPhaseEnd);
    return status;
}

}  // namespace eng
