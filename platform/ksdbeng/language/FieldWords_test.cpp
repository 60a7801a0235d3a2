// Which field a word names, and changes stated as facts: a word that says
// only a kind of value ("amount", "price") names a field of that kind; a
// thing of two words no field holds is refused, never read by its last
// word; a value stated of a named record is a change, always confirmed.
// Each rule is read on a kennel's boarding stays and a print shop's
// orders, with the cases where it must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"
#include "platform/ksdbeng/values/Dates.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kTime = fieldtype::kTime, kYesNo = fieldtype::kYesNo,
                   kKeyword = fieldtype::kKeyword;
constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

class FieldWords : public Accuracy {
protected:
    // Two money fields; the kennel's number is a text (K1 ...); most
    // dogs are from Ely.
    SessionNumber Stays()
    {
        return Make("stays.kdb",
                    {{"Dog", kText, true}, {"Owner", kText, true}, {"Kennel No", kText, true},
                     {"Run Size", kText, false}, {"Start Dt", kDate, false}, {"Paid To", kDate, false},
                     {"Nightly Rate", kMoney, false}, {"Bond Held", kMoney, false}, {"Flea", kYesNo, false},
                     {"Pickup Time", kTime, false}, {"Needs", kKeyword, false}, {"Town", kText, false},
                     {"Nights", kNumber, false}, {"Check Out", kDate, false}},
                    {
                        {"Biscuit", "Ada Moss", "K1", "small", "3/2/2026", "3/9/2026", "30", "50", "Y", "9:00 AM",
                         "meds;walks", "Ely", "7", "3/9/2026"},
                        {"Rufus", "Tom Hale", "K2", "large", "4/4/2026", "4/20/2026", "45", "80", "N", "5:30 PM",
                         "walks", "Bath", "16", "4/20/2026"},
                        {"Pip", "Cleo Vance", "K3", "small", "5/1/2026", "5/3/2026", "30", "0", "Y", "7:00 AM",
                         "diet", "Ely", "2", "5/3/2026"},
                        {"Mabel", "Jo Kerr", "K4", "large", "6/1/2026", "6/8/2026", "45", "80", "N", "8:00 AM", "", "Ely", "7", "6/8/2026"},
                        {"Otis", "Sam Lowe", "K5", "small", "6/2/2026", "6/4/2026", "30", "50", "Y", "6:00 PM",
                         "walks", "Ely", "2", "6/4/2026"},
                    });
    }

    // One money field; the order's number is a number; "job" qualifies
    // two fields' names.
    SessionNumber Orders()
    {
        return Make("orders.kdb",
                    {{"Order No", kNumber, false}, {"Customer", kText, true}, {"Product", kText, true},
                     {"Qty", kNumber, false}, {"Ordered", kDate, false}, {"Due Back", kDate, false},
                     {"Job Price", kMoney, false}, {"Job Type", kText, false}, {"Tax", kYesNo, false},
                     {"Proof Time", kTime, false}, {"Town", kText, false}, {"Paid", kYesNo, false},
                     {"Drop Off", kTime, false}},
                    {
                        {"12", "Lee Dunn", "Posters", "50", "2/2/2026", "2/9/2026", "120", "print", "Y", "10:00 AM", "Leeds", "Y", "9:00 AM"},
                        {"13", "Mo Patel", "Flyers", "500", "3/3/2026", "3/5/2026", "85", "design", "N", "2:00 PM", "York", "N", "4:30 PM"},
                        {"14", "Lee Dunn", "Posters", "2", "4/4/2026", "4/30/2026", "300", "print", "N", "9:30 AM", "York", "N", "11:00 AM"},
                    });
    }
};

