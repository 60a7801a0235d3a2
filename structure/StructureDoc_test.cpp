// The money format a new database takes from the user's currency settings.
#include "structure/StructureDoc.h"

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksutil/IntlSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs TakeMoneyFormat over four currency settings and compares the block it fills with the
// symbol, place, blank and decimals expected.
TEST(MoneyFormat, TheSymbolItsPlaceItsBlankAndTheDigitsComeFromTheCurrencySettings)
{
    // Position is 1 before the number and 2 after it, blank is 1 with a space and 2 without.
    // Decimals are the digits plus one, so 2 digits give 3 and 0 digits give 1.
    const struct {
        const char* symbol;
        const char* format;
        uint16_t digits;
        std::string currency;
        uint8_t position, blank, decimals;
    } cases[] = {
        {"$", "$#", 2, "$", 1, 2, 3},
        {"kr", "# $", 2, "kr", 2, 1, 3},
        {"EUR", "$ #", 0, "EUR", 1, 1, 1},
        {"Pounds", "#$", 3, "Pound", 2, 2, 4},  // cut to the block's five characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        UtilCurrencyFormat currency;
        currency.symbol.length = uint16_t(std::strlen(c.symbol));
        std::strcpy(currency.symbol.text, c.symbol);
        std::strcpy(currency.format, c.format);
        currency.digits = c.digits;
        eng::FormatBlock block;
        // Filled beforehand, so a symbol that is not written, or not ended after "$", shows up in
        // the comparison.
        std::strcpy(block.currency, "XXXXX");
        TakeMoneyFormat(currency, block);
        EXPECT_EQ(std::string(block.currency), c.currency);
        EXPECT_EQ(block.symbolPosition, c.position);
        EXPECT_EQ(block.symbolBlank, c.blank);
        EXPECT_EQ(block.moneyDecimals, c.decimals);
    }
}

}  // namespace
