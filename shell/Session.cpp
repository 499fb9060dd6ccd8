#include "shell/Session.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeePassword.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/LoginCheck.h"
#include "core/settings/ActivityLog.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::shell {

namespace {

const QString kID = QStringLiteral("ID");

bool onClient(db::Table& m) {
    return m.isOpen() && !m.isEmpty() && !m.fieldByName(kID).isNull();
}

}  // namespace

vx::core::MandantOrdnerDaten mandantOrdner(db::Table& m) {
    vx::core::MandantOrdnerDaten d;
    d.ID = m.fieldByName(kID).asInteger();
    d.DatenVerzeichnis = m.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    d.EigeneDatenbank = m.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
    d.EigeneAdressen = m.fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
    d.EigeneArtikel = m.fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
    d.EigeneMwStSaetze = m.fieldByName(QStringLiteral("EigeneMwStSaetze")).asBoolean();
    return d;
}

Session::Session(TDatenModul& dm, SessionHooks hooks) : dm_(dm), h_(std::move(hooks)) {}

bool Session::locateEmployee(int id) {
    return id > 0 && dm_.TBenutzer->locate(kID, {id});
}

bool Session::locateClient(int id) {
    return id > 0 && dm_.TMandanten->locate(kID, {id});
}

int Session::activeClient() const {
    return dm_.Mandant.ID;
}

bool Session::ersteAnmeldung(const QString& loginName) {
    db::Table& b = *dm_.TBenutzer;
    if (!loginName.isEmpty() && vx::core::automaticLogin(b, loginName) > 0) {
        angemeldet_ = true;
        CheckPasswortGesetzt();
        if (angemeldet_)
            vx::core::toolsGlobals().CurrentUserID = b.fieldByName(kID).asInteger();
        return angemeldet_;
    }
    return Login();
}

bool Session::Login() {
    db::Table& b = *dm_.TBenutzer;
    angemeldet_ = false;
    b.first();
    if (b.recordCount() == 1 &&
        b.fieldByName(QStringLiteral("Kennung")).asString() == QStringLiteral("ADM") &&
        vx::core::hasNoPassword(b)) {
        angemeldet_ = true;
    } else if (h_.loginDialog) {
        angemeldet_ = h_.loginDialog(b);
    }
    if (angemeldet_) {
        CheckPasswortGesetzt();
        if (angemeldet_)
            vx::core::toolsGlobals().CurrentUserID = b.fieldByName(kID).asInteger();
    }
    return angemeldet_;
}

bool Session::CheckPasswortGesetzt() {
    db::Table& b = *dm_.TBenutzer;
    if (!vx::core::hasNoPassword(b))
        return angemeldet_;
    ui::showInformation(vx::core::JoinNameList(b.fieldByName(QStringLiteral("Name")).asString()) +
                        QStringLiteral("\nSie müssen ein Paßwort vergeben!"));
    angemeldet_ = h_.passwordChange ? h_.passwordChange(b) : false;
    // A failed login ends the program; the user learns why instead of seeing it vanish.
    if (!angemeldet_)
        ui::showInformation(QStringLiteral("Ohne Paßwort ist keine Anmeldung möglich.\n") +
                            vx::core::switches().EditionName + QStringLiteral(" wird beendet."));
    return angemeldet_;
}

