#pragma once

#include "printforms/values/ValueSources.h"

#include <QString>

namespace vx::printforms {

struct FormState;
class FormInterpreter;

// The text layer: values to printable text, positions in dots, clip widths and flowing text.
class FormText {
public:
    FormText(FormState& state, ValueRun& run) : s_(state), v_(run) {}

    // The output of the value just resolved; `referenceText` is the resolver's result.
    QString FormatValue(const QString& referenceText, bool lowerCase, bool test);
    QString FormatFloatValue(const QString& format, double value);
    int TabPosition(const QString& command);
    int XPosition(const QString& command);
    int YPosition(const QString& command);
    void SetClipWidth(const QString& width);
    // Prints `text` as flowing text `width` dots wide from the cursor.
    void PrintFlowText(const QString& text, int width);

private:
    QString formatField(const db::Field& f, QString options, bool lowerCase, bool test);
    QString formatInteger(const db::Field& f, const QString& options);
    QString formatString(const db::Field& f, const QString& options);
    void assignKeyword(int addressKey, const QString& keyword);
    QString memo(const db::Field& f, const QString& options, bool lowerCase, bool test);
    QString endStep(QString output, bool test);
    QString escapedForTextFile(QString text) const;
    QString withSalutation(QString text) const;
    bool fatal(const QString& message, const QString& context);
    // Reports a millimetre text that is no number; the position stays `fallback`.
    int badNumber(const QString& message, const QString& number, const QString& command,
                  int fallback);
    double tabStop(const QString& name, bool* ok) const;

    FormState& s_;
    ValueRun& v_;
};

// 1234567 with thousands separators and no decimals: "1.234.567".
QString groupedInteger(double value);

}  // namespace vx::printforms
