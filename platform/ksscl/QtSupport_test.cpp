// Keys both ways: every virtual key that has a Qt key comes back as itself.
#include "platform/ksscl/QtSupport.h"

#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

TEST(QtKeys, EveryVirtualKeyWithAQtKeyComesBackAsItself)
{
    int mapped = 0;
    for (uint16_t virtualKey = 1; virtualKey < 256; ++virtualKey) {
        const qt::cQtKey key = qt::QtKeyOf(virtualKey);
        if (!key.key)
            continue;
        ++mapped;
        const QKeyEvent event(QEvent::KeyPress, key.key, key.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(qt::VirtualKeyOf(event), virtualKey) << "virtual key " << virtualKey;
    }
    // Letters, digits, the keypad's digits and the function keys at least.
    EXPECT_GT(mapped, 26 + 10 + 10 + 12);
}

TEST(QtKeys, ModifierFlagsBothWays)
{
    for (uint16_t flags = 0; flags < 8; ++flags) {
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, qt::QtModifiersOf(flags));
        EXPECT_EQ(qt::ModifierFlagsOf(event), flags);
    }
    EXPECT_EQ(qt::QtKeyOf(VK_RETURN).key, Qt::Key_Return);
    EXPECT_TRUE(qt::QtKeyOf(VK_ADD).keypad);
    EXPECT_FALSE(qt::QtKeyOf(VK_OEM_PLUS).keypad);
}
