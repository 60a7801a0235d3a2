// Test support for measuring how well plain-English requests are read:
// requests with the meaning each has, sample databases built from a field
// list and rows, and a tally of the requests read without a question, of
// those read right, and of those read wrong without a question.
#pragma once

#include "platform/ksdbeng/language/QuerentTesting.h"
#include "platform/ksdbeng/values/Dates.h"

#include <cstdio>
#include <string>
#include <vector>

namespace eng::test {

struct Case {
    const char* request;
    // The packed request's reading, or "refused"; {-N} in it stands for
    // the stored date N calendar months before today.
    const char* meaning;
    // For a request that asks: the answers that lead to its meaning.
    std::vector<std::string> replies = {};
};

class Accuracy : public QuerentTest {
protected:
    struct Column {
        const char* name;
        uint16_t type;
        bool indexed;
    };

    SessionNumber Make(const std::string& file, const std::vector<Column>& columns,
                       const std::vector<std::vector<const char*>>& rows)
    {
        SessionNumber sn = CreateDatabase(file);
        std::vector<FieldId> ids;
        for (const Column& column : columns) {
            ids.push_back(AddField(sn, column.name, column.type));
            if (column.indexed) {
                EXPECT_EQ(EngSetFieldPropertyC(sn, ids.back(), 1), 0);
            }
        }
        for (const auto& row : rows) {
            std::vector<std::pair<FieldId, std::string>> values;
            for (size_t k = 0; k < row.size(); ++k)
                values.emplace_back(ids[k], row[k]);
            AddRecord(sn, values);
        }
        return sn;
    }

    // A request read with no replies, its reading and, for a complete
    // reading, the status of taking it.
    struct Row {
        const char* request;
        std::string reading;
        Status taken;
    };

    void Expect(SessionNumber sn, const std::vector<Row>& rows)
    {
        std::vector<Reading> readings;
        for (const Row& row : rows)
            readings.push_back({row.request, {}, row.reading, row.taken});
        ExpectReadings(sn, readings);
    }

    struct Tally {
        int requests = 0;
        int unasked = 0;
        int right = 0;
        int answered = 0;       // asked, then answered
        int rightAnswered = 0;  // and read right
        std::vector<std::string> wrong;
        std::vector<std::string> asked;
    };

    static std::string Meant(std::string meaning)
    {
        for (size_t open = meaning.find("{-"); open != std::string::npos; open = meaning.find("{-")) {
            size_t close = meaning.find('}', open);
            int months = std::stoi(meaning.substr(open + 2, close - open - 2));
            meaning.replace(open, close + 1 - open, StoredDate(ShiftedByMonths(TodayNumber(), -months)));
        }
        return meaning;
    }

    void Read(SessionNumber sn, const Case* begin, const Case* end, Tally& tally)
    {
        for (const Case* c = begin; c != end; ++c) {
            ++tally.requests;
            std::string meaning = Meant(c->meaning);
            std::string outcome = Ask(sn, c->request);
            if (outcome.starts_with("? ")) {
                tally.asked.push_back(std::string(c->request) + "  ->  " + outcome);
                if (!c->replies.empty()) {
                    ++tally.answered;
                    std::string answered = Ask(sn, c->request, c->replies);
                    tally.rightAnswered += answered == meaning;
                    EXPECT_EQ(answered, meaning) << c->request << ", answered";
                }
                continue;
            }
            ++tally.unasked;
            bool right = outcome == meaning || (meaning == "refused" && outcome.starts_with("refused"));
            if (right)
                ++tally.right;
            else
                tally.wrong.push_back(std::string(c->request) + "  ->  " + outcome + "  (meant " + meaning + ")");
        }
    }

    // Reads a database's requests and reports them against the goals.
    template <size_t N>
    void Measure(const char* what, SessionNumber sn, const Case (&cases)[N])
    {
        Tally tally;
        Read(sn, std::begin(cases), std::end(cases), tally);
        Report(what, tally, kUnaskedGoal, kRightGoal);
    }

    // A request with the replies given to its questions, the reading
    // expected (a packed request's, "? " and a question, or "refused: "
    // and why) and, for a complete reading, the status of taking it.
    struct Reading {
        const char* request;
        std::vector<std::string> replies;
        std::string reading;
        Status taken;
    };

    void ExpectReadings(SessionNumber sn, const std::vector<Reading>& readings)
    {
        for (const Reading& expected : readings) {
            Status taken = 0xFFFF;
            EXPECT_EQ(Ask(sn, expected.request, expected.replies, &taken), expected.reading) << expected.request;
            if (!expected.reading.starts_with("?") && !expected.reading.starts_with("refused")) {
                EXPECT_EQ(taken, expected.taken) << expected.request;
            }
        }
    }

    // The goals: the share read without a question, the share of those
    // read right.
    static constexpr double kUnaskedGoal = 85.0;
    static constexpr double kRightGoal = 98.0;

    // Prints the figures of one tally and checks them against the goals:
    // the share read without a question, the share of those read right,
    // and none read wrong without a question.
    static void Report(const char* what, const Tally& tally, double unaskedGoal, double rightGoal)
    {
        double unasked = 100.0 * tally.unasked / tally.requests;
        double right = tally.unasked ? 100.0 * tally.right / tally.unasked : 0;
        std::printf("%s: read without a question: %d of %d (%.1f%%, goal %.0f%%)\n", what, tally.unasked,
                    tally.requests, unasked, unaskedGoal);
        std::printf("%s: read right among those: %d of %d (%.1f%%, goal %.0f%%)\n", what, tally.right,
                    tally.unasked, right, rightGoal);
        std::printf("%s: read wrong without a question: %zu\n", what, tally.wrong.size());
        std::printf("%s: asked, answered, then read right: %d of %d\n", what, tally.rightAnswered, tally.answered);
        for (const std::string& asked : tally.asked)
            std::printf("  asked: %s\n", asked.c_str());
        std::printf("row %s: answered %d/%d (%.1f%%), right %d/%d (%.1f%%), silent %zu\n", what, tally.unasked,
                    tally.requests, unasked, tally.right, tally.unasked, right, tally.wrong.size());
        for (const std::string& wrong : tally.wrong)
            ADD_FAILURE() << what << ": read wrong without a question: " << wrong;
        EXPECT_TRUE(tally.wrong.empty());
        EXPECT_GE(unasked, unaskedGoal) << what;
        EXPECT_GE(right, rightGoal) << what;
    }
};

}  // namespace eng::test
