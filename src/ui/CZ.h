#pragma once

#include <QPixmap>
#include <QString>

namespace vantro {

class ImageView;
class TextField;

// The kit's titled text field and image views. Each makes a new view without a
// parent: the caller adds it to a view and places it.
class CZ {
public:
    // A field as wide as the screen less 16 points and 42 high, with the title in
    // bold 16 points as its left view (a column 60 points wide, shown always), the
    // system font of 16, the placeholder hint and a 1-point border of rgb(229,229,229).
    static TextField *textfieldWithTitle(const QString &title, const QString &hint);

    // An image view of the named image (or the image), as large as the image; an
    // empty one of zero size when there is no image of that name.
    static ImageView *imageViewWithImageName(const QString &name);
    static ImageView *imageViewWithImage(const QPixmap &image);
};

} // namespace vantro
