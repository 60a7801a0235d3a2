// Command handling. A handler answers commands (16-bit numbers) and keys,
// and passes what it does not handle to its next handler, its supervisor;
// every chain ends at the application, whose own DoCommand is the last word.
//
// A command-state object receives the enabling and check marks of commands
// before a menu shows or a key is translated: each handler's UpdateCommands
// sets what it knows and lets the next handler add its own.
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstdint>

class cCommandState {
public:
    virtual ~cCommandState() = default;

    // `flag` nonzero enables, 0 disables.
    virtual void Enable(uint16_t command, uint16_t flag = 1) = 0;
    virtual void Disable(uint16_t command) = 0;
    virtual void SetChecked(uint16_t command, bool checked) = 0;
    virtual bool IsEnabled(uint16_t command) const = 0;
    virtual bool IsChecked(uint16_t command) const = 0;
};

class cHandler : public cObject {
public:
    explicit cHandler(cHandler* nextHandler = nullptr) : next_(nextHandler) {}
    cHandler(const cHandler&) = delete;
    cHandler& operator=(const cHandler&) = delete;

    KS_CLASS_IDENTITY(cHandler, cObject)

    // The supervisor; the application when none was set (none for the
    // application itself).
    virtual cHandler* GetNextHandler() const;
    void SetNextHandler(cHandler* next) { next_ = next; }

    // 1 when handled. `source` is the object the command comes from (a
    // control, a window) or none; `value` a further word. The base passes
    // the command to the next handler and answers 0 at the end of the chain.
    virtual uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0);
    // The base lets the next handler set its states.
    virtual void UpdateCommands(cCommandState& target);
    // 1 when handled; the base passes them to the next handler. Keys carry
    // virtual-key numbers and the modifier flags (kKeyAlt, kKeyControl,
    // kKeyShift); characters are Windows-1252.
    virtual uint16_t HandleKey(uint16_t virtualKey, uint16_t flags);
    virtual uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags);

private:
    cHandler* next_;
};
