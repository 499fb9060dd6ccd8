#pragma once

#include <QString>

namespace vx::printforms {

struct EngineState;

// The function of a text assignment "s.n==…": "=" + letter + arguments applied to `text`.
// A faulty function stops the run and gives the text unchanged.
QString TextVariableFunction(EngineState& engine, const QString& text, const QString& function);

// "#N", "#V", "#T", "#Z": the name, first name, title or addition of a name text.
QString NamePartFunction(EngineState& engine, const QString& function, const QString& name);

// HTML of a formatted text: entities ("&" first; with "#" the text keeps "<" and ">"), "<br />"
// for line breaks and the style marks as tags. Any other parameter replaces line breaks only.
QString TextToHtml(const QString& text, const QString& parameter);

// "- eins - zwei - null - " for 120.
QString DigitsInWords(double number);

}  // namespace vx::printforms
