// The about box, its picture and its hot spot.
#include "app/AboutBox.h"

#include "app/Constants.h"
#include "app/Credits.h"
#include "app/InfoDialog.h"
#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <random>

namespace {

// Builds a modal box in the size of the program's sign-on picture, with one pane that draws the
// whole picture and a small one that repeats the piece it covers. ShowAboutBox files the pane
// factories before it builds the box, because the template names its window classes and they are
// looked up in the registry. OnInitDialog then places the panes and buttons from the picture's
// size. Commands end the box or run the information box over it, and a press on the small pane
// runs the credits. Both panes borrow the bitmap that cAboutBox owns.
constexpr int32_t kHotSpotSize = 20;
constexpr int32_t kHotSpotRight = 26;   // from the right edge to the hot spot's left
constexpr int32_t kHotSpotBottom = 32;  // from the bottom edge to its top
constexpr int32_t kButtonRight = 24;
constexpr int32_t kOkButtonBottom = 10;
constexpr int32_t kInfoButtonBottom = 6;
constexpr int32_t kButtonShrink = 4;

// Files a window class in the registry for its lifetime.
class cRegisteredClass {
public:
    cRegisteredClass(cClassRegistry& registry, const char* name, cViewFactory factory)
        : registry_(registry), name_(name)
    {
        auto text = std::make_unique<cShortString>(name);
        // Taken before the call: arguments are evaluated in no fixed order, so text could already
        // be moved from when Key() ran.
        const uint32_t key = text->Key();
        registry_.AddFactory(std::move(text), key, factory);
    }
    ~cRegisteredClass() { registry_.RemoveFactory(name_); }
    cRegisteredClass(const cRegisteredClass&) = delete;
    cRegisteredClass& operator=(const cRegisteredClass&) = delete;

private:
    cClassRegistry& registry_;
    // Kept as a bare pointer and used again in the destructor, so the string must outlive this
    // object; the callers pass literals.
    const char* name_;
};

}  // namespace

void ShowAboutBox(cApplication& application, const cProgramModule& program)
{
    cRegisteredClass secret(application.GetClassRegistry(), "Secret", cSecretPane::Create);
    cRegisteredClass space(application.GetClassRegistry(), "Space", cSpacePane::Create);
    // Declared last and so destroyed first: both classes stay registered until the box is gone.
    cAboutBox about(application.GetMainWindow(), program);
    about.Execute();
}

std::unique_ptr<cBitmap> LoadSignOn(const cProgramModule& program)
{
    try {
        return std::make_unique<cBitmap>(program, kSignOnBitmap);
    } catch (const cException&) {
        // A picture that fails to load with a cException counts as no picture; other exception
        // types pass through to the caller.
        return nullptr;
    }
}

void SizeAboutBox(cDialog& dialog, const cProgramModule& program, const cBitmap* picture)
{
    cWindow& window = *dialog.GetWindow();
    window.SetTitle(program.Text(kOwnCaption).Text());
    if (!picture)
        return;
    const cRect frame = window.GetFrame();
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    window.SetFrame(cRect::FromSize(frame.left, frame.top, width, height));
    // For a picture of 400 by 300 the hot spot runs from (374, 268) to (394, 288), in the
    // picture's own pixels.
    if (cView* hotSpot = dialog.FindItem(kAboutHotSpot))
        hotSpot->SetFrame(
            cRect::FromSize(width - kHotSpotRight, height - kHotSpotBottom, kHotSpotSize, kHotSpotSize));
}

cSignOnPane::cSignOnPane(cView* enclosure, const cBitmap* picture) : cPane(enclosure, cRect()), picture_(picture) {}

void cSignOnPane::Draw(cPort& port, const cRect&)
{
    if (picture_)
        port.CopyBits(*picture_, picture_->ImageSize(), picture_->ImageSize(), SRCCOPY);
}

cAboutBox::cAboutBox(cWindow* owner, const cProgramModule& program)
    : cBaseDialog(owner, 1), program_(program), picture_(LoadSignOn(program))
{
    // Made before the template's items, so that they lie over it.
    new cSignOnPane(GetWindow()->GetClientView(), picture_.get());
    BuildFromTemplate(&program_, kAboutBoxTemplate);
}

cAboutBox::~cAboutBox() = default;

void cAboutBox::OnInitDialog()
{
    // Must come first, since it changes the window's size and the client bounds read below are
    // what the buttons are placed by.
    SizeAboutBox(*this, program_, picture_.get());
    cView* client = GetWindow()->GetClientView();
    const cRect area = client->GetBounds();
    // The first child is the sign-on pane, because the constructor makes it before the template's
    // items.
    if (cView* picture = client->FirstChild())
        picture->SetFrame(area);
    cView* ok = FindItem(kOwnBoxOkButton);
    if (!ok)
        return;
    const int32_t width = ok->GetFrame().Width();
    const int32_t height = ok->GetFrame().Height();
    const int32_t x = area.Width() - width - kButtonRight;
    // With buttons 30 high in an area 300 high, OK runs from 230 to 256 and Info from 264 to 290.
    // Both heights were read before OK shrinks, so the two stay equal.
    ok->SetFrame(cRect::FromSize(x, area.Height() - 2 * height - kOkButtonBottom, width, height - kButtonShrink));
    if (cView* info = FindItem(kAboutInfoButton))
        info->SetFrame(cRect::FromSize(x, area.Height() - height - kInfoButtonBottom, width, height - kButtonShrink));
}

uint16_t cAboutBox::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kOwnBoxOkButton || command == kCmdOk) {
        SetResult(command);
        EndDialog();
        return 1;
    }
    if (command == kAboutInfoButton) {
        cInfoDialog info(GetWindow(), program_);
        info.Execute();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

void cAboutBox::ShowCredits()
{
    std::mt19937 engine(std::random_device{}());
    // The source holds engine by reference, so engine is declared first to outlive the dialog. The
    // cast is needed because the engine's result type may be wider than 32 bits.
    cCreditsDialog credits(GetWindow(), program_, [&engine] { return uint32_t(engine()); });
    credits.Execute();
}

cSecretPane::cSecretPane(cView* enclosure, const cTemplateItem& item, cAboutBox& about)
    : cPane(enclosure, item), about_(about)
{
}

void cSecretPane::Draw(cPort& port, const cRect&)
{
    // The frame is in the client view's coordinates, which match the picture's pixels as the
    // sign-on pane draws it unscaled from the corner. It therefore serves as the source rectangle,
    // and the bounds as the target.
    if (const cBitmap* picture = about_.GetPicture())
        port.CopyBits(*picture, GetFrame(), GetBounds(), SRCCOPY);
}

void cSecretPane::DoMouseDown(cPoint, uint16_t flags)
{
    if (flags & kMouseButtonHeld)
        about_.ShowCredits();
}

cView* cSecretPane::Create(uint32_t windowId, const cTemplateItem& item, cDialog& dialog)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    // The pane needs the box for its picture and credits, so in a dialog of another type the
    // factory makes nothing and returns null.
    auto* about = dynamic_cast<cAboutBox*>(&dialog);
    return owner && about ? new cSecretPane(owner, item, *about) : nullptr;
}
