#pragma once

#include "platform/print/RecordingDevice.h"
#include "printforms/language/FormState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

namespace vx::test {

using namespace vx::printforms;

// References by name, each resolved the way it is set; the names resolved are recorded.
class FakeReferences final : public ValueResolver {
public:
    ResolvedValue resolve(FormState&, const QString& reference, bool, bool probe) override {
        resolved << reference;
        sideEffects += probe ? 0 : 1;
        return values.value(reference);
    }
    void locate(FormState&, const QString&) override {}

    // A variable or run value: its text, its value-kind code and its own value.
    void special(const QString& name, const QString& text, int code, QVariant variable = {}) {
        ResolvedValue v;
        v.text = text;
        v.empty = text.isEmpty();
        v.special = true;
        v.bufferIndex = code;
        v.formattedType = db::FieldType::String;
        v.variable = std::move(variable);
        values[name] = v;
    }
    void integerVariable(const QString& name, int number, qint64 value) {
        special(name, QString::number(value), number - 10, value);
        values[name].number = double(value);
    }
    // A table field; a null value is an empty field.
    void field(const QString& name, db::FieldType type, const QVariant& value,
               const QString& text) {
        ResolvedValue v;
        v.isField = true;
        v.formattedType = type;
        v.fieldValue = value;
        v.fieldText = text;
        v.text = text;
        v.empty = value.isNull();
        values[name] = v;
    }

    QMap<QString, ResolvedValue> values;
    QStringList resolved;
    int sideEffects = 0;  // resolutions that were not probes
};

class ConditionFixture : public ::testing::Test {
protected:
    ConditionFixture() : state(engine, run, device) {
        state.ports.values = &references;
        engine.Running = true;
    }

    ScriptedDialogs dialogs;
    EngineState engine;
    RunState run;
    print::RecordingDevice device;
    FormState state;
    FakeReferences references;
};

}  // namespace vx::test
