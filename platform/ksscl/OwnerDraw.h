// Inside the framework: the item delegate of owner-drawn list and combo
// boxes, and the one way a row is painted. A row is drawn by the helper
// into a picture of its own (filled with the box's background first), which
// is then put on the box, so that the helper's raster operations meet the
// pixels under them as on the old system. Not for the program's code.
#pragma once

#include "platform/ksscl/ListItemHelper.h"

#include <QStyledItemDelegate>

class QPainter;
class cObject;

namespace ownerdraw {

// The role of a row's item object.
inline constexpr int kItemRole = Qt::UserRole + 1;

cObject* ItemOf(const QModelIndex& index);
QVariant DataOf(cObject* item);

// Paints the item into `area` of the painter through the helper, in the
// box's font, on the background in the text colour. The helper gets the
// row's rectangle where it lies in the box's coordinates, `origin` being
// the area's top-left corner there.
void PaintItem(QPainter& painter, const QRect& area, QPoint origin, const cControl& box, const QPalette& colours,
               cListItemHelper& helper, cObject* item, bool selected, bool focused);

class Delegate : public QStyledItemDelegate {
public:
    Delegate(cControl& box, cListItemHelper& helper, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    cControl& box_;
    cListItemHelper& helper_;
};

}  // namespace ownerdraw
