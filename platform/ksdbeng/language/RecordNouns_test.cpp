// The words for the records a database keeps besides its own name: the
// word its fields' names share ("pens" of Pen No and Pen Size), the people
// a field is named after ("owners" of Owner), the things a name field
// names ("dogs" of Dog Name), and a record named by its number or code
// ("pen K10", "order 1042"); values of digits and letters typed as one
// word ("4x6", "11x17s"); and a pronoun in a request that names its own
// records. Each rule is read on a kennel's boarding dogs and
// a print shop's order log, with the cases where it must still ask.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kDate = fieldtype::kDate, kYesNo = fieldtype::kYesNo, kKeyword = fieldtype::kKeyword;
constexpr Status kSure = status::kOk, kConfirm = status::kConfirmRequest;

class RecordNouns : public Accuracy {
protected:
    // Dogs boarding in pens: the pens are named by Pen No and Pen Size,
    // the database by what it does; what a pen costs is its nightly rate,
    // not the deposit held.
    SessionNumber Boarding()
    {
        return Make("dog boarding.kdb",
                    {{"Owner", kText, true}, {"Dog Name", kText, false}, {"Pen No", kText, true},
                     {"Pen Size", kText, false}, {"Breed", kText, false}, {"Town", kText, true},
                     {"Check In", kDate, false}, {"Nightly Rate", kMoney, false}, {"Fed", kYesNo, false},
                     {"Toys", kKeyword, false}, {"Deposit Held", kMoney, false}, {"Floor", kNumber, false}},
                    {
                        {"Rhea Mills", "Biscuit", "K2", "4x6", "Beagle", "Millbrook", "12/1/2026", "30", "Y", "bone;ball", "10", "1"},
                        {"Owen Tate", "Pepper", "K10", "6x8", "Collie", "Ashford", "12/3/2026", "42", "N", "ball", "1950", "2"},
                        {"Nia Ford", "Juno", "2B", "6x8", "Boxer", "Millbrook", "12/5/2026", "45", "Y", "bone", "0", "2"},
                        {"Lars Berg", "Moss", "K3", "4x6", "Beagle", "Ashford", "12/9/2026", "28", "N", "", "20", "1"},
                    });
    }

    // A print shop's order log of a year: the word before LOG is the
    // records' noun, the clients are named by a person's name field; two
    // dates, and two prices.
    SessionNumber Orders()
    {
        return Make("order log 2026.kdb",
                    {{"Order No", kNumber, false}, {"Client Name", kText, true}, {"Paper", kText, false},
                     {"Job Code", kText, false}, {"Copies", kNumber, false}, {"Due Dt", kDate, false},
                     {"Price", kMoney, false}, {"Picked Up", kYesNo, false}, {"Taken Dt", kDate, false},
                     {"Rush Fee", kMoney, false}, {"Finish", kText, false}},
                    {
                        {"1041", "Ada Quinn", "11x17", "PX-7", "200", "1/4/2027", "85", "N", "12/20/2026", "0", "Spot gloss"},
                        {"1042", "Bram Holt", "A4", "PX-12", "500", "1/6/2027", "60", "Y", "12/22/2026", "15", "Die-cut"},
                        {"1043", "Cleo Dunn", "11x17", "LM-3", "50", "1/9/2027", "25", "N", "1/2/2027", "5", "Matte"},
                    });
    }
};

// The word two fields' names or more begin with, the plural of a field
// named after a person (or its singular after WHICH, EVERY) and of the
// thing a name field names, are the records, sure (by what a record costs
// among its money fields); a field named after a thing is not, nor the
// people listed with other fields.
TEST_F(RecordNouns, TheWordFieldsShareAndThePeopleAFieldNamesAreTheRecords)
{
    Expect(Boarding(), {
                           {"list the Millbrook pens", "K3 R0{Town=Millbrook}", kSure},
                           {"the 2 cheapest pens", "K3 R0{Nightly Rate=MIN 2} S{Nightly Rate:A}", kSure},
                           {"3 most expensive pens", "K3 R0{Nightly Rate=MAX 3} S{Nightly Rate:D}", kSure},
                           {"Ashford owners", "K3 R0{Town=Ashford}", kSure},
                           {"how many owners are from Millbrook", "K2 R0{Town=Millbrook} F{Owner:C}", kSure},
                           {"how many people from Ashford", "K2 R0{Town=Ashford} F{Owner:C}", kSure},
                           {"customers from Ashford", "K3 R0{Town=Ashford}", kSure},
                           // The things a name field names.
                           {"dogs in Ashford", "K3 R0{Town=Ashford}", kSure},
                           {"list the dogs A to Z", "K3 S{Dog Name:A}", kConfirm},
                           {"what's the nightly rate on Owen Tate's pen", "K1 R0{Owner=Owen Tate} F{Nightly Rate:}", kSure},
                           {"which pen has a bone", "K3 R0{Toys=bone}", kSure},
                           {"which owner has pen K10", "K3 R0{Pen No=K10}", kSure},
                           {"every owner in Ashford", "K3 R0{Town=Ashford}", kSure},
                           // A possessive ending the request names nothing more.
                           {"show Owen Tate's", "K3 R0{Owner=Owen Tate}", kSure},
                           // Listed with another field, the people are the field.
                           {"list owners and towns", "K1 F{Owner:|Town:}", kConfirm},
                           {"sort the owners A to Z", "K3 S{Owner:A}", kConfirm},
                           // A breed is no person: the breeds are the field's values.
                           {"list the breeds", "K1 F{Breed:}", kConfirm},
                       });
    Expect(Orders(), {
                         {"show the orders due after 1/5/2027", "K3 R0{Due Dt=>2027/01/05}", kSure},
                         {"clients with more than 100 copies", "K3 R0{Copies=>100}", kSure},
                         {"how many clients have picked up", "K2 R0{Picked Up=Y} F{Order No:C}", kSure},
                         {"list the clients Z to A", "K3 S{Client Name:D}", kConfirm},
                         // The price or the rush fee: the one cheap means.
                         {"the 2 cheapest orders", "K3 R0{Price=MIN 2} S{Price:A}", kSure},
                     });
}

