#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vx::ui {

// The [Map] settings: placeholder bracket, the three link templates and the texts that replace
// ä, Ä, ö, Ö, ü, Ü and ß in addresses (an empty text leaves the letter).
struct MapSettings {
    QString bracket = QStringLiteral("##");
    QString link;
    QString route;
    QString search;
    std::array<QString, 7> umlauts;
};

struct MapAddress {
    QString strasse;
    QString plz;
    QString ort;
};

void mapUmlauteErsetzen(QString& text, const MapSettings& settings);

// "Strasse+Plz+Ort" with the umlaut texts; the address data is percent-encoded.
QString mapAddressText(const MapAddress& address, const MapSettings& settings);

// Fills a template: bracket+"S"+bracket is the client's address, bracket+"Z"+bracket the
// address, any other bracket+name+bracket that field of the address record (percent-encoded;
// unknown names give an empty text).
QString fillMapTemplate(const QString& templ, const MapSettings& settings, const MapAddress& client,
                        const MapAddress& address,
                        const std::function<QString(const QString&)>& field);

enum class MapChoice { Map, Route, Search };
// Asks which link to open when the settings offer several; nullopt cancels.
using MapChooser = std::function<std::optional<MapChoice>(const QString& headline, bool search)>;

// The map, route or search link for an address, asked for through `chooser` when both map and
// route are set, then opened in the browser. False when nothing was opened.
bool karteRouteMenu(const MapSettings& settings, const MapAddress& client,
                    const MapAddress& address, const std::function<QString(const QString&)>& field,
                    const MapChooser& chooser);

}  // namespace vx::ui
