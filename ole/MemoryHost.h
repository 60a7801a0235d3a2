// A host of the driver's own, for running it without the word processor:
// object records kept in memory, the sixteen colours of the standard
// palette and eight line and dot patterns, and a log of what the driver
// told it. The command-line host and the tests use it.
#pragma once

#include "ole/OleHost.h"

#include <map>
#include <utility>

class cMemoryOleHost : public cOleHost {
public:
    struct cNotice {
        enum class What { Unlocked, Deleting, Changed, FrameSize } what;
        uint16_t owner;
        uint32_t id;
        int32_t a = 0;  // Unlocked: the state; FrameSize: the width
        int32_t b = 0;  // FrameSize: the height
        bool operator==(const cNotice&) const = default;
    };

    uint32_t NewObjectId(uint16_t owner) override;
    std::vector<uint8_t>* AllocObject(uint16_t owner, uint32_t id) override;
    std::vector<uint8_t>* FindObject(uint16_t owner, uint32_t id) override;
    void UnlockObject(uint16_t owner, uint32_t id, uint16_t state) override;
    void FreeObject(uint16_t owner, uint32_t id) override;
    uint32_t NewObjectNumber(uint16_t owner) override;
    void ObjectDeleting(uint16_t owner, uint32_t id) override;
    void ObjectChanged(uint16_t owner, uint32_t id) override;
    void SetFrameSize(uint16_t owner, uint32_t id, int16_t width, int16_t height) override;
    uint32_t Colour(uint16_t owner, uint16_t use, uint16_t index) override;
    std::array<uint8_t, 8> PatternRows(uint16_t owner, uint16_t pattern) override;
    std::vector<std::string> ColourNames(uint16_t owner) override;
    std::vector<std::string> PatternNames(uint16_t owner) override;

    size_t ObjectCount() const { return blocks_.size(); }
    const std::vector<cNotice>& Notices() const { return notices_; }
    void ClearNotices() { notices_.clear(); }

private:
    std::map<std::pair<uint16_t, uint32_t>, std::vector<uint8_t>> blocks_;
    std::vector<cNotice> notices_;
    uint32_t lastId_ = 0;
    uint32_t lastNumber_ = 0;
};
