// cLabelSheet: where the labels of a run lie and which record each shows.
// From the label geometry and the printable rectangle (pixels) it counts
// the labels across and down, lays the cells out in fill order (the n-th
// cell is the n-th label of every sheet), and maps pages to the records and
// copies they show: the first sheet starts at the start position, every
// later one at its first cell; each record fills `copies` labels in a row.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class cLabelGeometry;

class cLabelSheet {
public:
    // One label of a page: its cell and the record (from 0) and copy it shows.
    struct Label {
        uint32_t cell;
        uint32_t record;
        uint16_t copy;
        bool operator==(const Label&) const = default;
    };

    cLabelSheet(const cLabelGeometry& geometry, const cRect& printable);

    uint16_t GetAcross() const { return across_; }
    uint16_t GetDown() const { return down_; }
    uint32_t GetLabelsPerSheet() const { return uint32_t(across_) * down_; }
    // The cells in fill order, with the printable rectangle's corner at 0, 0.
    const std::vector<cRect>& GetCells() const { return cells_; }

    // Pages for the records at the start position (which must lie on the
    // sheet); at least 1.
    uint32_t CountPages(uint32_t records, uint16_t copies, uint16_t start) const;
    // The labels of the page (from 1), in fill order; none beyond the last.
    std::vector<Label> LabelsOfPage(uint32_t page, uint32_t records, uint16_t copies, uint16_t start) const;

private:
    // Labels before the page's first one.
    std::optional<uint64_t> FirstIndexOf(uint32_t page, uint16_t start) const;

    uint16_t across_ = 0;
    uint16_t down_ = 0;
    std::vector<cRect> cells_;
};
