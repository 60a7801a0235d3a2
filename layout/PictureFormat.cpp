// The picture format and its record.
#include "layout/PictureFormat.h"

#include "layout/Constants.h"

// Stores the format as a version byte and four 16-bit words, and passes placing on to the picture
// painter. Read and Write must keep the same order of fields.
uint16_t cPictureFormat::GetStreamId() const
{
    return kStreamIdPictureFormat;
}

void cPictureFormat::Read(cStreamContext& context)
{
    context.ReadByte();
    // All four words are read before a member changes, so a read that throws midway leaves the old
    // format whole.
    const uint16_t newSizing = context.ReadWord();
    const uint16_t newHorizontal = context.ReadWord();
    const uint16_t newVertical = context.ReadWord();
    const uint16_t newOption = context.ReadWord();
    sizing = newSizing;
    horizontal = newHorizontal;
    vertical = newVertical;
    option = newOption;
}

void cPictureFormat::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    context.WriteWord(sizing);
    context.WriteWord(horizontal);
    context.WriteWord(vertical);
    context.WriteWord(option);
}

cRect FitPictureInFrame(const cRect& frame, const cRect& picture, const cPictureFormat& format)
{
    return FitPictureInFrame(frame, picture, format.ToFit());
}
