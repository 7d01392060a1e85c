#pragma once

#include <QWidget>

namespace vantro {

class ImageView;

// The registration's four-step indicator: four step icons joined by three links, the
// screen's own step lit. Each registration screen places it at its top, 60 high.
class RegisterStepView : public QWidget {
    Q_OBJECT
public:
    explicit RegisterStepView(QWidget *parent = nullptr);
    ~RegisterStepView() override;

    // A registration screen's indicator "vStep", its step lit.
    static RegisterStepView *forStep(int step);
    // In the screen's updateViewConstraints: across the top of the screen, 60 high.
    void placeAtTop();

    // Lights the step's icon and the link after it (step 4 has none); any other number
    // changes nothing. Nothing else changes: earlier steps keep their pictures.
    void updateUIWithStep(int step);

    ImageView *ivStep1();
    ImageView *ivStep2();
    ImageView *ivStep3();
    ImageView *ivStep4();
    ImageView *ivLineLeft();
    ImageView *ivLineCenter();
    ImageView *ivLineRight();

private:
    ImageView *image(ImageView *&view, const char *name, const char *picture);
    void layoutImages();

    ImageView *m_ivStep1 = nullptr;
    ImageView *m_ivStep2 = nullptr;
    ImageView *m_ivStep3 = nullptr;
    ImageView *m_ivStep4 = nullptr;
    ImageView *m_ivLineLeft = nullptr;
    ImageView *m_ivLineCenter = nullptr;
    ImageView *m_ivLineRight = nullptr;
};

} // namespace vantro
