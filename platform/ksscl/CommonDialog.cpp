// The framework's common dialogs are Qt's own font and colour dialogs (not
// the desktop's, so that the hook, the Help button and the colour part
// work alike everywhere). The font dialog gets the old dialog's colour
// choice, a list of the sixteen standard colours, inside its effects part.
#include "platform/ksscl/CommonDialog.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Constants.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFontDialog>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The free functions ChooseFont and ChooseColor hand the caller's record to the installed dialog
// service, which is QtDialogs unless another was put in. QtDialogs sets up a Qt dialog from the
// record, attaches a Hooked to it, blocks in Run until the dialog closes, and writes the record
// only after a confirmed choice. While the dialog is open, Hooked turns its show event and help
// requests into calls of the record's hook, which reaches the window through this wrapper. The
// dialog must outlive both the wrapper and the Hooked.
class DialogWindow : public cCommonDialogWindow {
public:
    explicit DialogWindow(QDialog& dialog) : dialog_(dialog) {}
    cRect GetScreenFrame() const override { return qt::FromQRect(dialog_.frameGeometry()); }
    void MoveTo(int32_t x, int32_t y) override { dialog_.move(x, y); }
    void SetTitle(const char* title) override { dialog_.setWindowTitle(qt::ToQString(title)); }

private:
    QDialog& dialog_;
};

// Hands the dialog's messages to the hook.
class Hooked : public QObject {
public:
    // Must be made before the dialog runs, or the show event passes unseen. The hook is kept by
    // reference, so the record has to outlive this object. Naming `this` as the connection's
    // context ends the connection when this object goes, which happens before the dialog is
    // destroyed.
    Hooked(QDialog& dialog, const cCommonDialogHook& hook, bool help) : window_(dialog), hook_(hook), help_(help)
    {
        dialog.installEventFilter(this);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (help && buttons)
            QObject::connect(buttons->addButton(QDialogButtonBox::Help), &QPushButton::clicked, this,
                             [this] { Send(WM_COMMAND, IDC_COMMDLG_HELP); });
    }
    // A key press that the focused child ignores travels up to the dialog, so this filter also
    // sees F1 typed in a child. F1 is consumed, held repeats included; other events go on to the
    // dialog even after the hook was called.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Send(WM_SHOWWINDOW, 1);
        // F1 asks for help as the Help button does; a held key asks once.
        if (help_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1) {
                if (!key->isAutoRepeat())
                    Send(WM_COMMAND, IDC_COMMDLG_HELP);
                return true;
            }
        }
        return false;
    }

private:
    void Send(uint16_t message, uint16_t wParam)
    {
        // Calling an empty std::function throws, and a record need not have a hook.
        if (hook_)
            loops::Guarded([&] { hook_(window_, message, wParam, 0); });
    }

    DialogWindow window_;
    const cCommonDialogHook& hook_;
    bool help_;
};

// Blocks in a nested event loop until the dialog closes. The Foreign frame covers only exec(), so
// its scope has ended before RethrowPending runs. Any way of closing other than accepting answers
// false.
bool Run(QDialog& dialog)
{
    int answer = 0;
    {
        loops::Frame foreign(loops::Frame::Kind::Foreign);
        answer = dialog.exec();
    }
    loops::RethrowPending();
    return answer == QDialog::Accepted;
}

// The dialog's parent is the top-level window that holds the owner's widget. Without an owner or a
// widget the dialog gets no parent.
QWidget* OwnerOf(cWindow* owner)
{
    return owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
}

// The sixteen standard colours of the old font dialog.
const uint32_t kTextColors[] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),   RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// The effects part is recognised as a group box that holds a check box. Without such a box, or
// without a layout in it, the answer is null and ChooseFont leaves the record's colour alone. The
// group box owns the new list, so the pointer is good only while the dialog lives.
QComboBox* AddColorChoice(QFontDialog& dialog, uint32_t color)
{
    QGroupBox* effects = nullptr;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->findChild<QCheckBox*>())
            effects = box;
    if (!effects || !effects->layout())
        return nullptr;
    auto* colors = new QComboBox(effects);
    const uint32_t wanted = cColor(color).Resolve();
    std::vector<uint32_t> values(std::begin(kTextColors), std::end(kTextColors));
    // A colour outside the sixteen gets an entry of its own at index 16, so confirming without
    // touching the list keeps it. This also means the search for the current index below always
    // finds a match.
    if (std::find(values.begin(), values.end(), wanted) == values.end())
        values.push_back(wanted);
    for (uint32_t value : values) {
        QPixmap swatch(32, 12);
        swatch.fill(qt::ToQColor(cColor(value)));
        colors->addItem(QIcon(swatch), QString(), QVariant::fromValue(value));
    }
    colors->setIconSize(QSize(32, 12));
    colors->setCurrentIndex(int(std::find(values.begin(), values.end(), wanted) - values.begin()));
    effects->layout()->addWidget(colors);
    return colors;
}

