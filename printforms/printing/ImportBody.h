#pragma once

#include "printforms/FormBody.h"
#include "printforms/import/ImportRun.h"

class TDatenModul;

namespace vx::printforms {

class FormInterpreter;
class FormValues;

// The body of the import form type: the set-up from the form's initialisation (file, separator,
// quote, start line, key), the file confirmed and read, each line's form text run through the
// interpreter in import mode, its assignments written by the import.
void addImportBody(BodyRegistry& registry, TDatenModul& dm, FormInterpreter& in, FormValues& values,
                   ImportPorts ports);

// The set-up lines of an import form's initialisation; false after the message why not.
bool readImportSetup(const QString& formName, const QString& initialisierung,
                     struct ImportSetup& setup, EngineState& engine);

}  // namespace vx::printforms
