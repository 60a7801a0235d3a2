// Bounded reading of binary resources.
#include "platform/kssclutl/ResourceBlock.h"

#include "platform/kssclutl/Module.h"

cResourceBlock::cResourceBlock(const cModule& module, uint16_t type, uint16_t number) : type_(type), number_(number)
{
    // type_ and number_ are already set here, so Refuse can name the resource. Its throw ends
    // construction, so no block exists without its resource.
    if (!module.FindData(type, number, bytes_))
        Refuse("it is missing");
}

uint16_t cResourceBlock::Word(size_t offset, const char* what) const
{
    // Both bytes must lie inside: of 6 bytes, offset 4 is the last accepted and 5 is refused.
    if (offset + 2 > bytes_.size())
        Refuse(std::string("it ends before ") + what + " (byte " + std::to_string(offset) + " of " +
               std::to_string(bytes_.size()) + ")");
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    return uint16_t(bytes_[offset] | bytes_[offset + 1] << 8);
}

void cResourceBlock::Refuse(const std::string& fault) const
{
    throw cDamagedResourceException(type_, number_,
                                    "resource " + std::to_string(number_) + " of type " + std::to_string(type_) +
                                        ": " + fault);
}
