// The label task: a new definition from a label type or a custom size, and
// its first layout.
#include "labels/LabelTask.h"

#include "core/AppServices.h"
#include "core/Length.h"
#include "engine/Constants.h"
#include "documents/TextBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelInfo.h"
#include "labels/LabelSizeDlg.h"
#include "labels/NewLabelDlg.h"
#include "labels/SavedLabel.h"
#include "layout/DisplayField.h"
#include "layout/DrawAttributes.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "printing/PrinterInfo.h"

#include <algorithm>

namespace {

// The inner margins of a first layout, in inches.
constexpr double kInchMargins[2] = {0.125, 0.0625};
// Also in inches, since both pairs go through the same LengthToPixels call: 0.0984 x 2.54 is about
// 0.25 cm, and 0.0492 x 2.54 about 0.125 cm.
constexpr double kCentimetreMargins[2] = {0.0984, 0.0492};
// A row is a line of the font and this much.
constexpr int32_t kRowExtra = 6;

int32_t LineHeightOf(const cFont& font)
{
    // Nothing is drawn here; the small bitmap only gives the port something to stand on while it
    // measures text.
    cBitmap scratch(8, 8);
    cPort port(scratch);
    port.SetFont(font);
    int32_t width = 0;
    int32_t height = 0;
    // One letter rises above the middle and the other hangs below the line, so the height covers
    // both; the width is not used.
    port.MeasureText("Ag", width, height);
    return height;
}

}  // namespace

// Plain arithmetic in pixels, with no window or database, so it can be tested alone. The
// rectangles come out in the order of the chosen fields, and BuildInitialLayout indexes them by
// field.
cInitialLabelLayout PlanInitialLabelLayout(size_t count, bool names, cPoint labelSize, cPoint margins,
                                           int32_t rowHeight, int32_t lineHeight)
{
    cInitialLabelLayout layout;
    // Without names an odd last field still takes a row of its own: 3 fields give (3 + 1) / 2 = 2
    // rows.
    const auto rows = int32_t(names ? count : (count + 1) / 2);
    if (rows == 0)
        return layout;
    // The rows, each below a margin, and a margin under the last.
    const int32_t room = labelSize.y - margins.y * (rows + 1);
    // Lower rows share the room evenly, but never go below a line of the font. On a label 96 high
    // with margins of 6, four rows of 20 need 80 and have 96 - 30 = 66, so each becomes 16. Six
    // rows have 54, which would give 9, so a line of 14 wins.
    if (rows * rowHeight > room)
        rowHeight = std::max(room / rows, lineHeight);
    // Asked again after the shrinking, because the line height may have won: six rows of 14 need
    // 84 and have 54.
    layout.fits = rows * rowHeight <= room;
    // Three margins: left, between the columns and right. A label 384 wide with margins of 12
    // gives columns of 174.
    const int32_t column = (labelSize.x - 3 * margins.x) / 2;
    int32_t x = margins.x;
    int32_t y = margins.y;
    for (size_t i = 0; i < count; ++i) {
        if (names) {
            // The name takes the left column and pushes x on, so that its field lands in the right
            // one.
            layout.names.push_back({x, y, x + column, y + rowHeight});
            x += margins.x + column;
        }
        layout.fields.push_back({x, y, x + column, y + rowHeight});
        // A row ends after its field when there are names, otherwise after every second field (odd
        // index).
        if (names || i % 2 == 1) {
            x = margins.x;
            y += margins.y + rowHeight;
        } else {
            x += margins.x + column;
        }
    }
    return layout;
}

// The label goes to the base and is also kept here under its own type. It is held by reference, so
// it must outlive the task.
cLabelTask::cLabelTask(cWindow* owner, cEngineSession& session, cSavedLabel& label, std::string typeFile,
                       cProfile* profile)
    : cTask(owner, session, label), label_(label), typeFile_(std::move(typeFile)), profile_(profile)
{
}

