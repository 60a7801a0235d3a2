// Temporary.
#include "layout/TextObject.h"
cTextObject::~cTextObject() = default;
void cTextObject::SetEditing() { cGraphicObject::SetEditing(); }
void cTextObject::ClearEditing(uint16_t) { cGraphicObject::ClearEditing(); }
uint16_t cTextObject::DoEditorCommand(uint16_t, cObject*, uint32_t) { return 0; }
void cTextObject::SyncFromEditor() {}