bool Session::NachAnmeldung(bool vollstaendig) {
    db::Table& b = *dm_.TBenutzer;
    const int userId = b.fieldByName(kID).asInteger();
    vx::core::toolsGlobals().CurrentUserID = userId;
    const int eigenerMandant = b.fieldByName(QStringLiteral("MandantID")).asInteger();
    startMandant_ = eigenerMandant > 0 ? eigenerMandant : activeClient();

    vx::core::LoadBelegRechte(b);
    const vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    if (h_.showEmployeeName)
        h_.showEmployeeName(
            vx::core::JoinNameList(b.fieldByName(QStringLiteral("Name")).asString()));
    if (h_.applyRights) {
        SessionRights rights;
        rights.DarfBenutzerBearbeiten = r.DarfBenutzerBearbeiten;
        rights.DarfMandantWechseln = r.DarfMandantWechseln;
        rights.Buchhaltung = r.Buchhaltung;
        rights.ModulFormulare = r.ModulFormulare;
        rights.Administrator = userId == 1;
        rights.ERFreigabe = b.fieldByName(QStringLiteral("ERFreigabe")).asInteger() == 1;
        rights.ERWiedervorlage = b.fieldByName(QStringLiteral("ERWiedervorlage")).asInteger() == 1;
        h_.applyRights(rights);
    }
    optionen_ = vx::core::LoadFormOptionen(userId, vollstaendig);
    if (h_.birthdayGreeting)
        h_.birthdayGreeting();
    benutzerOptionen_.ErsteBelegPos = b.fieldByName(QStringLiteral("ErsteBelegPos")).asBoolean();
    benutzerOptionen_.BelegArtikelPreis =
        b.fieldByName(QStringLiteral("BelegArtikelPreis")).asInteger() == 1;
    benutzerOptionen_.MemoQuickLink =
        b.fieldByName(QStringLiteral("MemoQuickLink")).asInteger() == 1;

    // With the full set-up, or without the right to choose, the employee starts on his own client.
    int ziel = activeClient();
    if ((vollstaendig || !r.DarfMandantWechseln) && eigenerMandant > 0)
        ziel = eigenerMandant;
    if (!locateClient(ziel))
        dm_.TMandanten->first();

    vx::core::WriteActivityLog(QStringLiteral("Programm gestartet"));

    if (!onClient(*dm_.TMandanten)) {
        ui::showInformation(QStringLiteral("Legen Sie zuerst einen Mandanten an!"));
        return Mandanten1Click();
    }
    const bool hadClient = clientActive_;
    const Switch s = Mandantenwechsel();
    if (s == Switch::SettingsFailed)
        return false;
    // Without any client the program cannot go on.
    if (s == Switch::OpenFailed && !hadClient)
        return false;
    // The same client again keeps its settings; the colour follows the new employee.
    mandantFarbeSetzen();
    return true;
}

void Session::mandantFarbeSetzen() {
    if (h_.setMandantFarbe)
        h_.setMandantFarbe(vx::core::panelsColoured(dm_.TBenutzerLink, activeClient()));
}

Session::Switch Session::Mandantenwechsel() {
    db::Table& m = *dm_.TMandanten;
    if (!onClient(m))
        return Switch::NoClient;
    if (h_.showCurrentMandant)
        h_.showCurrentMandant();
    const int id = m.fieldByName(kID).asInteger();
    if (clientActive_ && id == activeClient())
        return Switch::Unchanged;

    const int previous = clientActive_ ? activeClient() : -1;
    const int inventurStatus = m.fieldByName(QStringLiteral("InventurStatus")).asInteger();
    Switch result = Switch::Switched;
    try {
        if (h_.enableSessionControls)
            h_.enableSessionControls(false);
        if (h_.freeClientModules)
            h_.freeClientModules();
        if (!dm_.MandantOeffnen(mandantOrdner(m))) {
            // The previous client stays active, its tables open again.
            if (locateClient(previous) && h_.showCurrentMandant)
                h_.showCurrentMandant();
            if (clientActive_ && h_.openClientModules)
                h_.openClientModules();
            if (clientActive_ && h_.enableSessionControls)
                h_.enableSessionControls(true);
            return Switch::OpenFailed;
        }
        clientActive_ = true;
        if (h_.openClientModules)
            h_.openClientModules();
        if (TDatenModulIni* ini = DatenModulIni())
            ini->SetAufKalkAktiv(id);
        if (h_.setEinstellungen && !h_.setEinstellungen())
            return Switch::SettingsFailed;
        mandantFarbeSetzen();
        if (h_.showImportMenu)
            h_.showImportMenu(dm_.database()->tableExists(dm_.Verzeichnisse().clientFolder(),
                                                          QStringLiteral("ImportAuftraege")));
        if (inventurStatus == 2 && !inventurNachholen())
            return Switch::SettingsFailed;
        if (h_.enableSessionControls)
            h_.enableSessionControls(true);
        vx::core::WriteActivityLog(QStringLiteral("gewechselt zu Mandant ") + QString::number(id));
        if (h_.clientChosen)
            h_.clientChosen();
    } catch (const std::exception& e) {
        vx::core::ReportError(QStringLiteral("Mandantenwechsel"), QString::number(id),
                              QString::fromUtf8(e.what()));
    }
    return result;
}

