// Test support for measuring plain-English requests by what they do: a
// request set (a one-table database, its fields and records, and requests
// each with what it should do) read from a JSON file, its database built
// through the engine, each request read, and a request read without a
// question carried out against the database and compared by its results:
// the records found (in order where the order is asked), the count, the
// computed value, the records an update or delete touches and the values
// an update writes.
//
// A set's file: "table", "fields" [{name, type, indexed}], "records"
// [{id, values {field: text}}] and "requests" [{text, expect}], where
// expect's kind is find, find-ordered (with "ties" when tied records are
// listed in ascending id), count, aggregate (op total|average|max|min,
// or maximum|minimum; field, value, records), update (records, field,
// new_values), delete, must-ask (readings) or refuse. Each request is read against the records
// as the file gives them.
//
// What a reading counts as: answered (complete, taken without a question;
// an update or delete is always confirmed, which asks nothing about its
// meaning), confirmed (complete, but the reader asks the user to confirm a
// guessed reading), asked (a question), refused.
#pragma once

#include "platform/ksdbeng/language/JsonTesting.h"
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"
#include "platform/ksdbeng/values/Dates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace eng::test {

// One request set held in memory, as Load reads it and RequestSetTest::Measure uses it. Records
// are known by position, not by a stored id: Build numbers them 1, 2, 3 in this order, so the ids
// in the file must run from 1 without gaps for the expected record lists to mean the same records.
struct RequestSet {
    struct Field {
        std::string name;
        uint16_t type = fieldtype::kText;
        bool indexed = false;
    };
    struct Request {
        std::string text;
        // Kept as the parsed JSON, since which members it has depends on its kind; Matches and
        // Aggregates read what they need from it.
        Json expect;
    };

    std::string name;   // the file's stem
    std::string table;  // what the database is called
    std::vector<Field> fields;
    std::vector<std::vector<std::string>> records;  // in field order, record id k + 1 at k
    std::vector<Request> requests;

    // Gives nothing when the JSON cannot be read or a field has a type name outside the table
    // below, so a misspelt type stops the whole set instead of becoming a text field.
    static std::optional<RequestSet> Load(const std::filesystem::path& path)
    {
        std::optional<Json> json = JsonReader::Read(ReadFile(path));
        if (!json)
            return std::nullopt;
        static const std::map<std::string, uint16_t> kTypes = {
            {"text", fieldtype::kText},   {"number", fieldtype::kNumber}, {"money", fieldtype::kMoney},
            {"date", fieldtype::kDate},   {"time", fieldtype::kTime},     {"yesno", fieldtype::kYesNo},
            {"keyword", fieldtype::kKeyword}};
        RequestSet set;
        set.name = path.stem().string();
        set.table = (*json)["table"].AsText();
        for (const Json& field : (*json)["fields"].items) {
            auto type = kTypes.find(field["type"].AsText());
            if (type == kTypes.end())
                return std::nullopt;
            set.fields.push_back({field["name"].AsText(), type->second, field["indexed"].flag});
        }
        // Pointers are sorted instead of the JSON values, which saves copying the trees. They
        // point into the parsed document, which stays alive and unchanged until the function
        // returns.
        std::vector<const Json*> records;
        for (const Json& record : (*json)["records"].items)
            records.push_back(&record);
        // The file may list its records in any order; sorting by id puts id 1 at position 0, id 2
        // at position 1, as the records member promises.
        std::sort(records.begin(), records.end(),
                  [](const Json* a, const Json* b) { return (*a)["id"].number < (*b)["id"].number; });
        for (const Json* record : records) {
            std::vector<std::string> values;
            // Values are looked up by field name, so the order they are written in within a record
            // does not matter; they are stored in the order of the fields.
            for (const Field& field : set.fields)
                values.push_back((*record)["values"][field.name].AsText());
            set.records.push_back(std::move(values));
        }
        for (const Json& request : (*json)["requests"].items)
            set.requests.push_back({request["text"].AsText(), request["expect"]});
        return set;
    }
};

// Fixture that builds a set's database and judges what its requests do. Measure drives it: Build
// fills the field ids and record ids, Texts takes the starting values, then for a request Read
// classifies it, Carry runs it and Matches compares the outcome. Carry and Matches depend on the
// members that Build and Measure have filled.
class RequestSetTest : public Accuracy {
protected:
    enum class Reading { kAnswered, kConfirmed, kAsked, kRefused };

