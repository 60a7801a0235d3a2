// Which field a word names, and changes stated as facts: a word that says
// only a kind of value ("amount", "price") names a field of that kind; a
// thing of two words no field holds is refused, never read by its last
// word; a value stated of a named record is a change, always confirmed.
// Each rule is read on a kennel's boarding stays and a print shop's
// orders, with the cases where it must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kTime = fieldtype::kTime, kYesNo = fieldtype::kYesNo,
                   kKeyword = fieldtype::kKeyword;
constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

class FieldWords : public Accuracy {
protected:
    // Two money fields; the kennel's number is a text (K1 ...).
    SessionNumber Stays()
    {
        return Make("stays.kdb",
                    {{"Dog", kText, true}, {"Owner", kText, true}, {"Kennel No", kText, true},
                     {"Run Size", kText, false}, {"Check In", kDate, false}, {"Paid To", kDate, false},
                     {"Nightly Rate", kMoney, false}, {"Bond Held", kMoney, false}, {"Heated", kYesNo, false},
                     {"Pickup Time", kTime, false}, {"Needs", kKeyword, false}, {"Town", kText, false}},
                    {
                        {"Biscuit", "Ada Moss", "K1", "small", "3/2/2026", "3/9/2026", "30", "50", "Y", "9:00 AM",
                         "meds;walks", "Ely"},
                        {"Rufus", "Tom Hale", "K2", "large", "4/4/2026", "4/20/2026", "45", "80", "N", "5:30 PM",
                         "walks", "Bath"},
                        {"Pip", "Cleo Vance", "K3", "small", "5/1/2026", "5/3/2026", "30", "0", "Y", "7:00 AM",
                         "diet", "Ely"},
                    });
    }

    // One money field; the order's number is a number.
    SessionNumber Orders()
    {
        return Make("orders.kdb",
                    {{"Order No", kNumber, false}, {"Customer", kText, true}, {"Product", kText, true},
                     {"Qty", kNumber, false}, {"Ordered", kDate, false}, {"Due Back", kDate, false},
                     {"Job Price", kMoney, false}, {"Laminated", kYesNo, false}, {"Proof Time", kTime, false},
                     {"Town", kText, false}},
                    {
                        {"12", "Lee Dunn", "Posters", "50", "2/2/2026", "2/9/2026", "120", "Y", "10:00 AM", "Leeds"},
                        {"13", "Mo Patel", "Flyers", "500", "3/3/2026", "3/5/2026", "85", "N", "2:00 PM", "York"},
                        {"14", "Lee Dunn", "Banners", "2", "4/4/2026", "4/30/2026", "300", "N", "9:30 AM", "York"},
                    });
    }

    struct Row {
        const char* request;
        std::vector<std::string> replies;
        std::string reading;
        Status taken;  // the status of taking a complete reading
    };

    void Expect(SessionNumber sn, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            Status taken = 0xFFFF;
            EXPECT_EQ(Ask(sn, row.request, row.replies, &taken), row.reading) << row.request;
            if (!row.reading.starts_with("?") && !row.reading.starts_with("refused")) {
                EXPECT_EQ(taken, row.taken) << row.request;
            }
        }
    }
};

// "amount", "price", "cost", "fee" name the one money field (confirmed)
// and ask among several; never a number that tells records apart, which a
// meaning of "amount" would reach. "number" alone names no field.
TEST_F(FieldWords, AWordOfAKindOfValueNamesAFieldOfThatKind)
{
    Expect(Stays(), {
                        {"change Ada Moss's amount to 55", {},
                         "? Which field do you mean by amount?", 0},
                        {"change Ada Moss's amount to 55", {"Bond Held"},
                         "K6 R0{Owner=Ada Moss} U2{Bond Held=55}", kConfirm},
                        {"what is the cost of K2", {}, "? Which field do you mean by cost?", 0},
                        {"change Ada Moss's number to 5", {}, "? Which field should change?", 0},
                        // A word of a field's name is that field.
                        {"what is the rate for K2", {}, "K1 R0{Kennel No=K2} F{Nightly Rate:}", kSure},
                    });
    Expect(Orders(), {
                         {"change Lee Dunn's amount to 55", {}, "K6 R0{Customer=Lee Dunn} U2{Job Price=55}", kConfirm},
                         {"what is the cost of order 12", {}, "K1 R0{Order No=12} F{Job Price:}", kConfirm},
                         {"whats the fee for order 12", {}, "K1 R0{Order No=12} F{Job Price:}", kConfirm},
                     });
}

// A thing of one or more words that no field holds and no value names,
// asked of a record, is refused with the field the database lacks; its last
// word alone ("number" of Kennel No) names nothing.
TEST_F(FieldWords, AThingNoFieldHoldsIsRefusedWhateverItsLastWord)
{
    Expect(Stays(), {
                        {"whats Ada Moss's phone number", {},
                         "refused: This database has no field for phone number. Type another request.", 0},
                        {"what's the gate code for K2", {},
                         "refused: This database has no field for gate code. Type another request.", 0},
                        {"show the insurance of K2", {},
                         "refused: This database has no field for insurance. Type another request.", 0},
                        // A thing the database holds is shown.
                        {"whats the pickup time for K2", {}, "K1 R0{Kennel No=K2} F{Pickup Time:}", kSure},
                    });
    Expect(Orders(), {
                         {"whats Mo Patel's phone number", {},
                          "refused: This database has no field for phone number. Type another request.", 0},
                         {"whats Lee Dunn's email address", {},
                          "refused: This database has no field for email address. Type another request.", 0},
                         {"what's the gate code for order 13", {},
                          "refused: This database has no field for gate code. Type another request.", 0},
                     });
}

}  // namespace
}  // namespace eng::test
