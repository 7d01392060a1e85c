#pragma once

namespace vantro {

class ViewController;

// The kit's screen extension: closing the keyboard with a tap anywhere on the screen.
class addLoading {
public:
    // Adds to the screen's root view a single tap that runs _actionCloseKeyboard.
    // Called once, when the view has loaded.
    static void addHideKeyboardFunc(ViewController *vc);
    // Ends editing in the screen's root view, forced: the keyboard closes.
    static void _actionCloseKeyboard(ViewController *vc);
};

} // namespace vantro
