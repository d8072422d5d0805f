// The yardstick of bench_startup: a bare QMainWindow with a menu bar and a toolbar, the size of
// the assessment window, started and painted the way the program is. It reports the end of its
// first paint on standard output and ends. A program of its own, so that it loads and
// initialises no more than any Qt Widgets program must.
#include "PaintEnd.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

int main(int argc, char* argv[])
{
    bench::childClock();
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Save"));
    window.menuBar()->addMenu(QStringLiteral("&Navigate"))->addAction(QStringLiteral("&Next"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Navigate"));
    toolbar->addAction(QStringLiteral("< &Back"));
    toolbar->addAction(QStringLiteral("&Next >"));
    // The assessment window's size at 96 dpi, its status bar included.
    window.resize(792, 592);
    const bench::PaintEnd watch([](const QWidget&) { return true; },
                                [](QWidget&) {
                                    bench::report("window");
                                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                                });
    window.show();
    return QApplication::exec();
}
