/*
 * Connects the program's dialling interface to the modem code and the choice window. The settings,
 * the workstation check, the line and the port list come in as functions and are called anew at
 * each use, so changed settings take effect at once. The choice window is created on the first
 * choose() and reused afterwards. As a widget must not be destroyed without an application object,
 * its release is tied both to the dialler and to the end of the application.
 */
#include "addresses/dialling/forms/ProgramDialler.h"

#include "addresses/dialling/forms/TDlgTelefonwahl.h"
#include "core/settings/Switches.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>

namespace vx::addresses {

namespace {

// The choice window of the program's dialler, which outlives the application object: the window
// goes while the application object ends, as long as there is one.
std::unique_ptr<TDlgTelefonwahl>* choiceWindow = nullptr;

// Clearing the pointer lets a dialler destroyed later see that its window has already been dealt
// with.
void freeChoiceWindow() {
    if (choiceWindow)
        choiceWindow->reset();
    choiceWindow = nullptr;
}

}  // namespace

ProgramDialler::ProgramDialler(std::function<shell::DialSettings*()> settings,
                               std::function<bool()> checkWorkstation,
                               std::function<std::unique_ptr<DialLine>()> line,
                               std::function<QList<shell::DialPortEntry>()> ports)
    : settings_(std::move(settings)),
      checkWorkstation_(std::move(checkWorkstation)),
      line_(std::move(line)),
      ports_(std::move(ports)) {}

ProgramDialler::~ProgramDialler() {
    // Without this the routine would later reset a dialog_ that no longer exists.
    if (choiceWindow == &dialog_) {
        choiceWindow = nullptr;
        if (QCoreApplication::instance())
            qRemovePostRoutine(freeChoiceWindow);
    }
    // A window is freed only while there is an application object.
    if (!QCoreApplication::instance())
        (void)dialog_.release();
}

bool ProgramDialler::workstationConfirmed() const {
    const shell::DialSettings* s = settings_ ? settings_() : nullptr;
    return s && s->DialSetup && s->DialPort > 0;
}

bool ProgramDialler::checkWorkstation() {
    // The settings are read again after the check has run, so confirming it without a usable port
    // still answers false.
    return checkWorkstation_ && checkWorkstation_() && workstationConfirmed();
}

void ProgramDialler::dial(const QString& number, const QString& name) {
    const shell::DialSettings* s = settings_ ? settings_() : nullptr;
    if (!s)
        return;
    const std::unique_ptr<DialLine> line = line_();
    // The mobile number is passed empty, so DialNumber has no reason to ask which one to dial.
    DialNumber(*s, number, QString(), name, *line, ports_(), core::switches().System.VorwahlLand);
}

std::optional<int> ProgramDialler::choose(const QString& headline,
                                          const QList<ui::PhoneEntry>& entries) {
    if (!dialog_) {
        dialog_ = std::make_unique<TDlgTelefonwahl>();
        if (!choiceWindow) {
            choiceWindow = &dialog_;
            qAddPostRoutine(freeChoiceWindow);
        }
    }
    // Asked before reset(), so a refusal leaves the window's rows untouched.
    if (!ui::mayOpenForm(dialog_.get(), false))
        return std::nullopt;
    TDlgTelefonwahl& d = *dialog_;
    d.reset(headline.trimmed());
    for (const ui::PhoneEntry& e : entries)
        d.AddNumber(e.standard ? u'\t' + e.number : e.number, e.name,
                    e.name.trimmed() != headline.trimmed(), e.kind);
    if (ui::runModal(d) != ui::DialogResult::Ok || d.Chosen < 1)
        return std::nullopt;
    // Rows are added in the order of the entries, so row 2 is entry 1; entries after the sixth get
    // no row and cannot be chosen.
    return d.Chosen - 1;
}

}  // namespace vx::addresses
