/*
 * Puts ready-made views together: the titled field is a TextField carrying a Child label as its
 * left view and a ViewLayer border, and an image name is resolved to a pixmap before the view is
 * made.
 */
#include "ui/CZ.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "ui/Child.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>

namespace vantro {

TextField *CZ::textfieldWithTitle(const QString &title, const QString &hint)
{
    auto *field = new TextField;   // handed to the caller
    field->setGeometry(0, 0, Theme::screenWidth() - 16, 42);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLabel *titleLabel = Child::labelWithTitle(title, BoldFontSize{16}, Theme::textPrimary());
    // Only the width is replaced; the height stays as Child measured it for the bold font, so a
    // longer title does not widen the column.
    titleLabel->setGeometry(0, 0, 60, titleLabel->height());   // a fixed title column
    field->setLeftView(titleLabel);
    field->setLeftViewMode(TextField::ViewMode::Always);
    field->setFont(Theme::systemFont(16));
    field->setPlaceholderText(hint);
    ViewLayer *layer = ViewLayer::of(field);
    layer->setBorderColor(QColor(229, 229, 229));
    layer->setBorderWidth(1);
    layer->setCornerRadius(0);
    return field;
}

ImageView *CZ::imageViewWithImageName(const QString &name)
{
    return imageViewWithImage(imageNamed(name));
}

ImageView *CZ::imageViewWithImage(const QPixmap &image)
{
    return new ImageView(image);   // handed to the caller; sized to the image
}

} // namespace vantro
