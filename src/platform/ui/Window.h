#pragma once

#include "platform/ui/TransitionQueue.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vantro {

class ProgressOverlayView;
class ViewController;
class ViewControllerTransition;

// The phone's screen: one fixed window of 375 x 667 points (the status bar left out;
// one point is one logical pixel). From bottom to top it holds the root screen, the
// screens presented over it (each full screen, in the order presented), the top layer
// and the progress overlay.
//
// The top layer is for the application's own message box and the platform dialogs
// (alert, action sheet, pop-up menu): a view added to it (full size, shown) covers every
// screen and the navigation bars, and while any view in it is shown the layer takes all
// mouse input and the screens lose the keyboard focus. Empty, it lets everything through.
//
// Screens appear once the window is shown (show() or makeKeyAndVisible()).
class Window : public QWidget {
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    static constexpr int kScreenWidth = 375;
    static constexpr int kScreenHeight = 667;
    static int screenWidth() { return kScreenWidth; }
    static int screenHeight() { return kScreenHeight; }
    static QRect screenBounds() { return {0, 0, kScreenWidth, kScreenHeight}; }

    // The first window made becomes the main one, unless another is made main.
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The application's window (the application delegate's), or null.
    static Window *main();
    void makeMain();

    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    // vc must be on no stack and in no window; the old root is released.
    void setRootViewController(std::shared_ptr<ViewController> vc);
    void makeKeyAndVisible();

    // Presented over the root, bottom to top.
    std::vector<std::shared_ptr<ViewController>> presentedViewControllers() const { return m_presented; }
    // The topmost presented screen, or else the root.
    std::shared_ptr<ViewController> topViewController() const;

    QWidget *topLayer() const { return m_topLayer; }
    // True while the top layer holds a view that is shown.
    bool isTopLayerActive() const { return m_topLayerActive; }
    ProgressOverlayView *progressOverlay() const { return m_progressOverlay; }

    // True while the display has not caught up with the presented screens.
    bool isInTransition() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ViewController;
    void present(ViewController &presenter, std::shared_ptr<ViewController> vc, bool animated, Completion completion);
    void dismiss(ViewController &requester, bool animated, Completion completion);

    bool isOnDisplayModel(const ViewController *vc) const;
    int presentedIndex(const ViewController *vc) const;
    void enqueue(bool animated, Completion completion, std::vector<std::shared_ptr<ViewController>> released);
    void process();
    void finishRunning();
    void attach(ViewController &vc);
    void detach(ViewController &vc);
    void layoutScreens(qreal progress = 1.0);
    void setVisibleState(bool visible);
    void updateTopLayer(const QObject *leaving = nullptr);

    std::shared_ptr<ViewController> m_root;
    std::vector<std::shared_ptr<ViewController>> m_presented;
    std::shared_ptr<ViewController> m_shown;          // the screen on top of the display
    TransitionQueue m_queue{this, [this] { process(); }};
    std::unique_ptr<TransitionQueue::Step> m_running;   // a presentation brings `to` up from the bottom
    bool m_visible = false;                           // shown as a window
    bool m_destroying = false;
    bool m_topLayerActive = false;

    QWidget *m_stage;
    QWidget *m_topLayer;
    ProgressOverlayView *m_progressOverlay;
    ViewControllerTransition *m_transition;
};

} // namespace vantro
