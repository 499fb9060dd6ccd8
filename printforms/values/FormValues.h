#pragma once

#include "printforms/language/Ports.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/ValueSources.h"

namespace vx::printforms {

class FormInterpreter;

// The value and text-layer ports of the interpreter over the value layer of one engine.
class FormValues final : public ValueResolver, public TextLayer {
public:
    explicit FormValues(ValueSources sources = {}) { run_.sources = std::move(sources); }

    // Puts itself into `ports` as the values and the text layer.
    void install(FormPorts& ports);
    // The interpreter of the run that starts; a new run starts with fresh variables.
    void bind(FormInterpreter& in);
    ValueRun& run() { return run_; }
    // The letter salutation of the run's document; its salutation text serves the "B" option.
    QString letterSalutation();
    ValueSources& sources() { return run_.sources; }
    // The table loops and sub-lists over the same sources.
    TableBinder& tables() { return tables_; }
    FormTables& formTables() { return tables_; }

    ResolvedValue resolve(FormState& state, const QString& reference, bool lowerCase,
                          bool probe) override;
    void locate(FormState& state, const QString& reference) override;

    int tabPosition(FormState& state, const QString& command) override;
    int xPosition(FormState& state, const QString& command) override;
    int yPosition(FormState& state, const QString& command) override;
    void flowText(FormState& state, int width, const QString& text) override;

private:
    ValueRun run_;
    FormTables tables_{run_};
};

}  // namespace vx::printforms
