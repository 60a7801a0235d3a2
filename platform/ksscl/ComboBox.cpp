// Combo boxes over QComboBox; the data word rides in the item's user role,
// an owner-drawn row's item object in the role after it.
#include "platform/ksscl/ComboBox.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/ListItemHelper.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/OwnerDraw.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStylePainter>

namespace {

// Runs a combo box on a Qt widget that holds the rows, their data words and their item objects, so
// the control keeps no list of its own. Changes made by the program switch reporting off around
// the Qt call, and only the user's changes reach the director and the next handler. With an item
// helper set, rows are drawn and sorted by the helper, while their texts are still stored in the
// widget for searching.
QComboBox& BoxOf(const cView& view)
{
    return *static_cast<QComboBox*>(view.GetWidget());
}

}  // namespace

// Draws the chosen item of an owner-drawn box without an edit line itself.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(cComboBox* box) : box_(box) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // An edit line shows its own text, so the helper draws the closed box only when there is
        // none.
        if (!box_->helper_ || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The style should draw just the frame and the arrow; text and icon are emptied because
        // the helper paints the field afterwards.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const int index = currentIndex();
        if (index < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        ownerdraw::PaintItem(painter, field, field.topLeft(), *box_, palette(), *box_->helper_, box_->ItemObject(index), false,
                             false);
    }

private:
    cComboBox* box_;
};

cComboBox::cComboBox(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    Build();
}

cComboBox::cComboBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style)
    : cControl(enclosure, frame, id)
{
    // Build reads the style to choose the kind of box, so it must be set first.
    SetStyle(style);
    Build();
}

void cComboBox::Build()
{
    auto* box = new ComboWidget(this);
    const uint32_t kind = GetStyle() & CBS_KINDMASK;
    box->setEditable(kind != CBS_DROPDOWNLIST);
    // Qt would otherwise add typed text to the list when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt sends this signal only for a choice by the user, even when the same item is chosen again,
    // so it needs no check of reporting_.
    QObject::connect(box, &QComboBox::activated, box, [this](int) {
        loops::Guarded([this] {
            OnComboCommitted();
            if (cHandler* next = GetNextHandler())
                next->DoCommand(kCmdControlChoice, this, 0);
        });
    });
    // This signal also comes when the program changes the selection, or when inserting or removing
    // rows moves it; reporting_ holds those back.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [this](int) {
        if (reporting_)
            loops::Guarded([this] {
                if (cDirector* director = GetDirector())
                    director->OnListNotify(this);
                ReportChange();
            });
    });
    AttachWidget(box);
    // A template item's height counts the dropped list; the box keeps the
    // height of its edit line.
    cRect frame = GetFrame();
    frame.bottom = frame.top + box->sizeHint().height();
    SetFrame(frame, false);
}

int32_t cComboBox::AddString(const char* text)
{
    if (!(GetStyle() & CBS_SORT))
        return InsertString(-1, text);
    const cString wanted(text);
    const cObject& key = wanted;
    // Stops at the first item that sorts after the new one, so equal texts keep the order they
    // were added in: a second B in A, B, C goes to index 2.
    int32_t at = 0;
    while (at < GetCount() && ItemText(at).Compare(key) <= 0)
        ++at;
    return InsertString(at, text);
}

int32_t cComboBox::InsertString(int32_t index, const char* text)
{
    QComboBox& box = BoxOf(*this);
    // A negative index or one past the end appends; the answer is the index really used.
    const int32_t at = index < 0 || index > box.count() ? box.count() : index;
    reporting_ = false;
    box.insertItem(at, qt::ToQString(text));
    // Qt selects the first item put into an empty box. A box without an edit line is set back to
    // no selection, so that nothing is chosen until the user or the program does it.
    if (box.count() == 1 && !box.isEditable())
        box.setCurrentIndex(-1);
    reporting_ = true;
    return at;
}

void cComboBox::DeleteString(int32_t index)
{
    reporting_ = false;
    BoxOf(*this).removeItem(index);
    reporting_ = true;
}

void cComboBox::ResetContent()
{
    reporting_ = false;
    BoxOf(*this).clear();
    reporting_ = true;
}

int32_t cComboBox::GetCount() const
{
    return BoxOf(*this).count();
}

