#pragma once
// The picture a subtitle mover draws on and takes the mouse from: a widget showing a 24-bit picture of
// its own size (the mover reads it back row by row to shape its container).
#include <QImage>
#include <QWidget>

class TMoverPicture : public QWidget {
public:
    explicit TMoverPicture(QWidget* parent = nullptr);

    // The picture, always of the widget's size.
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    // The widget and its picture take the size at once (shown or not).
    void Resize(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};
