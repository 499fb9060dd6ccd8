#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vx::ui {

// One number offered in the phone-number choice; `kind` selects the choice's label for it.
struct PhoneEntry {
    QString name;
    QString number;
    int kind = 0;
    // The row the choice puts the focus on; the first of them when several are.
    bool standard = false;
};

// The dialling service and the workstation check, installed by the program.
class Dialler {
public:
    virtual ~Dialler() = default;
    // Whether the workstation settings were confirmed since the program started.
    virtual bool workstationConfirmed() const = 0;
    // Runs the workstation check; false stops the dialling.
    virtual bool checkWorkstation() = 0;
    virtual void dial(const QString& number, const QString& name) = 0;
    // Shows the phone-number choice; the index of the chosen entry, nullopt when cancelled
    // or when the choice may not open now.
    virtual std::optional<int> choose(const QString& headline,
                                      const QList<PhoneEntry>& entries) = 0;
};

// Not owned; nullptr: no dialling on this workstation.
void installDialler(Dialler* dialler);

// Dials after the workstation check when the settings were not confirmed yet.
bool telefonNummerWaehlen(const QString& number, const QString& name);

// Offers the non-empty numbers; one number on a confirmed workstation is dialled at once.
bool telefonwahlDialog(const QString& headline, const QList<PhoneEntry>& entries);

}  // namespace vx::ui
