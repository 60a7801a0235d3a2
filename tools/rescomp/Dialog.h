// Dialog and view templates (resource type 5), in resource-script form:
//
//   31540 DIALOG 10, 10, 220, 140
//   STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
//   CAPTION "Preferences"
//   FONT 8, "Helv"
//   BEGIN
//       CONTROL "&Name", 100, "cMeridianPushButton", WS_TABSTOP, 10, 10, 50, 14, picture=700
//       PUSHBUTTON "OK", IDOK, 160, 120, 50, 14
//       EDITTEXT 110, 10, 30, 100, 12, ES_AUTOHSCROLL | NOT WS_TABSTOP
//   END
//
// CONTROL takes text, id, class, style, x, y, cx, cy; the standard
// statements (LTEXT RTEXT CTEXT PUSHBUTTON DEFPUSHBUTTON CHECKBOX
// AUTOCHECKBOX RADIOBUTTON AUTORADIOBUTTON GROUPBOX take text, id, x, y, cx,
// cy; EDITTEXT LISTBOX COMBOBOX SCROLLBAR take id, x, y, cx, cy) supply the
// class and a default style, which an optional style argument extends or,
// with NOT, reduces. Every item is a child and visible. Without STYLE a
// dialog is a bordered pop-up with a system menu.
//
// After the fields an item may name extra words, which go to their fixed
// offsets of the item record (TemplateItemOffset): picture= flat=
// firstCommand= command= numberKind= spinPicture= min= max= step= format1= format2=
// numberFlag= sunken= penWidth= (16-bit), barColour= textColour= (32-bit)
// and frame=(left, top, right, bottom).
#pragma once

#include <cstdint>
#include <vector>

class cScript;

// Reads what follows the DIALOG keyword and answers the compiled template.
std::vector<uint8_t> ParseDialog(cScript& script);