    // What a request read without a question does to the database.
    struct Done {
        // The request's kind, from the word at byte 22 of the packed request.
        uint16_t kind = 0;
        bool thisRecord = false;     // acts on the record at hand, which a set has none of
        std::vector<int> ids;        // the records found or touched, in their order
        // Runs parallel to ids; Ordered uses equal keys to tell which neighbours are tied.
        std::vector<std::string> keys;  // each found record's sort key
        std::map<FieldId, std::string> codes;  // the fields shown, with their calculation letters
        // Filled by Update alone, for the records it touched, with the text of every field so that
        // unwanted changes show too.
        std::map<int, std::map<FieldId, std::string>> written;  // an update: each record's values after it
    };

    // The figures of one set. Must-ask and refuse requests are counted apart and do not enter
    // answerable. Confirmed requests are kept out of answered and right, so silent holds exactly
    // answered minus right entries.
    struct Row {
        int answerable = 0, answered = 0, right = 0, confirmed = 0, confirmedRight = 0;
        int mustAsk = 0, mustAskAsked = 0, refuse = 0, refused = 0;
        std::vector<std::string> silent;       // answered wrong without a question
        std::vector<std::string> notAsked;     // must-ask requests answered without a question
        std::vector<std::string> notRefused;   // refuse requests answered
        std::vector<std::string> lines;        // every request with what became of it
    };

    // Builds the set's database under `file`; remembers its field ids and
    // which stored record is which.
    SessionNumber Build(const RequestSet& set, const std::string& file)
    {
        // The file sits in a folder of its own below the test's path, so databases of the same
        // file name can exist side by side; the folder must exist before Make writes there.
        std::filesystem::create_directories(PathOf(file).parent_path());
        std::vector<Column> columns;
        for (const RequestSet::Field& field : set.fields)
            columns.push_back({field.name.c_str(), field.type, field.indexed});
        // The rows borrow the text pointers of the set's strings. The set must therefore stay
        // unchanged until Make has returned.
        std::vector<std::vector<const char*>> rows;
        for (const auto& record : set.records) {
            rows.emplace_back();
            for (const std::string& value : record)
                rows.back().push_back(value.c_str());
        }
        SessionNumber sn = Make(file, columns, rows);
        // The members describe the database built last; clearing them first keeps the fields of an
        // earlier set from mixing in.
        fields_.clear();
        names_.clear();
        for (const RequestSet::Field& field : set.fields) {
            // Names and ids are added in step, so position k is the same field in names_, fields_
            // and a record's values.
            names_.push_back(field.name);
            FieldId fid = 0;
            EXPECT_EQ(EngFindFieldId(sn, field.name.c_str(), fid), 0) << field.name;
            fields_.push_back(fid);
        }
        // Records are stored in the order they were added.
        ids_.clear();
        int id = 0;
        std::vector<RecordHandle> all = AllRecords(sn);
        // The signatures come from the stored records, not from the file's texts, because the
        // engine may show a value differently from how it was typed. The multimap keeps equal
        // signatures in insertion order, so records alike in every field stay in ascending id.
        for (const std::string& signature : Signatures(sn, all))
            ids_.emplace(signature, ++id);
        for (RecordHandle h : all)
            EngFreeRecord(sn, h);
        return sn;
    }

    // Types one request and classifies the outcome. The packed request is filled only when the
    // reader reports it complete, so callers carry it out only after an answered or confirmed
    // reading; said receives the reader's question or message.
    Reading Read(SessionNumber sn, const std::string& text, std::vector<uint8_t>& packed, std::string& said)
    {
        Open(sn);
        Type(text);
        said = Question();
        // What neither branch below recognises counts as a question.
        Reading reading = Reading::kAsked;
        if (result == queryresult::kComplete) {
            Status status = 0;
            packed = Take(status);
            // The kind is a little-endian word at bytes 22 and 23, behind eleven words of section
            // positions. A shorter result gives kind 0, which avoids reading past its end.
            uint16_t kind = packed.size() >= 24 ? uint16_t(packed[22] | packed[23] << 8) : 0;
            bool routine = kind == requestkind::kUpdate || kind == requestkind::kDelete;
            // A confirmation status means different things by kind: on a delete it is routine and
            // the reading counts as answered, on a list of records it means a guess and counts as
            // confirmed. A status that is neither of the two makes the reading refused.
            reading = status == status::kOk || (status == status::kConfirmRequest && routine) ? Reading::kAnswered
                      : status == status::kConfirmRequest                                      ? Reading::kConfirmed
                                                                                               : Reading::kRefused;
        } else if (result == queryresult::kNotAccepted || (result == queryresult::kTypeRequest && answer.discarded)) {
            reading = Reading::kRefused;
        }
        EngQueryClose(0);
        return reading;
    }

