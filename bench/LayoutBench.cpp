// One layout pass of a phone-sized screen with 50 constrained views: rows of an
// icon, a title, a wrapping value and a hairline, chained top to bottom, plus a
// centred card — the shapes the screens use.
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"

#include "OffscreenWidgetsMain.h"

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace {

using namespace vantro;

std::unique_ptr<QWidget> makeScreen()
{
    auto root = std::make_unique<QWidget>();
    root->resize(375, 667);
    QWidget *above = nullptr;
    const QPixmap icon(16, 16);
    for (int row = 0; row < 12; ++row) {
        auto *iv = new ImageView(icon, root.get());
        auto *title = new QLabel(QStringLiteral("出发地 %1").arg(row), root.get());
        auto *value = new QLabel(QStringLiteral("郑州市金水区花园路与农业路交叉口东北角 %1 号").arg(row), root.get());
        value->setWordWrap(true);
        auto *line = new QWidget(root.get());
        makeConstraints(iv, [&](ConstraintMaker &m) {
            m.left().equalTo(15);
            if (above)
                m.top().equalTo(bottomOf(above)).offset(8);
            else
                m.top().equalTo(10);
        });
        makeConstraints(title, [&](ConstraintMaker &m) {
            m.left().equalTo(rightOf(iv)).offset(5);
            m.centreY().equalTo(iv);
        });
        makeConstraints(value, [&](ConstraintMaker &m) {
            m.left().equalTo(rightOf(title)).offset(10);
            m.right().lessThanOrEqualTo(-15);
            m.top().equalTo(iv);
        });
        makeConstraints(line, [&](ConstraintMaker &m) {
            m.left().right().equalToSuperview();
            m.top().equalTo(bottomOf(value)).offset(4);
            m.height().equalTo(0.5);
        });
        above = line;
    }
    auto *card = new QWidget(root.get());
    makeConstraints(card, [](ConstraintMaker &m) {
        m.centre().equalToSuperview();
        m.size().equalTo(QSizeF(280, 180));
    });
    auto *badge = new QLabel(QStringLiteral("3"), root.get());
    makeConstraints(badge, [&](ConstraintMaker &m) {
        m.right().equalTo(rightOf(card)).offset(-10);
        m.top().equalTo(topOf(card)).offset(10);
        m.size().equalTo(QSizeF(30, 30));
    });
    layoutIfNeeded(root.get());
    return root;
}

// Every pass moves every view: the width changes between 375 and 320 points.
void BM_LayoutPass50Views(benchmark::State &state)
{
    auto root = makeScreen();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        root->resize(narrow ? 320 : 375, 667);
        ConstraintLayout::find(root.get())->layoutSubviews();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_LayoutPass50Views);

// A pass that finds every frame where it was (a show, a repeated request).
void BM_LayoutPass50ViewsUnchanged(benchmark::State &state)
{
    auto root = makeScreen();
    for (auto _ : state)
        ConstraintLayout::find(root.get())->layoutSubviews();
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_LayoutPass50ViewsUnchanged);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenWidgets(argc, argv);
}
