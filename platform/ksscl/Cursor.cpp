// Cursor resources over QCursor, kept with their alpha channel.
#include "platform/ksscl/Cursor.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/ResourceBlock.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

// A cursor is built from its resource in one pass: hot spot, picture, bounds check, then the
// QCursor that the getters read. Each object owns its own QCursor, and copies duplicate it.
cCursor::cCursor(const cModule& module, uint16_t number) : number_(number)
{
    const cResourceBlock block(module, kResourceType, number);
    const cPoint hotSpot{block.Word(0, "the hot spot's x"), block.Word(2, "the hot spot's y")};
    const std::vector<uint8_t>& bytes = block.Bytes();
    QImage picture;
    // The picture starts after the four bytes of the hot spot; a block with nothing beyond them is
    // refused before decoding.
    if (bytes.size() <= 4 || !picture.loadFromData(bytes.data() + 4, int(bytes.size() - 4)))
        throw cGraphicsException();
    // The words are unsigned, so only the upper bounds need a check: a picture 32 wide allows x
    // from 0 to 31.
    if (hotSpot.x >= picture.width() || hotSpot.y >= picture.height())
        block.Refuse("the hot spot " + std::to_string(hotSpot.x) + ", " + std::to_string(hotSpot.y) +
                     " lies outside the picture of " + std::to_string(picture.width()) + " by " +
                     std::to_string(picture.height()));
    const QPixmap pixmap = QPixmap::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    cursor_ = std::make_unique<QCursor>(pixmap, hotSpot.x, hotSpot.y);
}

cCursor::cCursor(const cCursor& other) : number_(other.number_), cursor_(std::make_unique<QCursor>(*other.cursor_))
{
}

cCursor& cCursor::operator=(const cCursor& other)
{
    number_ = other.number_;
    *cursor_ = *other.cursor_;
    return *this;
}

// Defined here because the header only declares QCursor, and unique_ptr needs the complete type to
// delete it.
cCursor::~cCursor() = default;

cPoint cCursor::GetHotSpot() const
{
    const QPoint spot = cursor_->hotSpot();
    return {spot.x(), spot.y()};
}

int32_t cCursor::GetWidth() const
{
    return cursor_->pixmap().width();
}

int32_t cCursor::GetHeight() const
{
    return cursor_->pixmap().height();
}
