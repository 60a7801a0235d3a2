// The field operations of a session: the field questions (a derived field
// answers for its type), creating and removing fields, and converting
// formulas between their editable and stored forms. Changes of the catalogue
// need the structure right.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/formula/FormulaText.h"
#include "platform/ksdbeng/programs/Derived.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Session.h"

namespace eng {

namespace {

// Gives a reference into the catalogue, so callers have no null to check; an unknown id ends the
// operation with a failure. Use the reference within the same operation and do not keep it, since
// a reload may replace the fields.
const Field& FieldOf(Session& session, FieldId fid)
{
    return session.Db().Fields().Require(fid);
}

// Runs a change of the catalogue; a failure reloads it from the file so
// memory never keeps what was rolled back.
template <class Change>
void ChangeCatalogue(Session& session, Change&& change)
{
    // Asked before the write scope opens, so a user without the right causes neither a write nor a
    // reload.
    RequireRight(session, rightsmask::kStructure);
    Database& db = session.Db();
    try {
        // The scope lives inside the try block on purpose: after a failure it ends, and undoes the
        // change, before the handler reloads. Declared outside, it would still be open and the
        // reload would read the rows about to be undone.
        Database::WriteScope scope(db);
        change(db.Fields());
        scope.Commit();
    } catch (const Failure&) {
        db.Fields().Load();
        throw;
    }
}

}  // namespace

Status EngCountFields(SessionNumber sn, uint16_t& count)
{
    return Run(sn, [&](Session& s) { count = static_cast<uint16_t>(s.Db().Fields().Count()); });
}

Status EngGetFieldId(SessionNumber sn, uint16_t index, FieldId& fid)
{
    return Run(sn, [&](Session& s) {
        const FieldCatalogue& fields = s.Db().Fields();
        // The index counts from 0, so with two fields 0 and 1 are answered and 2 is refused.
        if (index >= fields.Count())
            Fail(status::kFieldRefused);
        fid = fields.At(index).id;
    });
}

Status EngGetFieldType(SessionNumber sn, FieldId fid, uint16_t& type)
{
    return Run(sn, [&](Session& s) {
        // Derived fields are asked first because the catalogue lookup fails for an id it does not
        // hold; it runs only when there is no derived type.
        std::optional<uint16_t> derived = DerivedType(s, fid);
        type = derived ? *derived : FieldOf(s, fid).format.type;
    });
}

Status EngGetFieldName(SessionNumber sn, FieldId fid, std::span<char> name)
{
    return Run(sn, [&](Session& s) { PutText(name, FieldOf(s, fid).name); });
}

Status EngFindFieldId(SessionNumber sn, const char* name, FieldId& fid)
{
    return Run(sn, [&](Session& s) {
        // A null name is looked up as an empty one, since a string must not be made from a null
        // pointer. When nothing is found, fid keeps what the caller had in it.
        const Field* field = s.Db().Fields().FindByName(name ? name : "");
        if (!field)
            Fail(status::kFieldRefused);
        fid = field->id;
    });
}

Status EngGetFieldFlags(SessionNumber sn, FieldId fid, uint8_t& flags)
{
    return Run(sn, [&](Session& s) { flags = FieldOf(s, fid).flags; });
}

Status EngGetFieldAttribute(SessionNumber sn, FieldId fid, uint16_t& word)
{
    return Run(sn, [&](Session& s) { word = FieldOf(s, fid).attribute; });
}

// The pattern of the setters here: Run turns a failure into a status, ChangeCatalogue checks the
// right and brackets the write, and the inner function makes the one change.
Status EngSetFieldAttribute(SessionNumber sn, FieldId fid, uint16_t word)
{
    return Run(sn, [&](Session& s) { ChangeCatalogue(s, [&](FieldCatalogue& f) { f.SetAttribute(fid, word); }); });
}

Status EngGetFieldFormat(SessionNumber sn, FieldId fid, FieldFormat& format)
{
    return Run(sn, [&](Session& s) { format = FieldOf(s, fid).format; });
}

Status EngListFieldTexts(SessionNumber sn, FieldId fid, uint16_t& count, Buffer& texts)
{
    return Run(sn, [&](Session& s) {
        const Field& field = FieldOf(s, fid);
        // An empty list still starts with an empty first text.
        PutBytes(texts, 0, field.valueList.empty() ? std::string_view("", 1) : std::string_view(field.valueList));
        // The count is the field's own, so a reader should go by it and not by the zero byte an
        // empty list leaves in the buffer.
        count = field.valueCount;
    });
}

// The texts come packed, each ended by a zero: count 2 with "Small" and "Large" is 12 bytes.
Status EngSetFieldTexts(SessionNumber sn, FieldId fid, uint16_t count, std::string_view texts)
{
    return Run(sn, [&](Session& s) {
        ChangeCatalogue(s, [&](FieldCatalogue& f) { f.SetValueList(fid, count, texts); });
    });
}

Status EngSetFieldFlags(SessionNumber sn, FieldId fid, uint8_t flags)
{
    return Run(sn, [&](Session& s) { ChangeCatalogue(s, [&](FieldCatalogue& f) { f.SetFlags(fid, flags); }); });
}

Status EngReadFieldHelp(SessionNumber sn, FieldId fid, Buffer& text, uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        const std::string& help = FieldOf(s, fid).help;
        // The extra byte is the ending zero, which length leaves out: a help text of 5 characters
        // puts 6 bytes in the buffer and reports 5.
        PutBytes(text, 0, std::string_view(help.c_str(), help.size() + 1));
        length = static_cast<uint16_t>(help.size());
    });
}

