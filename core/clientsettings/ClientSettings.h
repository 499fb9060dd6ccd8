#pragma once

#include "core/clientsettings/ClientSettingsContext.h"
#include "core/clientsettings/MandantAnsicht.h"
#include "core/clientsettings/MandantEinstellungen.h"

#include <QObject>
#include <QStringList>

namespace vx::core {

// Whether the panels show the client colour for the logged-in employee in client `mandantId`:
// his setting `MandantFarbe` 2 always, 1 when it is not his own client (`MandantID`).
bool panelsColoured(vx::db::Table* benutzerLink, int mandantId);

// The held settings of the active client and their load. The windows that adapt to the client
// connect to einstellungenGeladen; the load itself never touches a window.
class ClientSettings : public QObject {
    Q_OBJECT
public:
    explicit ClientSettings(QObject* parent = nullptr);
    ~ClientSettings() override;

    // The held record; the client switch sets ID and Farbe before it loads.
    MandantEinstellungen Mandant;

    // Loads the settings of the client on whose record tables.mandanten stands and leaves the
    // table there. False when the main client the record names does not exist (the message has
    // been shown and logged); the other values are in force then too. Failures of the display
    // formats pass to the caller.
    bool SetEinstellungen(const ClientSettingsTables& tables, const ClientSettingsEnvironment& env,
                          ClientSettingsServices* services = nullptr);

    // Text of a document position's action code 0 to 9; empty for other codes.
    QString AktionText(int code) const;
    const QStringList& AktionTexte() const { return aktionTexte_; }
    // The client under which birthdays are filed (0: shared addresses).
    int GeburtstagMandantID() const { return geburtstagMandantID_; }
    // What the windows adapted to at the last load.
    const MandantAnsicht& Ansicht() const { return ansicht_; }

Q_SIGNALS:
    void einstellungenGeladen(const vx::core::MandantAnsicht& ansicht);

private:
    QStringList aktionTexte_;
    int geburtstagMandantID_ = 0;
    MandantAnsicht ansicht_;
};

}  // namespace vx::core
