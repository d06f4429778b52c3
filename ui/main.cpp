#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream(stderr) << "Blattwart: the window is not there yet.\n";
    return 0;
}
