/*
 * Reads little-endian numbers from a template item's record and keeps a pointer to the default
 * module.
 */
#include "platform/ksscl/kssclutl/Module.h"

namespace {
cModule* defaultModule = nullptr;
}

uint16_t cTemplateItem::Word(size_t offset) const
{
    // Past the record's end a word reads as 0; bytes 34 12 read as 0x1234.
    if (offset + 2 > kRecordSize)
        return 0;
    return uint16_t(record[offset] | record[offset + 1] << 8);
}

uint32_t cTemplateItem::Long(size_t offset) const
{
    return uint32_t(Word(offset)) | uint32_t(Word(offset + 2)) << 16;
}

cModule* GetDefaultModule()
{
    return defaultModule;
}

void SetDefaultModule(cModule* module)
{
    defaultModule = module;
}
