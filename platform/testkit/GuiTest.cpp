// The test environment and helpers.
#include "platform/testkit/GuiTest.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { owns_ = qt::EnsureGuiApplication(); }
    void TearDown() override
    {
        if (owns_)
            delete QCoreApplication::instance();
    }

private:
    bool owns_ = false;
};

// gtest owns the environment.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

namespace testkit {

std::string OutputFolder()
{
    const char* folder = std::getenv("KESTREL_TEST_OUTPUT");
    // Tests run from <build>/bin; their pictures go beside it.
    const QString path = folder && *folder ? QString::fromLocal8Bit(folder)
                                           : QCoreApplication::applicationDirPath() + "/../test-output";
    QDir().mkpath(path);
    return path.toStdString();
}

std::string WriteScreenshot(const cView& view, const char* name)
{
    QWidget* widget = view.GetWidget();
    const std::string path = OutputFolder() + "/" + name + ".png";
    widget->grab().save(QString::fromStdString(path), "PNG");
    return path;
}

void RunSoon(std::function<void()> work)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [work = std::move(work)] { loops::Guarded(work); });
}

uint16_t ExecuteScripted(cDialog& dialog, std::function<void(cDialog&)> script, int timeoutMs)
{
    bool ended = false;
    RunSoon([&dialog, script = std::move(script)] { script(dialog); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!ended) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.DoCommand(3, nullptr, 0);
        }
    });
    guard.start(timeoutMs);
    const uint16_t result = dialog.Execute();
    ended = true;
    return result;
}

void PressKey(int qtKey, int qtModifiers, const cView* view)
{
    QWidget* target = view ? view->GetWidget() : QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, Qt::Key(qtKey), Qt::KeyboardModifiers(qtModifiers));
    loops::RethrowPending();
}

void PressVirtualKey(uint16_t virtualKey, uint16_t flags, const cView* view)
{
    const qt::cQtKey key = qt::QtKeyOf(virtualKey);
    const Qt::KeyboardModifiers keypad = key.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    PressKey(key.key, int(qt::QtModifiersOf(flags) | keypad), view);
}

void MakeActive(const cView& view)
{
    QWidget* window = view.GetWidget()->window();
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window, 2000))
        ADD_FAILURE() << "the window did not become active";
}

void Pump()
{
    if (cApplication* application = GetApplication())
        application->PumpMessage();
    else
        QCoreApplication::processEvents();
}

std::string WriteModalScreenshotAndClose(const char* name)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return std::string();
    const std::string path = OutputFolder() + "/" + name + ".png";
    modal->grab().save(QString::fromStdString(path), "PNG");
    QTest::keyClick(modal, Qt::Key_Escape);
    return path;
}

int ImageWidth(const std::string& path)
{
    return QImage(QString::fromStdString(path)).width();
}

}  // namespace testkit