// "amount", "price", "cost", "fee" name the one money field (confirmed)
// and ask among several; never a number that tells records apart, which a
// meaning of "amount" would reach. "number" alone names no field.
TEST_F(FieldWords, AWordOfAKindOfValueNamesAFieldOfThatKind)
{
    ExpectReadings(Stays(), {
                        {"change Ada Moss's amount to 55", {},
                         "? Which field do you mean by amount?", 0},
                        {"change Ada Moss's amount to 55", {"Bond Held"},
                         "K6 R0{Owner=Ada Moss} U2{Bond Held=55}", kConfirm},
                        {"what is the cost of K2", {}, "? Which field do you mean by cost?", 0},
                        {"change Ada Moss's number to 5", {}, "? Which field should change?", 0},
                        // After its subject the word is the verb of the field named.
                        {"what's the highest nightly rate we charge", {}, "K2 F{Nightly Rate:G}", kSure},
                        // A word of a field's name is that field.
                        {"what is the rate for K2", {}, "K1 R0{Kennel No=K2} F{Nightly Rate:}", kSure},
                    });
    ExpectReadings(Orders(), {
                         {"change Lee Dunn's amount to 55", {}, "K6 R0{Customer=Lee Dunn} U2{Job Price=55}", kConfirm},
                         {"what is the cost of order 12", {}, "K1 R0{Order No=12} F{Job Price:}", kConfirm},
                         {"whats the fee for order 12", {}, "K1 R0{Order No=12} F{Job Price:}", kConfirm},
                         {"what's the highest job price we charge", {}, "K2 F{Job Price:G}", kSure},
                     });
}

// A thing of one or more words that no field holds and no value names,
// asked of a record or had by one, or a state of the records that names
// nothing, is refused with the field the database lacks; its last word
// alone ("number" of Kennel No) names nothing.
TEST_F(FieldWords, AThingNoFieldHoldsIsRefusedWhateverItsLastWord)
{
    ExpectReadings(Stays(), {
                        {"whats Ada Moss's phone number", {},
                         "refused: This database has no field for phone number. Type another request.", 0},
                        {"what's the gate code for K2", {},
                         "refused: This database has no field for gate code. Type another request.", 0},
                        {"how much profit did we make in May", {},
                         "refused: This database has no field for profit. Type another request.", 0},
                        {"show the insurance of K2", {},
                         "refused: This database has no field for insurance. Type another request.", 0},
                        {"who has insurance on their dog", {},
                         "refused: This database has no field for insurance. Type another request.", 0},
                        {"show me the muzzled stays", {},
                         "refused: This database has no field for muzzled. Type another request.", 0},
                        // What a record holds is no missing thing.
                        {"who has walks", {}, "K3 R0{Needs=walks}", kSure},
                        // A thing the database holds is shown.
                        {"whats the pickup time for K2", {}, "K1 R0{Kennel No=K2} F{Pickup Time:}", kSure},
                    });
    ExpectReadings(Orders(), {
                         {"whats Mo Patel's phone number", {},
                          "refused: This database has no field for phone number. Type another request.", 0},
                         {"whats Lee Dunn's email address", {},
                          "refused: This database has no field for email address. Type another request.", 0},
                         {"what's the gate code for order 13", {},
                          "refused: This database has no field for gate code. Type another request.", 0},
                         {"what paper weight did Mo Patel choose", {},
                          "refused: This database has no field for paper weight. Type another request.", 0},
                         {"list the urgent orders", {},
                          "refused: This database has no field for urgent. Type another request.", 0},
                         // A name no record holds is asked about.
                         {"list the Zorblat orders", {}, "? Querent does not know the word Zorblat.", 0},
                     });
}

