// List boxes over QListWidget; the data word rides in the item's user role,
// an owner-drawn row's item object in the role after it.
#include "platform/ksscl/ListBox.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/ListItemHelper.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/OwnerDraw.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"

#include <QListWidget>
#include <QMouseEvent>

#include <functional>

namespace {

// The cast relies on Build having attached a QListWidget as this view's widget, so nothing may
// call ListOf before Build reaches AttachWidget.
QListWidget& ListOf(const cView& view)
{
    return *static_cast<QListWidget*>(view.GetWidget());
}

// Hands the list the points where the mouse goes down on its rows, which
// the list's own widget never sees.
class PressWatch : public QObject {
public:
    // Being a child of the viewport, the watch lives exactly as long as the widget it filters,
    // which is why Build can create it and keep no pointer.
    PressWatch(QWidget* viewport, std::function<void(QPoint)> note) : QObject(viewport), note_(std::move(note))
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // The event's position counts from the viewport's corner and mapToParent makes it
            // count from the list's: with the viewport at (1, 1), a press at (10, 5) is noted as
            // (11, 6).
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            note_(static_cast<QWidget*>(watched)->mapToParent(at));
        }
        // False lets the event go on to the viewport, so selection works as usual; the point is
        // already noted when the list handles the press.
        return false;
    }

private:
    std::function<void(QPoint)> note_;
};

// Compares at most the first `length` characters of each text: "Report" and "rep" with length 3
// compare as "Rep" and "rep", which are equal.
int CompareIgnoringCase(const cString& a, const cString& b, int32_t length)
{
    return UtilCompareText(a.Text(), b.Text(), std::min(a.Length(), length), std::min(b.Length(), length),
                           kCompareIgnoreCase);
}

}  // namespace

cListBox::cListBox(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    Build();
}

cListBox::cListBox(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style) : cControl(enclosure, frame, id)
{
    // The style must be set before Build, which reads the selection, border and scroll bits from
    // it.
    SetStyle(style);
    Build();
}

void cListBox::Build()
{
    auto* list = new QListWidget;
    list->setUniformItemSizes(true);
    // LBS_EXTENDEDSEL is tested first, so it wins when both selection bits are set.
    list->setSelectionMode(GetStyle() & LBS_EXTENDEDSEL   ? QAbstractItemView::ExtendedSelection
                           : GetStyle() & LBS_MULTIPLESEL ? QAbstractItemView::MultiSelection
                                                          : QAbstractItemView::SingleSelection);
    list->setFrameShape(GetStyle() & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(GetStyle() & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The list is also the connection's context object, so the connection ends with it. The
    // handler stays silent while reporting_ is false, which is how ResetContent, SetCurSel and
    // SetSel change the selection without telling the director.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
        if (reporting_)
            loops::Guarded([this] {
                if (cDirector* director = GetDirector())
                    director->OnListNotify(this);
                ReportChange();
            });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, list](QListWidgetItem* item) {
        if (!(item->flags() & Qt::ItemIsEnabled))
            return;
        loops::Guarded([this, list, item] { DoubleClicked(list->row(item)); });
    });
    new PressWatch(list->viewport(), [this](QPoint at) { clickPoint_ = {at.x(), at.y()}; });
    AttachWidget(list);
}

// The base has no use for the index; it is passed for derived lists that decide by row.
void cListBox::DoubleClicked(int32_t)
{
    if (cDirector* director = GetDirector())
        director->OnListDoubleClick(this);
}

