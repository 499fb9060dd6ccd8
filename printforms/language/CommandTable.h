#pragma once

#include <QString>

namespace vx::printforms {

class FormInterpreter;
struct FormState;

// The commands of the form language, chosen by the first character of a brace command.
class CommandTable {
public:
    explicit CommandTable(FormInterpreter& in);

    void DecodeCommand(const QString& command, bool flowing);
    // "{F name;H4;B…}": a font of explicit height, width and angle.
    void SetFontEx(const QString& fontText);
    void RestoreFormularFont();
    // The rest of a line after "{q w}" as flowing text.
    void startFlowText(const QString& rest);

private:
    void run(const QString& c, bool flowing);
    void style(const QString& c);
    void colour(const QString& c);
    void defineTab(const QString& c);
    void moveToTab(const QString& c, bool flowing);
    void yCommand(const QString& c);
    void margin(const QString& c);
    void value(const QString& c);
    void capture(const QString& c);
    void keepBlock(const QString& c);
    // The description lines of the current document position, when the block-text switch is on
    // and the form prints document positions.
    int positionTextLines();
    void number(const QString& c);
    void printerChange(const QString& c);
    void stop(const QString& c);
    bool fatal(const QString& message, const QString& context);
    bool inBody(const QString& c);
    int pageLimit() const;
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