// A value stated of a record a value names is a change of that record,
// confirmed with the change stated: after IS, after a name that is a verb's
// participle (Paid To), a place moved to (the field that holds it), PUT ...
// TO; a change by an amount right after the field; a first name in the
// possessive before it. Asked as a question (WHAT, IS first, "?" last) it
// stays a question.
TEST_F(FieldWords, AValueStatedOfANamedRecordIsAChange)
{
    ExpectReadings(Stays(), {
                                {"Ada Moss pickup time is 7 am", {},
                                 "K6 R0{Owner=Ada Moss} U2{Pickup Time=@T(\"07:00:00\")}", kConfirm},
                                {"Tom Hale's nightly rate is 50", {}, "K6 R0{Owner=Tom Hale} U2{Nightly Rate=50}", kConfirm},
                                {"Ada Moss paid to end of march 2027", {},
                                 "K6 R0{Owner=Ada Moss} U2{Paid To=@D(\"2027/03/31\")}", kConfirm},
                                {"Cleo Vance moved to Bath", {}, "K6 R0{Owner=Cleo Vance} U2{Town=\"Bath\"}", kConfirm},
                                {"is Ada Moss pickup time 7 am", {}, "K3 R0{Owner=Ada Moss|Pickup Time=07:00:00}", kSure},
                                // A value most records share names no record.
                                {"Ely pickup time is 7 am", {}, "K3 R0{Pickup Time=07:00:00|Town=Ely}", kSure},
                                {"Ada Moss pickup time is 7 am?", {}, "K3 R0{Owner=Ada Moss|Pickup Time=07:00:00}", kSure},
                            });
    ExpectReadings(Orders(), {
                                 {"Mo Patel proof time is 3 pm", {},
                                  "K6 R0{Customer=Mo Patel} U2{Proof Time=@T(\"15:00:00\")}", kConfirm},
                                 {"Mo Patel moved to Leeds", {}, "K6 R0{Customer=Mo Patel} U2{Town=\"Leeds\"}", kConfirm},
                                 {"put the job price on the flyers job to 90", {},
                                  "K6 R0{Product=flyers} U2{Job Price=90}", kConfirm},
                                 {"raise the job price 10 for Mo Patel", {},
                                  "K6 R0{Customer=Mo Patel} U2{Job Price=[Job Price] + 10}", kConfirm},
                                 {"cut the job price 5% for Mo Patel", {},
                                  "K6 R0{Customer=Mo Patel} U2{Job Price=[Job Price] * 0.95}", kConfirm},
                                 {"change Mo's job price to 90", {}, "K6 R0{Customer=Mo Patel} U2{Job Price=90}", kConfirm},
                                 {"push the due back of order 13 to 3/9/2026", {},
                                  "K6 R0{Order No=13} U2{Due Back=@D(\"2026/03/09\")}", kConfirm},
                                 // Two records hold Posters: "the posters job" is one of them.
                                 {"put the job price on the posters job to 90", {}, "? Which records do you mean?", 0},
                             });
}

// A participle or adjective after a yes/no field's name ("flea treated",
// "tax exempt") is its state, NOT before it the other state; an adverb
// before it ("fully paid") says nothing more.
TEST_F(FieldWords, AParticipleOfAYesNoFieldsNameIsItsState)
{
    ExpectReadings(Stays(), {
                                {"show flea treated stays", {}, "K3 R0{Flea=Y}", kSure},
                                {"how many stays are flea treated", {}, "K2 R0{Flea=Y} F{Dog:C}", kSure},
                                {"stays that are not flea treated", {}, "K3 R0{Flea=N}", kSure},
                            });
    ExpectReadings(Orders(), {
                                 {"list the tax exempt orders", {}, "K3 R0{Tax=Y}", kSure},
                                 {"show the fully paid orders", {}, "K3 R0{Paid=Y}", kSure},
                                 // A noun after it is read apart: here a guessed name of the records.
                                 {"show the tax receipts", {}, "K3 R0{Tax=Y}", kConfirm},
                             });
}