// Binary search for the place after the last item that orders before or with the new one, so equal
// items keep the order they were added in. Among 10, 20, 20, 30 a new 20 tries index 2, then 3,
// and goes to 3. The rows must already be in the helper's order, and helper_ must be set.
int32_t cListBox::SortedIndexOf(const cObject* item) const
{
    int32_t low = 0, high = GetCount();
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (helper_->CompareItems(ItemObject(middle), item) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void cListBox::SetItemHelper(cListItemHelper* helper)
{
    helper_ = helper;
    QListWidget& list = ListOf(*this);
    QAbstractItemDelegate* old = list.itemDelegate();
    // The view does not own its delegate, so the old one is deleted by hand, after its replacement
    // is in place. Without a helper the rows go back to Qt's own text drawing.
    list.setItemDelegate(helper ? new ownerdraw::Delegate(*this, *helper, &list) : new QStyledItemDelegate(&list));
    delete old;
    // With a helper rows may differ in height, so the list may no longer measure one row and take
    // it for all.
    list.setUniformItemSizes(helper == nullptr);
}

int32_t cListBox::AddItem(cObject* item)
{
    // Sorting needs both the style bit and a helper to compare with; otherwise the item goes to
    // the end.
    return InsertItem(GetStyle() & LBS_SORT && helper_ ? SortedIndexOf(item) : -1, item);
}

int32_t cListBox::InsertItem(int32_t index, cObject* item)
{
    // The row is made with its text first and the item object is attached afterwards. InsertString
    // answers the place really used, so the row at that index exists even when `index` was out of
    // range.
    const int32_t at = InsertString(index, helper_ ? helper_->ItemText(item).Text() : "");
    ListOf(*this).item(at)->setData(ownerdraw::kItemRole, ownerdraw::DataOf(item));
    return at;
}

// A row that was added as text has nothing under the item role, and the empty value converts to a
// null pointer.
cObject* cListBox::ItemObject(int32_t index) const
{
    const QListWidgetItem* row = ListOf(*this).item(index);
    return row ? static_cast<cObject*>(row->data(ownerdraw::kItemRole).value<void*>()) : nullptr;
}

// Rows stay where they are even if their new names would sort differently; without a helper the
// list is just painted again.
void cListBox::RefreshItems()
{
    QListWidget& list = ListOf(*this);
    if (helper_)
        for (int32_t i = 0; i < list.count(); ++i)
            list.item(i)->setText(qt::ToQString(helper_->ItemText(ItemObject(i))));
    list.viewport()->update();
}

void cListBox::InvalidateItem(int32_t index)
{
    QListWidget& list = ListOf(*this);
    if (QListWidgetItem* row = list.item(index))
        list.viewport()->update(list.visualItemRect(row));
}

// The viewport is a child of the list, so its geometry is already in the list's coordinates.
cRect cListBox::GetClientArea() const
{
    const QWidget* viewport = ListOf(*this).viewport();
    return qt::FromQRect(viewport->geometry());
}

cRect cListBox::ItemRect(int32_t index) const
{
    QListWidget& list = ListOf(*this);
    QListWidgetItem* row = list.item(index);
    if (!row)
        return {};
    const QRect shown = list.visualItemRect(row);
    // visualItemRect answers in viewport coordinates; only the corner is moved, the size stays.
    // ItemAtPoint makes the opposite shift.
    return qt::FromQRect(QRect(list.viewport()->mapToParent(shown.topLeft()), shown.size()));
}

int32_t cListBox::ItemAtPoint(cPoint point) const
{
    QListWidget& list = ListOf(*this);
    const QListWidgetItem* row = list.itemAt(list.viewport()->mapFromParent(QPoint(point.x, point.y)));
    return row ? list.row(row) : kNone;
}

// The same search as for item objects, with the rows' texts as keys: a text equal to existing ones
// goes after them.
int32_t cListBox::SortedIndexOf(const char* text) const
{
    const cString wanted(text);
    int32_t low = 0, high = GetCount();
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        const cObject& key = wanted;
        if (ItemText(middle).Compare(key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int32_t cListBox::AddString(const char* text)
{
    return InsertString(GetStyle() & LBS_SORT ? SortedIndexOf(text) : -1, text);
}

int32_t cListBox::InsertString(int32_t index, const char* text)
{
    QListWidget& list = ListOf(*this);
    // Any index outside 0 to count means the end: with three rows, -1 and 7 both become 3.
    const int32_t at = index < 0 || index > list.count() ? list.count() : index;
    auto* item = new QListWidgetItem(qt::ToQString(text));
    // Only the height matters in the hint. While no height is set, the row is left for the
    // delegate to measure.
    if (itemHeight_ > 0)
        item->setSizeHint(QSize(0, itemHeight_));
    list.insertItem(at, item);
    return at;
}

void cListBox::DeleteString(int32_t index)
{
    // takeItem hands the row back to the caller, so it must be deleted here. An item object the
    // row refers to is not deleted.
    if (index >= 0 && index < GetCount())
        delete ListOf(*this).takeItem(index);
}

void cListBox::ResetContent()
{
    reporting_ = false;
    ListOf(*this).clear();
    reporting_ = true;
}

int32_t cListBox::GetCount() const
{
    return ListOf(*this).count();
}

// Starts at the row after `from`, wraps, and tries `from` itself last: with four rows and from 2
// the order is 3, 0, 1, 2, and from -1 gives 0, 1, 2, 3. In an empty list the loop never runs, so
// there is no division by zero.
int32_t cListBox::Search(int32_t from, const char* text, bool exact) const
{
    const int32_t count = GetCount();
    const cString wanted(text);
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t i = (from + step) % count;
        const cString item = ItemText(i);
        const bool match = exact ? item.Compare(wanted, kCompareIgnoreCase) == 0
                                 : item.Length() >= wanted.Length() &&
                                       CompareIgnoringCase(item, wanted, wanted.Length()) == 0;
        if (match)
            return i;
    }
    return kNone;
}

int32_t cListBox::FindString(int32_t from, const char* text) const
{
    // Lower values are raised to -1, since the remainder in Search would be negative for them: -5
    // with three rows would begin at -1.
    return Search(from < 0 ? -1 : from, text, false);
}

int32_t cListBox::FindStringExact(int32_t from, const char* text) const
{
    return Search(from < 0 ? -1 : from, text, true);
}

cString cListBox::ItemText(int32_t index) const
{
    const QListWidgetItem* item = ListOf(*this).item(index);
    return item ? qt::FromQString(item->text()) : cString();
}

void cListBox::SetItemText(int32_t index, const char* text)
{
    if (QListWidgetItem* item = ListOf(*this).item(index))
        item->setText(qt::ToQString(text));
}

uint32_t cListBox::GetItemData(int32_t index) const
{
    const QListWidgetItem* item = ListOf(*this).item(index);
    // A row whose data was never set also answers 0, so 0 does not tell it from a missing row.
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

void cListBox::SetItemData(int32_t index, uint32_t data)
{
    if (QListWidgetItem* item = ListOf(*this).item(index))
        item->setData(Qt::UserRole, data);
}

int32_t cListBox::GetCurSel() const
{
    // Asks for the selection and not for Qt's current row, because a row can stay current after
    // its selection is cleared, as SetCurSel(-1) leaves it.
    const QList<QListWidgetItem*> selected = ListOf(*this).selectedItems();
    return selected.isEmpty() ? kNone : ListOf(*this).row(selected.first());
}

void cListBox::SetCurSel(int32_t index)
{
    QListWidget& list = ListOf(*this);
    reporting_ = false;
    list.clearSelection();
    if (index >= 0 && index < list.count()) {
        list.setCurrentRow(index);
        // Selects the row explicitly, so the result does not depend on what setCurrentRow does to
        // the selection in each selection mode.
        list.item(index)->setSelected(true);
    }
    reporting_ = true;
}

bool cListBox::GetSel(int32_t index) const
{
    const QListWidgetItem* item = ListOf(*this).item(index);
    return item && item->isSelected();
}

void cListBox::SetSel(int32_t index, bool selected)
{
    reporting_ = false;
    // A negative index means every row.
    if (index < 0) {
        for (int32_t i = 0; i < GetCount(); ++i)
            ListOf(*this).item(i)->setSelected(selected);
    } else if (QListWidgetItem* item = ListOf(*this).item(index)) {
        item->setSelected(selected);
    }
    reporting_ = true;
}

int32_t cListBox::GetSelCount() const
{
    return int32_t(ListOf(*this).selectedItems().size());
}

bool cListBox::IsMultipleSelection() const
{
    return ListOf(*this).selectionMode() != QAbstractItemView::SingleSelection;
}

void cListBox::SetBackground(uint32_t color)
{
    cControl::SetBackground(color);
    QListWidget& list = ListOf(*this);
    QPalette palette = list.palette();
    // Base is the palette role Qt's item views fill their background with.
    palette.setColor(QPalette::Base, qt::ToQColor(cColor(color)));
    list.setPalette(palette);
}

void cListBox::SetItemHeight(int32_t height)
{
    itemHeight_ = height;
    // Rows already present get the new height here; later ones take it from itemHeight_ in
    // InsertString.
    for (int32_t i = 0; i < GetCount(); ++i)
        ListOf(*this).item(i)->setSizeHint(QSize(0, height));
}

int32_t cListBox::GetItemHeight() const
{
    if (itemHeight_ > 0)
        return itemHeight_;
    // No height was set, so the line height of the list's font stands in.
    return ListOf(*this).fontMetrics().height();
}

int32_t cListBox::GetTopIndex() const
{
    // The point is in viewport coordinates, so this is the row at the upper left corner of what
    // shows; an empty list answers 0.
    const QListWidgetItem* top = ListOf(*this).itemAt(0, 0);
    return top ? ListOf(*this).row(top) : 0;
}

void cListBox::SetTopIndex(int32_t index)
{
    if (QListWidgetItem* item = ListOf(*this).item(index))
        ListOf(*this).scrollToItem(item, QAbstractItemView::PositionAtTop);
}