    // Carries a packed request out on the database.
    Done Carry(SessionNumber sn, const std::vector<uint8_t>& packed)
    {
        // The packed request must hold at least its 24 header bytes, since the header words are
        // read without a length check. Retrieval runs for each kind of request; a delete goes no
        // further than finding its records, so the database is left as it was.
        Done done;
        auto word = [&](size_t at) { return uint16_t(packed[at] | packed[at + 1] << 8); };
        done.kind = word(22);
        // Header words 0 to 10 give the positions of sections 1 to 11, counted from one, with 0
        // for an absent section: an entry of 25 means the section starts at offset 24. Keying the
        // map by offset sorts the sections as they lie in the bytes, whatever the order of their
        // tags.
        std::map<size_t, uint8_t> starts;
        for (uint8_t tag = 1; tag <= 11; ++tag)
            if (uint16_t entry = word(2 * (tag - 1)))
                starts[entry - 1u] = tag;
        std::map<uint8_t, std::span<const uint8_t>> sections;
        for (auto it = starts.begin(); it != starts.end(); ++it) {
            // A section has no length of its own here; it runs to the start of the next one, or to
            // the end of the request. Its first byte is skipped: with starts at 24 and 40, the
            // contents are bytes 25 to 39, which is 15 bytes.
            size_t end = std::next(it) == starts.end() ? packed.size() : std::next(it)->first;
            sections[it->second] = std::span<const uint8_t>(packed).subspan(it->first + 1, end - it->first - 1);
        }
        done.thisRecord = sections.contains(8);
        // An absent retrieve or sort section becomes an empty span, so a request without
        // conditions or order still goes through the same call.
        std::span<const uint8_t> retrieve = sections.contains(1) ? sections[1] : std::span<const uint8_t>();
        std::span<const uint8_t> sort = sections.contains(3) ? sections[3] : std::span<const uint8_t>();
        SetHandle set = 0;
        // When the retrieval fails, the result keeps its kind but has no ids, so it can match only
        // an expectation of no records.
        if (EngRunRetrieve(sn, retrieve, sort, set) != 0)
            return done;
        std::vector<FieldId> sortFields;
        // Sort entries are a two-byte field id and a zero-terminated text; a field id of 0 ends
        // the list. The bytes 5 0 65 0 0 0 give field 5: the scan passes the 65, steps over its
        // zero to offset 4 and stops at the zero id there.
        for (size_t at = 0; at + 2 <= sort.size() && (sort[at] | sort[at + 1] << 8);) {
            sortFields.push_back(FieldId(sort[at] | sort[at + 1] << 8));
            at += 2;
            while (at < sort.size() && sort[at])
                ++at;
            ++at;
        }
        std::vector<RecordHandle> found = Fetch(sn, set);
        for (RecordHandle h : found) {
            // The separator after each value keeps different values from running together: "ab"
            // with "c" and "a" with "bc" would otherwise give the same key.
            std::string key;
            for (FieldId fid : sortFields)
                key += Text(sn, h, fid) + '\x1F';
            done.keys.push_back(key);
        }
        // The ids must be taken before Update runs. They are found by comparing field texts with
        // those stored at Build, and a record that has been changed would no longer be recognised.
        done.ids = IdsOf(sn, found);
        if (sections.contains(2)) {
            std::span<const uint8_t> list = sections[2];
            // Entries here carry two zero-terminated texts after the field id. The first is read
            // to get past it; the second holds the calculation letters, such as the C of a count,
            // and is what codes keeps.
            for (size_t at = 0; at + 2 <= list.size() && (list[at] | list[at + 1] << 8);) {
                auto fid = int16_t(list[at] | list[at + 1] << 8);
                at += 2;
                std::string texts[2];
                for (std::string& text : texts) {
                    while (at < list.size() && list[at])
                        text.push_back(char(list[at++]));
                    ++at;
                }
                done.codes[FieldId(fid)] = texts[1];
            }
        }
        // The one step that writes to the database, which is why Measure gives updates a copy to
        // work on.
        if (done.kind == requestkind::kUpdate && sections.contains(4) && !done.thisRecord)
            Update(sn, set, sections[4], done);
        for (RecordHandle h : found)
            EngFreeRecord(sn, h);
        EngFreeResultSet(sn, set);
        return done;
    }

