// The table view's columns from a form layout: the display fields of a
// layout in its order, as the column builder takes them, and the services
// through which a saved layout makes the description of its table view and
// keeps its columns in line with its fields whenever the layout is read.
#pragma once

#include "controls/TableViewInfo.h"

#include <vector>

class cGraphicList;

// Every display field that shows a database field, in the layout's walk
// order, with whether the layout hides it.
std::vector<cLayoutField> TableLayoutFields(const cGraphicList& layout);

// Columns for a description without any (built from the layout), else the
// description's columns kept in line with it.
void FillTableColumns(cTableFieldCatalog& catalog, const cGraphicList& layout, cTableViewInfo& view);

// Saved layouts make and fill their table-view descriptions from now on.
void InstallTableViewLayoutServices();
