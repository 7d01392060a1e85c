/*
 * Gives screens their common look and behaviour by hooking into the appearance cycle. Loading
 * styles the shared bar and the root view; appearing and disappearing then work as a pair that
 * takes the keyboard over from the manager and gives it back. Keyboard heights arrive through two
 * stored connections and end in one constraint update on the screen's table.
 */
#include "ui/BaseViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Images.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "ui/Child.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QPalette>
#include <QWidget>

namespace vantro {

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController() = default;

bool BaseViewController::isAboveFirstScreen() const
{
    // Position 0 is the root of the stack and gives false; the second screen, at position 1, gives
    // true.
    const auto nav = navigationController();
    return nav && nav->indexOf(this) != 0;
}

bool BaseViewController::isTopOfStack() const
{
    const auto nav = navigationController();
    return nav && nav->topViewController().get() == this;
}

void BaseViewController::pushFromTop(std::shared_ptr<ViewController> vc)
{
    // This check also covers a screen on no stack, so the navigation controller is not null in the
    // next line.
    if (isTopOfStack())
        navigationController()->pushViewController(std::move(vc), true);
}

void BaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The bar is shared by the whole stack, so every screen sets its style again.
    const auto nav = navigationController();
    // On no stack at load time the bar steps and the back button are skipped, and only the
    // background below is set.
    if (nav)
        nav->navigationBar()->setTranslucent(false);
    setEdgesForExtendedLayout(Qt::Edges());
    if (nav)
        nav->navigationBar()->setTitleTextAttributes(Theme::systemFont(18), Theme::white());

    // A plain QWidget paints its palette's window colour only with auto-fill on, so both are set;
    // the layer is given the same colour to agree with it.
    QWidget *root = view();
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Theme::background());
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    ViewLayer::setBackgroundColor(root, Theme::background());

    if (isAboveFirstScreen())
        setupGobackItem();
    if (nav)
        nav->navigationBar()->setBackgroundImage(imageNamed(QStringLiteral("bg_gree")));
}

void BaseViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The first screen leaves the bar as it is: it may have hidden it on purpose.
    if (isAboveFirstScreen())
        navigationController()->setNavigationBarHidden(false, true);
}

void BaseViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The flag is read again in viewDidDisappear: changing it while the screen shows would leave
    // the manager switched off, or the connections alive.
    if (!addTableViewInputEvent)
        return;
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    keyboard.setManagerEnabled(false);
    keyboard.setToolbarEnabled(false);
    // Dropping the old connections first keeps one handler per signal if the screen appears twice
    // in a row; disconnecting an empty connection does nothing.
    disconnect(m_keyboardShow);
    disconnect(m_keyboardHide);
    m_keyboardShow = connect(&keyboard, &KeyboardObserver::keyboardWillShow, this,
                             [this](int height) { keyboardChanged(height); });
    m_keyboardHide = connect(&keyboard, &KeyboardObserver::keyboardWillHide, this,
                             [this](int) { keyboardChanged(0); });
}

void BaseViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Ended here, while the screen is still showing, rather than after it has gone.
    endEditing();
}

void BaseViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // Whichever screen showed it: a spinner must not outlive the screen that waits.
    ProgressOverlay::dismiss();
    if (!addTableViewInputEvent)
        return;
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    keyboard.setManagerEnabled(true);
    keyboard.setToolbarEnabled(true);
    disconnect(m_keyboardShow);
    disconnect(m_keyboardHide);
}

void BaseViewController::keyboardChanged(int height)
{
    // Asking for view() on an unloaded screen could load it just for a keyboard change, so this
    // leaves first.
    if (!isViewLoaded())
        return;
    QWidget *root = view();
    // Only direct children count: a table nested inside another view keeps its own constraints.
    const QList<TableView *> tables = root->findChildren<TableView *>(QString(), Qt::FindDirectChildrenOnly);
    if (tables.isEmpty())
        return;
    TableView *table = tables.first();
    // The bottom offset is negative because it moves the edge up: in a root view 800 high, a
    // keyboard of 300 ends the table at 500. Hiding passes 0, which brings the edge back to 800.
    vantro::updateConstraints(table, [height](ConstraintMaker &m) {
        m.leading().equalToSuperview();
        m.right().equalToSuperview();
        m.top().equalToSuperview();
        m.bottom().equalToSuperview().offset(-height);
    });
    // Applies the new constraints now instead of at the next layout pass.
    layoutIfNeeded(root);
}

void BaseViewController::setupGobackItem()
{
    const auto nav = navigationController();
    // Checked here as well because screens can call this directly, not just through viewDidLoad.
    if (!nav || nav->viewControllers().size() <= 1)
        return;
    // goback is virtual, so the tap runs a derived screen's own version where it has one, as
    // LoginMainVC does.
    Button *back = Child::buttonWithImageNor(QStringLiteral("bt_back"), QStringLiteral("bt_back"), this,
                                             &BaseViewController::goback);
    back->setObjectName(QStringLiteral("bt_back"));
    setLeftBarItem(BarButtonItem::withView(back));
}

void BaseViewController::goback()
{
    navigationController()->popViewControllerAnimated(true);
}

} // namespace vantro