void cLabelTask::GetKindName(cString& name)
{
    LoadKindCaption(name, kTextLabelsKind);
}

bool cLabelTask::TakeCustomSize()
{
    // The dialog edits a scratch label, so cancelling it leaves the task's definition untouched.
    cSavedLabel scratch(GetSession());
    cLabelSizeDlg size(GetOwner(), scratch, typeFile_.c_str());
    if (size.Execute() != 2)
        return false;
    // Runs only once the size is accepted, and before the assignments, so that the accepted size
    // and page setup go onto the new definition.
    cTask::New();
    label_.GetGeometry().Assign(scratch.GetGeometry());
    label_.GetPrinterInfo().Assign(scratch.GetPrinterInfo());
    return true;
}

// Every cancelled path returns before cTask::New, so neither the definition nor the choices of an
// earlier run change.
uint16_t cLabelTask::New()
{
    cNewLabelDlg dialog(GetOwner(), &GetSession(), typeFile_.c_str(), profile_);
    if (dialog.Execute() != 2)
        return 0;
    if (dialog.IsCustomChosen()) {
        if (!TakeCustomSize())
            return 0;
    } else {
        cTask::New();
        // A type the file cannot give leaves the default size and margins.
        if (cLabelInfo type; dialog.LoadChosenType(type)) {
            label_.GetGeometry().SetFromLabelInfo(type);
            label_.GetPrinterInfo().SetMargins(type.lengths[cLabelInfo::kLeftMargin], type.lengths[cLabelInfo::kRightMargin],
                                               type.lengths[cLabelInfo::kTopMargin], type.lengths[cLabelInfo::kBottomMargin]);
        }
    }
    // Kept for BuildInitialLayout, which the caller runs afterwards with a font.
    chosenFields_ = dialog.GetChosenFieldIds();
    fieldNames_ = dialog.GetOptionState() == cLayoutFieldDialog::kOptionChecked;
    label_.SetName(cString(tasktext::kTaskGroup, kTextNewLabelsName, GetAppResourceModule()).Text());
    return 1;
}

void cLabelTask::BuildInitialLayout(const cFont& font)
{
    const double* inches = GetCurrentUnit() == kUnitCentimetre ? kCentimetreMargins : kInchMargins;
    // Each margin is converted on its own axis, as the two resolutions may differ.
    const cPoint margins{LengthToPixels(inches[0], kAxisHorizontal).value, LengthToPixels(inches[1], kAxisVertical).value};
    const int32_t line = LineHeightOf(font);
    const cPixelPoint size = label_.GetGeometry().GetPixelSize();
    const cInitialLabelLayout plan =
        PlanInitialLabelLayout(chosenFields_.size(), fieldNames_, size, margins, line + kRowExtra, line);
    cGraphicList& layout = label_.GetLayout();
    cEngineDatabase* database = GetSession().GetDatabase();
    for (size_t i = 0; i < chosenFields_.size(); ++i) {
        const auto id = eng::FieldId(chosenFields_[i]);
        // The field is made before its name because the name refers to it, yet it is appended
        // after it, so the list holds name, field, name, field.
        auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes(), plan.fields[i], uint16_t(id));
        field->SetFont(font);
        if (fieldNames_) {
            // Without a database the name object is still made, with an empty text.
            const cString name = database ? database->GetFieldNameString(id) : cString();
            auto label = std::make_unique<cFieldLabelObject>(&layout, cDrawAttributes(), plan.names[i], name);
            label->SetFont(font);
            label->SetFieldReference(field.get());
            layout.Append(std::move(label));
        }
        layout.Append(std::move(field));
    }
    // The choices are used up: a second call without New in between plans no rows and adds
    // nothing.
    chosenFields_.clear();
    fieldNames_ = false;
    if (!plan.fits)
        ShowTextBox<cWarningBox>(GetOwner(), kLabelMessageGroup, kMessageFieldsBelowLabel);
}
