// What both record views do alike as an editor opens on a field: the
// field's value list (a field with one makes a drop-list editor) and its
// input template, with the status bar's prompt.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cEngineSession;
class cFieldObject;
class cFont;
class cMeridianMaskText;
class cRecordEditDoc;

// The edit style of the editor over a field's box on the form: its
// alignment (automatic: right for the types shown right-aligned, such as
// numbers), and word-wrapped lines, where Ctrl+Enter breaks a line, for a
// box two lines of the font high or more; one line that runs on otherwise.
uint32_t FieldEditStyle(const cFieldObject& box, uint16_t fieldType, const cFont& font);
// Whether the field's box on the database's current form takes more than
// one line: the table edits that field on lines as the form does.
bool IsMultiLineField(cRecordEditDoc& view, uint32_t field);

// The field's list of allowed values; empty when it has none (a field that
// answers a single text has none).
std::vector<cString> FieldValueList(cEngineSession& session, uint32_t field);

// The editor holding the field's text shapes it with the field's template
// and the status bar prompts for it; a template that cannot shape a value
// is left off (the status bar says so). The text stays unmodified.
void ApplyFieldTemplate(cRecordEditDoc& view, cMeridianMaskText& editor, uint32_t field);
