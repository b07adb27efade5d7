#pragma once
// MainWindowScope: the program's main window for the length of a test, shown at a
// known place, and a user-event handler that a test can point at its own code.

#include "app/Application.h"
#include "app/MainWindow.h"
#include "kit/KitApplication.h"

#include <functional>

namespace modelyard {

class MainWindowScope {
public:
    MainWindowScope() : window(nullptr, ResId(MainWindow::resourceId))
    {
        window.setPosSize(Point16(20, 20), Size16(600, 400));
        Application::instance().setMainWindow(&window);
    }
    ~MainWindowScope() { Application::instance().setMainWindow(nullptr); }
    MainWindowScope(const MainWindowScope&) = delete;
    MainWindowScope& operator=(const MainWindowScope&) = delete;

    MainWindow window;
};

// While it lives, posted user events run the function instead of the program's handler.
class UserEventHook {
public:
    explicit UserEventHook(std::function<void(const KitUserEvent&)> function)
        : function_(std::move(function)),
          previous_(KitApplication::instance()->setUserEventHandler(Delegate::to<&UserEventHook::onEvent>(this)))
    {
    }
    ~UserEventHook() { KitApplication::instance()->setUserEventHandler(previous_); }
    UserEventHook(const UserEventHook&) = delete;
    UserEventHook& operator=(const UserEventHook&) = delete;

private:
    void onEvent(KitUserEvent* event) { function_(*event); }

    std::function<void(const KitUserEvent&)> function_;
    Delegate previous_;
};

}  // namespace modelyard
