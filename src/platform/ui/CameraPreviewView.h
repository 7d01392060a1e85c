#pragma once

#include <QImage>
#include <QWidget>

namespace vantro {

class Camera;

// The camera's live picture: the latest frame, scaled to cover the whole view and cut at
// its edges (aspect fill), centred. Shows nothing until the first frame.
class CameraPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreviewView(Camera &camera, QWidget *parent = nullptr);

    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame(const QImage &frame);

    QImage m_frame;
};

} // namespace vantro
