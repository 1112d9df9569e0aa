// The floor of the start-up benchmark: a bare Qt Widgets window, as small a program as Qt makes.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Finestra Qt"));
    w.resize(640, 480);
    w.show();
    return app.exec();
}