class QtDialogs : public cCommonDialogs {
public:
    bool ChooseFont(cChooseFontRecord& record) override
    {
        QFontDialog dialog(OwnerOf(record.owner));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (record.flags & CF_FIXEDPITCHONLY)
            dialog.setOption(QFontDialog::MonospacedFonts);
        if (record.logFont && (record.flags & CF_INITTOLOGFONTSTRUCT)) {
            QFont start = qt::ToQFont(*record.logFont);
            // The logical font arrives in pixels while the dialog works in points: 16 pixels * 72
            // / 96 gives 12 points. This relies on the font having a pixel size, since pixelSize()
            // is -1 for one set in points.
            start.setPointSizeF(start.pixelSize() * 72.0 / kLogicalPixelsPerInch);
            dialog.setCurrentFont(start);
        }
        const bool effects = record.flags & CF_EFFECTS;
        QComboBox* colors = effects ? AddColorChoice(dialog, record.colors) : nullptr;
        if (!effects)
            for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
                if (box->findChild<QCheckBox*>())
                    box->hide();
        const Hooked hooked(dialog, record.hook, record.flags & CF_SHOWHELP);
        if (!Run(dialog))
            return false;
        QFont chosen = dialog.selectedFont();
        // The starting font may carry underline or strike-out, which the user could not see or
        // clear with the effects hidden.
        if (!effects) {
            chosen.setUnderline(false);
            chosen.setStrikeOut(false);
        }
        if (record.logFont)
            *record.logFont = qt::FromQFont(chosen);
        // Tenths of a point: 10.5 points become 105.
        record.pointSize = int16_t(std::lround(chosen.pointSizeF() * 10));
        if (colors)
            record.colors = colors->currentData().toUInt();
        return true;
    }

    bool ChooseColor(cChooseColorRecord& record) override
    {
        QColorDialog dialog(OwnerOf(record.owner));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (record.flags & CC_RGBINIT)
            dialog.setCurrentColor(qt::ToQColor(cColor(record.rgbResult)));
        // Qt keeps one set of custom colours for all its colour dialogs, so the record's are
        // loaded before each run. They are read back only on acceptance, and then as plain RGB
        // values, even where a palette entry went in.
        if (record.customColors)
            for (size_t i = 0; i < cChooseColorRecord::kCustomColors; ++i)
                QColorDialog::setCustomColor(int(i), qt::ToQColor(cColor(record.customColors[i])));
        const Hooked hooked(dialog, record.hook, record.flags & CC_SHOWHELP);
        if (!Run(dialog))
            return false;
        if (record.customColors)
            for (size_t i = 0; i < cChooseColorRecord::kCustomColors; ++i)
                record.customColors[i] = qt::ColorRefOf(QColorDialog::customColor(int(i)));
        record.rgbResult = qt::ColorRefOf(dialog.selectedColor());
        return true;
    }
};

// Constant initialisation makes the holder usable from other files' static initialisers, whatever
// order those run in.
constinit cReplaceable<cCommonDialogs*> commonDialogs{MadeOnFirstUse<cCommonDialogs, QtDialogs>};

}  // namespace

cCommonDialogs* SetCommonDialogs(cCommonDialogs* replacement)
{
    return commonDialogs.Replace(replacement);
}

bool ChooseFont(cChooseFontRecord& record)
{
    // The service is looked up on each call, so a replacement takes effect with the next dialog.
    return commonDialogs.Get()->ChooseFont(record);
}

bool ChooseColor(cChooseColorRecord& record)
{
    return commonDialogs.Get()->ChooseColor(record);
}
