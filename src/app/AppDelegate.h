#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

namespace vantro {

class NavigationController;
class Window;

// The application delegate: one for the whole run, made by main(). It holds the
// application's one window and its root navigation stack, whose first screen is the
// home screen; both are set by the launch and never replaced:
//     AppDelegate::instance()->ncRoot()->popToRootViewControllerAnimated(true);
//     AppDelegate::instance()->window()->topLayer();
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    // The delegate of the run, or null before main() made it and after it went.
    static AppDelegate *instance();

    // Makes Noto Sans CJK the application's font (the system font of the screens), so
    // that Latin and Chinese text share one set of metrics; once the application
    // object exists, before the first screen.
    static void installSystemFont();

    // Null before the launch.
    Window *window() const { return m_window.get(); }
    std::shared_ptr<NavigationController> ncRoot() const { return m_ncRoot; }

    // The launch: the window, made visible, then the root stack with the home screen
    // as the window's root. Runs once; later calls do nothing and answer false.
    bool application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions);

private:
    void makeWindow();
    void makeRootStack();

    std::unique_ptr<Window> m_window;
    std::shared_ptr<NavigationController> m_ncRoot;
};

} // namespace vantro
