/*
 * Keeps an item's text and hands it out by filling the caller's string; the icon variant stores
 * its bitmap pointer without deleting it.
 */
#include "documents/ListItem.h"

cListItem::cListItem(const char* text, uint16_t flags) : text_(text), flags_(flags) {}

void cListItem::GetText(cString& text) const
{
    text.Assign(text_);
}

void cListItem::SetText(const char* text)
{
    text_.Assign(text);
}

cIconListItem::cIconListItem(const char* text, const cBitmap* picture, uint16_t imageIndex, uint16_t flags)
    : cListItem(text, flags), picture_(picture), imageIndex_(imageIndex)
{
}
