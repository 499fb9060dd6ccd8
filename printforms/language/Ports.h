#pragma once

#include "platform/db/TableDef.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>

namespace vx::printforms {

struct FormState;
class FormCalculator;

// A value of the form language, formatted for output.
struct ResolvedValue {
    QString text;
    bool empty = true;
    // A raw reference prints as a barcode with this content and these options instead.
    bool barcode = false;
    QString barcodeContent;
    QString barcodeOptions;
    // The value came from a table field (block sizes count a field by whether it is set).
    bool isField = false;
    // What a condition compares besides the text: a value that is no table field's (a
    // variable, a run value), its value-kind code, what a text variable's reference measured
    // (length, width or lines), the type the text was formatted as, the field's own value
    // (null when the field is empty) and raw text, and a variable's own value.
    bool special = false;
    int bufferIndex = 0;
    int measured = 0;
    std::optional<db::FieldType> formattedType;
    QVariant fieldValue;
    QString fieldText;
    QVariant variable;
    // The reference's number (its value read as a number) and the text behind its comma.
    double number = 0;
    QString rest;
};

// Value references ("{V…}", "{v…}"), locates ("{VL…}") and questions' variables.
class ValueResolver {
public:
    virtual ~ValueResolver() = default;
    // `probe`: resolve without side effects (no assignment, no running total).
    virtual ResolvedValue resolve(FormState& state, const QString& reference, bool lowerCase,
                                  bool probe) = 0;
    // `reference` begins with the "L" or "l" of the locate.
    virtual void locate(FormState& state, const QString& reference) = 0;
};

class ConditionEvaluator {
public:
    virtual ~ConditionEvaluator() = default;
    virtual bool evaluate(FormState& state, const QString& condition, bool trace) = 0;
};

// Positions of the text layer: the form's tab stops and the position forms of "x", "X", "Y".
class TextLayer {
public:
    virtual ~TextLayer() = default;
    virtual int tabPosition(FormState& state, const QString& command) = 0;
    virtual int xPosition(FormState& state, const QString& command) = 0;
    virtual int yPosition(FormState& state, const QString& command) = 0;
    // The rest of a line as flowing text of `width` dots from the cursor.
    virtual void flowText(FormState& state, int width, const QString& text) = 0;
};

// Pictures, lines, rectangles, barcodes, colours, dimensions and the calendar.
class GraphicsCommands {
public:
    virtual ~GraphicsCommands() = default;
    virtual std::optional<QColor> colour(FormState& state, const QString& text) = 0;
    virtual void lineItems(FormState& state, const QString& items) = 0;
    virtual void leaderLine(FormState& state, QPoint from, QPoint to, const QString& items) = 0;
    virtual void rectangle(FormState& state, const QString& parameters) = 0;
    virtual void picture(FormState& state, const QString& parameters) = 0;
    virtual void barcode(FormState& state, const QString& content, const QString& options) = 0;
    virtual void dimensions(FormState& state, const QString& parameters) = 0;
    virtual void calendar(FormState& state, const QString& parameters) = 0;
};

// A text module of the form's store.
struct TextModule {
    QString text;
    // Its "Multilingual" value is not 0: its own text serves every language.
    bool multilingual = true;
};

// The form's text modules by key, with their translations.
class TextModuleStore {
public:
    virtual ~TextModuleStore() = default;
    // False when the store cannot be opened.
    virtual bool open() = 0;
    virtual std::optional<TextModule> module(const QString& name) = 0;
    // The text stored for the module in `language`; nullopt when there is none.
    virtual std::optional<QString> translation(const QString& name, const QString& language) = 0;
    // The language the modules' own texts are written in: the client's.
    virtual QString ownLanguage() = 0;
};

// Tables of the run: table loops and sub-lists bind a slot to a table number and walk it.
class TableBinder {
public:
    virtual ~TableBinder() = default;
    // Binds `slot` (96 table loop, 98 sub-list) to the table; false when it cannot.
    virtual bool bind(FormState& state, int slot, int tableNumber) = 0;
    virtual bool first(int slot) = 0;  // false when the table has no records
    virtual bool next(int slot) = 0;   // false after the last record
    virtual void last(int slot) = 0;
    virtual void locateRelated(FormState& state, int slot, int tableNumber) = 0;
    virtual void reportDefinition(FormState& state, const QString& definition) = 0;
    // The temporary table of a sorted print; false after the report why not.
    virtual bool createSortTable(FormState& state) = 0;
    // Its records in the order of its index "SortIdx"; false after the last.
    virtual bool sortFirst() = 0;
    virtual bool sortNext() = 0;
    virtual QString sortKey() = 0;
    // Finds the main table's record by the key fields of the sorted record.
    virtual bool locateSorted(FormState& state) = 0;
    virtual void closeSortTable() = 0;
};

// The hand-over to the output channel: page feeds with a printer change and text-file lines.
class OutputHandOver {
public:
    virtual ~OutputHandOver() = default;
    // Ends the page; with a pending printer change the job moves to that slot. False when the
    // change failed (it has reported why).
    virtual bool pageFeed(FormState& state) = 0;
    virtual void writeText(FormState& state, const QString& text) = 0;
    virtual void endTextLine(FormState& state) = 0;
};

// The progress window of a list run (the batch runner's), while it is shown.
class ListProgress {
public:
    virtual ~ListProgress() = default;
    virtual bool visible() const = 0;
    virtual void setRange(int count) = 0;
    // Shows `text` (when not empty) and steps the bar by one.
    virtual void step(const QString& text) = 0;
    // Shows a caption for a while; restoreCaption brings back the one before.
    virtual void showCaption(const QString& caption) = 0;
    virtual void restoreCaption() = 0;
};

// What the interpreter reaches outside; a missing port is a module that is not present.
struct FormPorts {
    ValueResolver* values = nullptr;
    ConditionEvaluator* conditions = nullptr;
    TextLayer* text = nullptr;
    GraphicsCommands* graphics = nullptr;
    TextModuleStore* modules = nullptr;
    TableBinder* tables = nullptr;
    OutputHandOver* output = nullptr;
    ListProgress* progress = nullptr;
    // The variables, assignments and ini values of the run.
    FormCalculator* calculations = nullptr;
};

}  // namespace vx::printforms
