// vantro-bare-window [--label] [--banner FILE.png]: the baseline of the start-up and the
// working-day benchmarks. A bare 375 x 667 widget window in the program's font that,
// like the program with VANTRO_BENCH_FIRST_FRAME=1, writes "first frame" once it has
// painted the first time and then quits; with VANTRO_BENCH_PEAK_MEMORY=1 it writes
// "VmHWM <kB>" (its peak resident set) before it quits and again at its exit. With --label it shows one
// Chinese label in that font (so its first frame loads the font database, as any
// program with text must); with --banner also that picture across its top.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void writePeakResidentSet()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::printf("VmHWM %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    }
}

class FirstFrameQuit : public QObject {
public:
    explicit FirstFrameQuit(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first frame\n", stdout);
                if (qEnvironmentVariable("VANTRO_BENCH_PEAK_MEMORY") == QLatin1String("1"))
                    writePeakResidentSet();
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's font, as AppDelegate::installSystemFont() sets it.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    QWidget window;
    window.resize(375, 667);
    const QStringList args = QApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--banner")); at > 0 && at + 1 < args.size()) {
        auto *banner = new QLabel(&window);
        banner->setPixmap(QPixmap(args.at(at + 1)));
        banner->setScaledContents(true);
        banner->setGeometry(0, 0, 375, 198);
    }
    if (args.contains(QStringLiteral("--label"))) {
        auto *label = new QLabel(QStringLiteral("出车"), &window);
        QFont big = label->font();
        big.setPixelSize(24);
        label->setFont(big);
        label->setGeometry(150, 580, 75, 40);
    }
    window.show();
    new FirstFrameQuit(&window);
    const int status = QApplication::exec();
    // Once more at the exit, for whatever the way out took.
    if (qEnvironmentVariable("VANTRO_BENCH_PEAK_MEMORY") == QLatin1String("1"))
        writePeakResidentSet();
    return status;
}
