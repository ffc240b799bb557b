// A test tool: saves the picture on the window system's clipboard to the PNG file given. Exit status 1
// when the clipboard holds no picture, 2 without a file name.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QImage picture = QGuiApplication::clipboard()->image();
    return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
