#include "app/AppDelegate.h"

#include "orders/MainVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFont>

namespace vantro {

namespace {
AppDelegate *g_instance = nullptr;
}

AppDelegate::AppDelegate()
{
    Q_ASSERT_X(!g_instance, "AppDelegate", "one application delegate at a time");
    g_instance = this;
}

AppDelegate::~AppDelegate()
{
    m_window.reset();
    m_ncRoot.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

AppDelegate *AppDelegate::instance()
{
    return g_instance;
}

void AppDelegate::installSystemFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

bool AppDelegate::application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    Q_UNUSED(launchOptions)
    if (m_window)
        return false;
    makeWindow();
    makeRootStack();
    return true;
}

void AppDelegate::makeWindow()
{
    m_window = std::make_unique<Window>();
    m_window->setObjectName(QStringLiteral("window"));
    m_window->makeMain();
    m_window->makeKeyAndVisible();
}

void AppDelegate::makeRootStack()
{
    m_ncRoot = std::make_shared<NavigationController>(std::make_shared<MainVC>());
    m_window->setRootViewController(m_ncRoot);
}

} // namespace vantro
