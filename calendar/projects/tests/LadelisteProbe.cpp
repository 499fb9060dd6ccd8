// A stand-in for the projects window's plug-in: every load and call is appended as a line to the
// file VX_LADELISTE_LOG names; Step2 lets the application's pending events run meanwhile, as a
// procedure that opens a window does.
#include <QCoreApplication>
#include <QFile>

namespace {

void log(const QByteArray& line) {
    QFile f(QString::fromLocal8Bit(qgetenv("VX_LADELISTE_LOG")));
    if (f.open(QIODevice::Append))
        f.write(line + '\n');
}

struct Geladen {
    Geladen() { log("load"); }
} geladen;

}  // namespace

extern "C" Q_DECL_EXPORT void InitDLL(const char* daten, const char* mandant, const char* artikel) {
    log(QByteArray("InitDLL ") + daten + '|' + mandant + '|' + artikel);
}

extern "C" Q_DECL_EXPORT void Step1(int projekt) {
    log("Step1 " + QByteArray::number(projekt));
}

extern "C" Q_DECL_EXPORT void Step2(int projekt) {
    QCoreApplication::processEvents();
    log("Step2 " + QByteArray::number(projekt) + " zurück");
}
