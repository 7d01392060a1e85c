#pragma once

#include "platform/ImageSource.h"

namespace vantro {

// On this machine the photo album is the file system: an image file chosen in a file
// dialog, its EXIF orientation kept. The camera is the first video input where one
// exists; without one the camera falls back to choosing a file.
class LinuxImageSource : public ImageSource {
public:
    void pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled) override;

private:
    void pickFile(QWidget *window, Picked picked, Cancelled cancelled);
    void takePhoto(QWidget *window, Picked picked, Cancelled cancelled);
};

} // namespace vantro
