#pragma once

#include <QString>
#include <optional>

namespace vx::printforms {

struct EngineState;

// The folders of the active client the placeholders of a form's file names stand for.
struct PlaceholderFolders {
    QString address;      // %A the data folder with the client's address folder
    QString ownDatabase;  // %B the data folder with the client's own folder
    QString data;         // %D
    QString program;      // %P
    QString article;      // %R the data folder with the client's article folder
};

// The file name with its placeholders replaced; backslashes become the path separator. A name
// that leaves the folder of its first placeholder ("%D\..\x") is refused like an unknown
// placeholder: the value of a placeholder never reaches outside its folder. Nothing after the
// error box; the run is stopped then.
std::optional<QString> ExpandPathPlaceholders(const QString& name, const PlaceholderFolders& f,
                                              EngineState& engine);

}  // namespace vx::printforms
