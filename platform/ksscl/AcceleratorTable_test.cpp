// Accelerator tables: read within their bytes, refused with the table and
// the fault named, matched by exact modifiers, and kept by the application.
#include "platform/ksscl/AcceleratorTable.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/testkit/Fakes.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds small resource blocks in memory and checks how tables are read from them, refused and
// matched against held keys. Each block is a list of words, the count first and then modifiers,
// key and command per entry, which this helper turns into the bytes a module hands out. The last
// test goes through the application instead, to check that a table is kept after its first load.
std::vector<uint8_t> Words(std::initializer_list<int> words)
{
    std::vector<uint8_t> bytes;
    for (int w : words) {
        // Low byte first, as the resource layout has it: 0x290B becomes 0x0B, 0x29.
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

constexpr uint16_t kF9 = 0x78;
constexpr uint16_t kNext = 0x290B, kFirst = 0x290D, kPrevious = 0x290C;

TEST(AcceleratorTable, AKeyMatchesOnlyWithExactlyItsModifiers)
{
    cMemoryModule module;
    // F9 stands in the table twice, which is allowed because its modifiers differ; Home has an
    // entry with Control only.
    module.AddData(cAcceleratorTable::kResourceType, 120,
                   Words({3, 0, kF9, kNext, kKeyControl, VK_HOME, kFirst, kKeyShift, kF9, kPrevious}));
    const cAcceleratorTable table(module, 120);
    const struct {
        uint16_t modifiers;
        uint16_t key;
        uint16_t command;
    } cases[] = {
        {0, kF9, kNext},
        {kKeyShift, kF9, kPrevious},
        {kKeyControl, kF9, 0},
        {kKeyControl, VK_HOME, kFirst},
        {kKeyControl | kKeyShift, VK_HOME, 0},
        {0, VK_HOME, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.Translate(c.modifiers, c.key), c.command) << c.modifiers << "+" << c.key;
}

TEST(AcceleratorTable, AKeyMessageTakesTheModifiersHeldNow)
{
    cMemoryModule module;
    module.AddData(cAcceleratorTable::kResourceType, 1, Words({2, kKeyControl, VK_HOME, kFirst, kKeyAlt, 'N', kNext}));
    const cAcceleratorTable table(module, 1);
    testkit::FakeKeyboard keyboard;
    const cMessage home{WM_KEYDOWN, VK_HOME, 1};
    // The table has Home only with Control, so without it the press finds nothing.
    EXPECT_EQ(table.Translate(home), 0);
    keyboard.Hold(VK_CONTROL);
    EXPECT_EQ(table.Translate(home), kFirst);
    EXPECT_EQ(table.Translate(cMessage{WM_KEYUP, VK_HOME, 1}), 0) << "only presses";
    keyboard.Release(VK_CONTROL);
    keyboard.Hold(VK_MENU);
    // With Alt held the press comes as WM_SYSKEYDOWN, which has to translate like WM_KEYDOWN.
    EXPECT_EQ(table.Translate(cMessage{WM_SYSKEYDOWN, 'N', 1}), kNext);
}

TEST(AcceleratorTable, ModifiersHeldAddUp)
{
    const struct {
        std::vector<uint16_t> held;
        uint16_t flags;
    } cases[] = {{{}, 0}, {{VK_SHIFT}, 4}, {{VK_CONTROL}, 2}, {{VK_MENU}, 1}, {{VK_SHIFT, VK_CONTROL, VK_MENU}, 7}};
    for (const auto& c : cases) {
        // Made anew for each case, so the keys held in one case do not count in the next.
        testkit::FakeKeyboard keyboard;
        for (uint16_t key : c.held)
            keyboard.Hold(key);
        EXPECT_EQ(cAcceleratorTable::ModifiersHeld(), c.flags);
    }
}

TEST(AcceleratorTable, ADamagedTableIsRefusedNamingItAndTheFault)
{
    const struct {
        std::vector<uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {{}, "it ends before the count of keys (byte 0 of 0)"},
        {Words({2, 0, kF9, kNext}), "it holds 8 bytes for 2 keys"},
        {Words({1, 0, kF9, kNext, 0}), "it holds 10 bytes for 1 keys"},
        {Words({1, 0, kF9, 0}), "key 1 has no key or no command"},
        {Words({2, 0, kF9, kNext, 0, kF9, kFirst}), "key 2 is given twice"},
    };
    // The sizes follow from 2 + 6 per key: a count of 2 needs 14 bytes but has 8, and a count of 1
    // needs 8 but has 10.
    for (const auto& c : cases) {
        cMemoryModule module;
        module.AddData(cAcceleratorTable::kResourceType, 150, c.bytes);
        try {
            cAcceleratorTable table(module, 150);
            // Reached only when the constructor accepts the block; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << c.fault << " was taken";
        } catch (const cDamagedResourceException& refused) {
            EXPECT_EQ(refused.What(), std::string("resource 150 of type 9: ") + c.fault);
        }
    }
}

TEST(AcceleratorTable, TheApplicationReadsATableOnceAndAnswersNoneForAMissingOne)
{
    cMemoryModule module;
    module.AddData(cAcceleratorTable::kResourceType, 120, Words({1, 0, kF9, kNext}));
    cApplication application(&module, &module);
    EXPECT_EQ(application.LoadAccelerators(140), 0);
    // A failed load leaves nothing behind under its number.
    EXPECT_EQ(application.FindAccelerators(140), nullptr);
    const uint16_t handle = application.LoadAccelerators(120);
    ASSERT_NE(handle, 0);
    const cAcceleratorTable* table = application.FindAccelerators(handle);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Translate(0, kF9), kNext);
    EXPECT_EQ(application.LoadAccelerators(120), handle);
    // The same address shows that the second load built no new table.
    EXPECT_EQ(application.FindAccelerators(handle), table) << "read once";
}

}  // namespace
