// The shown cursor is the application's override cursor; the arrow is no
// override at all, so that widgets keep their own shapes (the I-beam of an
// edit field) under it. A hidden cursor is undone by the next mouse move.
#include "platform/win/Cursor.h"

#include "platform/win/Constants.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>

namespace {

HCURSOR shown = IDC_ARROW;
bool overriding = false;

Qt::CursorShape ShapeOf(HCURSOR cursor)
{
    switch (cursor) {
    case 0: return Qt::BlankCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

bool HaveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void Show(HCURSOR cursor);

// Brings the arrow back at the first mouse move after the cursor was hidden.
class UnhideOnMove : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && shown == 0)
            Show(IDC_ARROW);
        return false;
    }
};

void WatchMoves()
{
    // Parented to the application, so it goes with it.
    static QPointer<UnhideOnMove> watcher;
    if (!watcher) {
        watcher = new UnhideOnMove;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

void Show(HCURSOR cursor)
{
    shown = cursor;
    if (!HaveGui())
        return;
    if (cursor == IDC_ARROW) {
        if (overriding)
            QGuiApplication::restoreOverrideCursor();
        overriding = false;
        return;
    }
    if (overriding)
        QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    else
        QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    overriding = true;
    if (cursor == 0)
        WatchMoves();
}

}  // namespace

HCURSOR LoadCursor(uint32_t, uint16_t cursorId)
{
    switch (cursorId) {
    case IDC_ARROW: case IDC_IBEAM: case IDC_WAIT: case IDC_CROSS: case IDC_UPARROW:
    case IDC_SIZENWSE: case IDC_SIZENESW: case IDC_SIZEWE: case IDC_SIZENS: case IDC_SIZEALL:
        return cursorId;
    default:
        return 0;
    }
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = shown;
    if (HaveGui() && QGuiApplication::overrideCursor() == nullptr)
        overriding = false;  // a new application, or someone else restored it
    Show(cursor);
    return previous;
}

HCURSOR GetCursor()
{
    return shown;
}
