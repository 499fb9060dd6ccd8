#pragma once

#include <QString>
#include <QUrl>

namespace vx::ui {

// The address as a web link: "http://" in front when no scheme is given; only http and https
// pass (anything else, an empty text or a malformed address gives an invalid URL).
QUrl browserUrl(const QString& address);
// Opens the address in the desktop's browser; false when refused or not opened.
bool browserOeffnen(const QString& address);

// A mailto link; subject and body travel as encoded query items. An address holding any of
// "?&#%", blanks or line breaks is refused (invalid URL).
QUrl mailUrl(const QString& address, const QString& subject = {}, const QString& body = {});
bool emailSchreiben(const QString& address, const QString& subject = {}, const QString& body = {});

// Position (1-based) of `sub` in `s` at or after `from`; 0 when not found.
int posAb(const QString& sub, const QString& s, int from);

// The texts of the shell's error codes and of the mail companion's result codes.
QString shellExecuteFehlerText(int code);

}  // namespace vx::ui