    // Whether what was done is what the request expects.
    bool Matches(SessionNumber sn, const Json& expect, const Done& done, std::string& why) const
    {
        // Returns true when the outcome fits the expectation; otherwise sets why to a short reason
        // for the report. Tests on the kind come before those on the records, so the right records
        // under the wrong kind of request still fail.
        std::string kind = expect["kind"].AsText();
        std::vector<int> expected = Ids(expect["records"]);
        // Compares without regard to order but with repeats counted, as both lists are sorted
        // copies: 3,1 equals 1,3, while 1,1 does not equal 1.
        auto sameSet = [](std::vector<int> a, std::vector<int> b) {
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            return a == b;
        };
        auto fail = [&](const std::string& text) {
            why = text;
            return false;
        };
        // A set gives no current record, so such a request has nothing to be compared with,
        // whatever its kind.
        if (done.thisRecord)
            return fail("acts on the record at hand");
        bool shows = done.kind == requestkind::kRetrieve || done.kind == requestkind::kReport;
        if (kind == "find" || kind == "find-ordered") {
            if (!shows)
                return fail("not a list of records");
            if (kind == "find" && !sameSet(done.ids, expected))
                return fail("found " + List(done.ids));
            // Here the order itself is compared. Where the expectation allows ties, tied records
            // are first put in ascending id, the order the file must list them in.
            if (kind == "find-ordered" && Ordered(done, expect["ties"].flag) != expected)
                return fail("found in order " + List(done.ids));
            return true;
        }
        if (kind == "count") {
            // The letter is accepted on whichever field carries it, as the field counted does not
            // change which records are meant.
            bool counts = std::any_of(done.codes.begin(), done.codes.end(),
                                      [](const auto& code) { return code.second.find('C') != std::string::npos; });
            if (done.kind != requestkind::kSummary || !counts)
                return fail("not a count");
            // The records behind the count are compared, not the number alone, so counting three
            // wrong records does not pass where three others were expected.
            return sameSet(done.ids, expected) || fail("counted " + List(done.ids));
        }
        if (kind == "aggregate")
            return Aggregates(sn, expect, done, expected, why);
        if (kind == "delete") {
            if (done.kind != requestkind::kDelete)
                return fail("not a delete");
            return sameSet(done.ids, expected) || fail("deletes " + List(done.ids));
        }
        if (kind == "update") {
            if (done.kind != requestkind::kUpdate)
                return fail("not an update");
            if (!sameSet(done.ids, expected))
                return fail("updates " + List(done.ids));
            FieldId target = FieldNamed(expect["field"].AsText());
            // Looks at every field of the touched records: the named field must hold its new
            // value, and the others must read exactly as before, so an update that also changes a
            // second field fails.
            for (const auto& [id, values] : done.written) {
                const std::vector<std::string>& before = Before(id);
                for (size_t k = 0; k < fields_.size(); ++k) {
                    const std::string& after = values.at(fields_[k]);
                    if (fields_[k] == target) {
                        // New values are keyed by the record's id written as text, as in "1":
                        // "10:30 AM", and compared by value because the engine may show them in
                        // another form.
                        std::string meant = expect["new_values"][std::to_string(id)].AsText();
                        if (!SameValue(after, meant))
                            return fail("writes " + after + " into record " + std::to_string(id));
                    } else if (after != before[k]) {
                        return fail("changes field " + FieldName(sn, fields_[k]) + " of record " + std::to_string(id));
                    }
                }
            }
            return true;
        }
        // A kind the checks above do not know fails with its name, so a misspelt kind shows up in
        // the report instead of passing.
        return fail("expects " + kind);
    }

