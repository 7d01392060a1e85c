/*
 * Sorts a remote notification by the op inside its "from" text and turns it into a stored note, an
 * ended session or a posted notification. The text is mapped first to OMPushBase for the op; the
 * logout and system-note branches map it again to a type that also has the message. Services come
 * from Platform and the session from UserAction, so the handler keeps no state between calls. In
 * each branch the post comes last, after the work it announces.
 */
#include "session/JPushHandler.h"

#include "net/JsonModelMapper.h"
#include "net/LogMessage.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/SystemNoteStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"
#include "session/NoteNames.h"
#include "session/OMPush.h"
#include "session/OMPushBase.h"
#include "session/OMPushSystemNote.h"
#include "session/SavedLogin.h"
#include "platform/SystemNoteModel.h"
#include "session/UserAction.h"
#include "ui/QTAlertViewUtil.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>

namespace vantro {

namespace {

// The payload as readable text for the console and the log.
QString describe(const QVariantMap &payload)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(payload).toJson(QJsonDocument::Compact));
}

// Gives an empty string when "from" is missing or is a nested map instead of text.
QString fromText(const QVariantMap &payload)
{
    return payload.value(QStringLiteral("from")).toString();
}

// Why a "from" text gives no model, for the console.
QString mappingError(const QString &text)
{
    // Parses the text again just to name the cause, from syntax to shape: [1] is valid JSON but an
    // array, so it gives "not a JSON object". The last answer is reached by elimination and holds
    // only for a text that has already failed to map.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString();
    if (!document.isObject())
        return QStringLiteral("not a JSON object");
    return QStringLiteral("a member does not convert");
}

void post(const QString &name, const QVariantMap &userInfo)
{
    Platform::get().notifications->post(name, userInfo);
}

} // namespace

JPushHandler &JPushHandler::instance()
{
    static JPushHandler shared;     // made once, thread-safe
    return shared;
}

void JPushHandler::handlerJPush(const QVariantMap &payload)
{
    const QString description = describe(payload);
    consoleNote(QStringLiteral("收到推送JPUSH : %1").arg(description));
    if (Platform::get().appState->isActive())
        MyMusicPlayer::playDefaultSound();
    VANTRO_LOG(QStringLiteral("收到推送:%1").arg(description));

    const QString from = fromText(payload);
    const std::shared_ptr<OMPushBase> base = JsonModelMapper::fromJson<OMPushBase>(from.toUtf8());
    if (!base)
        return;
    // A reference into base, which lives to the end of the function.
    const QString &op = base->op;
    if (op == QLatin1String("relogin")) {
        forcedLogout(payload, from);
    } else if (op == QLatin1String("bk_inf")) {
        post(kNoteReceOrder, payload);
    } else if (op == QLatin1String("bk_cancle")) {
        post(kNoteCancelOrder, payload);
    } else if (op == QLatin1String("sysNotify")) {
        // addSystemNoteToDB() checks for a user itself, but the post below must be skipped too: it
        // would announce a note that was not stored.
        if (!UserAction::isLogin())
            return;
        addSystemNoteToDB(payload);
        post(kNoteSystemNote, payload);
    }
}

// Runs every step also when nobody is logged in: the service means this device.
void JPushHandler::forcedLogout(const QVariantMap &payload, const QString &from)
{
    const std::shared_ptr<OMPush> push = JsonModelMapper::fromJson<OMPush>(from.toUtf8());
    UserAction::logout();
    // The login screen fills its fields from SavedLogin, so that goes together with the session.
    SavedLogin::forget();
    // The window's root is the root stack.
    if (const Window *window = Window::main())
        if (const auto ncRoot = std::dynamic_pointer_cast<NavigationController>(window->rootViewController()))
            ncRoot->popToRootViewControllerAnimated(true);
    // push is null when the text gave an op but does not map to OMPush; the logout stands and the
    // message is empty.
    QTAlertViewUtil::instance().showAlertViewWithMessage(push ? push->msg : QString(), {});
    post(kNoteLogout, payload);
}

void JPushHandler::addSystemNoteToDB(const QVariantMap &payload)
{
    const QString from = fromText(payload);
    const std::shared_ptr<OMPushSystemNote> push = JsonModelMapper::fromJson<OMPushSystemNote>(from.toUtf8());
    consoleNote(QStringLiteral("json :%1 : %2").arg(from, push ? QString() : mappingError(from)));

    // A note without an owner could never be listed.
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    Platform &platform = Platform::get();
    if (!user)
        return;
    SystemNoteModel note;
    const QDateTime now = platform.clock->now();
    // Whole seconds since the epoch, the rest dropped: 1500 ms after it gives 1.
    note.pk = now.toSecsSinceEpoch();
    note.msg = push ? push->msg : QString();
    note.token = user->token;
    note.isNew = true;
    platform.notes->add(note);
}

} // namespace vantro