// A field's name used as a phrase of its sentence: a verb's -ING form
// after a date read from its verb is what began ("started boarding"), not
// a field; a date a name says a thing lasts until (Paid To) is reached by
// any later one; the end of a month or year and a day of the week are dates.
TEST_F(FieldWords, AFieldsNameIsReadAsAPhraseOfItsSentence)
{
    // The coming Friday (today included) and the Monday before today.
    int64_t friday = TodayNumber(), monday = TodayNumber() - 1;
    while (WeekdayOf(friday) != 5)
        ++friday;
    while (WeekdayOf(monday) != 1)
        --monday;
    ExpectReadings(Stays(), {
                                {"stays that started boarding before April 2026", {}, "K3 R0{Start Dt=<2026/04}", kSure},
                                {"stays paid to end of march 2026", {}, "K3 R0{Paid To=>=2026/03/31}", kSure},
                                {"stays paid to 3/9/2026", {}, "K3 R0{Paid To=>=2026/03/09}", kSure},
                                // A relation typed is the one taken.
                                {"stays paid to before 4/1/2026", {}, "K3 R0{Paid To=<2026/04/01}", kSure},
                                {"stays paid to after last monday", {}, "K3 R0{Paid To=>" + StoredDate(monday) + "}", kConfirm},
                            });
    ExpectReadings(Orders(), {
                                 {"who ordered printing before March 2026", {}, "K3 R0{Ordered=<2026/03}", kSure},
                                 {"orders due back before friday", {}, "K3 R0{Due Back=<" + StoredDate(friday) + "}", kConfirm},
                                 // Due Back says no "until": a date is that day.
                                 {"orders due back on 3/5/2026", {}, "K3 R0{Due Back=2026/03/05}", kSure},
                             });
}

// A remark on a record a value names, then after a comma what to do:
// the command acts on that record in place of its pronoun, with the value
// the remark gives where the command gives none; confirmed. A remark that
// names no record leaves the request as it was. A yes/no field's own verb
// stated of a record ("paid up", "paid in full") sets its state.
TEST_F(FieldWords, ACommandAfterARemarkActsOnTheRecordTheRemarkNames)
{
    ExpectReadings(Stays(), {
                                {"Biscuit has gone home, delete him", {}, "K7 R0{Dog=Biscuit}", kConfirm},
                                {"Rufus had his drops, mark him as flea treated", {}, "K6 R0{Dog=Rufus} U2{Flea=\"Y\"}",
                                 kConfirm},
                                {"mark Rufus flea treated", {}, "K6 R0{Dog=Rufus} U2{Flea=\"Y\"}", kConfirm},
                                {"the dog has gone home, delete him", {}, "? Querent cannot use the word dog here.", 0},
                                // A command naming records of its own is not rewritten.
                                {"Biscuit went home, delete Rufus", {}, "? Querent does not know the words went home.", 0},
                            });
    ExpectReadings(Orders(), {
                                 {"Mo Patel moved to Leeds, change his town", {},
                                  "K6 R0{Customer=Mo Patel} U2{Town=\"Leeds\"}", kConfirm},
                                 {"Lee Dunn paid up", {}, "K6 R0{Customer=Lee Dunn} U2{Paid=\"Y\"}", kConfirm},
                                 {"Mo Patel paid in full", {}, "K6 R0{Customer=Mo Patel} U2{Paid=\"Y\"}", kConfirm},
                                 // Alone after a name, the state finds the records, changing nothing.
                                 {"Mo Patel paid", {}, "K3 R0{Customer=Mo Patel|Paid=Y}", kSure},
                             });
}

// A value of another kind than the field a word names tells which field
// is meant: a time after a number field's name is of the one time field, a
// comparison with a number of the number field among those a word names;
// "charged" is a money field. Each confirmed, and asked where it is no one
// field. A two-word name is also said as its verb and particle.
TEST_F(FieldWords, TheKindOfAValueTellsTheFieldAWordNames)
{
    ExpectReadings(Stays(), {
                                {"stays with nights after 5 pm", {}, "K3 R0{Pickup Time=>17:00:00}", kConfirm},
                                {"stays charged over $40", {}, "? Which field do you mean by charged?", 0},
                                {"stays checked out before 4/1/2026", {}, "K3 R0{Check Out=<2026/04/01}", kSure},
                            });
    ExpectReadings(Orders(), {
                                 // Two time fields: no one field.
                                 {"orders with qty after 3 pm", {}, "? What should Qty be?", 0},
                                 {"orders where the job was over $100", {}, "K3 R0{Job Price=>100}", kConfirm},
                                 {"orders charged over $100", {}, "K3 R0{Job Price=>100}", kConfirm},
                                 // A two-word name said as its verb and particle.
                                 {"orders dropped off after 3 pm", {}, "K3 R0{Drop Off=>15:00:00}", kSure},
                             });
}

}  // namespace
}  // namespace eng::test