    // Reads and measures one set; the mutating requests each get a
    // database of their own.
    Row Measure(const RequestSet& set)
    {
        // The database is named after the table; a set without a table name gets "records".
        std::string file = set.table.empty() ? "records" : set.table;
        SessionNumber sn = Build(set, set.name + "/" + file + ".kdb");
        // Taken once, before requests are carried out, and used for the copies as well, since they
        // are built from the same records in the same order.
        before_ = Texts(sn);
        Row row;
        int copies = 0;
        for (const RequestSet::Request& request : set.requests) {
            std::vector<uint8_t> packed;
            std::string said;
            Reading reading = Read(sn, request.text, packed, said);
            std::string kind = request.expect["kind"].AsText();
            std::string line = request.text;
            // Carries out the reading in packed and compares it with one expectation. It also
            // replaces line with the request and its description, which the silent and notAsked
            // lists use afterwards, so it has to run before they are filled.
            auto carried = [&](const Json& expect, std::string& why) {
                SessionNumber target = sn;
                // An update gets a fresh copy, numbered copy1, copy2 and so on, so its writes do
                // not reach later requests. Build then replaces fields_, names_ and ids_ with
                // those of the copy; requests on the first database go on using them, which relies
                // on both builds giving the same field ids.
                if (packed.size() >= 24 && packed[22] == requestkind::kUpdate)
                    target = Build(set, set.name + "/copy" + std::to_string(++copies) + "/" + file + ".kdb");
                Done done = Carry(target, packed);
                bool right = Matches(target, expect, done, why);
                line = request.text + "  ->  " + Describe(sn, packed);
                // Closes the copy only; the set's own database stays open for the requests that
                // follow.
                if (target != sn)
                    CloseSession(target);
                return right;
            };
            auto note = [&](const char* what, const std::string& detail) {
                row.lines.push_back(std::string(what) + " " + request.text + "  ->  " + detail);
            };
            if (reading == Reading::kAsked)
                note(kind == "refuse" ? "[refuse, asked]" : "[asked]", "? " + said);
            if (reading == Reading::kRefused)
                note(kind == "refuse" ? "[refused]" : "[refused, not meant to]", said);
            if (kind == "must-ask") {
                ++row.mustAsk;
                // A confirmation counts as asking here, since the user gets to see the guess
                // before it runs.
                if (reading == Reading::kAsked || reading == Reading::kConfirmed) {
                    ++row.mustAskAsked;
                } else if (reading == Reading::kAnswered) {
                    bool one = false;
                    std::string why;
                    // The call stands before the "|| one" so that each listed reading is carried
                    // out even after one has matched. A match only changes the remark: the request
                    // still counts as not asked.
                    for (const Json& meant : request.expect["readings"].items)
                        one = carried(meant, why) || one;
                    row.notAsked.push_back(line + (one ? "  (one of its readings)" : "  (none of its readings)"));
                    note("[must-ask, answered]", Describe(sn, packed));
                } else if (reading == Reading::kConfirmed) {
                    note("[must-ask, confirmed]", Describe(sn, packed));
                }
                continue;
            }
            // A question in reply to a refuse request counts neither as refused nor as answered;
            // it appears only among the lines noted above.
            if (kind == "refuse") {
                ++row.refuse;
                if (reading == Reading::kRefused)
                    ++row.refused;
                else if (reading != Reading::kAsked) {
                    row.notRefused.push_back(request.text + "  ->  " + Describe(sn, packed));
                    note("[refuse, answered]", Describe(sn, packed));
                }
                continue;
            }
            // Counted before looking at the reading, so questions and refusals lower the answered
            // share.
            ++row.answerable;
            if (reading == Reading::kAnswered || reading == Reading::kConfirmed) {
                std::string why;
                bool right = carried(request.expect, why);
                note(reading == Reading::kConfirmed ? (right ? "[confirmed, right]" : "[confirmed, WRONG]")
                                                    : (right ? "[answered, right]" : "[answered, WRONG]"),
                     Describe(sn, packed) + (right ? "" : "  (" + why + ")"));
                // Confirmed requests leave here, so a wrong one is not listed as a silent
                // misreading: the user would have been asked first.
                if (reading == Reading::kConfirmed) {
                    ++row.confirmed;
                    row.confirmedRight += right;
                    continue;
                }
                ++row.answered;
                if (right)
                    ++row.right;
                else
                    row.silent.push_back(line + "  (" + why + ")");
            }
        }
        CloseSession(sn);
        return row;
    }

