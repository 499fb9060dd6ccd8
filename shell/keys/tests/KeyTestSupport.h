/*
 * Supplies fake windows and fake subsystems for tests of the keys. A window carries the class name
 * it is given and can be made active with the focus in its edit. The ports mostly write a short
 * text into one shared list instead of acting, so a test sets up the recorder, presses a key and
 * compares that list in order.
 */
#pragma once

#include "core/datamodule/DatenModulFlags.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "shell/keys/KeyPorts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <stdexcept>

namespace vx::test {

// A window of the program by its class name, with an edit that takes the focus.
class ProbeForm : public ui::Form {
public:
    explicit ProbeForm(const QString& className) : ui::Form(className) {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EditProbe"));
        layout->addWidget(edit);
    }
    // Shows the window and makes it the active one.
    void activate() {
        // A hidden window cannot take the focus, so showing comes first. activateWindow() merely
        // asks the window system, so the active window is also set directly in Qt and in the form
        // registry.
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        ui::FormRegistry::instance().setActivated(this);
        edit->setFocus();
        QCoreApplication::processEvents();
    }
    QLineEdit* edit;
};

// The subsystems above the shell as recording fakes; the ports and the data-module flags are
// back as they were afterwards.
class RecordingPorts {
public:
    RecordingPorts() {
        shell::KeyPorts& p = shell::keyPorts();
        p.printRunActive = [this] { return printRun; };
        p.setPrintGoOn = [this](bool on) { calls << QStringLiteral("goOn:%1").arg(on); };
        p.showLabelTime = [this](int s) { calls << QStringLiteral("label:%1").arg(s); };
        p.datensatzMerken = [this] {
            calls << QStringLiteral("merken");
            if (rememberThrows)
                throw std::runtime_error("remember failed");
        };
        p.setTerminKontext = [this](const shell::TerminKontext&) {
            calls << QStringLiteral("kontext");
        };
        p.newTermin = [this](int art, const QDate&) {
            calls << QStringLiteral("termin:%1").arg(art);
            return false;
        };
        p.newInfo = [this] { calls << QStringLiteral("info"); };
        p.showKalenderTermine = [this] { calls << QStringLiteral("kalender"); };
        p.switchModule = [this](int m) { calls << QStringLiteral("module:%1").arg(m); };
        p.clickMainButton = [this](const QString& b) { calls << QStringLiteral("button:") + b; };
        p.showListGlobal = [this](int m) { calls << QStringLiteral("list:%1").arg(m); };
    }
    // Resets to default values, not to those found at the start, so ports that a test replaced
    // itself are cleared too.
    ~RecordingPorts() {
        shell::keyPorts() = {};
        core::datenModulFlags() = {};
    }
    // The port lambdas hold this object's address, so a copy would leave them writing into the
    // original.
    RecordingPorts(const RecordingPorts&) = delete;
    RecordingPorts& operator=(const RecordingPorts&) = delete;

    QStringList calls;
    bool printRun = false;
    bool rememberThrows = false;
};

}  // namespace vx::test
