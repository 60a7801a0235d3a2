// The structure editor's named numbers: its dialog templates and control
// ids, and the message texts it shows (texts of the resource library, by
// group and number).
#pragma once

#include <cstdint>

namespace structure {

// The first id of a field added in the editor and not yet made by the
// engine; ids below it are fields of the database.
inline constexpr uint16_t kFirstNewFieldId = 0x7000;
// The longest name the name edit takes.
inline constexpr int32_t kNameEditLimit = 78;

// Dialog templates.
inline constexpr uint16_t kTemplateDefineFields = 31300;
inline constexpr uint16_t kTemplateChangeField = 31320;

// Controls of the field definition dialog.
inline constexpr uint16_t kNameEdit = 200;
inline constexpr uint16_t kFieldList = 201;
inline constexpr uint16_t kTypeGroup = 10;
// The type buttons are numbered 100 + the type's bit.
inline constexpr uint16_t kTypeButtonBase = 100;
inline constexpr uint16_t kCmdAddField = 150;
inline constexpr uint16_t kCmdChangeField = 151;
inline constexpr uint16_t kCmdDeleteField = 152;

// Message groups.
inline constexpr int16_t kGroupFieldMessages = 229;
inline constexpr int16_t kGroupTypeNames = 216;
inline constexpr int16_t kGroupTypeMessages = 232;

namespace msg {
// Group kGroupFieldMessages.
inline constexpr uint16_t kNameEmpty = 1017;
inline constexpr uint16_t kConfirmRemoveFields = 1018;
inline constexpr uint16_t kNameInUse = 1025;
inline constexpr uint16_t kNoMoreFields = 1026;
inline constexpr uint16_t kNameRefused = 1027;
inline constexpr uint16_t kNameDuplicate = 1028;
inline constexpr uint16_t kApplyFailed = 1040;
inline constexpr uint16_t kEditorClosed = 1041;
inline constexpr uint16_t kEditorInUse = 1044;
// Group kGroupTypeMessages.
inline constexpr uint16_t kPictureStaysPicture = 2003;
inline constexpr uint16_t kPictureOnlyForNew = 2001;
inline constexpr uint16_t kOnlyTextTypes = 2005;
inline constexpr uint16_t kOnlyText = 2007;
}  // namespace msg

}  // namespace structure