int32_t cComboBox::Search(int32_t from, const char* text, bool exact) const
{
    const int32_t count = GetCount();
    const cString wanted(text);
    for (int32_t step = 1; step <= count; ++step) {
        // Starts after `from` and wraps, ending with `from` itself: with 3 items and from 1 the
        // order is 2, 0, 1. A negative `from` starts at item 0. An empty box never enters the
        // loop, so there is no division by zero.
        const int32_t i = ((from < 0 ? -1 : from) + step) % count;
        const cString item = ItemText(i);
        const bool match = exact ? item.Compare(wanted, kCompareIgnoreCase) == 0
                                 : item.Length() >= wanted.Length() &&
                                       UtilCompareText(item.Text(), wanted.Text(), wanted.Length(), wanted.Length(),
                                                       kCompareIgnoreCase) == 0;
        if (match)
            return i;
    }
    return kNone;
}

int32_t cComboBox::FindString(int32_t from, const char* text) const
{
    return Search(from, text, false);
}

int32_t cComboBox::FindStringExact(int32_t from, const char* text) const
{
    return Search(from, text, true);
}

cString cComboBox::ItemText(int32_t index) const
{
    return index >= 0 && index < GetCount() ? qt::FromQString(BoxOf(*this).itemText(index)) : cString();
}

uint32_t cComboBox::GetItemData(int32_t index) const
{
    // An item that was never given a data word answers 0.
    return BoxOf(*this).itemData(index).toUInt();
}

void cComboBox::SetItemData(int32_t index, uint32_t data)
{
    BoxOf(*this).setItemData(index, data);
}

int32_t cComboBox::GetCurSel() const
{
    return BoxOf(*this).currentIndex();
}

void cComboBox::SetCurSel(int32_t index)
{
    reporting_ = false;
    // An index outside the list clears the selection.
    BoxOf(*this).setCurrentIndex(index >= 0 && index < GetCount() ? index : -1);
    reporting_ = true;
}

void cComboBox::SetItemHelper(cListItemHelper* helper)
{
    // The closed box and the dropped list are drawn in different places: ComboWidget reads
    // helper_, the list uses the delegate. Both must change together, and passing none returns
    // both to Qt's drawing.
    helper_ = helper;
    QComboBox& box = BoxOf(*this);
    QAbstractItemDelegate* old = box.itemDelegate();
    if (helper)
        box.setItemDelegate(new ownerdraw::Delegate(*this, *helper, &box));
    else
        box.setItemDelegate(new QStyledItemDelegate(&box));
    if (old != box.itemDelegate())
        delete old;
    box.update();
}

int32_t cComboBox::AddItem(cObject* item)
{
    // Sorting objects needs the helper's comparison; without a helper the item is appended even in
    // a sorted box.
    if (!(GetStyle() & CBS_SORT) || !helper_)
        return InsertItem(-1, item);
    int32_t at = 0;
    while (at < GetCount() && helper_->CompareItems(ItemObject(at), item) <= 0)
        ++at;
    return InsertItem(at, item);
}

int32_t cComboBox::InsertItem(int32_t index, cObject* item)
{
    // The helper's text is stored with the row, so searching and GetText work for owner-drawn
    // items too. The index returned must be used for the object, since InsertString may have
    // changed it.
    const int32_t at = InsertString(index, helper_ ? helper_->ItemText(item).Text() : "");
    BoxOf(*this).setItemData(at, ownerdraw::DataOf(item), ownerdraw::kItemRole);
    return at;
}

cObject* cComboBox::ItemObject(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<cObject*>(BoxOf(*this).itemData(index, ownerdraw::kItemRole).value<void*>());
}

void cComboBox::RefreshItems()
{
    QComboBox& box = BoxOf(*this);
    // The stored texts are copies made at insertion, so they are asked for again after the objects
    // have changed. Rows keep their places, even in a sorted box.
    if (helper_)
        for (int32_t i = 0; i < box.count(); ++i)
            box.setItemText(i, qt::ToQString(helper_->ItemText(ItemObject(i))));
    box.update();
}

void cComboBox::GetText(cString& text) const
{
    text = qt::FromQString(BoxOf(*this).currentText());
}

void cComboBox::SetText(const char* text)
{
    QComboBox& box = BoxOf(*this);
    if (box.isEditable()) {
        box.setEditText(qt::ToQString(text));
        return;
    }
    // Without an edit line the text can only select an item, ignoring case; a text that is not in
    // the list clears the selection.
    SetCurSel(FindStringExact(-1, text));
}

void cComboBox::LimitText(int32_t limit)
{
    if (QLineEdit* edit = BoxOf(*this).lineEdit())
        edit->setMaxLength(limit > 0 ? limit : 32767);
}

bool cComboBox::IsEditable() const
{
    return BoxOf(*this).isEditable();
}

void cComboBox::ShowDropDown(bool show)
{
    if (show)
        BoxOf(*this).showPopup();
    else
        BoxOf(*this).hidePopup();
}

bool cComboBox::IsDropDownShown() const
{
    return BoxOf(*this).view()->isVisible();
}
