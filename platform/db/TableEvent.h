#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vx::db {

// Where a rule's handler runs within one event of a save: refusals first, then the stamps,
// then the protocol of the change, then what follows from it. Every event runs its handlers in
// this order, and in the order of installation within one phase.
enum class RulePhase : unsigned char { Check, Stamp, Protocol, After };

// The phases of a post- or delete-error event: undo what the failed save began, decide what
// happens (message, mend, retry), then prepare the retry the decision asked for.
enum class ErrorPhase : unsigned char { Undo, Decide, Resume };

// One event of a table: handlers in phases, each installed under a rule name. Installing a
// name again replaces that handler, so a rule installs idempotently and never wraps another.
// Assigning a plain function replaces every handler (the event as a single slot, in the phase
// `Default`); copies keep every handler, so callers can save, detach and restore an event. An
// event without handlers costs one pointer test.
template <class Phase, Phase Default, class... Args>
class TableEvent;

template <class T>
struct IsTableEvent : std::false_type {};
template <class Phase, Phase Default, class... Args>
struct IsTableEvent<TableEvent<Phase, Default, Args...>> : std::true_type {};

template <class Phase, Phase Default, class... Args>
class TableEvent {
public:
    using Handler = std::function<void(Args...)>;

    TableEvent() = default;
    TableEvent(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TableEvent> &&
                                                std::is_constructible_v<Handler, F&&>>>
    TableEvent(F&& f) {
        assign(std::forward<F>(f));
    }
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TableEvent> &&
                                                std::is_constructible_v<Handler, F&&>>>
    TableEvent& operator=(F&& f) {
        assign(std::forward<F>(f));
        return *this;
    }
    TableEvent& operator=(std::nullptr_t) {
        list_.reset();
        return *this;
    }

    // Installs `handler` as the rule `name` in `phase`; an earlier handler of that name goes.
    void add(const QString& name, Phase phase, Handler handler) {
        auto next = std::make_shared<List>();
        if (list_) {
            next->reserve(list_->size() + 1);
            for (const Entry& e : *list_) {
                if (e.name.isEmpty() || e.name != name)
                    next->push_back(e);
            }
        }
        if (handler) {
            auto at = next->begin();
            while (at != next->end() && at->phase <= phase)
                ++at;
            next->insert(at, Entry{phase, name, std::move(handler)});
        }
        store(std::move(next));
    }
    // Takes the rule `name` away; false when it was not installed.
    bool remove(const QString& name) {
        if (!has(name))
            return false;
        add(name, Default, nullptr);
        return true;
    }
    bool has(const QString& name) const {
        if (list_) {
            for (const Entry& e : *list_) {
                if (!e.name.isEmpty() && e.name == name)
                    return true;
            }
        }
        return false;
    }
    // The rule names in the order they run (a plain handler shows as an empty name).
    // An event holding only the rule `name` of this one (none when it has no such rule): what a
    // copy of a table takes along of the rules it must keep.
    TableEvent only(const QString& name) const {
        TableEvent out;
        if (list_ && !name.isEmpty()) {
            for (const Entry& e : *list_) {
                if (e.name == name)
                    out.store(std::make_shared<List>(List{e}));
            }
        }
        return out;
    }

    std::vector<QString> names() const {
        std::vector<QString> out;
        if (list_) {
            for (const Entry& e : *list_)
                out.push_back(e.name);
        }
        return out;
    }

    explicit operator bool() const { return list_ != nullptr; }
    bool operator==(std::nullptr_t) const { return list_ == nullptr; }

    // A handler may change the event while it runs: the handlers of this call stay as they were.
    template <class... CallArgs>
    void operator()(CallArgs&&... args) const {
        if (!list_)
            return;
        const std::shared_ptr<const List> hold = list_;
        for (const Entry& e : *hold)
            e.fn(args...);
    }

private:
    struct Entry {
        Phase phase;
        QString name;
        Handler fn;
    };
    using List = std::vector<Entry>;

    // An event of another kind is taken as one handler, and an empty one as none.
    template <class F>
    void assign(F&& f) {
        if constexpr (IsTableEvent<std::decay_t<F>>::value) {
            if (!f) {
                list_.reset();
                return;
            }
        }
        set(Handler(std::forward<F>(f)));
    }
    void set(Handler handler) {
        // A function that holds an event of this kind (a saved copy coming back) is that event,
        // with its rules and their names.
        if (const TableEvent* event = handler.template target<TableEvent>()) {
            list_ = event->list_;
            return;
        }
        list_.reset();
        if (handler)
            store(std::make_shared<List>(List{Entry{Default, {}, std::move(handler)}}));
    }
    void store(std::shared_ptr<List> next) {
        if (next->empty())
            list_.reset();
        else
            list_ = std::move(next);
    }

    std::shared_ptr<const List> list_;
};

class Table;
class DbError;
enum class ErrorAction;

// Events before or during a change: a plain handler is a check.
using TableCheckEvent = TableEvent<RulePhase, RulePhase::Check, Table&>;
// Events after a change: a plain handler is an after-effect, after the protocol.
using TableAfterEvent = TableEvent<RulePhase, RulePhase::After, Table&>;
using TableErrorEvent =
    TableEvent<ErrorPhase, ErrorPhase::Decide, Table&, const DbError&, ErrorAction&>;

}  // namespace vx::db
