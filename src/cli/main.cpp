#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--version")) {
        out << "velmora-cli " << VELMORA_VERSION << "\n";
        return 0;
    }
    QTextStream(stderr) << "usage: velmora-cli --version\n";
    return 1;
}