Status EngSetFieldHelp(SessionNumber sn, FieldId fid, std::string_view text)
{
    return Run(sn, [&](Session& s) { ChangeCatalogue(s, [&](FieldCatalogue& f) { f.SetHelp(fid, text); }); });
}

namespace {

// The named templates: a telephone number, a postal code with its
// extension, and a date typed with its separators.
constexpr std::string_view kNamedPatterns[] = {"(999) 999-9999", "99999-9999", "99/99/9999"};

}  // namespace

Status EngGetPatternCode(SessionNumber sn, const char* text, uint16_t& code)
{
    // Set before Run, so the code is 0 both for a text that is no named template and for a call
    // that fails. Only an exact match counts: "99999-9999" gives 2.
    code = 0;
    return Run(sn, [&](Session&) {
        const std::string_view typed = text ? text : "";
        for (size_t i = 0; i < std::size(kNamedPatterns); ++i)
            if (typed == kNamedPatterns[i])
                code = static_cast<uint16_t>(i + 1);
    });
}

Status EngGetPatternText(SessionNumber sn, uint16_t code, std::span<char> text)
{
    return Run(sn, [&](Session&) {
        // Codes start at 1 because 0 means no template; refusing 0 here also keeps code - 1 from
        // wrapping round.
        if (code < 1 || code > std::size(kNamedPatterns))
            Fail(status::kFieldRefused);
        PutText(text, kNamedPatterns[code - 1]);
    });
}

// Creates a new field from a name and a format; the unnamed field id plays no part.
Status EngCopyStructure(SessionNumber sn, const char* name, FieldId, const FieldFormat& typeBlock, FieldId& newId)
{
    return Run(sn, [&](Session& s) {
        FieldFormat format = typeBlock;
        // A format without a type makes a text field. EngSetFieldFormat has no such default and
        // hands its format on as given.
        if (!format.type)
            format.type = fieldtype::kText;
        // The id is filled in before the commit, so it is good only when the status is 0.
        ChangeCatalogue(s, [&](FieldCatalogue& f) { newId = f.Create(name ? name : "", format); });
    });
}

// Removes the field and its group rights in one write scope, so if either step fails both are
// undone.
Status EngSetStructureWord(SessionNumber sn, FieldId fid)
{
    return Run(sn, [&](Session& s) {
        ChangeCatalogue(s, [&](FieldCatalogue& f) {
            f.Remove(fid);
            // Ids may be used again, so no group keeps a state for a removed field.
            ForgetFieldRights(s.Db().Sql(), fid);
        });
    });
}

Status EngRenameField(SessionNumber sn, FieldId fid, const char* name)
{
    return Run(sn, [&](Session& s) { ChangeCatalogue(s, [&](FieldCatalogue& f) { f.Rename(fid, name ? name : ""); }); });
}

Status EngSetFieldFormat(SessionNumber sn, FieldId fid, const FieldFormat& typeBlock)
{
    return Run(sn, [&](Session& s) { ChangeCatalogue(s, [&](FieldCatalogue& f) { f.SetFormat(fid, typeBlock); }); });
}

// Only tries the name: nothing is written, so the structure right is not asked for.
Status EngCheckFieldName(SessionNumber sn, FieldId fid, const char* name)
{
    return Run(sn, [&](Session& s) { s.Db().Fields().CheckName(name ? name : "", fid); });
}

Status EngBeginDesign(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        RequireRight(s, rightsmask::kStructure);
        s.Db().BeginDesign();
    });
}

// Without a design transaction every change was committed as it was made.
Status EngCommitDesign(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        // The right matters only while a design transaction is open; with none open there is
        // nothing to keep, and the call is not refused for lack of it.
        if (s.Db().Designing())
            RequireRight(s, rightsmask::kStructure);
        s.Db().EndDesign(true);
    });
}

Status EngAbandonDesign(SessionNumber sn)
{
    // False drops what the transaction holds, and no right is needed for that.
    return Run(sn, [&](Session& s) { s.Db().EndDesign(false); });
}

Status EngReadTextItem(SessionNumber sn, const char* stored, Buffer& editable, uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        std::string text = EditableFormOf(s.Db().Fields(), stored ? stored : "");
        text.push_back(0);
        PutBytes(editable, 0, text);
        // The length leaves out the ending zero here, while EngReadTextItemEx counts it: a result
        // of 5 characters is reported as 5 here and as 6 there.
        length = static_cast<uint16_t>(text.size() - 1);
    });
}

// The way back from editable to stored form, which also tells in flag which groups have a field of
// the formula hidden from them.
Status EngReadTextItemEx(SessionNumber sn, const char* editable, Buffer& stored, uint16_t& length, uint8_t& flag)
{
    return Run(sn, [&](Session& s) {
        std::vector<FieldId> named;
        std::string text = StoredFormOf(s.Db().Fields(), editable ? editable : "", &named);
        text.push_back(0);
        PutBytes(stored, 0, text);
        length = static_cast<uint16_t>(text.size());
        flag = 0;
        // The groups of all the fields are joined bit by bit: fields giving 1 and 4 make 5, and a
        // formula naming no field leaves 0. Ids the catalogue does not hold are passed over.
        for (FieldId id : named)
            if (s.Db().Fields().Find(id))
                flag |= GroupsHiding(s.Db(), id);
    });
}

}  // namespace eng