    static void Print(const std::string& what, const Row& row)
    {
        // A percentage, with 0 for an empty whole so that a set without such requests does not
        // divide by zero; 3 of 4 gives 75.0.
        auto share = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
        std::printf("\n%s: answered without a question: %d of %d answerable (%.1f%%, goal %.0f%%)\n", what.c_str(),
                    row.answered, row.answerable, share(row.answered, row.answerable), kUnaskedGoal);
        std::printf("%s: right among those answered: %d of %d (%.1f%%, goal %.0f%%)\n", what.c_str(), row.right,
                    row.answered, share(row.right, row.answered), kRightGoal);
        std::printf("%s: confirmed before running (a question): %d, right %d\n", what.c_str(), row.confirmed,
                    row.confirmedRight);
        std::printf("%s: silent misreadings: %zu\n", what.c_str(), row.silent.size());
        for (const std::string& text : row.silent)
            std::printf("  misread: %s\n", text.c_str());
        std::printf("%s: must-ask asked: %d of %d\n", what.c_str(), row.mustAskAsked, row.mustAsk);
        for (const std::string& text : row.notAsked)
            std::printf("  not asked: %s\n", text.c_str());
        std::printf("%s: refuse refused: %d of %d\n", what.c_str(), row.refused, row.refuse);
        for (const std::string& text : row.notRefused)
            std::printf("  answered instead of refused: %s\n", text.c_str());
        for (const std::string& text : row.lines)
            std::printf("  %s\n", text.c_str());
        // One line that sums up the set, with its figures given a second time counting confirmed
        // requests as answered: with 6 answered and 2 confirmed of 10 answerable, it shows 60.0%
        // and then 80.0%.
        std::printf("row %s: answered %d/%d (%.1f%%), right %d/%d (%.1f%%), silent %zu, must-ask asked %d/%d, "
                    "refused %d/%d; with the confirmed: answered %d/%d (%.1f%%), right %d/%d (%.1f%%)\n",
                    what.c_str(), row.answered, row.answerable, share(row.answered, row.answerable), row.right,
                    row.answered, share(row.right, row.answered), row.silent.size(), row.mustAskAsked, row.mustAsk,
                    row.refused, row.refuse, row.answered + row.confirmed, row.answerable,
                    share(row.answered + row.confirmed, row.answerable), row.right + row.confirmedRight,
                    row.answered + row.confirmed,
                    share(row.right + row.confirmedRight, row.answered + row.confirmed));
    }

private:
    static std::vector<int> Ids(const Json& list)
    {
        std::vector<int> ids;
        for (const Json& item : list.items)
            ids.push_back(int(item.number));
        return ids;
    }

    static std::string List(const std::vector<int>& ids)
    {
        std::string text = "[";
        for (int id : ids)
            text += (text.size() > 1 ? "," : "") + std::to_string(id);
        return text + "]";
    }

    // Drops currency signs, commas and other characters before converting, so "$1,950.00" becomes
    // 1950. A text without digits gives 0; callers leave out empty texts or test with IsNumber
    // first.
    static double Number(const std::string& text)
    {
        std::string digits;
        for (char c : text)
            if (std::isdigit(uint8_t(c)) || c == '.' || c == '-')
                digits.push_back(c);
        return std::strtod(digits.c_str(), nullptr);
    }

