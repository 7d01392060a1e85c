/*
 * Answers the help requests from a fixed table of entries, which form a two-level tree by their
 * parent ids. A client walks it downwards: without an id it gets the topics, with a topic's id and
 * level 1 the titles below it, and with an entry's id and level 2 the article. The user agreement
 * lies outside the tree and is asked for with another type. Every answer, refusals included, is a
 * JSON list in the same envelope, and the pictures the articles show get routes of their own.
 */
#include "sandbox/HelpService.h"

#include "sandbox/HelpPicture.h"
#include "sandbox/StandIn.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sandbox {

namespace {

struct Entry {
    int id;
    // 0 marks a topic, a positive number the topic an entry belongs to, and a negative one a text
    // outside the tree, which neither the topic list nor a level 1 answer shows.
    int parentId;
    const char *title;
    const char *article;    // HTML; null for a topic
};

// Pictures by the service's own path, "/images/...", as its articles give them.
const Entry kEntries[] = {
    {1, 0, "接单指南", nullptr},
    {2, 0, "费用与结算", nullptr},
    {3, 0, "账号与安全", nullptr},
    {4, 0, "其他问题", nullptr},
    {101, 1, "如何开始接单",
     "<h3>如何开始接单</h3><p>登录后点击首页中间的按钮即可上线接单。上线后系统会按您的位置、线路和座位数推送订单。</p>"
     "<p><img src=\"/images/help/duty.png\"></p>"
     "<p>下线后不再收到新的订单,已抢到的订单仍在首页列表中。</p>"},
    {102, 1, "如何抢单",
     "<h3>如何抢单</h3><p>新订单以卡片的形式出现在首页,点击抢单按钮即可抢单。</p>"
     "<p><img src=\"/images/help/grab.png\"></p><p>抢单成功后订单出现在列表中;有更近的司机时可能抢单失败。</p>"},
    {201, 2, "扣费说明",
     "<h3>扣费说明</h3><p>乘客上车验票成功后,系统从您的账户中扣除信息费,扣费金额以验票时的提示为准。</p>"
     "<p><img src=\"/images/help/fee.png\"></p><p>账户余额不足时请先充值。</p>"},
    {202, 2, "提现到账时间", nullptr},     // its article is refused
    {301, 3, "修改密码", nullptr},
    {7, -1, "用户协议",
     "<h3>Vantro 司机端用户协议</h3><p>欢迎使用 Vantro。注册即表示您同意遵守本协议及平台的各项规则。</p>"
     "<p>一、司机须持有有效驾驶证和行驶证,并如实填写注册资料。</p>"
     "<p>二、司机应按约定时间和地点接送乘客,途中注意行车安全。</p>"
     "<p>三、平台按验票结果扣除信息费,余额可在钱包中查看和提现。</p>"},
};

// The content member carries either the title or the HTML, so a client tells them apart by the
// level it asked for. With the article wanted, the entry must have one; answer checks that for the
// entries in the tree.
QJsonObject entryJson(const Entry &entry, int level, bool withArticle)
{
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("parentId"), entry.parentId},
            {QStringLiteral("level"), level},
            {QStringLiteral("ord"), entry.id},
            {QStringLiteral("type"), entry.parentId < 0 ? 0 : 1},
            {QStringLiteral("content"), QString::fromUtf8(withArticle ? entry.article : entry.title)}};
}

Reply list(const QJsonArray &data, bool success = true, const QString &msg = QString())
{
    // A refusal has success false, code 1, its message and an empty data array with count 0, so
    // the members are the same in both cases.
    QJsonObject body{{QStringLiteral("success"), success},
                     {QStringLiteral("code"), success ? 0 : 1},
                     {QStringLiteral("msg"), msg},
                     {QStringLiteral("count"), data.size()},
                     {QStringLiteral("data"), data}};
    return Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

const Entry *find(int id)
{
    for (const Entry &entry : kEntries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace

void HelpService::install(StandIn &standIn)
{
    standIn.handle(QStringLiteral("sys/getNewHelp.shtml"), [](const RecordedRequest &r) { return answer(r); });
    for (const QString &name : HelpPicture::names()) {
        // One route per picture. The name is captured by value because the handler runs long after
        // this loop's variable is gone.
        standIn.server().Get(std::string(picturePrefix) + name.toStdString(),
                             [name](const httplib::Request &, httplib::Response &response) {
                                 const QByteArray png = HelpPicture::png(name);
                                 // The size is passed along because PNG data contains zero bytes,
                                 // at which a plain C string would end.
                                 response.set_content(png.constData(), std::size_t(png.size()), "image/png");
                             });
    }
}

Reply HelpService::answer(const RecordedRequest &request)
{
    const QString type = request.field(QStringLiteral("type"));
    const bool hasId = request.hasField(QStringLiteral("id"));
    // A missing or non-numeric id becomes 0, which no entry has, so find gives null and the
    // request is refused. That is why a missing id is told apart by hasId and not by the number.
    const int id = request.field(QStringLiteral("id")).toInt();
    const int level = request.field(QStringLiteral("level")).toInt();
    const QString refused = QStringLiteral("没有找到对应的帮助");

    if (type == QLatin1String("0")) {
        const Entry *agreement = find(id);
        // Only entries with a negative parent pass: id 7 at level 2 gives the agreement, while id
        // 101 is refused here although it has an article.
        if (level != 2 || !agreement || agreement->parentId >= 0)
            return list({}, false, refused);
        return list({entryJson(*agreement, 2, true)});
    }
    if (type != QLatin1String("1"))
        return list({}, false, refused);
    // Comes before the level is looked at, so without an id the topics are the answer at any
    // level.
    if (!hasId) {
        QJsonArray topics;
        for (const Entry &entry : kEntries) {
            if (entry.parentId == 0)
                topics.append(entryJson(entry, 0, false));
        }
        return list(topics);
    }
    if (level == 1) {
        // The id must be a topic's own: 1 lists 101 and 102, whereas 101 is refused. The null
        // check has to stand before the parent is read. refusedTopic is turned down even if the
        // table has it.
        if (id == refusedTopic || !find(id) || find(id)->parentId != 0)
            return list({}, false, refused);
        QJsonArray entries;
        for (const Entry &entry : kEntries) {
            if (entry.parentId == id)
                entries.append(entryJson(entry, 1, false));
        }
        return list(entries);
    }
    if (level == 2) {
        const Entry *entry = find(id);
        // Refuses topics and the agreement by their parent, and entries such as 202 and 301 by
        // their null article, so entryJson never gets a null text from here.
        if (!entry || entry->parentId <= 0 || !entry->article)
            return list({}, false, refused);
        return list({entryJson(*entry, 2, true)});
    }
    return list({}, false, refused);
}

} // namespace sandbox
