#pragma once

#include <functional>
#include <map>

namespace vx::db {
class Table;
}

namespace vx::printforms {

struct EngineState;
struct RunState;
class OutputChannel;

// What the body of a form type works with during one run.
struct BodyContext {
    EngineState& engine;
    RunState& run;
    db::Table& form;
    OutputChannel& channel;
    int slot = 0;
};

using FormBody = std::function<void(BodyContext&)>;

// The bodies of the form types, by TypID; a type without one cannot be printed.
class BodyRegistry {
public:
    void add(int typId, FormBody body) { bodies_[typId] = std::move(body); }
    const FormBody* find(int typId) const {
        const auto it = bodies_.find(typId);
        return it == bodies_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, FormBody> bodies_;
};

}  // namespace vx::printforms
