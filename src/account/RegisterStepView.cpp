#include "account/RegisterStepView.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "ui/CZ.h"
#include "ui/GL.h"

namespace vantro {

RegisterStepView::RegisterStepView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegisterStepView"));
    for (ImageView *view : {ivStep1(), ivStep2(), ivStep3(), ivStep4(), ivLineLeft(), ivLineCenter(), ivLineRight()})
        addSubview(this, view);
    layoutImages();
}

RegisterStepView::~RegisterStepView() = default;

RegisterStepView *RegisterStepView::forStep(int step)
{
    auto *indicator = new RegisterStepView;   // handed to the caller
    indicator->setObjectName(QStringLiteral("vStep"));
    indicator->updateUIWithStep(step);
    return indicator;
}

void RegisterStepView::placeAtTop()
{
    vantro::updateConstraints(this, [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.t().me(0);
        m.h().me(60);
    });
}

ImageView *RegisterStepView::image(ImageView *&view, const char *name, const char *picture)
{
    if (!view) {
        view = CZ::imageViewWithImageName(QString::fromLatin1(picture));
        view->setObjectName(QString::fromLatin1(name));
    }
    return view;
}

ImageView *RegisterStepView::ivStep1() { return image(m_ivStep1, "ivStep1", "guide_01_a"); }
ImageView *RegisterStepView::ivStep2() { return image(m_ivStep2, "ivStep2", "guide_02_a"); }
ImageView *RegisterStepView::ivStep3() { return image(m_ivStep3, "ivStep3", "guide_03_a"); }
ImageView *RegisterStepView::ivStep4() { return image(m_ivStep4, "ivStep4", "guide_04_a"); }
ImageView *RegisterStepView::ivLineLeft() { return image(m_ivLineLeft, "ivLineLeft", "line_01"); }
ImageView *RegisterStepView::ivLineCenter() { return image(m_ivLineCenter, "ivLineCenter", "line_01"); }
ImageView *RegisterStepView::ivLineRight() { return image(m_ivLineRight, "ivLineRight", "line_01"); }

// Each icon overlaps the link beside it by 8; the links sit 8 above the centre.
void RegisterStepView::layoutImages()
{
    vantro::updateConstraints(ivLineCenter(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(this));
        m.cy().e(GL::cy(this)).o(-8);
    });
    vantro::updateConstraints(ivStep2(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(ivLineCenter())).o(8);
        m.cy().e(GL::cy(this));
    });
    vantro::updateConstraints(ivLineLeft(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(ivStep2())).o(8);
        m.cy().e(GL::cy(ivLineCenter()));
    });
    vantro::updateConstraints(ivStep1(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(ivLineLeft())).o(8);
        m.cy().e(GL::cy(this));
    });
    vantro::updateConstraints(ivStep3(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivLineCenter())).o(-8);
        m.cy().e(GL::cy(this));
    });
    vantro::updateConstraints(ivLineRight(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivStep3())).o(-8);
        m.cy().e(GL::cy(ivLineCenter()));
    });
    vantro::updateConstraints(ivStep4(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivLineRight())).o(-8);
        m.cy().e(GL::cy(this));
    });
}

void RegisterStepView::updateUIWithStep(int step)
{
    ImageView *icon = nullptr;
    ImageView *link = nullptr;
    switch (step) {
    case 1: icon = ivStep1(); link = ivLineLeft(); break;
    case 2: icon = ivStep2(); link = ivLineCenter(); break;
    case 3: icon = ivStep3(); link = ivLineRight(); break;
    case 4: icon = ivStep4(); break;
    default: return;
    }
    icon->setImage(imageNamed(QStringLiteral("guide_0%1_b").arg(step)));
    if (link)
        link->setImage(imageNamed(QStringLiteral("line_02")));
}

} // namespace vantro