    // True for a text with at least one digit and otherwise only the signs of an amount:
    // "$1,200.00" passes, "4x6" and "-" do not.
    static bool IsNumber(const std::string& text)
    {
        return !text.empty() && std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(uint8_t(c)); }) &&
               std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isdigit(uint8_t(c)) || std::strchr("$,.-", c); });
    }

    // Compares an updated field with the text the set expects, trying the forms in turn: number,
    // yes or no, time, and last plain text.
    static bool SameValue(const std::string& written, const std::string& meant)
    {
        // Numbers agree within half a hundredth, so "$30.00" equals "30" and rounding in the
        // conversion does no harm.
        if (IsNumber(written) && IsNumber(meant))
            return std::fabs(Number(written) - Number(meant)) < 0.005;
        // A yes/no field shows Yes and No for the Y and N it stores.
        if (meant.size() == 1 && !written.empty() && std::toupper(uint8_t(meant[0])) == std::toupper(uint8_t(written[0])) &&
            (meant == "Y" || meant == "N"))
            return written.size() == 1 || written == "Yes" || written == "No";
        // A time is the same time whether its seconds are shown or not.
        if (written.find(':') != std::string::npos && meant.find(':') != std::string::npos)
            if (std::optional<int64_t> a = ParseTime(written), b = ParseTime(meant); a && b)
                return *a == *b;
        // Plain text must agree in length and letters, with upper and lower case taken as the
        // same. Times that cannot both be parsed end up here as well.
        return written.size() == meant.size() &&
               std::equal(written.begin(), written.end(), meant.begin(),
                          [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
    }

    // The found records in their order, the records of equal sort keys in
    // ascending id where ties are allowed any order.
    static std::vector<int> Ordered(const Done& done, bool ties)
    {
        std::vector<int> ids = done.ids;
        // Without ties the order found is the one compared; the size check keeps the loop below
        // from reading a key that is not there.
        if (!ties || done.keys.size() != ids.size())
            return ids;
        // Walks runs of equal neighbouring keys and sorts the ids within each run. Ids 3,1,2 with
        // keys A,A,B become 1,3,2: the first two are tied and swap, while the third keeps its
        // place.
        for (size_t from = 0; from < ids.size();) {
            size_t to = from;
            while (to < ids.size() && done.keys[to] == done.keys[from])
                ++to;
            std::sort(ids.begin() + std::ptrdiff_t(from), ids.begin() + std::ptrdiff_t(to));
            from = to;
        }
        return ids;
    }

    // Accepts two forms of answer: a summary carrying the right calculation letter on the field,
    // or, for the greatest and least, a list of records holding that value. The figure is worked
    // out here from the starting values of the records found, not read from the engine.
    bool Aggregates(SessionNumber sn, const Json& expect, const Done& done, const std::vector<int>& expected,
                    std::string& why) const
    {
        static const std::map<std::string, char> kLetters = {{"total", 'T'}, {"average", 'A'}, {"max", 'G'}, {"min", 'L'}};
        std::string op = expect["op"].AsText();
        // Cutting to three letters turns "maximum" into "max" and "minimum" into "min", the names
        // used in the letter table.
        if (op == "maximum" || op == "minimum")
            op.resize(3);
        FieldId field = FieldNamed(expect["field"].AsText());
        double meant = expect["value"].number;
        std::vector<double> values;
        // An unknown field gives a column equal to the number of fields; the later bounds checks
        // rely on that to skip its values.
        size_t column = size_t(std::find(fields_.begin(), fields_.end(), field) - fields_.begin());
        for (int id : done.ids)
            if (column < fields_.size() && !Before(id)[column].empty())
                values.push_back(Number(Before(id)[column]));
        auto code = done.codes.find(field);
        bool calculated = done.kind == requestkind::kSummary && code != done.codes.end() && kLetters.contains(op) &&
                          code->second.find(kLetters.at(op)) != std::string::npos;
        if (calculated) {
            double value = 0;
            // With no values the result stays 0, which also avoids dividing by zero for an
            // average.
            if (!values.empty()) {
                if (op == "total" || op == "average")
                    for (double v : values)
                        value += v;
                if (op == "average")
                    value /= double(values.size());
                if (op == "max")
                    value = *std::max_element(values.begin(), values.end());
                if (op == "min")
                    value = *std::min_element(values.begin(), values.end());
            }
            // A record without a value adds nothing to what is computed.
            auto valued = [&](std::vector<int> ids) {
                // Blank records are removed from both lists before they are compared: for values
                // 10, blank and 20 the average is 15, and it passes whether or not the expectation
                // lists the blank record.
                std::erase_if(ids, [&](int id) { return column >= fields_.size() || Before(id)[column].empty(); });
                std::sort(ids.begin(), ids.end());
                return ids;
            };
            std::vector<int> a = valued(done.ids), b = valued(expected);
            // Both the records and the figure must agree, so a figure that happens to be right
            // over other records fails.
            if (a != b || std::fabs(value - meant) > 0.005) {
                why = "computes " + std::to_string(value) + " over " + List(done.ids);
                return false;
            }
            return true;
        }
        // The greatest or least shown as the records that hold it.
        bool shows = done.kind == requestkind::kRetrieve || done.kind == requestkind::kReport;
        // The shown records must all have a value, hold the expected figure and be among the
        // expected ones, but they need not be complete: where records 4 and 7 both hold the least
        // value, showing record 4 alone passes.
        bool holds = (op == "max" || op == "min") && shows && !done.ids.empty() && values.size() == done.ids.size() &&
                     std::all_of(values.begin(), values.end(), [&](double v) { return std::fabs(v - meant) < 0.005; }) &&
                     std::all_of(done.ids.begin(), done.ids.end(), [&](int id) {
                         return std::find(expected.begin(), expected.end(), id) != expected.end();
                     });
        if (!holds)
            why = "not the " + op + " of " + FieldName(sn, field) + " (found " + List(done.ids) + ")";
        return holds;
    }

    // Applies the update programs to the records of the set, then reads the result back. The
    // programs are placed in a temporary spec record, checked and then run, in that order; a
    // failing call is reported by the test but does not stop the steps after it.
    void Update(SessionNumber sn, SetHandle set, std::span<const uint8_t> programs, Done& done)
    {
        RecordHandle spec = 0;
        EXPECT_EQ(EngNewRecord(sn, spec, recordkind::kSpec), 0);
        uint16_t detail = 0;
        EXPECT_EQ(EngSetSpecText(sn, spec, programs, 1, detail), 0);
        uint16_t code = 0, number = 0;
        FieldId fid = 0;
        EXPECT_EQ(EngCheckWholeSpec(sn, spec, 2, programs.empty() ? 0 : programs[0], code, fid, number), 0);
        EngFreeRecord(sn, spec);
        // The update runs from the set's current record: its first.
        RecordHandle first = 0;
        if (EngFetchAt(sn, set, 0, first) == 0)
            EngFreeRecord(sn, first);
        UpdateCounts counts;
        EXPECT_EQ(EngApplyMassUpdate(sn, set, 0, 0, 0, counts), 0);
        // The whole database is read again, and record id is found at position id - 1. This holds
        // because Texts goes through the records in the same order as Build did when it numbered
        // them.
        std::vector<std::vector<std::string>> after = Texts(sn);
        for (int id : done.ids)
            for (size_t k = 0; k < fields_.size(); ++k)
                done.written[id][fields_[k]] = after[size_t(id - 1)][k];
    }

    // The caller owns the handles returned and must free each with EngFreeRecord; the result set
    // is released here.
    std::vector<RecordHandle> AllRecords(SessionNumber sn)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, set), 0);
        std::vector<RecordHandle> all = Fetch(sn, set);
        EngFreeResultSet(sn, set);
        return all;
    }

    // Reads until the engine gives a nonzero status, so an empty set yields an empty list. The
    // handles pass to the caller, who frees them.
    static std::vector<RecordHandle> Fetch(SessionNumber sn, SetHandle set)
    {
        std::vector<RecordHandle> found;
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0)
            found.push_back(h);
        return found;
    }

    // Joins the texts of a record's fields, each ended by a separator, into one string that
    // identifies the record. It needs fields_ filled, so Build looks up the field ids before
    // calling it.
    std::vector<std::string> Signatures(SessionNumber sn, const std::vector<RecordHandle>& records)
    {
        std::vector<std::string> signatures;
        for (RecordHandle h : records) {
            std::string signature;
            for (FieldId fid : fields_)
                signature += Text(sn, h, fid) + '\x1F';
            signatures.push_back(signature);
        }
        return signatures;
    }

    // The set ids of stored records; records alike in every field take
    // their ids in turn.
    std::vector<int> IdsOf(SessionNumber sn, const std::vector<RecordHandle>& records)
    {
        std::vector<int> ids;
        std::map<std::string, int> taken;
        for (const std::string& signature : Signatures(sn, records)) {
            auto [first, last] = ids_.equal_range(signature);
            // Counts how often this signature has come up in the list. If records 2 and 5 are
            // alike, the first one met takes id 2 and the second skips one entry and takes id 5.
            int skip = taken[signature]++;
            for (; first != last && skip > 0; ++first, --skip) {
            }
            // A record whose texts match none stored at Build, or one more than were stored, gets
            // 0, which is no record's id.
            ids.push_back(first == last ? 0 : first->second);
        }
        return ids;
    }

    // Every record's texts, by set id.
    std::vector<std::vector<std::string>> Texts(SessionNumber sn)
    {
        // Position id - 1 holds the record of that id, its texts in the order of fields_. The
        // handles are freed as it goes.
        std::vector<std::vector<std::string>> texts;
        for (RecordHandle h : AllRecords(sn)) {
            texts.emplace_back();
            for (FieldId fid : fields_)
                texts.back().push_back(Text(sn, h, fid));
            EngFreeRecord(sn, h);
        }
        return texts;
    }

    // The texts a record had before requests ran. An id outside the set gives an empty list, which
    // is static so that the returned reference stays valid.
    const std::vector<std::string>& Before(int id) const
    {
        static const std::vector<std::string> none;
        return id >= 1 && size_t(id) <= before_.size() ? before_[size_t(id - 1)] : none;
    }

    // Matches the name exactly, letter case included, and gives 0 when the set has no such field.
    FieldId FieldNamed(const std::string& name) const
    {
        for (size_t k = 0; k < fields_.size() && k < names_.size(); ++k)
            if (names_[k] == name)
                return fields_[k];
        return 0;
    }

protected:
    // Field ids in the set's field order, the same positions as names_ and the columns of before_.
    std::vector<FieldId> fields_;
    std::vector<std::string> names_;
    // From a record's signature to its set id; a multimap, since records alike in every field
    // share a signature.
    std::multimap<std::string, int> ids_;
    std::vector<std::vector<std::string>> before_;
};

}  // namespace eng::test
