// Test support of the designers' paths: a drawing tool taken as a user
// takes it, with a click on its cell of the designer's tool pane.
#pragma once

#include "controls/ToolPane.h"
#include "layout/DesignDoc.h"
#include "layout/DesignToolPane.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

namespace designtest {

// Clicks the tool's cell; fails the test when the pane has none.
inline void PickDesignTool(const cDesignDoc& designer, uint16_t tool)
{
    cDesignToolPane* pane = designer.GetToolPane();
    cToolSelector* selector = pane ? pane->GetSelector() : nullptr;
    ASSERT_NE(selector, nullptr) << "the designer shows its tool pane";
    for (int16_t row = 0; row < selector->GetRows(); ++row)
        for (int16_t column = 0; column < selector->GetColumns(); ++column) {
            const int16_t index = int16_t(row * selector->GetColumns() + column);
            if (selector->GetCell(index).GetToolId() != tool)
                continue;
            const cRect cell = selector->CellRect(row, column);
            testkit::Click(*selector, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            testkit::Pump();
            return;
        }
    FAIL() << "no cell of tool " << tool;
}

}  // namespace designtest
