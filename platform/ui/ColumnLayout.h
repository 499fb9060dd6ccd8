#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::ui {

enum class ColumnAlignment { Left = 0, Right = 1, Center = 2 };

// One grid column as the layout files keep it.
struct ColumnLayout {
    QString fieldName;
    int width = 64;
    bool visible = true;
    ColumnAlignment alignment = ColumnAlignment::Left;
    QString title;
    ColumnAlignment titleAlignment = ColumnAlignment::Left;
    bool operator==(const ColumnLayout&) const = default;
};

using GridLayout = QList<ColumnLayout>;

// File names to try, in order, for the given name prefixes ("AdrCols", or "VorColsANG" then
// "VorCols"): on a 120-dpi screen each prefix's "1" file before its "0" file, otherwise only
// the "0" files. Paths lie in the program folder.
QStringList layoutCandidates(const QStringList& prefixes, int dpiMode);
// The file the current screen class saves to.
QString layoutSavePath(const QString& prefix, int dpiMode);

bool saveGridLayout(const QString& path, const GridLayout& layout);
// nullopt when the file is missing or unreadable.
std::optional<GridLayout> loadGridLayout(const QString& path);

// Loads the first existing candidate; a file with the same bytes as the one loaded last is not
// loaded again (nullopt then, as when none exists).
class GridLayoutLoader {
public:
    std::optional<GridLayout> loadFirst(const QStringList& candidates);
    QString lastLoadedPath() const { return lastPath_; }

private:
    QString lastPath_;
    QByteArray lastBytes_;
};

}  // namespace vx::ui
