// The verbs of keeping a thing beside a value a keyword field holds (in
// storage, stored, keeps, contains, used): the value is the condition and
// the verb says nothing more; without such a value the verb is asked
// about. Read on a deli's shelves and a boat club's lockers.
#include "platform/ksdbeng/language/QueryAccuracyTesting.h"

namespace eng::test {
namespace {

constexpr uint16_t kText = fieldtype::kText, kNumber = fieldtype::kNumber, kMoney = fieldtype::kMoney,
                   kKeyword = fieldtype::kKeyword;

class KeptThings : public Accuracy {
protected:
    SessionNumber Deli()
    {
        return Make("products.kdb",
                    {{"Product", kText, true}, {"Shelf", kText, false}, {"Allergens", kKeyword, false},
                     {"Price", kMoney, false}},
                    {
                        {"Walnut Loaf", "Bread", "nuts;gluten", "4.20"},
                        {"Rye Crackers", "Dry Goods", "gluten", "2.10"},
                        {"Olive Tapenade", "Deli", "", "5.75"},
                    });
    }

    SessionNumber Lockers()
    {
        return Make("lockers.kdb",
                    {{"Member", kText, true}, {"Locker No", kNumber, true}, {"Gear", kKeyword, false},
                     {"Yearly Fee", kMoney, false}},
                    {
                        {"Kim Dale", "4", "kayak;paddles", "120"},
                        {"Owen Pryce", "7", "dinghy;oars", "160"},
                        {"Lou Tran", "9", "kayak", "120"},
                    });
    }

    void Expect(SessionNumber sn, const std::vector<std::pair<const char*, const char*>>& rows)
    {
        for (const auto& [request, reading] : rows)
            EXPECT_EQ(Ask(sn, request), reading) << request;
    }
};

TEST_F(KeptThings, AVerbOfKeepingBesideAKeywordValueSaysNothingMore)
{
    Expect(Deli(), {
                       {"what contains nuts", "K3 R0{Allergens=nuts}"},
                       {"which products contain gluten", "K3 R0{Allergens=gluten}"},
                       {"products carrying nuts", "K3 R0{Allergens=nuts}"},
                   });
    Expect(Lockers(), {
                          {"who has a kayak in storage", "K3 R0{Gear=kayak}"},
                          {"whos got oars stored", "K3 R0{Gear=oars}"},
                          {"how many have a dinghy stored", "K2 R0{Gear=dinghy} F{Member:C}"},
                      });
}

TEST_F(KeptThings, AVerbOfKeepingWithNoKeywordValueIsAskedAbout)
{
    // No locker holds a canoe.
    std::string canoe = Ask(Lockers(), "who keeps a canoe in storage");
    EXPECT_TRUE(canoe.starts_with("?")) << canoe;
}

}  // namespace
}  // namespace eng::test
