/*
 * Answers the primary screen's width and height as Qt reports them at each call, with the same
 * fixed sizes when there is no GUI application or no screen.
 */
#include "platform/win/SystemMetrics.h"

#include "platform/win/Constants.h"

#include <QGuiApplication>
#include <QScreen>

int32_t GetSystemMetrics(uint16_t index)
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 640;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 480;
    default: return 0;
    }
}
