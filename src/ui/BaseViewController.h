#pragma once

#include "platform/ui/ViewController.h"

#include <QMetaObject>

#include <memory>

namespace vantro {

// The base of every screen: the bar's style (opaque, white 18-point titles, the bar
// image "bg_gree"), the screens' background, a back button on every screen above the
// first of its stack, the bar shown again when such a screen appears, editing ended
// before a screen disappears and the progress overlay dismissed after it has.
//
// A screen derives from it, puts VANTRO_VIEW_CONTROLLER(ScreenName) at the top of its
// class body and calls the base's hook first in each hook it overrides:
//     void LoginMainVC::viewDidLoad()
//     {
//         BaseViewController::viewDidLoad();
//         setTitle(QStringLiteral("登录"));
//         ...
//     }
class BaseViewController : public ViewController {
    Q_OBJECT
public:
    BaseViewController();
    ~BaseViewController() override;

    // Hands the keyboard from the keyboard manager to the screen while it shows: the
    // first table view among the root view's direct children then ends at the
    // keyboard's top. Set it before the screen appears; off by default.
    bool addTableViewInputEvent = false;

    // With more than one screen in the stack: the left bar item becomes the "bt_back"
    // button (object name "bt_back"), whose tap calls goback().
    void setupGobackItem();

    // Pops the screen, animated. Screens replace it to leave another way.
    virtual void goback();

    // True while the screen is the top of its navigation stack.
    bool isTopOfStack() const;

    // Pushes vc, animated, only while this screen is the top of its stack: a second tap
    // before the first push has landed opens nothing more.
    void pushFromTop(std::shared_ptr<ViewController> vc);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // False for the first screen of a stack and for a screen on no stack.
    bool isAboveFirstScreen() const;
    void keyboardChanged(int height);

    QMetaObject::Connection m_keyboardShow;
    QMetaObject::Connection m_keyboardHide;
};

} // namespace vantro
