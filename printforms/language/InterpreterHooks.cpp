/*
 * Connects the print driver to the form interpreter: a form record is read into settings, and the
 * driver's hooks are filled with lambdas that act on the interpreter's shared state. The
 * preparation hook runs a whole start in one call, while the others run single pieces of it on
 * demand. The lambdas hold references to the interpreter and its state, so both must outlive the
 * hooks.
 */
#include "printforms/language/InterpreterHooks.h"

#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "printforms/language/FormInterpreter.h"

namespace vx::printforms {

namespace {

QStringList interpreterHooksLinesOf(const QString& text) {
    // Carriage returns go first, so "a\r\nb" gives "a" and "b". Empty lines stay in the list,
    // which keeps each index equal to the line's place in the text.
    return QString(text).remove(u'\r').split(u'\n');
}

}  // namespace

FormSettings readFormSettings(db::Table& t) {
    const auto text = [&t](const char* name) {
        return t.fieldByName(QString::fromLatin1(name)).asString();
    };
    const auto real = [&t](const char* name) {
        return t.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    FormSettings f;
    f.typ = t.fieldByName(QStringLiteral("TypID")).asInteger();
    f.key = text("IDa");
    // An empty font name, or a size of 0 or less, leaves the value FormSettings starts with.
    if (!text("SchriftArt").isEmpty())
        f.fontName = text("SchriftArt");
    if (const int size = t.fieldByName(QStringLiteral("SchriftGroesse")).asInteger(); size > 0)
        f.fontSize = size;
    f.lineSpacing = real("ZeilenAbstand");
    f.directPrint = t.fieldByName(QStringLiteral("DirectPrint")).asInteger() == 1;
    f.randOben = real("RandOben");
    f.randUnten = real("RandUnten");
    f.randLinks = real("RandLinks");
    f.randRechts = real("RandRechts");
    f.posDruckenBis = real("PosDruckenBis");
    f.fussDruckenAb = real("FussDruckenAb");
    f.abstandRechts = real("AbstandRechts");
    f.formText = text("Formular");
    f.initText = text("Initialisierung");
    f.subAreaText = text("Unterbereiche");
    f.blockText = core::switches().System.BlockText;
    return f;
}

void installInterpreter(DriverHooks& hooks, FormInterpreter& in) {
    FormState& s = in.state();
    // The channel has started: the text is loaded, the run reset, initialised and divided.
    hooks.prepareRun = [&in, &s](BodyContext& c) {
        s.runState = &c.run;
        // The settings must be read before setUpGeometry, which takes the margins and the font
        // from them.
        s.form = readFormSettings(c.form);
        s.formLines = interpreterHooksLinesOf(s.form.formText);
        in.areas().ResetFormularRun(true);
        in.page().setUpGeometry();
        in.areas().RunInitialisierung();
        // The initialisation text can stop the run; the areas are then not divided.
        if (s.running())
            in.areas().SetBereiche();
    };
    hooks.resetRun = [&in, &s](BodyContext& c, bool full) {
        s.runState = &c.run;
        // A partial reset goes on with the settings and lines already loaded.
        if (full) {
            s.form = readFormSettings(c.form);
            s.formLines = interpreterHooksLinesOf(s.form.formText);
        }
        in.areas().ResetFormularRun(full);
    };
    hooks.runInitialisierung = [&in](BodyContext&) {
        in.page().setUpGeometry();
        in.areas().RunInitialisierung();
    };
    hooks.setBereiche = [&in](BodyContext&) { in.areas().SetBereiche(); };
    hooks.printArea = [&in](BodyContext&, int area) { in.areas().PrintBereich(area); };
    hooks.initFont = [&in](BodyContext&) { in.page().resetFont(); };
    hooks.pageFeed = [&in](BodyContext&) { in.page().PageFeedKeepingLine(); };
}

}  // namespace vx::printforms
