// The close-up of a label's objects for one record. Objects marked to slide
// left or up move into the room that an empty or short neighbour leaves:
//
//   slide left (1)   against the nearest earlier object to its left that
//                    shares some of its height;
//   slide up (2)     under the nearest earlier object above it that shares
//                    some of its width;
//   slide up under the line above (4)
//                    under the lowest of the objects of the line above it,
//                    wherever they stand across.
//
// "Earlier" is reading order (rows top to bottom, left to right, an object
// lower by more than a quarter of its neighbour's height starting a new
// row). The neighbours are found once, when the label is laid out; each
// record then only moves rectangles. A display field that shows nothing
// takes no room; another object keeps its own.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <vector>

enum : uint16_t {
    kSlideLeft = 1,
    kSlideUp = 2,
    kSlideUnderLineAbove = 4,
};

class cLabelSlideLayout {
public:
    struct Object {
        cRect rect;      // where it was designed
        cRect extent;    // what it covers (its rectangle with any frame)
        uint16_t slide;  // the kSlide flags
        bool isField;    // a display field, which takes no room when empty
    };

    explicit cLabelSlideLayout(std::vector<Object> objects);

    // Where each object (in the order given) is drawn for a record, from
    // the extent of what each shows; an empty content of a field hides it
    // (its rectangle then has no width or height).
    std::vector<cRect> Arrange(const std::vector<cRect>& contents) const;
    // The objects in reading order, by index.
    const std::vector<size_t>& GetReadingOrder() const { return order_; }

private:
    struct Neighbour {
        size_t object = 0;
        int32_t distance = 0;
        bool found = false;
    };
    struct Links {
        Neighbour left;
        Neighbour up;
        std::vector<Neighbour> lineAbove;
    };
    struct Render;

    void SortInReadingOrder();
    void FindNeighbours();

    std::vector<Object> objects_;
    std::vector<size_t> order_;
    std::vector<Links> links_;  // by object index
};
