// Owner-drawn rows: a picture per row, drawn by the helper through a port.
#include "platform/ksscl/OwnerDraw.h"

#include "platform/ksscl/Control.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

namespace ownerdraw {

// Draws and measures list rows by handing each one to a helper object. The item's pointer travels
// through the model under kItemRole: DataOf wraps it, ItemOf unwraps it, and neither takes
// ownership. Delegate::paint works out the state flags and the row's origin, then PaintItem lets
// the helper draw into an image and copies that to the view's painter.
cObject* ItemOf(const QModelIndex& index)
{
    // A row with nothing stored under the role gives an invalid variant, which converts to a null
    // pointer.
    return static_cast<cObject*>(index.data(kItemRole).value<void*>());
}

QVariant DataOf(cObject* item)
{
    return QVariant::fromValue(static_cast<void*>(item));
}

void PaintItem(QPainter& painter, const QRect& area, QPoint origin, const cControl& box, const QPalette& colours,
               cListItemHelper& helper, cObject* item, bool selected, bool focused)
{
    if (area.isEmpty())
        return;
    const QColor background = colours.color(QPalette::Base);
    QImage row(area.size(), QImage::Format_RGB32);
    row.fill(background);
    {
        // The inner block ends the port and then the painter before the image is read below.
        QPainter rowPainter(&row);
        cPort port(rowPainter, &row);
        port.SetFont(box.GetFont());
        port.SetBackColor(cColor(qt::ColorRefOf(background)));
        port.SetTextColor(cColor(qt::ColorRefOf(colours.color(QPalette::Text))));
        // With origin (5, 40), a helper drawing at (5, 40) hits pixel (0, 0) of the image.
        port.MoveOrigin(-origin.x(), -origin.y());
        const cRect rect = cRect::FromSize(origin.x(), origin.y(), area.width(), area.height());
        loops::Guarded([&] {
            helper.DrawItem(port, rect, item, selected);
            if (focused)
                helper.DrawFocus(port, rect, item);
        });
    }
    painter.drawImage(area.topLeft(), row);
}

Delegate::Delegate(cControl& box, cListItemHelper& helper, QObject* parent)
    : QStyledItemDelegate(parent), box_(box), helper_(helper)
{
}

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // A row that has the focus without being selected gets no focus mark.
    const bool focused = (option.state & QStyle::State_HasFocus) && selected;
    // A list shown in the box's own window names its rows where they lie in
    // the box; a dropped list in a window of its own, where they lie in it.
    QPoint origin = option.rect.topLeft();
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const QWidget* boxWidget = box_.GetWidget();
    // A row at (30, 70) in the window, with the box at (20, 50), gets the origin (10, 20).
    if (view && view->window() == boxWidget->window())
        origin = view->viewport()->mapTo(boxWidget->window(), origin) - boxWidget->mapTo(boxWidget->window(), QPoint());
    PaintItem(*painter, option.rect, origin, box_, option.palette, helper_, ItemOf(index), selected, focused);
}

QSize Delegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    int32_t width = 0, height = 0;
    loops::Guarded([&] { helper_.MeasureItem(box_, ItemOf(index), width, height); });
    // The height stays 0 when the helper sets none; the row still gets one pixel.
    return QSize(width, std::max(1, height));
}

}  // namespace ownerdraw
