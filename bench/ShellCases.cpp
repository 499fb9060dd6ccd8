#include "bench/ShellCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "platform/ui/AppKeyFilter.h"
#include "shell/keys/forms/AppMessage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>

namespace vx::bench {

namespace {

int events() {
    return scaledRows(1'000'000, 10'000);
}

// A window's stand-in that counts what reaches it.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override {
        ++received;
        received += e->type();
        return true;
    }
    quint64 received = 0;
};

// Every second event a mouse move, every other a paint request, as a busy window gets them.
void sendEvents(benchmark::State& state, Receiver& r) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QPaintEvent paint(QRect(0, 0, 100, 20));
    Result res(state);
    for (auto _ : state) {
        r.received = 0;
        for (int i = 0; i < events(); ++i) {
            if (i % 2)
                QCoreApplication::sendEvent(&r, &move);
            else
                QCoreApplication::sendEvent(&r, &paint);
        }
        res.add(QVariant::fromValue(r.received));
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * events());
}

// The program's filter with the global keys on it.
void withHook(benchmark::State& state) {
    vx::ui::AppKeyFilter& filter = vx::ui::AppKeyFilter::instance();
    QCoreApplication::instance()->installEventFilter(&filter);
    vx::shell::AppMessage hook([] { return nullptr; });
    const int id = filter.addHandler(
        [&hook](QKeyEvent& e, QWidget* receiver) { return hook.handle(e, receiver); });
    Receiver r;
    sendEvents(state, r);
    filter.removeHandler(id);
}

// The same events without the filter.
void withoutHook(benchmark::State& state) {
    QCoreApplication::instance()->removeEventFilter(&vx::ui::AppKeyFilter::instance());
    Receiver r;
    sendEvents(state, r);
}

}  // namespace

void registerShellCases() {
    registerPairs({{"50_events_through_the_filter", withHook, benchmark::kMillisecond}},
                  {{"50_events_through_the_filter", withoutHook, benchmark::kMillisecond}});
}

}  // namespace vx::bench
