/*
 * Serves the interpreter's value and text calls over one shared ValueRun. Each call builds
 * short-lived FormText and ValueReferences helpers that only refer to that run and the form state,
 * so whatever must outlast a call lives there. Resolving leaves its details in run_.last,
 * formatting then produces the text, and resolve packs both into one ResolvedValue. A run starts
 * with bind, which sets the interpreter and clears what the run before it left.
 */
#include "printforms/values/FormValues.h"

#include "platform/db/Field.h"
#include "printforms/values/FieldText.h"
#include "printforms/values/FormText.h"
#include "printforms/values/TableLocate.h"
#include "printforms/values/ValueReferences.h"

namespace vx::printforms {

void FormValues::install(FormPorts& ports) {
    ports.values = this;
    ports.text = this;
}

void FormValues::bind(FormInterpreter& in) {
    run_.interpreter = &in;
    run_.last = ValueState{};
    run_.lastBriefanrede.reset();
    run_.vars() = FormVariables{};
    run_.flowing = false;
    run_.keywords.reset();
    // Dropping this handle runs the restore step that SetListTable stored in it, so the previous
    // run's list table gets its file and view back here.
    run_.listTableRestore.reset();
    run_.listTable = nullptr;
    // Only these two slots are dropped; the other engine tables stay registered from run to run.
    for (const int slot : {96, 98})
        run_.sources.engineTables.remove(slot);
}

// Without a source the text is empty and lastBriefanrede keeps its old content.
QString FormValues::letterSalutation() {
    if (!run_.sources.letterSalutation)
        return {};
    LetterSalutation found = run_.sources.letterSalutation();
    run_.lastBriefanrede = std::move(found.briefanrede);
    return found.text;
}

ResolvedValue FormValues::resolve(FormState& state, const QString& reference, bool lowerCase,
                                  bool probe) {
    FormText text(state, run_);
    ValueReferences references(state, run_, text);
    const QString result = references.ResolveValueReference(reference, probe, false);
    // This is a reference, not a copy: it follows every later change to run_.last, including those
    // made while formatting.
    const ValueState& st = run_.last;
    ResolvedValue v;
    // A raw reference skips formatting: the barcode gets the field's own content, or the
    // resolver's result for a variable, and the other members keep their defaults.
    if (st.RawReference) {
        v.barcode = true;
        v.barcodeContent = st.SondVar || !st.CurrentField
                               ? result
                               : FeldText(st.CurrentField->value(), st.CurrentField->dataType());
        v.barcodeOptions = st.SondVar ? QString() : st.ReferenceRest;
        v.empty = v.barcodeContent.isEmpty();
        return v;
    }
    const ValueState resolved = st;
    v.text = text.FormatValue(result, lowerCase, probe);
    // A memo flowing onto the next page runs that page's header meanwhile, whose references
    // leave their own state behind: what follows describes this reference, a memo with text.
    if (run_.last.CurrentField != resolved.CurrentField) {
        run_.last = resolved;
        // The snapshot predates formatting, so the type is taken from the field again, or is
        // String without one.
        run_.last.CurrentFieldType =
            resolved.CurrentField ? resolved.CurrentField->dataType() : db::FieldType::String;
        run_.last.ValueEmpty = false;
    }
    v.isField = !resolved.SondVar && resolved.CurrentField;
    v.empty = st.ValueEmpty;
    // What a condition compares besides the text.
    v.special = st.SondVar;
    v.bufferIndex = st.BufferIndex;
    v.measured = st.MeasuredValue;
    v.formattedType = st.CurrentFieldType;
    v.number = st.CurrentValue;
    v.rest = st.ReferenceRest;
    if (v.isField) {
        v.fieldValue = st.CurrentField->value();
        v.fieldText = FeldText(st.CurrentField->value(), st.CurrentField->dataType());
    } else if (st.SondVar) {
        // A string variable passes on the resolver's result, not the formatted text; other types
        // pass the number.
        v.variable = st.CurrentFieldType == db::FieldType::String ? QVariant(result)
                                                                  : QVariant(st.CurrentValue);
    }
    return v;
}

void FormValues::locate(FormState& state, const QString& reference) {
    FormText text(state, run_);
    ValueReferences references(state, run_, text);
    TableLocate(state, run_, references, reference);
}

int FormValues::tabPosition(FormState& state, const QString& command) {
    return FormText(state, run_).TabPosition(command);
}

int FormValues::xPosition(FormState& state, const QString& command) {
    return FormText(state, run_).XPosition(command);
}

int FormValues::yPosition(FormState& state, const QString& command) {
    return FormText(state, run_).YPosition(command);
}

void FormValues::flowText(FormState& state, int width, const QString& text) {
    FormText(state, run_).PrintFlowText(text, width);
}

}  // namespace vx::printforms
