#include "account/AuthCarNoCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

AuthCarNoCell::AuthCarNoCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, ivAreaBg());
    addSubview(content, lbCarNoPrefix());
    addSubview(content, tfCarNo());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    makeConstraints(ivAreaBg(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(lbTitle())).o(5);
        m.cy().equalToSuperview();
    });
    makeConstraints(lbCarNoPrefix(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(ivAreaBg())).o(5);
        m.cy().equalToSuperview();
    });
    makeConstraints(tfCarNo(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivAreaBg())).o(3);
        m.cy().equalToSuperview();
        m.w().me(50);
        m.h().me(30);
    });
}

AuthCarNoCell::~AuthCarNoCell() = default;

QLabel *AuthCarNoCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("车牌号码"), 15, Theme::textSecondary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

ImageView *AuthCarNoCell::ivAreaBg()
{
    if (!m_ivAreaBg) {
        m_ivAreaBg = CZ::imageViewWithImageName(QStringLiteral("bt_card"));
        m_ivAreaBg->setObjectName(QStringLiteral("ivAreaBg"));
    }
    return m_ivAreaBg;
}

QLabel *AuthCarNoCell::lbCarNoPrefix()
{
    if (!m_lbCarNoPrefix) {
        m_lbCarNoPrefix = Child::labelWithTitle(QStringLiteral("沪A"), 15, Theme::white());
        m_lbCarNoPrefix->setObjectName(QStringLiteral("lbCarNoPrefix"));
    }
    return m_lbCarNoPrefix;
}

TextField *AuthCarNoCell::tfCarNo()
{
    if (!m_tfCarNo) {
        m_tfCarNo = Child::textFiledWithText(QString(), QStringLiteral("请输入"), 15);
        m_tfCarNo->setObjectName(QStringLiteral("tfCarNo"));
    }
    return m_tfCarNo;
}

} // namespace vantro
