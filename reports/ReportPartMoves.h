// Report parts with the layout objects in their bands: a part put in or
// taken out of the part list moves the objects of the parts below it with
// them, so that every object stays in the band it was placed in. Objects
// belong to the part whose band holds their top edge.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <memory>

class cFFPart;
class cFFPartList;
class cGraphicList;

// Moves the objects whose top lies in [top, bottom) by the offset.
void MoveObjectsBelow(cGraphicList& layout, int32_t top, int32_t bottom, cPoint offset);
// InsertPart, with the objects from the new part's top down moving down by
// its height (nothing moves when it goes last).
void InsertPartWithObjects(cFFPartList& parts, int32_t index, std::unique_ptr<cFFPart> part, cGraphicList& layout);
// RemovePart, with the objects of the parts below moving up into its room
// (nothing moves when it was last); the objects of its own band stay.
std::unique_ptr<cFFPart> RemovePartWithObjects(cFFPartList& parts, int32_t index, cGraphicList& layout);