// "pen K10", "order 1042": the record whose number or code field holds
// it; a code no record holds is asked about, never taken for all records.
TEST_F(RecordNouns, ARecordIsNamedByItsNumberOrCode)
{
    Expect(Boarding(), {
                           {"pull up pen K10", "K3 R0{Pen No=K10}", kSure},
                           {"pen 2B", "K3 R0{Pen No=2B}", kSure},
                           {"what is the nightly rate of pen K3", "K1 R0{Pen No=K3} F{Nightly Rate:}", kSure},
                           {"in pen no order", "K3 S{Pen No:A}", kSure},
                           {"show pen K99", "? Querent does not know the word K99.", 0},
                       });
    Expect(Orders(), {
                         {"show order 1042", "K3 R0{Order No=1042}", kSure},
                         {"orders 1041 and 1043", "K3 R0{Order No=1041;1043}", kConfirm},
                         {"delete order 1043", "K7 R0{Order No=1043}", kConfirm},
                         {"list orders by order # descending", "K3 S{Order No:D}", kSure},
                     });
}

// "4x6", "11x17s", "PX-12": digits and letters typed as one word are one
// value where a field holds it whole (or its plural); such a word no field
// holds is asked about as typed, never read as numbers. A value of several
// words in the plural ("spot glosses") is the records holding it.
TEST_F(RecordNouns, DigitsAndLettersTypedAsOneWordAreOneValue)
{
    Expect(Boarding(), {
                           {"show the 4x6 pens", "K3 R0{Pen Size=4x6}", kSure},
                           {"how many 6x8s are there", "K2 R0{Pen Size=6x8} F{Owner:C}", kSure},
                           {"the 6x8's", "K3 R0{Pen Size=6x8}", kSure},
                           {"list the 4 x 6 pens", "K3 R0{Pen Size=4x6}", kSure},
                           {"pens 4 by 6", "K3 R0{Pen Size=4x6}", kSure},
                           {"list the 9x9 pens", "? Querent does not know the word 9x9.", 0},
                           // A number and a field's name with a hyphen between.
                           {"the 2nd-floor pens", "K3 R0{Floor=2}", kSure},
                           // Not the records' noun, which would show them all.
                           {"show 9x9s", "? Querent does not know the word 9x9s.", 0},
                       });
    Expect(Orders(), {
                         {"show all the 11x17s", "K3 R0{Paper=11x17}", kSure},
                         {"the PX-12 order", "K3 R0{Job Code=PX-12}", kSure},
                         {"orders on 11x17 due after 1/5/2027", "K3 R0{Paper=11x17|Due Dt=>2027/01/05}", kSure},
                         // A value of several words in the plural, blank or hyphen between.
                         {"how many spot glosses", "K2 R0{Finish=spot gloss} F{Order No:C}", kSure},
                         {"list the die cuts", "K3 R0{Finish=die-cut}", kSure},
                         {"show the spot cuts", "? Querent does not know the word spot.", 0},
                     });
}

// A pronoun in a request that names its own records is those records;
// only a request that names none follows up the request before.
TEST_F(RecordNouns, APronounInARequestNamingItsRecordsIsThoseRecords)
{
    SessionNumber boarding = Boarding();
    EXPECT_EQ(Ask(boarding, "show the pens in Millbrook"), "K3 R0{Town=Millbrook}");
    EXPECT_EQ(Ask(boarding, "how many pens have a ball in them"), "K2 R0{Toys=ball} F{Owner:C}");
    EXPECT_EQ(Ask(boarding, "which of them are fed"), "K3 R0{Fed=Y|Toys=ball}");
    // A value in the plural names the records too; OF THEM is always the
    // records before.
    EXPECT_EQ(Ask(boarding, "which beagles have a bone in them"), "K3 R0{Breed=beagle|Toys=bone}");
    EXPECT_EQ(Ask(boarding, "which of them are 4x6s"), "K3 R0{Pen Size=4x6|Breed=beagle|Toys=bone}");
    SessionNumber orders = Orders();
    EXPECT_EQ(Ask(orders, "show the 11x17 orders"), "K3 R0{Paper=11x17}");
    EXPECT_EQ(Ask(orders, "orders with their price over 50"), "K3 R0{Price=>50}");
    EXPECT_EQ(Ask(orders, "and the ones picked up?"), "K3 R0{Price=>50|Picked Up=Y}");
}

// ONES after a month or a year are the records of that date: sure where
// one field holds dates, asked among several; after a value, the records
// holding it.
TEST_F(RecordNouns, OnesAfterAMonthOrAYearAreTheRecordsOfThatDate)
{
    Expect(Boarding(), {
                           {"show the december ones", "K3 R0{Check In=December}", kSure},
                           {"the 2026 ones in Ashford", "K3 R0{Town=Ashford|Check In=2026}", kSure},
                           {"the beagle ones", "K3 R0{Breed=beagle}", kSure},
                           // A number a money field holds is no year.
                           {"the 1950 ones", "? Which field is 1950 for?", 0},
                       });
    Expect(Orders(), {
                         {"show the january ones", "? Which field is january for?", 0},
                         {"the 2027 ones", "? Which field is 2027 for?", 0},
                         {"the A4 ones", "K3 R0{Paper=A4}", kSure},
                     });
}

}  // namespace
}  // namespace eng::test