bool Session::inventurNachholen() {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = QStringLiteral(
        "Die Buchung der letzten Inventur wurde nicht vollständig durchgeführt und wird jetzt "
        "nachgeholt!\nFortfahren?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) != ui::DialogResult::Yes)
        return false;
    return h_.bookInventur && h_.bookInventur();
}

Session::Switch Session::mandantGewaehlt(int id) {
    if (!locateClient(id))
        return Switch::NoClient;
    return Mandantenwechsel();
}

void Session::SaveUserDaten() {
    const int userId = vx::core::toolsGlobals().CurrentUserID;
    const bool found = locateEmployee(userId);
    vx::core::SaveFormOptionen(userId, optionen_, found);
    if (clientActive_)
        vx::core::SetLastMandant(dm_, true);
    if (!found || !locateClient(activeClient()))
        return;
    db::Table& b = *dm_.TBenutzer;
    // The employee's record rules are not applied to his remembered positions.
    auto rules = std::move(b.beforePost);
    b.beforePost = nullptr;
    int stage = 0;
    try {
        b.edit();
        bool stored = false;
        for (; stage < int(stages_.size()); ++stage)
            stored = stages_[size_t(stage)](b) || stored;
        if (stored)
            b.post();
        else
            b.cancel();
    } catch (const std::exception& e) {
        vx::core::ReportError(QStringLiteral("SaveUserDaten"),
                              QString::number(userId) + QStringLiteral(" (") +
                                  QString::number(stage) + QStringLiteral(")"),
                              QString::fromUtf8(e.what()));
        if (b.state() != db::State::Browse)
            b.cancel();
    }
    b.beforePost = std::move(rules);
}

bool Session::Abmelden() {
    vx::core::WriteActivityLog(QStringLiteral("Abgemeldet (Benutzerwechsel)"));
    SaveUserDaten();
    if (h_.showEmployeeName)
        h_.showEmployeeName(QString());
    angemeldet_ = false;
    vx::core::ClearBelegRechte();
    vx::core::toolsGlobals().CurrentUserID = 0;
    if (h_.setMandantFarbe)
        h_.setMandantFarbe(false);
    if (h_.clearExternMenu)
        h_.clearExternMenu();
    if (!Login())
        return false;
    if (!NachAnmeldung(true))
        return false;
    if (h_.loginNotices)
        h_.loginNotices();
    return true;
}

bool Session::Benutzer1Click() {
    if (h_.employeeList)
        h_.employeeList();
    if (locateEmployee(vx::core::toolsGlobals().CurrentUserID))
        return NachAnmeldung(false);
    ui::showError(QStringLiteral("Aktueller Benutzer nicht mehr gültig!"));
    return Abmelden();
}

bool Session::Mandanten1Click() {
    if (h_.clientList)
        h_.clientList();
    if (!locateClient(activeClient()) && !dm_.TMandanten->isEmpty())
        dm_.TMandanten->first();
    if (h_.showCurrentMandant)
        h_.showCurrentMandant();
    if (dm_.TAdressen && dm_.TAdressen->isOpen())
        return true;
    // The client's tables were closed there: the client shown is chosen anew.
    clientActive_ = false;
    dm_.Mandant.ID = -1;
    const Switch s = Mandantenwechsel();
    return s != Switch::SettingsFailed;
}

}  // namespace vx::shell
