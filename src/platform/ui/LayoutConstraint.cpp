/*
 * Renders a constraint as one line of readable text from its attributes, relation, target and
 * constant.
 */
#include "platform/ui/LayoutConstraint.h"

namespace vantro {

namespace {

const char *relationText(LayoutRelation relation)
{
    switch (relation) {
    case LayoutRelation::Equal: return "==";
    case LayoutRelation::LessOrEqual: return "<=";
    case LayoutRelation::GreaterOrEqual: return ">=";
    }
    return "?";
}

} // namespace

// A width fixed at 100 reads "width == 100"; a top edge 10 below the parent's bottom reads "top ==
// parent.bottom + 10".
QString LayoutConstraint::describe() const
{
    QString other;
    switch (target) {
    case Target::Constant:
        return QStringLiteral("%1 %2 %3").arg(QLatin1String(attributeName(first)), QLatin1String(relationText(relation)))
            .arg(constant);
    case Target::Parent:
        other = QStringLiteral("parent");
        break;
    case Target::View:
        // The object name wins over the class name. The QPointer is null once the view is
        // destroyed.
        other = view ? (view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName())
                     : QStringLiteral("(gone)");
        break;
    }
    QString text = QStringLiteral("%1 %2 %3.%4")
                       .arg(QLatin1String(attributeName(first)), QLatin1String(relationText(relation)), other,
                            QLatin1String(attributeName(second)));
    // The sign is printed apart from the amount, so -8 reads "- 8".
    if (constant != 0)
        text += QStringLiteral(" %1 %2").arg(constant < 0 ? QStringLiteral("-") : QStringLiteral("+")).arg(qAbs(constant));
    return text;
}

} // namespace vantro
