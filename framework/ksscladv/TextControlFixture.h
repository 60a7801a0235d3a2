// What the tests of the text controls share: a window holding the control
// under test, a storage that can refuse its edits and keeps the caret
// notices, and a command-state object.
#pragma once

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Handler.h"
#include "platform/ksscl/TextStorage.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace textfixture {

// Backs the tests of text controls with real storage whose edits can be switched off, a record of
// reported caret positions, and a command state held in a map. SetUp builds the window and the
// control before each test. A test then calls Lines to hand the control a FakeStorage and keeps
// the returned reference, through which it sets refuse to make edits fail and reads Text and
// notices to see what the control did.
class FakeStorage : public cTextStorage {
public:
    explicit FakeStorage(std::vector<cString> lines) : cTextStorage(std::move(lines)) {}

    bool InsertChar(int32_t line, int32_t column, char character) override
    {
        return !refuse && cTextStorage::InsertChar(line, column, character);
    }
    bool DeleteChars(int32_t line, int32_t column, int32_t count, bool& joined) override
    {
        // Cleared before the refusal test, because a refused edit skips the base call and the
        // caller would otherwise read whatever joined held before.
        joined = false;
        return !refuse && cTextStorage::DeleteChars(line, column, count, joined);
    }
    bool SplitLine(int32_t line, int32_t column) override
    {
        return !refuse && cTextStorage::SplitLine(line, column);
    }
    bool DeleteRange(int32_t line, int32_t start, int32_t end) override
    {
        return !refuse && cTextStorage::DeleteRange(line, start, end);
    }
    bool InsertLines(const std::vector<cString>& lines, int32_t line, int32_t column) override
    {
        return !refuse && cTextStorage::InsertLines(lines, line, column);
    }
    void CaretMoved(int32_t line, int32_t column) override { notices.push_back({line, column}); }

    // All lines joined by '|'.
    std::string Text() const
    {
        // Lines "ab" and "" give "ab|". A storage without lines and one with a single empty line
        // both give an empty string, so check LineCount to tell them apart.
        std::string all;
        for (int32_t i = 0; i < LineCount(); ++i)
            all += (i ? "|" : "") + GetLine(i)->Bytes();
        return all;
    }

    bool refuse = false;
    std::vector<std::pair<int32_t, int32_t>> notices;
};

class FakeCommands : public cCommandState {
public:
    void Enable(uint16_t command, uint16_t flag) override { states[command] = flag != 0; }
    void Disable(uint16_t command) override { states[command] = false; }
    void SetChecked(uint16_t, bool) override {}
    bool IsEnabled(uint16_t command) const override
    {
        // Looked up with find, so that asking adds no entry to states; a command that was never
        // enabled or disabled answers false.
        const auto found = states.find(command);
        return found != states.end() && found->second;
    }
    bool IsChecked(uint16_t) const override { return false; }
    std::map<uint16_t, bool> states;
};

// A window with a control of the type under test at (10, 10), 400 x 100.
template <class Control>
class Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 440, 140});
        control = new Control(window.get(), cRect{10, 10, 410, 110});
        window->Show(1);
        testkit::Pump();
    }
    // Gives the control a storage of the lines.
    FakeStorage& Lines(std::vector<cString> lines)
    {
        auto storage = std::make_unique<FakeStorage>(std::move(lines));
        // Taken before the move, which leaves storage null. The reference holds only as long as
        // the storage handed to the control lives.
        FakeStorage& kept = *storage;
        control->SetTextStorage(std::move(storage));
        return kept;
    }

    // The order of these members matters: app takes the address of module, so module comes first,
    // and destruction runs backwards, so the window goes before the clipboard, app and module.
    cMemoryModule module;
    cApplication app{&module, &module};
    testkit::FakeClipboard clipboard;
    std::unique_ptr<cWindow> window;
    Control* control = nullptr;
};

}  // namespace textfixture
