#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::beleg {

// A choice among two to four captioned buttons, each with its explanation, asked through the
// dialog service: the index of the button pressed, nullopt when the box was closed.
std::optional<int> KnopfAuswahl(const QString& titel, const QStringList& knoepfe,
                                const QStringList& texte = {});

}  // namespace vx::beleg
