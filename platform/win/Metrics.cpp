// Metrics: overrides first, then the primary screen, then the old system's
// values.
#include "platform/win/Metrics.h"

#include "platform/win/Constants.h"

#include <QGuiApplication>
#include <QScreen>

#include <map>

namespace {

std::map<uint16_t, int32_t>& overrides()
{
    static std::map<uint16_t, int32_t> values;
    return values;
}

}  // namespace

int32_t GetSystemMetrics(uint16_t index)
{
    if (auto it = overrides().find(index); it != overrides().end())
        return it->second;
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 640;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 480;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    default: return 0;
    }
}

void SetSystemMetric(uint16_t index, int32_t value)
{
    if (value < 0)
        overrides().erase(index);
    else
        overrides()[index] = value;
}
