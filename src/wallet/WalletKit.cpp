/*
 * Builds the widgets and texts that the wallet's amount screens have in common, and reads the
 * typed amount. Nothing is remembered between calls: each building function makes new widgets, so
 * a screen that needs the same one again has to keep the pointer. addNote places its widgets
 * itself, while topPanel and amountField leave adding and layout to the caller.
 */
#include "wallet/WalletKit.h"

#include "platform/AppSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QLabel>

#include <limits>

namespace vantro {

QWidget *WalletKit::topPanel()
{
    QWidget *panel = Child::viewWithColor(Theme::white());
    panel->setObjectName(QStringLiteral("vTopBg"));
    GL::gg_borderColor(panel, Theme::separator(), 0.5);
    return panel;
}

TextField *WalletKit::amountField()
{
    auto *field = new TextField;
    field->setFont(Theme::systemFont(15));
    field->setKeyboardType(TextField::KeyboardType::NumberPad);
    GL::gg_borderColor(field, Theme::themeGreen(), 1);
    GL::gg_roundCornerWith(field, 10);
    QWidget *margin = Child::viewWithColor(Theme::white(), QRect(0, 0, 10, 10));
    field->setLeftView(margin);
    field->setLeftViewMode(TextField::ViewMode::Always);
    return field;
}

QLabel *WalletKit::addNote(QWidget *parent, QWidget *above, qreal gap, const QString &text, const char *markName,
                           const char *noteName)
{
    ImageView *mark = CZ::imageViewWithImageName(QStringLiteral("icon_gr"));
    mark->setObjectName(QString::fromLatin1(markName));
    QLabel *note = Child::labelWithTitle(text, 15, Theme::textSecondary());
    note->setObjectName(QString::fromLatin1(noteName));
    note->setWordWrap(true);
    addSubview(parent, mark);
    addSubview(parent, note);
    // With a gap of 20 the mark starts 20 below `above`, but the text only 15 below it, since the
    // note is raised by 5.
    makeConstraints(mark, [above, gap](ConstraintMaker &m) {
        m.l().me(20);
        m.t().e(GL::b(above)).o(gap);
        m.w().me(10);
        m.h().me(10);
    });
    makeConstraints(note, [mark](ConstraintMaker &m) {
        m.l().e(GL::r(mark)).o(5);
        m.t().e(GL::t(mark)).o(-5);
        m.r().me(-20);
    });
    // Handed back so that the next note can hang below this one, however many lines it wraps to.
    return note;
}

int WalletKit::typedYuan(const QString &text)
{
    const qint64 value = leadingInteger(text);
    // The bounds come before the cast: 4294967396 would wrap to 100 in 32 bits and look like a
    // valid amount, whereas here it becomes 2147483647 and fails an upper limit.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

QString WalletKit::helpNote(const QString &what)
{
    return QStringLiteral("如%1过程中遇到问题,请拨打服务商Vantro客服电话%2(服务时间7x24小时)")
        .arg(what, AppSettings::current().ServicePhoneNumber);
}

} // namespace vantro
