// The tool bar's layout box, which every document that shows a form keeps
// in step: it lists the database's form layouts (the current one added
// while the catalog lacks it) with the current layout selected, and the
// user's pick in it names the layout to show.
#pragma once

#include "platform/kssclutl/String.h"

class cAppToolDirector;
class cFormLayoutList;
class cToolBarItem;

// The director's layout box while it is in use (none: the application's
// director), else none.
cToolBarItem* ShownLayoutBox(cAppToolDirector* toolBar);
// Adds the name when the list lacks it; true when it did.
bool ListLayoutName(cFormLayoutList& list, const cString& name);
// The list read again from the catalog, with the name in it.
void RefreshLayoutList(cFormLayoutList* list, const cString& name);
// Selects the name's entry in the box (none: the tool bar's layout box),
// or no entry when the list does not hold it.
void ShowLayoutNameInBox(cFormLayoutList* list, const cString& name, cToolBarItem* box);
// The list refreshed and compacted, the name selected in the tool bar's box.
void SelectLayoutInBox(cFormLayoutList* list, const cString& name, cAppToolDirector* toolBar);
// The name picked in the layout box; empty when there is no pick, or when
// the pick is the temporary entry (the layout already shown: `shown`).
cString LayoutPickedInBox(cFormLayoutList* list, bool& shown);
