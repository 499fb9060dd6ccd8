#pragma once

#include <QString>

namespace vx::ui {

// True when `folder` is empty or exists, creating missing levels. When it still does not
// exist and `purpose` is given, an error box names the purpose and the folder.
bool ensureDirectory(const QString& folder, const QString& purpose = {});

// True when both files have the same size and the same bytes.
bool filesAreEqual(const QString& file1, const QString& file2);

}  // namespace vx::ui
