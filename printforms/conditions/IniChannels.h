#pragma once

#include "core/settings/IniFile.h"

#include <QString>
#include <array>
#include <optional>

namespace vx::printforms {

struct FormState;

// Where one ini channel reads and writes: "<folder>/<file>.ini", section `section`.
struct IniChannel {
    QString folder;
    QString file;
    QString section = QStringLiteral("Formular");
};

// The two ini channels of a run: 1 ("f") a file all forms share, 2 ("F") the form's own. One
// file is open at a time.
class IniChannels {
public:
    // The run's defaults: both in the forms folder, channel 1 "Formulare", channel 2 the form's
    // key.
    void setUp(const QString& formsFolder, const QString& formKey);
    // The form's ":V", ":D" and ":B" keys. A file name loses separators and "..".
    void setFolder(int channel, const QString& folder);
    void setFile(int channel, const QString& name);
    void setSection(int channel, const QString& section);
    const IniChannel& channel(int channel) const;

    // Reads the key's value, or writes `value` under it; a "+" or "-" in front of the key asks
    // (or not) when the value is empty, a sign alone sets that for the run. A key that would not
    // read back, or a faulty channel, stops the run. Line breaks in a written value become "|".
    QString IniVariable(FormState& state, int channel, const QString& key, const QString& value,
                        bool write);
    void ReleaseFormularIniFile();
    void resetAsk() { ask_ = false; }
    bool asking() const { return ask_; }

private:
    IniChannel& at(int channel);
    QString path(int channel) const;
    bool open(int channel, bool write);

    std::array<IniChannel, 2> channels_;
    std::optional<core::IniFile> file_;
    int openChannel_ = 0;
    bool ask_ = false;
};

}  // namespace vx::printforms
