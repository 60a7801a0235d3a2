// Packing a request into the block the program reads.
#include "platform/ksdbeng/language/QueryRequest.h"

namespace eng {

namespace {

// Builds each requested section as its own byte string, then joins the non-empty ones behind a
// fixed header of 11 table words and the kind word. The helpers write a section's tag, entries and
// terminator; PackRequest decides which sections exist and fills in the table as it appends them.
constexpr size_t kTableWords = 11;
constexpr size_t kSectionsStart = 24;

std::string SpecSection(uint8_t tag, uint8_t options, const FieldTexts& entries)
{
    std::string section{char(tag), char(options)};
    for (const auto& [id, text] : entries) {
        section += FieldToken(id);
        section += text;
        section.push_back(0);
    }
    // With no entries these two zeros still follow the option byte, so an empty spec packs as tag,
    // options, 0, 0.
    section.append(2, '\0');
    return section;
}

std::string ListSection(uint8_t tag, const FieldTexts& entries)
{
    std::string section(1, char(tag));
    for (const auto& [id, text] : entries) {
        AppendWord(section, static_cast<uint16_t>(id));
        section += text;
        section.push_back(0);
    }
    AppendWord(section, 0);
    return section;
}

std::string FieldSection(const std::vector<RequestColumn>& columns)
{
    std::string section(1, char(2));
    for (const RequestColumn& column : columns) {
        // A derived column's id of -1 is stored as FF FF; id 0 would look like the zero word that
        // ends the list.
        AppendWord(section, static_cast<uint16_t>(column.id));
        section += column.display;
        section.push_back(0);
        section += column.codes;
        section.push_back(0);
    }
    AppendWord(section, 0);
    return section;
}

}  // namespace

std::vector<uint8_t> PackRequest(const QueryRequest& request)
{
    // Slot 0 stays empty so that the index equals the tag.
    std::string sections[kTableWords + 1];
    if (request.hasRetrieve)
        sections[1] = SpecSection(1, request.retrieveOptions, request.retrieve);
    if (!request.columns.empty())
        sections[2] = FieldSection(request.columns);
    if (!request.sort.empty())
        sections[3] = ListSection(3, request.sort);
    // A record number wins over an update, since both use section 4: "25" packs as 4, '2', '5', 0.
    if (!request.recordNumber.empty())
        sections[4] = std::string(1, char(4)) + request.recordNumber + std::string(1, '\0');
    else if (request.hasUpdate)
        sections[4] = SpecSection(4, request.updateOptions, request.update);
    FieldTexts headings;
    for (const RequestColumn& column : request.columns)
        if (!column.heading.empty())
            headings.emplace_back(column.id, column.heading);
    if (!headings.empty())
        sections[5] = ListSection(5, headings);
    if (request.hasForm) {
        sections[7] = std::string(1, char(7));
        AppendWord(sections[7], request.formId);
        sections[7] += request.formName;
        sections[7].push_back(0);
    }
    if (request.thisRecord)
        sections[8] = std::string(1, char(8));
    if (request.hasAction) {
        sections[9] = {char(9), char(request.actionCode), char(request.actionFlag)};
        sections[9] += request.actionName;
        sections[9].push_back(0);
    }
    std::string block(kSectionsStart, '\0');
    WriteWord(reinterpret_cast<uint8_t*>(block.data()) + 2 * kTableWords, request.kind);
    for (size_t tag = 1; tag <= kTableWords; ++tag) {
        if (sections[tag].empty())
            continue;
        // Must run before the append, while the block's size is still this section's offset. The
        // first section, at 24, is stored as 25, which leaves 0 to mean absent. The data pointer
        // is fetched anew each time because appending can move the buffer.
        WriteWord(reinterpret_cast<uint8_t*>(block.data()) + 2 * (tag - 1), static_cast<uint16_t>(block.size() + 1));
        block += sections[tag];
    }
    return {block.begin(), block.end()};
}

}  // namespace eng
