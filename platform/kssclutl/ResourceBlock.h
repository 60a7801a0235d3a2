// Binary resources read within their bytes only (the colour and pattern
// lists, the tool-bar layouts, the accelerator tables). A resource that is
// missing, cut short or holds a value out of range is refused with
// cDamagedResourceException, which names the resource and what is wrong.
#pragma once

#include "platform/kssclutl/Exception.h"

#include <cstdint>
#include <string>
#include <vector>

class cModule;

class cDamagedResourceException : public cExceptionClass<cDamagedResourceException, cResourceException> {
public:
    cDamagedResourceException() = default;
    cDamagedResourceException(uint16_t type, uint16_t number, std::string what)
        : type_(type), number_(number), what_(std::move(what))
    {
    }
    uint16_t GetType() const { return type_; }
    uint16_t GetNumber() const { return number_; }
    // The resource and the fault, such as "resource 128 of type 1024: the
    // list of 88 entries ends after 12".
    const std::string& What() const { return what_; }

private:
    uint16_t type_ = 0;
    uint16_t number_ = 0;
    std::string what_;
};

// One resource's bytes, read as little-endian words.
class cResourceBlock {
public:
    // Throws cDamagedResourceException when the module has no such resource.
    cResourceBlock(const cModule& module, uint16_t type, uint16_t number);

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // The word at the offset; a word past the end is refused, naming what
    // was being read.
    uint16_t Word(size_t offset, const char* what) const;
    // Refuses the resource with the fault.
    [[noreturn]] void Refuse(const std::string& fault) const;

private:
    uint16_t type_;
    uint16_t number_;
    std::vector<uint8_t> bytes_;
};
